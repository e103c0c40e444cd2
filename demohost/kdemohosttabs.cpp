/*
 * Fills a window's command table and ribbon from two constant tables. The first pass makes a
 * trigger command for each host command and registers it under its id; the second builds the tabs
 * from groups and finds their commands by those ids. The commands must therefore be registered
 * before the tabs are built, and an id named in a tab must also stand in the command table.
 * Triggers reach the caller as ids through a single callback.
 */
#include "kdemohosttabs.h"

#include <corva/kcommands.h>
#include <corva/klistcommand.h>
#include <corva/krbtabcommand.h>
#include <corva/krbtabwidget.h>
#include <corva/ktriggercommand.h>
#include <corva/kxmainwindow.h>

#include <QVariant>

namespace {
// The id is the key in the command table and the value the callback receives; the text is the
// label. Both are read as Latin-1.
struct HostCommandSpec
{
    const char *id;
    const char *text;
};

// The host's own commands; record entries of type "command" may name them.
const HostCommandSpec kHostCommands[] = {
    { "CT_Paste", "Paste" },
    { "CT_Cut", "Cut" },
    { "CT_Copy", "Copy" },
    { "CT_Bold", "Bold" },
    { "CT_Italic", "Italic" },
    { "CT_Underline", "Underline" },
    { "CT_InsertPicture", "Picture" },
    { "CT_InsertTable", "Table" },
    { "CT_InsertChart", "Chart" },
    { "CT_InsertShape", "Shapes" },
    { "CT_WordCount", "Word Count" },
    { "CT_Review", "Review" },
    { "CT_Backup", "Backup" },
};

// The groups string is split without trimming, so no spaces may stand around the separators.
// "CT_WordCount,CT_Review|CT_Backup" gives a first group of two commands and a second of one.
struct HostTabSpec
{
    const char *id;
    const char *text;
    // groups separated by '|', command ids by ','
    const char *groups;
};

const HostTabSpec kHostTabs[] = {
    { "CT_Home", "Home", "CT_Paste,CT_Cut,CT_Copy|CT_Bold,CT_Italic,CT_Underline" },
    { "CT_Insert", "Insert", "CT_InsertPicture,CT_InsertTable|CT_InsertChart,CT_InsertShape" },
    { "CT_WorkSpace", "Workspace", "CT_WordCount,CT_Review|CT_Backup" },
};

} // namespace

void KDemoHostTabs::install(KxMainWindow *window, QObject *context,
                            const std::function<void(const QString &id)> &onTriggered)
{
    KCommands *commands = window->commands();
    for (const HostCommandSpec &spec : kHostCommands) {
        auto *command = new KTriggerCommand(window, window);
        const QString id = QString::fromLatin1(spec.id);
        command->setText(QString::fromLatin1(spec.text));
        command->setProperty("id", id);
        // The callback and the id are captured by value, because the connection outlives this call
        // and the loop variable.
        QObject::connect(command, &KCommand::triggered, context,
                         [onTriggered, id] { onTriggered(id); });
        commands->addCommand(id, command);
    }
    // The add-in appends its tab as soon as the header bar exists, so the host's tabs go in
    // front of whatever is there.
    KRbTabWidget *header = window->createHeaderBar();
    // Counting up keeps the order of the table: Home goes to 0, Insert to 1 and Workspace to 2,
    // and tabs already there move back by three.
    int position = 0;
    for (const HostTabSpec &spec : kHostTabs) {
        auto *tab = new KRbTabCommand(window, window);
        const QString tabId = QString::fromLatin1(spec.id);
        tab->setText(QString::fromLatin1(spec.text));
        tab->setProperty("id", tabId);
        const QStringList groups = QString::fromLatin1(spec.groups).split(QLatin1Char('|'));
        for (int g = 0; g < groups.size(); ++g) {
            auto *group = new KListCommand(window, window);
            // Group ids count from one within their tab, as in CT_Home_Group1 and CT_Home_Group2.
            group->setProperty("id", QStringLiteral("%1_Group%2").arg(tabId).arg(g + 1));
            for (const QString &id : groups.at(g).split(QLatin1Char(',')))
                group->append(commands->command(id));
            tab->append(group);
            tab->appendSeparator();
        }
        // Tabs share the table with the commands, so a tab id must differ from every command id.
        commands->addCommand(tabId, tab);
        header->tabListCommand()->insert(position++, tab);
    }
    // After the inserts above, index 0 is the Home tab.
    header->setCurrentItem(0);
}
