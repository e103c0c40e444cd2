/*
 * Gives steps their surroundings: where output goes, which window is current and which command an
 * id means. A command is looked up in the window's table first and then below the recommendation
 * tab, and a failed lookup is explained in words the runner can report.
 */
#include "kdemostepcontext.h"

#include <corva/kcommand.h>
#include <corva/kcommands.h>
#include <corva/klistcommand.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>

#include <QDir>
#include <QWidget>

namespace {
const char kRecommendTabId[] = "KRbAppRecommendCmd";
// Lists can share children, so a search through a tab tree stops this deep.
const int kMaxTreeDepth = 12;

// Goes depth first and compares children only, never the command it starts from. A null or a
// command that is not a list ends the branch. Starting at depth 0, it compares children down to 13
// levels below the start.
KCommand *findInTree(KCommand *command, const QString &id, int depth)
{
    auto *list = qobject_cast<KListCommand *>(command);
    if (!list || depth > kMaxTreeDepth)
        return nullptr;
    for (int i = 0; i < list->childCount(); ++i) {
        KCommand *child = list->childAt(i);
        if (!child)
            continue;
        if (child->property("id").toString() == id)
            return child;
        if (KCommand *found = findInTree(child, id, depth + 1))
            return found;
    }
    return nullptr;
}
} // namespace

KDemoStepContext::KDemoStepContext(KDemoHost *host, KDemoAddinLoader *addin,
                                   const KDemoScenario &scenario, const KDemoOptions &options,
                                   QObject *owner)
    : m_host(host)
    , m_addin(addin)
    , m_scenario(scenario)
    , m_options(options)
    , m_owner(owner)
{ }

QString KDemoStepContext::outputPath(const QString &fileName) const
{
    // An output folder from the options wins over the scenario's own; an absolute fileName ignores
    // both.
    const QString base = m_options.outputDir.isEmpty() ? m_scenario.folder() : m_options.outputDir;
    return QDir::cleanPath(QDir(base).absoluteFilePath(fileName));
}

KxMainWindow *KDemoStepContext::currentWindow() const
{
    auto *app = KxApplication::instance();
    return app ? app->currentMainWindow() : nullptr;
}

KCommand *KDemoStepContext::findCommand(const QString &id, QString *problem) const
{
    KxMainWindow *window = currentWindow();
    if (!window) {
        *problem = QStringLiteral("no main window is open");
        return nullptr;
    }
    KCommand *command = window->commands() ? window->commands()->command(id) : nullptr;
    // The tab's own close, feedback and more-apps actions are placed in the recommendation tab
    // without being registered in the window's table; a scenario reaches them by their id too.
    if (!command && window->commands())
        command
            = findInTree(window->commands()->command(QString::fromLatin1(kRecommendTabId)), id, 0);
    if (!command) {
        // Windows are counted from one, so the first in the list is reported as window 1.
        const int number = KxApplication::instance()->getMainWindows().indexOf(window) + 1;
        *problem = QStringLiteral("window %1 has no command \"%2\"").arg(number).arg(id);
    }
    return command;
}
