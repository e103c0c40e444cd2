/*
 * Tests how a header bar turns a list of tab commands into tabs, picks the current one and fills
 * its content with widgets asked of the child commands. A typical test builds a Ribbon from a
 * string of ones and zeros, changes commands or the list, then compares the shown texts, the
 * current index and the number of signals. Tab indices here are positions in the command list,
 * hidden commands included. Widgets are made later, from the event loop, so tests that look at
 * them show the owner first and then wait. The skin and the application are shared between the
 * tests.
 */
#include "namelist.h"
#include "ribbon.h"

#include <corva/kappskin.h>
#include <corva/klistcommand.h>
#include <corva/kmainwindow.h>
#include <corva/krbsubtabbar.h>
#include <corva/krbtabcommand.h>
#include <corva/krbtabcontent.h>
#include <corva/krbtabwidget.h>
#include <corva/kseparatorwidget.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kdirs.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A command that counts how often a widget is asked of it and what it carried at that moment.
class KCountingCommand : public KCommand
{
public:
    // The id serves as the text too, and requestWidget() gives it to the label as its object name.
    KCountingCommand(const QString &id, QObject *parent)
        : KCommand(parent, parent)
    {
        setProperty("id", id);
        setText(id);
    }
    // Each call makes a new label, so the number of requests is also the number of widgets made.
    // The property is read at the moment of the call, which lets a test tell whether it was set
    // before or after the request. The label belongs to the parent passed in, not to the command.
    QWidget *requestWidget(QWidget *parent, int purpose) override
    {
        ++requests;
        lastPurpose = purpose;
        seenMaxShowCount = property("maxShowCount").toString();
        auto *label = new QLabel(text(), parent);
        label->setObjectName(property("id").toString());
        return label;
    }
    // Counts the call and does nothing else; the base class is not called.
    void update() override { ++updates; }
    int updates = 0;
    int requests = 0;
    // Stays -1 until the first request.
    int lastPurpose = -1;
    QString seenMaxShowCount;
};

} // namespace

// QtTest runs the private slots in the order they stand here, and a slot ending in _data supplies
// the rows for the slot of the same name. A failed check returns from its slot at once, so state
// shared with later tests has to be put back before the checks that could fail.
class TstKRibbon : public QObject
{
    Q_OBJECT
private slots:
    // A window starts without a header bar. The first createHeaderBar() makes and announces it,
    // and a second call hands back the same bar without another signal.
    void headerBarMadeLater()
    {
        auto *app = KxApplication::instance();
        QPointer<KxMainWindow> window = app->createMainWindow();
        QVERIFY(!window->headerBar());
        // The spy has to be connected before the bar is made, or the one announcement would be
        // missed.
        QSignalSpy ready(window.data(), &KMainWindow::headerBarReady);
        KRbTabWidget *header = window->createHeaderBar();
        QVERIFY(header);
        QCOMPARE(window->headerBar(), header);
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.at(0).at(0).value<KRbTabWidget *>(), header);
        QCOMPARE(app->findRelativeMainWindowX(header), window.data());

        QCOMPARE(window->createHeaderBar(), header);
        QCOMPARE(ready.count(), 1);
        delete window;
    }

    // The current column holds a list index, not a place among the shown tabs: with "011" the
    // first shown tab is Tab1, so 1 is expected. With nothing visible the index is -1.
    void hiddenTabCommandsGetNoTab_data()
    {
        QTest::addColumn<QString>("visibility");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("current");
        QTest::newRow("all visible")
            << QStringLiteral("111") << names({ "Tab0", "Tab1", "Tab2" }) << 0;
        QTest::newRow("middle hidden") << QStringLiteral("101") << names({ "Tab0", "Tab2" }) << 0;
        QTest::newRow("first hidden") << QStringLiteral("011") << names({ "Tab1", "Tab2" }) << 1;
        QTest::newRow("none visible") << QStringLiteral("000") << QStringList() << -1;
    }

    void hiddenTabCommandsGetNoTab()
    {
        QFETCH(QString, visibility);
        QFETCH(QStringList, texts);
        QFETCH(int, current);
        Ribbon ribbon(visibility);
        QCOMPARE(ribbon.shownTexts(), texts);
        QCOMPARE(ribbon.header->currentIndex(), current);
        QCOMPARE(ribbon.header->subTabBar()->currentIdx(), current);
        // Counts shown tabs, so "101" gives 2 although the list holds three commands.
        QCOMPARE(ribbon.header->subTabBar()->count(), texts.size());
        // tabRect() takes a list index and gives an empty rectangle for a hidden command: with
        // "101" it is empty for 1 and filled for 0 and 2.
        for (int i = 0; i < visibility.size(); ++i)
            QCOMPARE(ribbon.header->subTabBar()->tabRect(i).isEmpty(),
                     visibility.at(i) != QLatin1Char('1'));
    }

    void visibilityChangesFollowTheCommand()
    {
        Ribbon ribbon(QStringLiteral("110"));
        // Connected after the ribbon is built, so nothing emitted during the build is counted.
        QSignalSpy changed(ribbon.header, &KRbTabWidget::categoryChanged);
        QVERIFY(ribbon.header->setCurrentItem(1));
        QCOMPARE(changed.count(), 1);

        // The current tab goes away: the first visible one takes over, announced.
        ribbon.tabs.at(1)->setVisible(false);
        QCOMPARE(ribbon.shownTexts(), names({ "Tab0" }));
        QCOMPARE(ribbon.header->currentCommand(), ribbon.tabs.at(0));
        QCOMPARE(changed.count(), 2);

        // A tab that shows gets its tab back without taking the front.
        ribbon.tabs.at(2)->setVisible(true);
        QCOMPARE(ribbon.shownTexts(), (names({ "Tab0", "Tab2" })));
        QCOMPARE(ribbon.header->currentIndex(), 0);
        QCOMPARE(changed.count(), 2);

        // A new text reaches the bar through the command alone, without a change to the list.
        ribbon.tabs.at(2)->setText(QStringLiteral("Renamed"));
        QCOMPARE(ribbon.shownTexts(), (names({ "Tab0", "Renamed" })));
    }

    // With no current tab, a command that becomes visible takes the front and is announced once.
    // This is the opposite of a tab that shows while another one is current, which stays in the
    // background.
    void firstVisibleTabBecomesCurrent()
    {
        Ribbon ribbon(QStringLiteral("00"));
        QSignalSpy changed(ribbon.header, &KRbTabWidget::categoryChanged);
        QVERIFY(!ribbon.header->currentCommand());
        ribbon.tabs.at(1)->setVisible(true);
        QCOMPARE(ribbon.header->currentCommand(), ribbon.tabs.at(1));
        QCOMPARE(ribbon.header->subTabBar()->currentCommand(), ribbon.tabs.at(1));
        QCOMPARE(changed.count(), 1);
    }

    // The result says whether the index is a visible tab, not whether anything changed: the
    // current tab again is accepted without a signal. A refused index leaves tab 0 in front. The
    // list has three commands, so 3 is the first index past the end.
    void setCurrentItem_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("signalCount");
        QTest::addColumn<int>("currentAfter");
        QTest::newRow("another visible tab") << 2 << true << 1 << 2;
        QTest::newRow("the current tab again") << 0 << true << 0 << 0;
        QTest::newRow("hidden tab") << 1 << false << 0 << 0;
        QTest::newRow("minus one") << -1 << false << 0 << 0;
        QTest::newRow("past the end") << 3 << false << 0 << 0;
    }

    void setCurrentItem()
    {
        QFETCH(int, index);
        QFETCH(bool, accepted);
        QFETCH(int, signalCount);
        QFETCH(int, currentAfter);
        Ribbon ribbon(QStringLiteral("101"));
        QSignalSpy changed(ribbon.header, &KRbTabWidget::categoryChanged);
        QSignalSpy triggered(ribbon.tabs.at(2), &KCommand::triggered);
        QCOMPARE(ribbon.header->setCurrentItem(index), accepted);
        // Switching by code does not trigger the tab's command, even in the row that moves to tab
        // 2; a mouse click does.
        QCOMPARE(triggered.count(), 0);
        QCOMPARE(changed.count(), signalCount);
        QCOMPARE(ribbon.header->currentIndex(), currentAfter);
        QCOMPARE(ribbon.header->subTabBar()->currentIdx(), currentAfter);
        // Each row expects a real tab afterwards, so currentAfter can index the list; a row
        // expecting -1 would break this line.
        QCOMPARE(ribbon.header->currentCommand(), ribbon.tabs.at(currentAfter));
    }

    // With "1011" the third tab shown has list index 3, so a mix-up of shown position and list
    // index would fail here.
    void categoryChangedOnClick()
    {
        Ribbon ribbon(QStringLiteral("1011"));
        ribbon.owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ribbon.owner));
        KRbSubTabBar *bar = ribbon.header->subTabBar();
        QSignalSpy changed(ribbon.header, &KRbTabWidget::categoryChanged);
        QSignalSpy triggered(ribbon.tabs.at(3), &KCommand::triggered);

        const QRect third = bar->tabRect(3);
        QVERIFY(!third.isEmpty());
        // tabAt() is the reverse of tabRect() and gives back the list index, not 2 for the third
        // tab shown.
        QCOMPARE(bar->tabAt(third.center()), 3);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, third.center());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ribbon.header->currentIndex(), 3);
        QCOMPARE(triggered.count(), 1);

        // Clicking the current tab or beside the tabs changes nothing.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, third.center());
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          QPoint(bar->width() - 2, bar->height() / 2));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ribbon.header->currentIndex(), 3);
        // The second click on the current tab triggers its command again, hence two, while
        // categoryChanged stays at one. The click beside the tabs adds nothing to either count.
        QCOMPARE(triggered.count(), 2);

        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(ribbon.header->currentCommand(), ribbon.tabs.at(0));
    }

    void listChangesKeepOrMoveTheCurrentTab()
    {
        Ribbon ribbon(QStringLiteral("111"));
        QVERIFY(ribbon.header->setCurrentItem(1));
        QSignalSpy changed(ribbon.header, &KRbTabWidget::categoryChanged);

        auto *front = new KRbTabCommand(&ribbon.owner, &ribbon.owner);
        front->setText(QStringLiteral("Front"));
        QVERIFY(ribbon.header->tabListCommand()->insert(0, front));
        // The same command stays current while its index moves from 1 to 2, and since the front
        // tab is the same one, no signal is due.
        QCOMPARE(ribbon.header->currentCommand(), ribbon.tabs.at(1));
        QCOMPARE(ribbon.header->subTabBar()->currentIdx(), 2);
        QCOMPARE(changed.count(), 0);

        QVERIFY(ribbon.header->tabListCommand()->remove(ribbon.tabs.at(1)));
        QCOMPARE(changed.count(), 1);
        // The list is now Front, Tab0, Tab2, and its first visible command takes over.
        QCOMPARE(ribbon.header->currentCommand(), front);

        // A tab command that is destroyed leaves the bar too.
        delete front;
        QCOMPARE(changed.count(), 2);
        QCOMPARE(ribbon.header->currentCommand(), ribbon.tabs.at(0));
        QCOMPARE(ribbon.shownTexts(), (names({ "Tab0", "Tab2" })));
    }

    // The commands belong to keeper and the bar has no parent, so the bar can be deleted first.
    // Changes to the commands afterwards must not reach the deleted bar or its content.
    void tabCommandsOutliveTheirHeaderBar()
    {
        QObject keeper;
        auto *header = new KRbTabWidget;
        auto *tab = new KRbTabCommand(&keeper, &keeper);
        auto *child = new KCountingCommand(QStringLiteral("c"), &keeper);
        tab->append(child);
        header->tabListCommand()->append(tab);
        header->show();
        QVERIFY(QTest::qWaitForWindowExposed(header));
        // Waits until the child has its widget, so that the bar is deleted with a built content
        // and not an empty one.
        QTRY_VERIFY(header->currentContent() && header->currentContent()->widgetOf(child));
        delete header;
        tab->setText(QStringLiteral("still here"));
        tab->setVisible(false);
        tab->remove(child);
        // Runs whatever the changes above may have posted, while the commands are still alive.
        QCoreApplication::processEvents();
        QCOMPARE(tab->childCount(), 0);
    }

    // Tabs start at 2, are as wide as their text plus 5 on both sides, and stand 2 apart. "ab" is
    // 20 wide, so its tab is 30 wide and its text starts at 7; the next tab starts at 2 + 30 + 2 =
    // 34 and is 40 + 10 = 50 wide. The current 2 and the hovered 0 are matched against list
    // indices, not places in the vector.
    void layoutTabsGeometry()
    {
        const QVector<KRbSubTabBar::Tab> tabs { { 0, QStringLiteral("ab") },
                                                { 2, QStringLiteral("abcd") } };
        // Ten pixels per character in place of real font metrics keeps the expected numbers the
        // same on every machine.
        const auto widths = [](const QString &text) {
            return 10 * text.size();
        };
        const QVector<KRbSubTabBar::TabGeometry> g
            = KRbSubTabBar::layoutTabs(tabs, 2, 0, 30, 5, 2, widths);
        QCOMPARE(g.size(), 2);
        QCOMPARE(g.at(0).rect, QRect(2, 0, 30, 30));
        QCOMPARE(g.at(0).textRect, QRect(7, 0, 20, 30));
        QCOMPARE(g.at(1).rect, QRect(34, 0, 50, 30));
        QCOMPARE(g.at(1).listIndex, 2);
        QVERIFY(!g.at(0).current && g.at(0).hovered);
        QVERIFY(g.at(1).current && !g.at(1).hovered);
    }

    // The row holds a, the separator and b. The hidden command is neither asked for a widget nor
    // given a place.
    void contentAsksChildrenForWidgets()
    {
        Ribbon ribbon(QStringLiteral("11"));
        KRbTabCommand *tab = ribbon.tabs.at(0);
        auto *a = new KCountingCommand(QStringLiteral("a"), &ribbon.owner);
        auto *hidden = new KCountingCommand(QStringLiteral("hidden"), &ribbon.owner);
        hidden->setVisible(false);
        auto *b = new KCountingCommand(QStringLiteral("b"), &ribbon.owner);
        tab->append(a);
        tab->appendSeparator();
        tab->append(hidden);
        tab->append(b);

        ribbon.owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ribbon.owner));
        KRbTabContent *content = ribbon.header->currentContent();
        QVERIFY(content);
        QTRY_VERIFY(!content->isLayoutPending());
        QCOMPARE(a->requests, 1);
        QCOMPARE(a->lastPurpose, int(KCommand::PurposeRibbonGroup));
        QCOMPARE(hidden->requests, 0);
        QCOMPARE(b->requests, 1);
        const QList<QWidget *> row = content->rowWidgets();
        QCOMPARE(row.size(), 3);
        QCOMPARE(row.at(0), content->widgetOf(a));
        auto *line = qobject_cast<KSeparatorWidget *>(row.at(1));
        QVERIFY(line);
        QCOMPARE(line->locationType(), 0);
        QCOMPARE(row.at(2), content->widgetOf(b));
        // right() is the last pixel inside a rectangle, so a strict less-than means that the
        // neighbours share no pixel.
        QVERIFY(row.at(0)->geometry().right() < row.at(1)->geometry().left());
        QVERIFY(row.at(1)->geometry().right() < row.at(2)->geometry().left());
        QVERIFY(row.at(1)->width() < row.at(0)->width());
    }

    void contentFollowsInsertRemoveAndVisibility()
    {
        Ribbon ribbon(QStringLiteral("1"));
        KRbTabCommand *tab = ribbon.tabs.at(0);
        auto *a = new KCountingCommand(QStringLiteral("a"), &ribbon.owner);
        auto *b = new KCountingCommand(QStringLiteral("b"), &ribbon.owner);
        tab->append(a);
        tab->append(b);
        ribbon.owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ribbon.owner));
        KRbTabContent *content = ribbon.header->currentContent();
        QTRY_COMPARE(content->rowWidgets().size(), 2);
        QWidget *aWidget = content->widgetOf(a);

        // Inserted between: a new widget in its place, the others are not asked again.
        auto *mid = new KCountingCommand(QStringLiteral("mid"), &ribbon.owner);
        // Connected once the first layout is done. Each wait() below needs a signal emitted after
        // it starts, so it also proves that the layout is put off to the event loop and not done
        // inside the change.
        QSignalSpy laidOut(content, &KRbTabContent::laidOut);
        tab->insert(1, mid);
        QVERIFY(content->isLayoutPending());
        QVERIFY(laidOut.wait());
        // The outer parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(content->rowWidgets(),
                 (QList<QWidget *> { aWidget, content->widgetOf(mid), content->widgetOf(b) }));
        QCOMPARE(a->requests, 1);
        QCOMPARE(mid->requests, 1);

        // Removed: the widget goes, the command stays alive.
        QPointer<QWidget> gone = aWidget;
        QVERIFY(tab->remove(a));
        QVERIFY(laidOut.wait());
        QCOMPARE(content->rowWidgets().size(), 2);
        QVERIFY(!content->widgetOf(a));
        // The widget may be deleted in a later turn of the event loop than the layout, so this
        // check keeps trying.
        QTRY_VERIFY(gone.isNull());

        // Hidden and shown again: hidden in place, not asked again.
        QPointer<QWidget> midWidget = content->widgetOf(mid);
        mid->setVisible(false);
        QVERIFY(laidOut.wait());
        // A hidden command's widget leaves the row list but still exists, which is why showing it
        // again costs no request.
        QCOMPARE(content->rowWidgets(), QList<QWidget *> { content->widgetOf(b) });
        QVERIFY(midWidget && !midWidget->isVisible());
        mid->setVisible(true);
        QVERIFY(laidOut.wait());
        QCOMPARE(content->rowWidgets(),
                 (QList<QWidget *> { midWidget.data(), content->widgetOf(b) }));
        QVERIFY(midWidget->isVisible());
        QCOMPARE(mid->requests, 1);

        // Re-inserting a removed command asks it anew.
        tab->append(a);
        // The widget of a was destroyed on removal, so this takes a second request, unlike the
        // hidden and shown mid.
        QVERIFY(laidOut.wait());
        QCOMPARE(a->requests, 2);
    }

    // The ribbon is already on screen when the group is appended, the case where making the widget
    // at once would be tempting. Done that way, the widget would be made before maxShowCount is
    // set and seenMaxShowCount would be empty.
    void widgetIsMadeAfterTheBuildSetItsProperties()
    {
        Ribbon ribbon(QStringLiteral("1"));
        ribbon.owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ribbon.owner));
        auto *group = new KCountingCommand(QStringLiteral("group"), &ribbon.owner);
        ribbon.tabs.at(0)->append(group);
        // A build sets properties right after placing the command.
        group->setProperty("maxShowCount", QStringLiteral("3"));
        QCOMPARE(group->requests, 0);
        QTRY_COMPARE(group->requests, 1);
        QCOMPARE(group->seenMaxShowCount, QStringLiteral("3"));
    }

    void onlyTheShownTabMakesWidgets()
    {
        Ribbon ribbon(QStringLiteral("11"));
        auto *back = new KCountingCommand(QStringLiteral("back"), &ribbon.owner);
        ribbon.tabs.at(1)->append(back);
        ribbon.owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ribbon.owner));
        // Gives a pending layout the chance to run; without these two lines the zero below would
        // prove nothing.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QCOMPARE(back->requests, 0);
        // The content of a tab does not exist until that tab comes to the front.
        QVERIFY(!ribbon.header->contentOf(ribbon.tabs.at(1)));

        QVERIFY(ribbon.header->setCurrentItem(1));
        QTRY_COMPARE(back->requests, 1);
        KRbTabContent *content = ribbon.header->contentOf(ribbon.tabs.at(1));
        QVERIFY(content && content->isVisible());
        QCOMPARE(content->rowWidgets(), QList<QWidget *> { content->widgetOf(back) });

        // Back and forth keeps the widgets of each tab.
        QVERIFY(ribbon.header->setCurrentItem(0));
        QVERIFY(!content->isVisible());
        QVERIFY(ribbon.header->setCurrentItem(1));
        QCoreApplication::processEvents();
        QCOMPARE(back->requests, 1);
    }

    void updatePassReachesEveryCommandOfTheCurrentTab()
    {
        Ribbon ribbon(QStringLiteral("11"));
        auto *group = new KListCommand(&ribbon.owner, &ribbon.owner);
        auto *nested = new KCountingCommand(QStringLiteral("nested"), &ribbon.owner);
        // Hidden and one level down in a group: the update pass has to reach it all the same.
        nested->setVisible(false);
        group->append(nested);
        auto *top = new KCountingCommand(QStringLiteral("top"), &ribbon.owner);
        ribbon.tabs.at(1)->append(top);
        ribbon.tabs.at(1)->append(group);
        auto *front = new KCountingCommand(QStringLiteral("front"), &ribbon.owner);
        ribbon.tabs.at(0)->append(front);

        // Switching tabs leaves the commands' state alone.
        QVERIFY(ribbon.header->setCurrentItem(1));
        QCOMPARE(top->updates, 0);
        ribbon.header->updateCurrentTab();
        QCOMPARE(top->updates, 1);
        QCOMPARE(nested->updates, 1);
        // Commands of the tab in the background are left out of the pass.
        QCOMPARE(front->updates, 0);
    }

    void ribbonFollowsTheSkin()
    {
        KAppSkin *skin = KApplication::instance()->skin();
        QVERIFY(skin);
        Ribbon ribbon(QStringLiteral("1"));
        const QColor lightBackground = ribbon.header->palette().color(QPalette::Window);
        skin->setDarkSkin(true);
        const QColor darkBackground = ribbon.header->palette().color(QPalette::Window);
        const QColor darkText = ribbon.header->subTabBar()->palette().color(QPalette::WindowText);
        // Switched back before the checks, as a failed one returns at once and would leave the
        // dark skin to the tests that follow.
        skin->setDarkSkin(false);
        QVERIFY(darkBackground != lightBackground);
        QVERIFY(darkBackground.lightness() < darkText.lightness());
        QCOMPARE(ribbon.header->palette().color(QPalette::Window), lightBackground);
    }

    // A list command placed in a tab gets a widget of its own somewhere inside the content, at
    // whatever depth.
    void listCommandsShowAsGroups()
    {
        Ribbon ribbon(QStringLiteral("1"));
        auto *group = new KListCommand(&ribbon.owner, &ribbon.owner);
        group->setText(QStringLiteral("Group"));
        auto *inner = new KCountingCommand(QStringLiteral("inner"), &ribbon.owner);
        group->append(inner);
        ribbon.tabs.at(0)->append(group);
        ribbon.owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ribbon.owner));
        KRbTabContent *content = ribbon.header->currentContent();
        QTRY_VERIFY(content->widgetOf(group));
        QVERIFY(content->isAncestorOf(content->widgetOf(group)));
    }
};

// The office home is set before the application is built, so that anything it looks up there comes
// from the temporary folder. The folder is declared first and therefore destroyed last, after the
// test object and the application.
int main(int argc, char **argv)
{
    QTemporaryDir home;
    dirs::setOfficeHome(home.path());
    KxApplication app(argc, argv);
    TstKRibbon test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kribbon.moc"
