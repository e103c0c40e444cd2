// The solution and recently-used groups without a mouse: what a screen reader is told about
// their buttons, Tab in the order shown, Return and Space pressing as a click does, the page
// buttons turning pages, and the focus frame only for keyboard focus.

#include "commands/kapppanelcommandtooltip.h"
#include "commandstestenv.h"
#include "groups/krecentlyappwrappercommand.h"
#include "groups/krecentlyappwrapperwidget.h"
#include "groups/krecentlymorewidget.h"
#include "groups/ksolutionappwrappercommand.h"
#include "groups/ksolutionappwrapperwidget.h"
#include "groups/vezuzedorudedrecentlycommand.h"
#include "groups/vezuzedorudedrecentlywidget.h"
#include "groups/vezuzedorudedverticalsolutioncommand.h"
#include "groups/vezuzedorudedverticalsolutionwidget.h"
#include "groupwidgettest.h"
#include "quicktimers.h"

#include <corva/kxmainwindow.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kapprunner.h>

#include <QAccessible>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

QString accessibleText(QObject *object, QAccessible::Text text)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(text) : QStringLiteral("<none>");
}

// NoRole stands for a missing interface too, so a comparison with Button or Grouping fails in that
// case instead of dereferencing null.
QAccessible::Role accessibleRole(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->role() : QAccessible::NoRole;
}

// Falls back to the class name for a widget that is no KToolButton or has no command, so a failed
// comparison shows where the focus really went. The widget must not be null, because the fallback
// reads its meta object.
QString commandText(QWidget *widget)
{
    auto *button = qobject_cast<KToolButton *>(widget);
    return button && button->command() ? button->command()->text()
                                       : QString::fromLatin1(widget->metaObject()->className());
}

} // namespace

class TestGroupsKeyboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void appButtonNameNeverEmpty_data();
    void appButtonNameNeverEmpty();
    void solutionGroupTellsItsPage();
    void recentlyGroupAndMoreButton();
    void tabWalksAGroupThenTheNext();
    void tabMeetsTheButtonsOfATurnedPage();
    void returnAndSpacePressLikeAClick_data();
    void returnAndSpacePressLikeAClick();
    void pageButtonsFromTheKeyboard();
    void focusFrameOnlyFromTheKeyboard_data();
    void focusFrameOnlyFromTheKeyboard();
    void returnOnTheMoreButtonAsksForTheCenter();

private:
    VEzuZedorudedVerticalSolutionWidget *solutionGroup(int count);
    VEzuZedorudedRecentlyWidget *recentlyGroup(int count);
    void showAndActivate();

    // Declared before the other members, so it is destroyed after them and the environment
    // outlives the widgets held by m_parent.
    std::unique_ptr<CommandsTestEnv> m_env
        = std::make_unique<CommandsTestEnv>("tst_groups_keyboard");
    // A QPointer turns null when its object is destroyed elsewhere, so the deletes in cleanup()
    // then do nothing.
    QPointer<KxMainWindow> m_window;
    QPointer<KAppMgr> m_appMgr;
    std::unique_ptr<QWidget> m_parent;
};

void TestGroupsKeyboard::initTestCase()
{
    QVERIFY(quicktimers::use(m_env->app()->skin()));
}

// The catalog has seven apps, "app1" to "app7", as many as the largest group here uses, so the ids
// that the groups give their apps all have an entry. The layout installs itself on m_parent, and
// the group helpers add their widgets to it.
void TestGroupsKeyboard::init()
{
    m_window = m_env->app()->createMainWindow();
    m_appMgr = grouptest::newNumberedCatalog(7);
    m_parent = std::make_unique<QWidget>();
    new QHBoxLayout(m_parent.get());
}

// Runs after a failed test as well. The tooltip and the widgets under m_parent go before the
// window with which their group commands were created, and the catalog goes last.
void TestGroupsKeyboard::cleanup()
{
    KAppPanelCommandToolTip::destroyToolTip();
    m_parent.reset();
    delete m_window.data();
    delete m_appMgr.data();
}

// The group shows three apps to a page, so a count of 7 makes three pages and a count of 2 or 3
// makes one. Widgets are laid out in the order of the calls, which the Tab order test builds on.
// The widget belongs to m_parent and stays unshown until showAndActivate().
VEzuZedorudedVerticalSolutionWidget *TestGroupsKeyboard::solutionGroup(int count)
{
    auto *group = grouptest::newScanningSolution(m_window, count);
    auto *widget
        = qobject_cast<VEzuZedorudedVerticalSolutionWidget *>(group->requestWidget(m_parent.get()));
    m_parent->layout()->addWidget(widget);
    return widget;
}

// Works as solutionGroup() does, but here the limit of three caps what is shown: a count of 5
// still gives three app buttons. The ids are set so that the apps match the catalog.
VEzuZedorudedRecentlyWidget *TestGroupsKeyboard::recentlyGroup(int count)
{
    auto *group = grouptest::newGroup<VEzuZedorudedRecentlyCommand, KRecentlyAppWrapperCommand>(
        m_window, count, QStringLiteral("3"));
    grouptest::setNumberedAppIds(group);
    auto *widget
        = qobject_cast<VEzuZedorudedRecentlyWidget *>(group->requestWidget(m_parent.get()));
    m_parent->layout()->addWidget(widget);
    return widget;
}

// The window must be active before any focus check, since Qt reports a focus widget only for the
// active window. Call it after all groups of the test have been added.
void TestGroupsKeyboard::showAndActivate()
{
    m_parent->show();
    QApplication::setActiveWindow(m_parent.get());
    QVERIFY(QTest::qWaitForWindowActive(m_parent.get()));
}

// The columns up to tipTitle are inputs and the last two are the expected results. The rows step
// down the fallbacks one at a time: for the name the command's text, the catalog's app name, the
// command id, then the app id; for the description the detail, then the tooltip's title, then
// nothing.
void TestGroupsKeyboard::appButtonNameNeverEmpty_data()
{
    QTest::addColumn<bool>("recent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("appId");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("tipTitle");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    // Both button kinds must obey the same rules, so each row is added twice, with the kind in its
    // name to keep the row names distinct.
    for (bool recent : { false, true }) {
        const char *kind = recent ? "recent" : "solution";
        QTest::addRow("%s: its text, its description", kind) << recent << "Scan"
                                                             << "app1"
                                                             << "s1"
                                                             << "Scan paper"
                                                             << "Tip"
                                                             << "Scan"
                                                             << "Scan paper";
        QTest::addRow("%s: no text, the app's name, the tooltip's title", kind) << recent << ""
                                                                                << "app2"
                                                                                << "s2"
                                                                                << ""
                                                                                << "Tip"
                                                                                << "App 2"
                                                                                << "Tip";
        // Text of spaces only counts as no text, and "gone" is not in the catalog, so the name
        // falls through to "s3".
        QTest::addRow("%s: blank text, unknown app, the command id", kind) << recent << "  "
                                                                           << "gone"
                                                                           << "s3"
                                                                           << ""
                                                                           << ""
                                                                           << "s3"
                                                                           << "";
        QTest::addRow("%s: no text, unknown app, no id, the app id", kind) << recent << ""
                                                                           << "gone"
                                                                           << ""
                                                                           << ""
                                                                           << ""
                                                                           << "gone"
                                                                           << "";
    }
}

void TestGroupsKeyboard::appButtonNameNeverEmpty()
{
    QFETCH(bool, recent);
    QFETCH(QString, text);
    QFETCH(QString, appId);
    QFETCH(QString, id);
    QFETCH(QString, detail);
    QFETCH(QString, tipTitle);
    QFETCH(QString, name);
    QFETCH(QString, description);

    // The command has no parent, so this pointer is its only owner. It is declared before the
    // button, so the button is destroyed first, while its command still exists.
    std::unique_ptr<KSolutionAppWrapperCommand> command(
        recent ? new KRecentlyAppWrapperCommand(m_window, nullptr)
               : new KSolutionAppWrapperCommand(m_window, nullptr));
    // The button is made and its name read under this first text, so the later checks show that an
    // existing button follows changes of its command and does not keep the name it started with.
    command->setText(QStringLiteral("placeholder"));
    std::unique_ptr<QWidget> button(command->requestWidget(m_parent.get()));
    QVERIFY(button);
    QCOMPARE(accessibleText(button.get(), QAccessible::Name), QStringLiteral("placeholder"));

    command->setProperty("id", id);
    command->setAppId(appId);
    command->setDetail(detail);
    command->setProperty("tipTitle", tipTitle);
    command->setText(text);
    command->changed();
    QCOMPARE(accessibleRole(button.get()), QAccessible::Button);
    QCOMPARE(accessibleText(button.get(), QAccessible::Name), name);
    QCOMPARE(accessibleText(button.get(), QAccessible::Description), description);
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
}

// Seven apps at three to a page give the pages App 1 to 3, App 4 to 6 and App 7. The page text
// must follow each turn in the description and the value, and the page buttons must report
// themselves disabled at the two ends.
void TestGroupsKeyboard::solutionGroupTellsItsPage()
{
    VEzuZedorudedVerticalSolutionWidget *group = solutionGroup(7);
    showAndActivate();
    QTRY_COMPARE(group->shownButtons().size(), 3);

    QCOMPARE(accessibleRole(group), QAccessible::Grouping);
    QCOMPARE(accessibleText(group, QAccessible::Name), QStringLiteral("Office scanning"));
    QCOMPARE(accessibleText(group, QAccessible::Description), QStringLiteral("Page 1 of 3"));
    QCOMPARE(accessibleText(group, QAccessible::Value), QStringLiteral("Page 1 of 3"));

    // Both interfaces are fetched once and asked again after each turn, so the state read later is
    // that of the same page buttons.
    QAccessibleInterface *up = QAccessible::queryAccessibleInterface(group->pageUpButton());
    QAccessibleInterface *down = QAccessible::queryAccessibleInterface(group->pageDownButton());
    QCOMPARE(up->role(), QAccessible::Button);
    QCOMPARE(up->text(QAccessible::Name), QStringLiteral("Previous page"));
    QCOMPARE(down->text(QAccessible::Name), QStringLiteral("Next page"));
    QVERIFY(up->state().disabled);
    QVERIFY(!down->state().disabled);

    // The page text is compared right after the click, but the captions are waited for, because
    // the buttons of the new page may come later. Page 2 starts with App 4.
    group->pageDownButton()->click();
    QCOMPARE(accessibleText(group, QAccessible::Description), QStringLiteral("Page 2 of 3"));
    QTRY_COMPARE(grouptest::shownCaptions(group->shownButtons()).first(), QStringLiteral("App 4"));
    QVERIFY(!up->state().disabled);
    group->pageDownButton()->click();
    QTRY_VERIFY(down->state().disabled);
    QCOMPARE(accessibleText(group, QAccessible::Value), QStringLiteral("Page 3 of 3"));
}

// Five apps are given and three are shown. The group and its more button share one name; the
// button's description and the strip's name need only be present, so their wording can change
// without touching this test.
void TestGroupsKeyboard::recentlyGroupAndMoreButton()
{
    VEzuZedorudedRecentlyWidget *group = recentlyGroup(5);
    showAndActivate();
    QTRY_COMPARE(group->shownButtons().size(), 3);

    QCOMPARE(accessibleRole(group), QAccessible::Grouping);
    QCOMPARE(accessibleText(group, QAccessible::Name), QStringLiteral("Recent Use"));
    QCOMPARE(accessibleRole(group->moreButton()), QAccessible::Button);
    QCOMPARE(accessibleText(group->moreButton(), QAccessible::Name), QStringLiteral("Recent Use"));
    QVERIFY(!accessibleText(group->moreButton(), QAccessible::Description).isEmpty());
    QVERIFY(group->moreButton()->focusPolicy() & Qt::TabFocus);
    QVERIFY(!accessibleText(group->moreStrip(), QAccessible::Name).isEmpty());
}

// The groups are created in the order in which Tab should cross them. The walk has eleven stops:
// three apps and the next-page button, then the more button, three apps and the strip, then two
// apps. The last group has a single page, so its page buttons are not among the stops.
void TestGroupsKeyboard::tabWalksAGroupThenTheNext()
{
    VEzuZedorudedVerticalSolutionWidget *solution = solutionGroup(7);
    VEzuZedorudedRecentlyWidget *recently = recentlyGroup(5);
    VEzuZedorudedVerticalSolutionWidget *second = solutionGroup(2);
    showAndActivate();
    QTRY_COMPARE(solution->shownButtons().size(), 3);
    QTRY_COMPARE(recently->shownButtons().size(), 3);
    QTRY_COMPARE(second->shownButtons().size(), 2);

    // The previous-page button is disabled on the first page and so is passed by.
    const QList<QWidget *> expected = solution->shownButtons()
        + QList<QWidget *> { solution->pageDownButton(), recently->moreButton() }
        + recently->shownButtons() + QList<QWidget *> { recently->moreStrip() }
        + second->shownButtons();
    expected.first()->setFocus(Qt::TabFocusReason);
    QList<QWidget *> walked;
    QStringList names;
    // The focused widget is noted before Tab is pressed, so the first stop is the one focused
    // above and the last Tab leaves the final stop unrecorded.
    for (int i = 0; i < expected.size(); ++i) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        walked.append(focused);
        names.append(accessibleText(focused, QAccessible::Name));
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    QVERIFY2(walked == expected, qPrintable(names.join(QLatin1Char('|'))));

    // Backwards from the last button, App 2 of the second solution group, the focus must land on
    // App 1 of the same group, the stop at index 9 of the eleven.
    expected.last()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(expected.last(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), expected.at(expected.size() - 2));
}

// Turning the page replaces the shown apps, and the new buttons must still come before the page
// buttons in the Tab order. The middle page is used because both page buttons are enabled there.
void TestGroupsKeyboard::tabMeetsTheButtonsOfATurnedPage()
{
    VEzuZedorudedVerticalSolutionWidget *group = solutionGroup(7);
    showAndActivate();
    QTRY_COMPARE(group->shownButtons().size(), 3);
    group->pageDownButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(group->pageDownButton(), Qt::Key_Space);
    QTRY_COMPARE(
        grouptest::shownCaptions(group->shownButtons()),
        QStringList({ QStringLiteral("App 4"), QStringLiteral("App 5"), QStringLiteral("App 6") }));

    // The focus is still on the next-page button after the turn, so one step back meets the
    // previous-page button, now enabled, and another meets the last app of the page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), group->pageUpButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(commandText(QApplication::focusWidget()), QStringLiteral("App 6"));
    group->shownButtons().first()->setFocus(Qt::TabFocusReason);
    QStringList walked;
    // Five steps cover the three apps of the page and both page buttons.
    for (int i = 0; i < 5; ++i) {
        walked.append(accessibleText(QApplication::focusWidget(), QAccessible::Name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(
        walked,
        QStringList({ QStringLiteral("App 4"), QStringLiteral("App 5"), QStringLiteral("App 6"),
                      QStringLiteral("Previous page"), QStringLiteral("Next page") }));
}

// The keys are stored as int and cast back to Qt::Key in the test. Qt::Key_Enter is the keypad's
// key, distinct from Qt::Key_Return.
void TestGroupsKeyboard::returnAndSpacePressLikeAClick_data()
{
    QTest::addColumn<bool>("recent");
    QTest::addColumn<int>("key");
    QTest::newRow("solution app, Return") << false << int(Qt::Key_Return);
    QTest::newRow("solution app, Enter") << false << int(Qt::Key_Enter);
    QTest::newRow("solution app, Space") << false << int(Qt::Key_Space);
    QTest::newRow("recent app, Return") << true << int(Qt::Key_Return);
    QTest::newRow("recent app, Space") << true << int(Qt::Key_Space);
}

// A mouse click is recorded first as the reference; the same button is then pressed by key and
// must give the same launch arguments, the same trigger arguments and the same number of clicked
// signals.
void TestGroupsKeyboard::returnAndSpacePressLikeAClick()
{
    QFETCH(bool, recent);
    QFETCH(int, key);
    VEzuZedorudedRecentlyWidget *recently = recent ? recentlyGroup(3) : nullptr;
    VEzuZedorudedVerticalSolutionWidget *solution = recent ? nullptr : solutionGroup(3);
    // Just one of the two groups exists in a row, so the lambda picks the pointer that is not
    // null.
    auto shown = [&]() {
        return recently ? recently->shownButtons() : solution->shownButtons();
    };
    showAndActivate();
    QTRY_COMPARE(shown().size(), 3);
    // The second button is taken, so a press that launched the group's first app would be noticed:
    // the id must be "app2".
    auto *button = qobject_cast<KToolButton *>(shown().at(1));
    QVERIFY(button);
    auto *command = qobject_cast<KSolutionAppWrapperCommand *>(button->command());

    QSignalSpy launched(m_appMgr->getAppRunner(), &KAppRunner::appLaunched);
    QSignalSpy appTriggered(command, &KSolutionAppWrapperCommand::appTriggered);
    QSignalSpy clicked(button, &KToolButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(launched.count(), 1);
    const QList<QVariant> byMouse { launched.first(), appTriggered.first(), clicked.count() };

    // The spies are emptied so that the counts and first entries below belong to the key press
    // alone.
    launched.clear();
    appTriggered.clear();
    clicked.clear();
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(launched.count(), 1);
    QCOMPARE(launched.first().first().toString(), QStringLiteral("app2"));
    QCOMPARE(appTriggered.count(), 1);
    QCOMPARE((QList<QVariant> { launched.first(), appTriggered.first(), clicked.count() }),
             byMouse);
}

// pageStart() is the index of the first app on the page: it goes from 0 to 3 to 6, where App 7
// stands alone, and back to 3. The spy is never cleared, so its count of 1, 2, 3 shows that each
// key press turns exactly one page.
void TestGroupsKeyboard::pageButtonsFromTheKeyboard()
{
    VEzuZedorudedVerticalSolutionWidget *group = solutionGroup(7);
    showAndActivate();
    QTRY_COMPARE(group->shownButtons().size(), 3);
    QSignalSpy pages(group, &VEzuZedorudedVerticalSolutionWidget::pageShowChange);

    group->pageDownButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(group->pageDownButton(), Qt::Key_Return);
    QCOMPARE(pages.count(), 1);
    QCOMPARE(group->pageStart(), 3);
    QTest::keyClick(group->pageDownButton(), Qt::Key_Space);
    QCOMPARE(pages.count(), 2);
    QCOMPARE(group->pageStart(), 6);
    QTRY_COMPARE(grouptest::shownCaptions(group->shownButtons()),
                 QStringList(QStringLiteral("App 7")));
    QVERIFY(!group->pageDownButton()->isEnabled());
    QVERIFY(group->pageUpButton()->isEnabled());

    // The next-page button is disabled on the last page, so the focus is moved to the other button
    // explicitly.
    group->pageUpButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(group->pageUpButton(), Qt::Key_Return);
    QCOMPARE(pages.count(), 3);
    QCOMPARE(group->pageStart(), 3);
    QTRY_VERIFY(group->pageDownButton()->isEnabled());
}

void TestGroupsKeyboard::focusFrameOnlyFromTheKeyboard_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("frame");
    QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
    QTest::newRow("Backtab") << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("mouse") << int(Qt::MouseFocusReason) << false;
    QTest::newRow("window activation") << int(Qt::ActiveWindowFocusReason) << false;
}

// One row's reason is used for three moves of the focus: to a solution app, a recent app and the
// more button. Each must show the frame only if the reason is Tab or Backtab, and the button left
// behind must lose its frame.
void TestGroupsKeyboard::focusFrameOnlyFromTheKeyboard()
{
    QFETCH(int, reason);
    QFETCH(bool, frame);
    VEzuZedorudedVerticalSolutionWidget *solution = solutionGroup(3);
    VEzuZedorudedRecentlyWidget *recently = recentlyGroup(3);
    showAndActivate();
    QTRY_COMPARE(solution->shownButtons().size(), 3);
    QTRY_COMPARE(recently->shownButtons().size(), 3);

    auto *app = qobject_cast<KSolutionAppWrapperWidget *>(solution->shownButtons().first());
    auto *recent = qobject_cast<KRecentlyAppWrapperWidget *>(recently->shownButtons().first());
    KRecentlyMoreWidget *more = recently->moreButton();
    QVERIFY(app && recent && more);

    app->setFocus(Qt::FocusReason(reason));
    // Without this check, a frame missing in the mouse and activation rows could simply mean that
    // the button never got the focus.
    QVERIFY(app->hasFocus());
    QCOMPARE(app->paintPlan().focusFrame, frame);
    recent->setFocus(Qt::FocusReason(reason));
    QCOMPARE(recent->paintPlan().focusFrame, frame);
    QVERIFY(!app->paintPlan().focusFrame);
    more->setFocus(Qt::FocusReason(reason));
    QCOMPARE(more->hasKeyboardFocus(), frame);
    QVERIFY(!recent->paintPlan().focusFrame);
}

// The spy keeps counting across both keys, so Return must bring it to 1 and Space to 2, one signal
// for each press.
void TestGroupsKeyboard::returnOnTheMoreButtonAsksForTheCenter()
{
    VEzuZedorudedRecentlyWidget *group = recentlyGroup(2);
    showAndActivate();
    QSignalSpy more(group, &VEzuZedorudedRecentlyWidget::moreBtnClicked);
    group->moreButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(group->moreButton(), Qt::Key_Return);
    QCOMPARE(more.count(), 1);
    QTest::keyClick(group->moreButton(), Qt::Key_Space);
    QCOMPARE(more.count(), 2);
}

// This macro creates no application object; the one used here comes from m_env, which is built
// together with the test object.
QTEST_APPLESS_MAIN(TestGroupsKeyboard)

#include "tst_groups_keyboard.moc"
