#include "kdemoscenariorunner.h"

#include "kdemoaddinloader.h"
#include "kdemocentersteps.h"
#include "kdemocommandwidget.h"
#include "kdemoexplainer.h"
#include "kdemohost.h"
#include "kdemokeyboard.h"
#include "kdemologging.h"
#include "kdemoscreenshot.h"
#include "kdemotabdumper.h"
#include "kdemotooltipprobe.h"

#include <corva/kcommand.h>
#include <corva/kcommands.h>
#include <corva/klistcommand.h>
#include <corva/krbtabcontent.h>
#include <corva/krbtabwidget.h>
#include <corva/ktoolbutton.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kxloggerlite.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QJsonDocument>
#include <QPushButton>
#include <QTimer>

namespace {
const QString kLogModule = QStringLiteral("demohost");
const char kRecentlyCommandId[] = "appRecommendRecentlyWidget";
const char kSolutionWidgetClass[] = "VEzuZedorudedVerticalSolutionWidget";
const char kRecommendTabId[] = "KRbAppRecommendCmd";
// Lists can share children, so a search through a tab tree stops this deep.
const int kMaxTreeDepth = 12;
// How often a wait for the tooltip looks at it again.
const int kPollIntervalMs = 10;

QString compactJson(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    return value.isNull() ? QStringLiteral("null") : value.toVariant().toString();
}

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

KDemoScenarioRunner::KDemoScenarioRunner(KDemoHost *host, KDemoAddinLoader *addin,
                                         const KDemoScenario &scenario, const KDemoOptions &options,
                                         QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_addin(addin)
    , m_scenario(scenario)
    , m_options(options)
{ }

void KDemoScenarioRunner::start()
{
    QTimer::singleShot(0, this, &KDemoScenarioRunner::runNext);
}

QString KDemoScenarioRunner::outputPath(const QString &fileName) const
{
    const QString base = m_options.outputDir.isEmpty() ? m_scenario.folder() : m_options.outputDir;
    return QDir::cleanPath(QDir(base).absoluteFilePath(fileName));
}

KxMainWindow *KDemoScenarioRunner::currentWindow() const
{
    auto *app = KxApplication::instance();
    return app ? app->currentMainWindow() : nullptr;
}

void KDemoScenarioRunner::fail(const KDemoStep &step, const QString &problem)
{
    m_done = true;
    emit finished(StepFailed,
                  QStringLiteral("%1: step %2 (%3): %4")
                      .arg(m_scenario.path())
                      .arg(step.index + 1)
                      .arg(step.name, problem));
}

void KDemoScenarioRunner::runNext()
{
    if (m_done)
        return;
    const QList<KDemoStep> steps = m_scenario.steps();
    if (m_next >= steps.size()) {
        m_done = true;
        if (m_scenario.quitsAtEnd())
            emit finished(0, QString());
        else
            emit stepsDone();
        return;
    }
    const KDemoStep &step = steps.at(m_next++);
    qCDebug(lcDemoScenario).noquote()
        << "step" << step.index + 1
        << QString::fromUtf8(QJsonDocument(step.args).toJson(QJsonDocument::Compact));
    KxLoggerLite::writeInfo(
        kLogModule,
        QStringLiteral("KDemoScenarioRunner, step %1: %2.").arg(step.index + 1).arg(step.name));
    if (step.name == QLatin1String("quit")) {
        m_done = true;
        emit finished(0, QString());
        return;
    }
    if (step.name == QLatin1String("wait")) {
        const int ms = step.args.value(QStringLiteral("ms")).toInt();
        if (step.args.contains(QStringLiteral("until"))) {
            waitUntil(step, ms);
            return;
        }
        QTimer::singleShot(ms, this, &KDemoScenarioRunner::runNext);
        return;
    }
    if (step.name == QLatin1String("jsCall")) {
        KDemoCenterSteps::call(
            step.args, outputPath(step.args.value(QStringLiteral("file")).toString()), this,
            [this, step](bool done, const QString &problem) { endStep(step, done, problem); });
        return;
    }
    QString problem;
    const bool done = runStep(step, &problem);
    endStep(step, done, problem);
}

void KDemoScenarioRunner::endStep(const KDemoStep &step, bool done, const QString &problem)
{
    if (!done) {
        if (!step.args.value(QStringLiteral("optional")).toBool()) {
            fail(step, problem);
            return;
        }
        // An optional step shows what a record does where the add-in can; a tour goes on.
        KxLoggerLite::writeInfo(kLogModule,
                                QStringLiteral("KDemoScenarioRunner, step %1 (%2) skipped, %3.")
                                    .arg(step.index + 1)
                                    .arg(step.name, problem));
    }
    QTimer::singleShot(0, this, &KDemoScenarioRunner::runNext);
}

void KDemoScenarioRunner::waitUntil(const KDemoStep &step, int timeoutMs)
{
    // The tooltip tells nobody when it shows or its picture arrives, so its state is polled;
    // the step ends as soon as it holds.
    const QJsonObject condition = step.args.value(QStringLiteral("until")).toObject();
    if (KDemoToolTipProbe::matches(condition)) {
        endStep(step, true, QString());
        return;
    }
    auto *poll = new QTimer(this);
    poll->setInterval(kPollIntervalMs);
    QElapsedTimer clock;
    clock.start();
    connect(poll, &QTimer::timeout, this, [this, step, condition, timeoutMs, poll, clock] {
        const bool reached = KDemoToolTipProbe::matches(condition);
        if (!reached && !clock.hasExpired(timeoutMs))
            return;
        poll->stop();
        poll->deleteLater();
        if (m_done)
            return;
        const QString problem = reached
            ? QString()
            : QStringLiteral("the tooltip did not reach %1 within %2 ms; it is %3")
                  .arg(compactJson(condition))
                  .arg(timeoutMs)
                  .arg(compactJson(KDemoToolTipProbe::describe()));
        endStep(step, reached, problem);
    });
    poll->start();
}

KCommand *KDemoScenarioRunner::findCommand(const QString &id, QString *problem) const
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
        const int number = KxApplication::instance()->getMainWindows().indexOf(window) + 1;
        *problem = QStringLiteral("window %1 has no command \"%2\"").arg(number).arg(id);
    }
    return command;
}

QWidget *KDemoScenarioRunner::findWidget(KCommand *command) const
{
    return KDemoCommandWidget::find(currentWindow(), command);
}

QWidget *KDemoScenarioRunner::findGroupWidget(KCommand *command, const char *className) const
{
    KxMainWindow *window = currentWindow();
    if (!window || !command)
        return nullptr;
    QList<QWidget *> candidates;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->inherits(className))
            candidates.append(widget);
    }
    if (candidates.size() == 1)
        return candidates.first();
    // Group widgets carry their command's text (the widget bridge copies it).
    for (QWidget *widget : candidates) {
        if (widget->property("text").toString() == command->text())
            return widget;
    }
    return nullptr;
}

bool KDemoScenarioRunner::sendMessage(const KDemoStep &step, QString *problem)
{
    if (!m_addin || !m_addin->isLoaded()) {
        *problem = QStringLiteral("no add-in is loaded");
        return false;
    }
    const QString message = step.args.value(QStringLiteral("name")).toString();
    const int firstReplies = m_addin->firstReplies();
    const int secondReplies = m_addin->secondReplies();
    const int result = m_addin->send(message);
    KxLoggerLite::writeInfo(kLogModule,
                            QStringLiteral("KDemoScenarioRunner::sendMessage, step %1, message:%2, "
                                           "result:%3, firstReply:%4, secondReply:%5.")
                                .arg(step.index + 1)
                                .arg(message)
                                .arg(result)
                                .arg(m_addin->firstReplies() - firstReplies)
                                .arg(m_addin->secondReplies() - secondReplies));
    return true;
}

bool KDemoScenarioRunner::runStep(const KDemoStep &step, QString *problem)
{
    const QString &name = step.name;
    const QJsonObject &args = step.args;
    const QString id = args.value(QStringLiteral("id")).toString();
    if (name == QLatin1String("openWindow")) {
        m_host->openWindow();
        return true;
    }
    if (name == QLatin1String("openDocument")) {
        if (!m_host->openDocument(id, args.value(QStringLiteral("title")).toString(),
                                  m_scenario.record(step.index))) {
            *problem = QStringLiteral("document \"%1\" could not be opened").arg(id);
            return false;
        }
        return true;
    }
    if (name == QLatin1String("activateDocument")) {
        if (!m_host->activateDocument(id)) {
            *problem = QStringLiteral("document \"%1\" is not open").arg(id);
            return false;
        }
        return true;
    }
    if (name == QLatin1String("detectRecommendation")) {
        if (!m_host->detectRecommendation(id)) {
            *problem = QStringLiteral("document \"%1\" has no record to report").arg(id);
            return false;
        }
        return true;
    }
    if (name == QLatin1String("contentServiceReady")) {
        m_host->setContentServiceReady();
        return true;
    }
    if (name == QLatin1String("selectTab")) {
        KxMainWindow *window = currentWindow();
        KRbTabWidget *header = window ? window->headerBar() : nullptr;
        if (!header) {
            *problem = QStringLiteral("the current window has no header bar");
            return false;
        }
        KListCommand *tabs = header->tabListCommand();
        for (int i = 0; i < tabs->childCount(); ++i) {
            KCommand *tab = tabs->childAt(i);
            if (tab && tab->property("id").toString() == id) {
                if (header->currentIndex() == i || header->setCurrentItem(i))
                    return true;
                *problem = QStringLiteral("tab \"%1\" is hidden").arg(id);
                return false;
            }
        }
        *problem = QStringLiteral("the header bar has no tab \"%1\"").arg(id);
        return false;
    }
    if (name == QLatin1String("trigger") || name == QLatin1String("hover")
        || name == QLatin1String("popup") || name == QLatin1String("pageDown")
        || name == QLatin1String("pageUp")) {
        KCommand *command = findCommand(args.value(QStringLiteral("command")).toString(), problem);
        if (!command)
            return false;
        if (name == QLatin1String("trigger")) {
            command->trigger();
            return true;
        }
        if (name == QLatin1String("popup")) {
            if (!qobject_cast<KListCommand *>(command)) {
                *problem = QStringLiteral("command \"%1\" is not a list")
                               .arg(command->property("id").toString());
                return false;
            }
            // what the drop-down button announces right before its menu opens
            QMetaObject::invokeMethod(command, "sigSubCommandBeforePopup", Qt::DirectConnection);
            return true;
        }
        if (name == QLatin1String("hover")) {
            QWidget *widget = findWidget(command);
            if (!widget) {
                *problem = QStringLiteral("command \"%1\" has no widget in the current tab")
                               .arg(command->property("id").toString());
                return false;
            }
            if (m_hovered && m_hovered != widget) {
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(m_hovered, &leave);
            }
            m_hovered = widget;
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(widget, &enter);
            const QPoint center = widget->rect().center();
            QHelpEvent tip(QEvent::ToolTip, center, widget->mapToGlobal(center));
            QApplication::sendEvent(widget, &tip);
            return true;
        }
        QWidget *widget = findGroupWidget(command, kSolutionWidgetClass);
        if (!widget) {
            *problem = QStringLiteral("command \"%1\" shows no solution group")
                           .arg(command->property("id").toString());
            return false;
        }
        const char *slot = name == QLatin1String("pageDown") ? "onPageTurnDown" : "onPageTurnUp";
        if (!QMetaObject::invokeMethod(widget, slot, Qt::DirectConnection)) {
            *problem = QStringLiteral("the solution group cannot turn pages");
            return false;
        }
        return true;
    }
    if (name == QLatin1String("focus")) {
        KCommand *command = findCommand(args.value(QStringLiteral("command")).toString(), problem);
        return command && KDemoKeyboard::focus(currentWindow(), command, problem);
    }
    if (name == QLatin1String("key"))
        return KDemoKeyboard::type(args.value(QStringLiteral("keys")).toString(), problem);
    if (name == QLatin1String("useNow")) {
        QWidget *toolTip = KDemoToolTipProbe::toolTip();
        auto *button = toolTip && toolTip->isVisible()
            ? toolTip->findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly)
            : nullptr;
        if (!button) {
            *problem = QStringLiteral("no rich tooltip is open");
            return false;
        }
        button->click();
        return true;
    }
    if (name == QLatin1String("leave")) {
        if (m_hovered) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(m_hovered, &leave);
        }
        m_hovered.clear();
        return true;
    }
    if (name == QLatin1String("launchApp")) {
        // A refused launch is the host's answer (logged by the runner), not a broken scenario.
        m_host->launchApp(args.value(QStringLiteral("appId")).toString());
        return true;
    }
    if (name == QLatin1String("setRecommendStatus")) {
        m_host->setRecommendStatus(args.value(QStringLiteral("enabled")).toBool());
        return true;
    }
    if (name == QLatin1String("signIn")) {
        m_host->signIn(args);
        return true;
    }
    if (name == QLatin1String("signOut")) {
        m_host->signOut();
        return true;
    }
    if (name == QLatin1String("setSkin")) {
        m_host->setDarkSkin(args.value(QStringLiteral("dark")).toBool());
        return true;
    }
    if (name == QLatin1String("openCenter")) {
        KCommand *recently = findCommand(QString::fromLatin1(kRecentlyCommandId), problem);
        if (!recently)
            return false;
        // The center is a modal dialog; it opens from the event loop, so the following steps
        // run while it is open.
        if (!QMetaObject::invokeMethod(recently, "moreBtnClicked", Qt::QueuedConnection)) {
            *problem = QStringLiteral("the recently-used group cannot open the center");
            return false;
        }
        return true;
    }
    if (name == QLatin1String("closeCenter"))
        return KDemoCenterSteps::close(problem);
    if (name == QLatin1String("sendMessage"))
        return sendMessage(step, problem);
    if (name == QLatin1String("explain")) {
        const QString file = args.value(QStringLiteral("file")).toString();
        return KDemoExplainer::write(currentWindow(),
                                     file == QLatin1String("-") ? file : outputPath(file), problem);
    }
    if (name == QLatin1String("dumpTab"))
        return KDemoTabDumper::write(outputPath(args.value(QStringLiteral("file")).toString()),
                                     problem);
    if (name == QLatin1String("screenshot")) {
        const QJsonObject clip = args.value(QStringLiteral("clip")).toObject();
        return KDemoScreenshot::save(
            currentWindow(), outputPath(args.value(QStringLiteral("file")).toString()), problem,
            QRect(clip.value(QStringLiteral("x")).toInt(), clip.value(QStringLiteral("y")).toInt(),
                  clip.value(QStringLiteral("width")).toInt(),
                  clip.value(QStringLiteral("height")).toInt()));
    }
    *problem = QStringLiteral("the runner does not know this step");
    return false;
}
