// What a screen reader hears when the solution group turns a page: the page is the group's
// value, so each turn sends one value change with the new page and the name stays as it is.

#include "accessibleeventrecorder.h"
#include "commands/kapppanelcommandtooltip.h"
#include "commandstestenv.h"
#include "groups/ksolutionappwrappercommand.h"
#include "groups/vezuzedorudedverticalsolutioncommand.h"
#include "groups/vezuzedorudedverticalsolutionwidget.h"
#include "groupwidgettest.h"
#include "quicktimers.h"

#include <corva/kxmainwindow.h>
#include <corvalite/kappmgr.h>

#include <QAccessible>
#include <QHBoxLayout>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Turns the pages of a shown solution group by its up and down buttons and compares the
// accessibility events this raises with those the data row expects. init() gives each row a new
// window, a catalog of seven apps and a parent widget; shownSolutionGroup() puts the group into
// that parent, and press() works the button by mouse or keyboard. The recorder is made after the
// group has reached the row's start page, so that what it holds comes from the one turn under
// test. The environment serves the whole run.
class TestGroupsPageEvents : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void turnAnnouncesThePage_data();
    void turnAnnouncesThePage();

private:
    VEzuZedorudedVerticalSolutionWidget *shownSolutionGroup(int count);
    // Presses the button as the user would; the keyboard's way needs the button to take focus.
    static void press(QPushButton *button, bool keyboard);

    // QTEST_APPLESS_MAIN makes no application object, so the tests take it from here. As the first
    // member it is destroyed last, after m_parent.
    std::unique_ptr<CommandsTestEnv> m_env
        = std::make_unique<CommandsTestEnv>("tst_groups_pageevents");
    QPointer<KxMainWindow> m_window;
    QPointer<KAppMgr> m_appMgr;
    std::unique_ptr<QWidget> m_parent;
};

void TestGroupsPageEvents::initTestCase()
{
    QVERIFY(AccessibleEventRecorder::isAvailable());
    QVERIFY(quicktimers::use(m_env->app()->skin()));
}

void TestGroupsPageEvents::init()
{
    m_window = m_env->app()->createMainWindow();
    // Seven apps at three a page fill three pages, starting at App 1, App 4 and App 7; the data
    // rows and the caption check count on that.
    m_appMgr = grouptest::newNumberedCatalog(7);
    m_parent = std::make_unique<QWidget>();
    new QHBoxLayout(m_parent.get());
}

// The widgets go before the window their command was made with. The QPointers turn null when their
// object is deleted elsewhere, and deleting null does nothing.
void TestGroupsPageEvents::cleanup()
{
    KAppPanelCommandToolTip::destroyToolTip();
    m_parent.reset();
    delete m_window.data();
    delete m_appMgr.data();
}

// Returns null when the command gives another kind of widget or the window does not become active
// in time. The QTest check macros cannot be used here because they return without a value, so the
// caller checks the result.
VEzuZedorudedVerticalSolutionWidget *TestGroupsPageEvents::shownSolutionGroup(int count)
{
    auto *group = grouptest::newScanningSolution(m_window, count);
    auto *widget
        = qobject_cast<VEzuZedorudedVerticalSolutionWidget *>(group->requestWidget(m_parent.get()));
    if (!widget)
        return nullptr;
    m_parent->layout()->addWidget(widget);
    m_parent->show();
    // setFocus() in press() gives the button the keyboard focus only in an active window.
    QApplication::setActiveWindow(m_parent.get());
    if (!QTest::qWaitForWindowActive(m_parent.get()))
        return nullptr;
    return widget;
}

void TestGroupsPageEvents::press(QPushButton *button, bool keyboard)
{
    if (!keyboard) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    // A disabled button takes no focus and no keys, as at the end of the pages.
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
}

void TestGroupsPageEvents::turnAnnouncesThePage_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<QStringList>("announced");

    const QStringList none;
    for (bool keyboard : { false, true }) {
        const char *input = keyboard ? "keyboard" : "mouse";
        QTest::addRow("down from the first page, %s", input)
            << 1 << true << keyboard << QStringList { QStringLiteral("Page 2 of 3") };
        QTest::addRow("down to the last page, %s", input)
            << 2 << true << keyboard << QStringList { QStringLiteral("Page 3 of 3") };
        QTest::addRow("up from the last page, %s", input)
            << 3 << false << keyboard << QStringList { QStringLiteral("Page 2 of 3") };
        QTest::addRow("up to the first page, %s", input)
            << 2 << false << keyboard << QStringList { QStringLiteral("Page 1 of 3") };
        QTest::addRow("down at the last page, %s", input) << 3 << true << keyboard << none;
        QTest::addRow("up at the first page, %s", input) << 1 << false << keyboard << none;
    }
}

void TestGroupsPageEvents::turnAnnouncesThePage()
{
    QFETCH(int, startPage);
    QFETCH(bool, down);
    QFETCH(bool, keyboard);
    QFETCH(QStringList, announced);
    VEzuZedorudedVerticalSolutionWidget *group = shownSolutionGroup(7);
    QVERIFY(group);
    QTRY_COMPARE(group->shownButtons().size(), 3);
    // Start page 3 takes two clicks, waiting for App 4 and then App 7. Each wait lets the rebuild
    // finish before the next click.
    for (int page = 1; page < startPage; ++page) {
        group->pageDownButton()->click();
        QTRY_COMPARE(grouptest::shownCaptions(group->shownButtons()).first(),
                     QStringLiteral("App %1").arg(page * 3 + 1));
    }
    const int pageStart = group->pageStart();
    const QString firstCaption = grouptest::shownCaptions(group->shownButtons()).first();

    AccessibleEventRecorder recorder;
    press(down ? group->pageDownButton() : group->pageUpButton(), keyboard);
    // At either end the captions stay as they are and a wait for new ones would time out, so there
    // the unchanged page start is checked instead.
    if (!announced.isEmpty()) {
        // The events of the rebuild the turn brings belong to what the user hears of it.
        QTRY_VERIFY(grouptest::shownCaptions(group->shownButtons()).first() != firstCaption);
    } else {
        QCOMPARE(group->pageStart(), pageStart);
    }

    QStringList values;
    const QVector<AccessibleEventRecorder::Event> changes
        = recorder.events(QAccessible::ValueChanged, group);
    for (const AccessibleEventRecorder::Event &change : changes) {
        values.append(change.value.toString());
        QCOMPARE(change.role, QAccessible::Grouping);
        QCOMPARE(change.name, QStringLiteral("Office scanning"));
    }
    QCOMPARE(values, announced);
    // Counted without naming the group, so a value change from another object fails the test too.
    QCOMPARE(recorder.events(QAccessible::ValueChanged).size(), announced.size());
    QVERIFY(recorder.events(QAccessible::NameChanged, group).isEmpty());
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(group);
    QVERIFY(iface);
    // A screen reader that asks for the value later must get the same text as the event carried.
    QCOMPARE(iface->text(QAccessible::Value), group->pageText());
    if (!announced.isEmpty())
        QCOMPARE(group->pageText(), announced.last());
}

QTEST_APPLESS_MAIN(TestGroupsPageEvents)

#include "tst_groups_pageevents.moc"
