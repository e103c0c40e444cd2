// The app buttons, the rich tooltip and its tip media as a screen reader meets them: accessible
// interfaces asked through QAccessible, and the events they announce.

#include "accessfixture.h"
#include "accessibleeventrecorder.h"
#include "commands/kapppanelcommand.h"
#include "commands/kapppanelcommandtooltip.h"
#include "commands/kapppanelcommandwidget.h"
#include "commands/kapppaneltipcommand.h"
#include "commands/kapppaneltipstackedwidget.h"
#include "commands/krbappitemwidget.h"
#include "commands/krbapprecommendclosecommand.h"
#include "commands/krbapprecommendfeedbackcommand.h"
#include "commands/krbapprecommendlayoutlistcommand.h"
#include "commands/krbapprecommendlayoutwidget.h"
#include "commands/krbapprecommendmoreappcommand.h"
#include "quicktimers.h"
#include "tooltiptest.h"

#include <corva/kvexastyle.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kapprunner.h>

#include <QAccessible>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace tooltiptest;

namespace {

// What a screen reader would learn of one widget, copied out so a test can compare it piece by
// piece. The defaults are also the result for a widget without an interface, so such a widget
// fails the role comparison instead of crashing the test.
struct AccessibleFacts
{
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    bool focusable = false;
};

// Asks the interface anew on every call, so a test that changes a command and calls this again
// sees the present name. QAccessible keeps the returned interface in its own cache, which is why
// it is not deleted here.
AccessibleFacts accessibleFacts(QWidget *widget)
{
    AccessibleFacts facts;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        return facts;
    facts.role = iface->role();
    facts.name = iface->text(QAccessible::Name);
    facts.description = iface->text(QAccessible::Description);
    facts.focusable = iface->state().focusable;
    return facts;
}

} // namespace

// QObject must stay the first base, as moc requires. The fixture is a private base, so its helpers
// are used inside the tests without becoming test functions themselves; QTest runs only the
// private slots declared here.
class TestCommandsAccess
    : public QObject
    , private AccessFixture
{
    Q_OBJECT
public:
    TestCommandsAccess()
        : AccessFixture("tst_commands_access")
    { }

private Q_SLOTS:
    // QTest finds these three by name: initTestCase runs once, while init and cleanup run around
    // every test function and around every row of a data-driven one.
    void initTestCase() { initCase(); }
    void init() { initFunction(); }
    void cleanup() { cleanupFunction(); }

    void appButtons_data();
    void appButtons();
    void actionButtons_data();
    void actionButtons();
    void slotIsNamedAsItsButton();
    void groupRowIsAGrouping();
    void tipMedia_data();
    void tipMedia();
    void toolTipIsNamedByItsTitle();
    void toolTipWithoutTitleIsNamedByItsApp();
    void showingIsAnnouncedOnce_data();
    void showingIsAnnouncedOnce();
};

// The rows spell out the order of fallbacks. The name is the command's text, then the app's name
// in the catalogue, then the command's id. The description is the detail, then the tooltip's
// title, and stays empty when both are empty.
void TestCommandsAccess::appButtons_data()
{
    QTest::addColumn<QString>("commandClass");
    QTest::addColumn<QString>("appId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("tipTitle");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("panel: text and description") << "panel"
                                                 << "pdf2word"
                                                 << "PDF 2 Word"
                                                 << "Turn a PDF into a document"
                                                 << "Tip"
                                                 << "PDF 2 Word"
                                                 << "Turn a PDF into a document";
    QTest::newRow("panel: no description falls back to the tooltip's title") << "panel"
                                                                             << "pdf2word"
                                                                             << "PDF 2 Word"
                                                                             << ""
                                                                             << "Tip"
                                                                             << "PDF 2 Word"
                                                                             << "Tip";
    QTest::newRow("panel: empty text names the app") << "panel"
                                                     << "ocr"
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << "Text from picture"
                                                     << "";
    // Two spaces count as no text, so the expected name is the catalogue's and not the blank
    // string.
    QTest::newRow("panel: blank text names the app") << "panel"
                                                     << "ocr"
                                                     << "  "
                                                     << ""
                                                     << ""
                                                     << "Text from picture"
                                                     << "";
    // The two-app catalogue has no app "gone", so the name falls through to the id, which
    // appButtons builds as "cmd_" + "gone".
    QTest::newRow("panel: empty text of an unknown app names the id") << "panel"
                                                                      << "gone"
                                                                      << ""
                                                                      << ""
                                                                      << ""
                                                                      << "cmd_gone"
                                                                      << "";
    // The tip button follows the same order: with no detail its description is the title, and in
    // the next row the detail is used.
    QTest::newRow("tip button: text and title") << "tip"
                                                << "ocr"
                                                << "OCR"
                                                << ""
                                                << "Read text"
                                                << "OCR"
                                                << "Read text";
    QTest::newRow("tip button: empty text names the app") << "tip"
                                                          << "pdf2word"
                                                          << ""
                                                          << "Convert"
                                                          << ""
                                                          << "PDF to Word"
                                                          << "Convert";
}

// Fills one command from the row, asks it for its button and compares what the button tells a
// screen reader. The expected values depend on the two-app catalogue, so a changed app name there
// changes the rows here.
void TestCommandsAccess::appButtons()
{
    QFETCH(QString, commandClass);
    QFETCH(QString, appId);
    QFETCH(QString, text);
    QFETCH(QString, detail);
    QFETCH(QString, tipTitle);
    QFETCH(QString, name);
    QFETCH(QString, description);

    KAppCommand *command = nullptr;
    if (commandClass == QLatin1String("panel"))
        command = new KAppPanelCommand(nullptr, nullptr);
    else
        command = new KAppPanelTipCommand(nullptr, nullptr);
    // Listed before the first check, because a failing QVERIFY or QCOMPARE returns from the test
    // at once and the command must be in m_owned by then.
    m_owned.append(command);
    command->setAppId(appId);
    // The prefix makes the id differ from the app id, so the row of the unknown app shows which of
    // the two the name came from.
    command->setProperty("id", QString(QStringLiteral("cmd_") + appId));
    command->setText(text);
    command->setDetail(detail);
    command->setProperty("tipTitle", tipTitle);
    command->setVisible(true);

    QWidget *widget = command->requestWidget(nullptr, KCommand::PurposeButton);
    m_owned.append(widget);
    // Both command classes must give the same kind of button, since the checks that follow are
    // shared.
    QVERIFY(qobject_cast<KAppPanelCommandWidget *>(widget));
    const AccessibleFacts facts = accessibleFacts(widget);
    QCOMPARE(facts.role, QAccessible::Button);
    QCOMPARE(facts.name, name);
    QCOMPARE(facts.description, description);
    QVERIFY(facts.focusable);
    // The focusable state is what the reader is told, while the focus policy is what Qt acts on
    // when Tab is pressed. Both are checked, as one can be right without the other.
    QVERIFY(widget->focusPolicy() & Qt::TabFocus);
}

// These names and descriptions belong to the command classes themselves; the test sets no text, so
// a changed caption in a class must be changed here too.
void TestCommandsAccess::actionButtons_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("close") << "close"
                           << "Close"
                           << "Hides the recommendation tab of this window";
    QTest::newRow("feedback") << "feedback"
                              << "Feedback"
                              << "Opens the feedback page";
    QTest::newRow("more apps") << "more"
                               << "More App"
                               << "Opens the app market for more apps";
}

// Nothing is set on the command between its construction and requestWidget, so the facts show what
// the class supplies unaided. An action other than "close" and "feedback" makes the more-apps
// command.
void TestCommandsAccess::actionButtons()
{
    QFETCH(QString, action);
    QFETCH(QString, name);
    QFETCH(QString, description);
    KCommand *command = nullptr;
    if (action == QLatin1String("close"))
        command = new KRbAppRecommendCloseCommand(nullptr, nullptr);
    else if (action == QLatin1String("feedback"))
        command = new KRbAppRecommendFeedbackCommand(nullptr, nullptr);
    else
        command = new KRbAppRecommendMoreAppCommand(nullptr, nullptr);
    m_owned.append(command);
    QWidget *widget = command->requestWidget(nullptr, KCommand::PurposeButton);
    QVERIFY(widget);
    m_owned.append(widget);
    const AccessibleFacts facts = accessibleFacts(widget);
    QCOMPARE(facts.role, QAccessible::Button);
    QCOMPARE(facts.name, name);
    QCOMPARE(facts.description, description);
    QVERIFY(facts.focusable);
}

// The panel has no text, so the slot and the button inside it must both fall back to the
// catalogue's name. Someone moving from the slot to its button then hears one app, not two.
void TestCommandsAccess::slotIsNamedAsItsButton()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("ocr"), QString());
    auto *slot = new KRbAppItemWidget(panel, nullptr);
    m_owned.append(slot);
    slot->buildItem(4);
    QVERIFY(slot->itemWidget());
    QCOMPARE(accessibleFacts(slot).name, QStringLiteral("Text from picture"));
    QCOMPARE(accessibleFacts(slot->itemWidget()).name, QStringLiteral("Text from picture"));
}

void TestCommandsAccess::groupRowIsAGrouping()
{
    auto *list = new KRbAppRecommendLayoutListCommand(nullptr, nullptr);
    m_owned.append(list);
    // On the stack and declared after the list command, so the row is destroyed when the test
    // returns while the command it was built on still exists.
    KRbAppRecommendLayoutWidget row(list, nullptr);
    QCOMPARE(accessibleFacts(&row).role, QAccessible::Grouping);
    // A group that shows no title still has a name.
    QCOMPARE(accessibleFacts(&row).name, QStringLiteral("Recommended apps"));
    // The row only holds buttons together, so it must not be offered as a place for the focus.
    QVERIFY(!accessibleFacts(&row).focusable);

    // The title changes after the row was built, and nothing is called on the row before the next
    // query. The name must therefore follow the command and not be fixed at construction.
    list->setText(QStringLiteral("Convert"));
    QCOMPARE(accessibleFacts(&row).name, QStringLiteral("Convert"));
}

// The link decides the kind: without one the media is a picture, with one a video. A video's
// length is read as minutes and seconds, so 75 gives 75 / 60 = 1 and a rest of 15, "01:15". A
// duration of 0 means the length is not known and is left out.
void TestCommandsAccess::tipMedia_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("name");
    QTest::newRow("picture") << "" << 0 << "Picture";
    QTest::newRow("video with its length") << "https://example.org/v" << 75 << "Video, 01:15";
    QTest::newRow("video of unknown length") << "https://example.org/v" << 0 << "Video";
}

void TestCommandsAccess::tipMedia()
{
    QFETCH(QString, link);
    QFETCH(int, duration);
    QFETCH(QString, name);
    KAppPanelTipStackedWidget tip;
    tip.resize(200, 100);
    // The picture name is the same in all rows, so the differences between the expected names come
    // from the link and the duration alone.
    tip.setTipInfo(QStringLiteral("missing.png"), link, duration);
    tip.refreshTip();
    const AccessibleFacts facts = accessibleFacts(&tip);
    QCOMPARE(facts.role, QAccessible::Graphic);
    QCOMPARE(facts.name, name);
    // The interface and the widget's own accessibleText must give one and the same string, so the
    // two cannot drift apart.
    QCOMPARE(facts.name, tip.accessibleText());
}

// The panel has a text, a detail and the title newPanel gave it. The title must win over the text
// "PDF" for the tooltip's name, and the detail becomes the description.
void TestCommandsAccess::toolTipIsNamedByItsTitle()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"), QStringLiteral("PDF"));
    panel->setDetail(QStringLiteral("Turn a PDF into a document"));
    const QList<KAppPanelCommandWidget *> row = newRow({ panel });
    QCOMPARE(row.size(), 1);
    showByKeyboardFocus(row.first());
    // A failed check inside showByKeyboardFocus returns from that helper only. Without this line
    // the test would go on and use a tooltip that may not be there.
    QVERIFY(!QTest::currentTestFailed());

    const AccessibleFacts facts = accessibleFacts(toolTip());
    QCOMPARE(facts.role, QAccessible::ToolTip);
    QCOMPARE(facts.name, QStringLiteral("Tip of pdf2word"));
    QCOMPARE(facts.description, QStringLiteral("Turn a PDF into a document"));
    const AccessibleFacts useNow = accessibleFacts(toolTip()->useNowButton());
    QCOMPARE(useNow.role, QAccessible::Button);
    QCOMPARE(useNow.name, QStringLiteral("Use Now"));
    QCOMPARE(accessibleFacts(toolTip()->tipWidget()).role, QAccessible::Graphic);
}

void TestCommandsAccess::toolTipWithoutTitleIsNamedByItsApp()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("ocr"), QString());
    // With the title cleared and the text empty as well, the app's name in the catalogue is all
    // that is left to name the tooltip.
    panel->setProperty("tipTitle", QString());
    const QList<KAppPanelCommandWidget *> row = newRow({ panel });
    QCOMPARE(row.size(), 1);
    showByKeyboardFocus(row.first());
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(accessibleFacts(toolTip()).name, QStringLiteral("Text from picture"));
}

void TestCommandsAccess::showingIsAnnouncedOnce_data()
{
    QTest::addColumn<bool>("byHover");
    QTest::newRow("keyboard focus") << false;
    QTest::newRow("hover") << true;
}

// Counts the ObjectShow events of the tooltip through one sequence: 0 while the delay runs, 1 once
// it shows, still 1 after a repeated tooltip event and after the flash, and 2 after moving to the
// second button. A reader would otherwise repeat the title while the user stays on one button.
void TestCommandsAccess::showingIsAnnouncedOnce()
{
    QFETCH(bool, byHover);
    // Checked first, because the counts below mean something only when accessible events can be
    // recorded.
    QVERIFY(AccessibleEventRecorder::isAvailable());
    KAppPanelCommand *first = newPanel(QStringLiteral("pdf2word"), QStringLiteral("A"));
    KAppPanelCommand *second = newPanel(QStringLiteral("ocr"), QStringLiteral("B"));
    const QList<KAppPanelCommandWidget *> row = newRow({ first, second });
    QCOMPARE(row.size(), 2);
    AccessibleEventRecorder recorder;
    // Looks the tooltip up at every call instead of once, since the lambda is made before the
    // first hover or focus.
    const auto shows = [&recorder]() {
        return recorder.events(QAccessible::ObjectShow, toolTip());
    };

    if (byHover)
        QVERIFY(hover(row.at(0)));
    else
        row.at(0)->setFocus(Qt::TabFocusReason);
    // The instance already exists at this point but has announced nothing. A reader must not hear
    // of a tooltip that is still waiting for its delay.
    QVERIFY(toolTip());
    QVERIFY(shows().isEmpty());
    QVERIFY(waitPastTheDelay());
    QVERIFY(toolTipVisible());
    QCOMPARE(shows().size(), 1);
    QCOMPARE(shows().first().role, QAccessible::ToolTip);
    QCOMPARE(shows().first().name, QStringLiteral("Tip of pdf2word"));

    // A tooltip event for the same button while it shows, as the pointer resting on it gives.
    QVERIFY(hover(row.at(0)));
    QVERIFY(waitPastTheDelay());
    QVERIFY(toolTipVisible());
    QCOMPARE(shows().size(), 1);

    // The light-up flash of the button under the tooltip flips its checked hint six times.
    for (int flip = 0; flip < 6; ++flip) {
        // An even number of flips leaves the hint as it was at the start. The events are processed
        // after every flip, so queued work of one change runs before the next one comes.
        first->setCheckedHint(!first->checkedHint());
        QCoreApplication::processEvents();
    }
    // Another full delay, so that a show wrongly restarted by the flash would have happened before
    // the count is compared.
    QVERIFY(waitPastTheDelay());
    QVERIFY(toolTipVisible());
    QCOMPARE(toolTip()->command(), first);
    QCOMPARE(shows().size(), 1);

    // Moving to another button is a new tooltip for the reader.
    if (byHover)
        QVERIFY(hover(row.at(1)));
    else
        QTest::keyClick(row.at(0), Qt::Key_Tab);
    // The second button has its own delay to run out before its tooltip can be checked.
    QVERIFY(waitPastTheDelay());
    QVERIFY(toolTipVisible());
    QCOMPARE(toolTip()->command(), second);
    // The recorder is never reset, so this is the total: one show for each of the two buttons,
    // with the second button's last.
    QCOMPARE(shows().size(), 2);
    QCOMPARE(shows().last().role, QAccessible::ToolTip);
    QCOMPARE(shows().last().name, QStringLiteral("Tip of ocr"));
}

// The appless main makes no application object. CommandsTestEnv makes the KxApplication itself,
// and Qt allows one per process.
QTEST_APPLESS_MAIN(TestCommandsAccess)
#include "tst_commands_access.moc"
