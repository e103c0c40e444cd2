// The groups as the tab building makes them from a record: the registered classes, the
// properties the entries give them, and a solution group that pages the buttons it was given.

#include "commands/kapppaneltipcommand.h"
#include "groups/ksolutionappwrappercommand.h"
#include "groups/vezuzedorudedverticalsolutioncommand.h"
#include "groups/vezuzedorudedverticalsolutionwidget.h"
#include "tabproxytestenv.h"

#include <corva/ktoolbutton.h>
#include <corva/ktriggercommand.h>
#include <corvalite/kapprunner.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace tabtest;

namespace {

// A writer record with a solution group of seven apps, the fifth standing in for a host
// command, and a tip button.
const char *kRecord = R"({"config": {"maxNum": 20}, "groups": [
    {"object": {"groupName": "solution"}, "items": [{"object": {"name": "solution", "maxNum": 20},
     "entries": [{"entry": {"id": "sol", "type": "VEzuZedorudedVerticalSolutionCommand",
        "text": "Thesis toolkit", "maxShowCount": "3", "subEntrys": [
        {"entry": {"id": "s1", "type": "KSolutionAppWrapperCommand", "appId": "a", "text": "A"}},
        {"entry": {"id": "s2", "type": "KSolutionAppWrapperCommand", "appId": "b", "text": "B"}},
        {"entry": {"id": "s3", "type": "KSolutionAppWrapperCommand", "appId": "c", "text": "C"}},
        {"entry": {"id": "s4", "type": "KSolutionAppWrapperCommand", "appId": "d", "text": "D"}},
        {"entry": {"id": "s5", "type": "KSolutionAppWrapperCommand", "appId": "e", "text": "E",
                   "targetCmd": {"id": "CT_HostAction", "targetCmdType": "KAppCommand",
                                 "tipPicName": "host.png"}}},
        {"entry": {"id": "s6", "type": "KSolutionAppWrapperCommand", "appId": "f", "text": "F"}},
        {"entry": {"id": "s7", "type": "KSolutionAppWrapperCommand", "appId": "g", "text": "G"}}]}}]}]},
    {"object": {"groupName": "tools"}, "items": [{"object": {"name": "category", "maxNum": 20},
     "entries": [{"entry": {"id": "tip", "type": "KAppPanelTipCommand", "appId": "h",
                            "text": "Resume"}},
                 {"entry": {"id": "k1", "type": "KAppCommand", "appId": "a", "text": "A"}}]}]}]})";

} // namespace

// Works on a whole tab built from kRecord rather than on commands made by hand, so it covers how
// entries become commands and how their properties arrive. Each test starts from a new window and
// proxy and calls build() itself.
class TestGroupsTabBuild : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void recordBuildsTheGroupsOfTheirClasses();
    void solutionAppStandsInForTheHostCommand();
    void builtSolutionGroupPages();

private:
    KRbAppRecommendTabCommand *build();

    // Made once and kept for all tests, while the window, the proxy and the host action are new
    // for each one.
    QScopedPointer<Host> m_host;
    QPointer<KxMainWindow> m_window;
    QPointer<KRbAppRecommendTabProxy> m_proxy;
    // Owned by the window, which deletes it, so cleanup does not touch it; the guarded pointer
    // then turns null.
    QPointer<KTriggerCommand> m_hostAction;
};

void TestGroupsTabBuild::initTestCase()
{
    m_host.reset(new Host);
}

// The order matters. The host action is registered before anything is built, so "s5" can find it.
// The proxy is created after the window and therefore has to be told to attach to it. The log is
// cleared last, so that it holds only what the build writes.
void TestGroupsTabBuild::init()
{
    resetHome();
    m_window = m_host->newWindow();
    m_hostAction = new KTriggerCommand(m_window, m_window);
    m_window->commands()->addCommand(QStringLiteral("CT_HostAction"), m_hostAction);
    m_proxy = new KRbAppRecommendTabProxy(nullptr);
    m_proxy->attachExistingWindows();
    clearLog();
}

// The proxy goes before the window it was attached to.
void TestGroupsTabBuild::cleanup()
{
    delete m_proxy;
    delete m_window;
}

// Feeds the record to the proxy and returns the resulting tab of the window. Tests that need only
// the registered commands ignore the result and look them up by id.
KRbAppRecommendTabCommand *TestGroupsTabBuild::build()
{
    m_proxy->parseAppRecommendTabConfig(m_window, record(kRecord));
    return Host::tabOf(m_window);
}

void TestGroupsTabBuild::recordBuildsTheGroupsOfTheirClasses()
{
    KRbAppRecommendTabCommand *tab = build();
    // One string checks the groups, their order and the nesting: the seven apps sit inside "sol",
    // not beside it. The closing AUX matches no group in kRecord; the build adds it.
    QCOMPARE(structure(tab),
             QStringLiteral("solution[sol(s1,s2,s3,s4,s5,s6,s7)] | "
                            "tools[tip,k1] | AUX"));
    const QStringList log = addinLog();
    // An entry that could not be created might only show in the log, so the log is searched too
    // and printed whole on failure.
    QVERIFY2(log.filter(QStringLiteral("create failed")).isEmpty(),
             qPrintable(log.join(QLatin1Char('\n'))));

    auto *group = qobject_cast<VEzuZedorudedVerticalSolutionCommand *>(
        m_window->commands()->command(QStringLiteral("sol")));
    QVERIFY(group);
    // The record gives this number as a string, and it is compared in that form.
    QCOMPARE(group->property("maxShowCount").toString(), QStringLiteral("3"));
    QCOMPARE(group->property("text").toString(), QStringLiteral("Thesis toolkit"));
    for (KCommand *child : group->children()) {
        // The cast checks that each sub entry got its registered class and not a general one. A
        // failure names the id of the child at fault.
        auto *app = qobject_cast<KSolutionAppWrapperCommand *>(child);
        QVERIFY2(app, qPrintable(child->property("id").toString()));
        QCOMPARE(app->host(), m_window.data());
    }
    QVERIFY(
        qobject_cast<KAppPanelTipCommand *>(m_window->commands()->command(QStringLiteral("tip"))));
}

void TestGroupsTabBuild::solutionAppStandsInForTheHostCommand()
{
    build();
    auto *app = qobject_cast<KSolutionAppWrapperCommand *>(
        m_window->commands()->command(QStringLiteral("s5")));
    QVERIFY(app);
    QCOMPARE(app->targetCmd().value(QStringLiteral("id")).toString(),
             QStringLiteral("CT_HostAction"));
    app->update();
    // The existing host action is taken although the entry names KAppCommand as the type, because
    // a registered id comes before creation.
    QCOMPARE(app->target(), m_hostAction.data());
    // The picture name stands in the entry's targetCmd, while the text "E" is the wrapper's own,
    // so both sources reach the host command.
    QCOMPARE(m_hostAction->property("tipPicName").toString(), QStringLiteral("host.png"));
    QCOMPARE(m_hostAction->text(), QStringLiteral("E"));

    QSignalSpy hostTriggered(m_hostAction.data(), &KCommand::triggered);
    QSignalSpy launched(m_host->appMgr()->getAppRunner(), &KAppRunner::appLaunched);
    QSignalSpy appTriggered(app, &KSolutionAppWrapperCommand::appTriggered);
    app->trigger();
    QCOMPARE(hostTriggered.count(), 1);
    // App "e" is not started: the host command takes over the click completely.
    QCOMPARE(launched.count(), 0);
    QCOMPARE(appTriggered.count(), 0);

    // The counterpart: "s1" has no targetCmd, so its trigger runs its own app. The same spy still
    // stood at zero, so the single launch of "a" comes from here.
    auto *plain = qobject_cast<KSolutionAppWrapperCommand *>(
        m_window->commands()->command(QStringLiteral("s1")));
    QVERIFY(plain);
    plain->trigger();
    QCOMPARE(launched.count(), 1);
    QCOMPARE(launched.first().first().toString(), QStringLiteral("a"));
}

void TestGroupsTabBuild::builtSolutionGroupPages()
{
    build();
    auto *group = qobject_cast<VEzuZedorudedVerticalSolutionCommand *>(
        m_window->commands()->command(QStringLiteral("sol")));
    QVERIFY(group);
    QWidget parent;
    auto *widget
        = qobject_cast<VEzuZedorudedVerticalSolutionWidget *>(group->requestWidget(&parent));
    QVERIFY(widget);
    parent.show();
    // Attached before the clicks, so the count below covers both page changes.
    QSignalSpy pages(group, &VEzuZedorudedVerticalSolutionCommand::pageShowChange);
    auto shownIds = [widget]() {
        QStringList ids;
        for (QWidget *button : widget->shownButtons()) {
            auto *toolButton = qobject_cast<KToolButton *>(button);
            // A button that is not a tool button gives an empty id, which shows as a gap in the
            // joined text and makes the comparison fail.
            ids.append(toolButton ? toolButton->command()->property("id").toString() : QString());
        }
        return ids.join(QLatin1Char(','));
    };
    // Retried because the buttons may settle only after the parent has been shown and events have
    // run.
    QTRY_COMPARE(shownIds(), QStringLiteral("s1,s2,s3"));
    widget->pageDownButton()->click();
    widget->pageDownButton()->click();
    QCOMPARE(pages.count(), 2);
    // The signal carries the index of the first button on the page. With seven buttons and three
    // to a page, the pages start at 0, 3 and 6, so two clicks end at 6 and only "s7" is left to
    // show.
    QCOMPARE(pages.last().first().toInt(), 6);
    QTRY_COMPARE(shownIds(), QStringLiteral("s7"));
}

int main(int argc, char *argv[])
{
    // Created before the test object and destroyed after it, so the host and the windows held by
    // the test never outlive the application.
    KxApplication app(argc, argv);
    TestGroupsTabBuild test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_groups_tabbuild.moc"
