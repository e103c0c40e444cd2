// What a screen reader finds on the ribbon's sub-tab bar, which paints its tabs itself: a page
// tab list with one page tab per shown tab, named, selected while current, at the tab's place,
// and pressed like a click.

#include "accessibleeventrecorder.h"
#include "namelist.h"
#include "ribbon.h"

#include <corva/krbsubtabbar.h>
#include <corva/kxapplication.h>
#include <corvalite/kdirs.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Qt's accessibility cache owns the returned interface, so callers use it without deleting it, and
// it must not be used once the bar is gone.
QAccessibleInterface *barInterface(const Ribbon &ribbon)
{
    return QAccessible::queryAccessibleInterface(ribbon.header->subTabBar());
}

// Here the list index always equals the position in the bar, so these tabs have none of the gaps
// that hidden tabs leave in a ribbon.
QVector<KRbSubTabBar::Tab> tabsNamed(const QStringList &texts)
{
    QVector<KRbSubTabBar::Tab> tabs;
    for (int i = 0; i < texts.size(); ++i)
        tabs.append({ i, texts.at(i) });
    return tabs;
}

// Reads the names through child(i), which must be non-null for every i below childCount(), as
// nothing is checked here.
QStringList childNames(QAccessibleInterface *iface)
{
    QStringList result;
    for (int i = 0; i < iface->childCount(); ++i)
        result.append(iface->child(i)->text(QAccessible::Name));
    return result;
}

// Ids are collected rather than pointers because an id can still be looked up after its interface
// is destroyed, while a kept pointer would dangle.
QVector<QAccessible::Id> childIds(QAccessibleInterface *iface)
{
    QVector<QAccessible::Id> ids;
    for (int i = 0; i < iface->childCount(); ++i)
        ids.append(QAccessible::uniqueId(iface->child(i)));
    return ids;
}

} // namespace

class TstKRbSubTabBarAccessible : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tabsArePageTabs_data();
    void tabsArePageTabs();
    void childCountFollowsSetTabs();
    void childIdsStayWhileTheTabsStay();
    void removedTabsLeaveNoInterfaces_data();
    void removedTabsLeaveNoInterfaces();
    void pressActsAsAClick_data();
    void pressActsAsAClick();
    void focusEventNamesTheTab_data();
    void focusEventNamesTheTab();
};

void TstKRbSubTabBarAccessible::initTestCase()
{
    // A failure here stops the whole class, so focusEventNamesTheTab does not run without the
    // recorder it depends on.
    QVERIFY(AccessibleEventRecorder::isAvailable());
}

// In visibility, character i stands for tab i and '1' means shown. current counts hidden tabs too,
// while selectedChild counts shown ones: with "00111" and current 3, Tab2 is child 0 and Tab3 is
// child 1.
void TstKRbSubTabBarAccessible::tabsArePageTabs_data()
{
    QTest::addColumn<QString>("visibility");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("selectedChild");

    QTest::newRow("all shown, first current")
        << QStringLiteral("111") << 0 << names({ "Tab0", "Tab1", "Tab2" }) << 0;
    QTest::newRow("middle hidden, last current")
        << QStringLiteral("101") << 2 << names({ "Tab0", "Tab2" }) << 1;
    QTest::newRow("hidden ones before the current")
        << QStringLiteral("00111") << 3 << names({ "Tab2", "Tab3", "Tab4" }) << 1;
    // With nothing shown there is no current tab to set, and -1 skips that call. The loop over the
    // names does not run, so the test comes down to a count of zero and a null child(0).
    QTest::newRow("none shown") << QStringLiteral("000") << -1 << QStringList() << -1;
}

void TstKRbSubTabBarAccessible::tabsArePageTabs()
{
    QFETCH(QString, visibility);
    QFETCH(int, current);
    QFETCH(QStringList, names);
    QFETCH(int, selectedChild);

    Ribbon ribbon(visibility);
    if (current >= 0)
        QVERIFY(ribbon.header->setCurrentItem(current));
    // The window is moved off the screen's origin so that a tab rectangle left in local
    // coordinates would be less likely to pass for a global one. It has to be placed and exposed
    // before any position is mapped.
    ribbon.owner.move(40, 30);
    ribbon.owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ribbon.owner));

    QAccessibleInterface *bar = barInterface(ribbon);
    QVERIFY(bar);
    QCOMPARE(bar->role(), QAccessible::PageTabList);
    QCOMPARE(bar->childCount(), names.size());
    const QVector<KRbSubTabBar::Tab> shown = ribbon.header->subTabBar()->tabs();
    for (int i = 0; i < names.size(); ++i) {
        QAccessibleInterface *tab = bar->child(i);
        QVERIFY(tab);
        QVERIFY(tab->isValid());
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(tab->text(QAccessible::Name), names.at(i));
        QVERIFY(tab->state().selectable);
        QCOMPARE(bool(tab->state().selected), i == selectedChild);
        QCOMPARE(tab->parent(), bar);
        QCOMPARE(bar->indexOfChild(tab), i);

        // tabRect() takes a list index and not a child position: with "101", child 1 needs
        // tabRect(2). The shown list does the translation.
        const QRect local = ribbon.header->subTabBar()->tabRect(shown.at(i).listIndex);
        QVERIFY(!local.isEmpty());
        const QRect global(ribbon.header->subTabBar()->mapToGlobal(local.topLeft()), local.size());
        QCOMPARE(tab->rect(), global);
        // childAt() takes screen coordinates, so the centre of the global rectangle must lead back
        // to the very same interface object that child(i) gave.
        QCOMPARE(bar->childAt(global.center().x(), global.center().y()), tab);
    }
    QCOMPARE(bar->child(names.size()), nullptr);
    QCOMPARE(bar->child(-1), nullptr);
}

// Uses a bare bar without a ribbon and holds one interface across all setTabs() calls, so the
// children have to follow the bar's present tabs instead of a list taken when the interface was
// made.
void TstKRbSubTabBarAccessible::childCountFollowsSetTabs()
{
    KRbSubTabBar bar;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&bar);
    QVERIFY(iface);
    QCOMPARE(iface->childCount(), 0);

    bar.setTabs(tabsNamed(names({ "Home", "Insert", "Review" })));
    QCOMPARE(childNames(iface), names({ "Home", "Insert", "Review" }));
    bar.setTabs(tabsNamed(names({ "Home" })));
    QCOMPARE(childNames(iface), names({ "Home" }));
    // Index 1 was "Insert" before the bar shrank to one tab, so a leftover child would show up
    // here.
    QCOMPARE(iface->child(1), nullptr);
    bar.setTabs(tabsNamed(names({ "Home", "View", "Tools", "Help" })));
    QCOMPARE(childNames(iface), names({ "Home", "View", "Tools", "Help" }));
    bar.setTabs({});
    QCOMPARE(iface->childCount(), 0);
}

void TstKRbSubTabBarAccessible::childIdsStayWhileTheTabsStay()
{
    Ribbon ribbon(QStringLiteral("111"));
    QAccessibleInterface *bar = barInterface(ribbon);
    const QVector<QAccessible::Id> ids = childIds(bar);
    QCOMPARE(ids.size(), 3);
    // Asking twice with no change in between must give equal ids, which fails if child() builds a
    // new interface on each call.
    QCOMPARE(childIds(bar), ids);

    // Switching tabs and refreshing the same tabs keep the children a reader already holds.
    QVERIFY(ribbon.header->setCurrentItem(2));
    ribbon.header->subTabBar()->setTabs(ribbon.header->subTabBar()->tabs());
    QCOMPARE(childIds(bar), ids);
    // The children are the same objects as before the switch, so their selected state has to be
    // read from the bar when asked and not stored at creation.
    QVERIFY(bar->child(2)->state().selected);
    QVERIFY(!bar->child(0)->state().selected);
}

// All three old interfaces are expected to go in each row, even those of tabs that stay. After
// "hide", Tab0 and Tab2 are still shown, but under new ids.
void TstKRbSubTabBarAccessible::removedTabsLeaveNoInterfaces_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("namesAfter");

    QTest::newRow("a tab command hidden") << QStringLiteral("hide") << names({ "Tab0", "Tab2" });
    QTest::newRow("a tab command removed") << QStringLiteral("remove") << names({ "Tab0", "Tab2" });
    QTest::newRow("a tab renamed")
        << QStringLiteral("rename") << names({ "Tab0", "Renamed", "Tab2" });
    QTest::newRow("the bar deleted") << QStringLiteral("delete") << QStringList();
}

void TstKRbSubTabBarAccessible::removedTabsLeaveNoInterfaces()
{
    QFETCH(QString, change);
    QFETCH(QStringList, namesAfter);

    Ribbon ribbon(QStringLiteral("111"));
    const QVector<QAccessible::Id> before = childIds(barInterface(ribbon));
    QCOMPARE(before.size(), 3);
    // Shows that the ids resolve before the change; without this, the null lookups afterwards
    // would prove nothing.
    for (const QAccessible::Id id : before)
        QVERIFY(QAccessible::accessibleInterface(id));

    if (change == QLatin1String("hide"))
        ribbon.tabs.at(1)->setVisible(false);
    else if (change == QLatin1String("remove"))
        ribbon.header->tabListCommand()->remove(1);
    else if (change == QLatin1String("rename"))
        ribbon.tabs.at(1)->setText(QStringLiteral("Renamed"));
    else
        delete ribbon.header;

    // The test runs no event loop between the change and this lookup, so the interfaces must be
    // dropped during the change itself and not by a deferred delete.
    for (const QAccessible::Id id : before)
        QCOMPARE(QAccessible::accessibleInterface(id), nullptr);
    // The header is deleted in this case, and barInterface() would dereference it.
    if (change == QLatin1String("delete"))
        return;
    QAccessibleInterface *bar = barInterface(ribbon);
    QCOMPARE(childNames(bar), namesAfter);
}

// Both rows go through the same expectations, which is what holds the press action to the
// behaviour of a real click.
void TstKRbSubTabBarAccessible::pressActsAsAClick_data()
{
    QTest::addColumn<bool>("byPress");
    QTest::newRow("mouse click") << false;
    QTest::newRow("press action") << true;
}

void TstKRbSubTabBarAccessible::pressActsAsAClick()
{
    QFETCH(bool, byPress);

    Ribbon ribbon(QStringLiteral("1011"));
    ribbon.owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ribbon.owner));
    KRbSubTabBar *bar = ribbon.header->subTabBar();
    QAccessibleInterface *iface = barInterface(ribbon);
    QSignalSpy changed(ribbon.header, &KRbTabWidget::categoryChanged);
    QSignalSpy triggered(ribbon.tabs.at(3), &KCommand::triggered);
    // The shown tabs are Tab0, Tab2 and Tab3: Tab3 is the third.
    const auto activate = [&](int position) {
        // position is a child position on both paths. The mouse path turns it into a list index to
        // find the rectangle: position 2 of "1011" is list index 3.
        if (byPress) {
            QAccessibleActionInterface *action = iface->child(position)->actionInterface();
            QVERIFY(action);
            QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
            action->doAction(QAccessibleActionInterface::pressAction());
        } else {
            const int listIndex = bar->tabs().at(position).listIndex;
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                              bar->tabRect(listIndex).center());
        }
    };

    // The third shown tab is activated, so the header reports list index 3 while the selected
    // child is number 2.
    activate(2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(ribbon.header->currentIndex(), 3);
    QCOMPARE(triggered.count(), 1);
    QVERIFY(iface->child(2)->state().selected);
    QVERIFY(!iface->child(0)->state().selected);

    // Again on the current tab: triggered once more, the current tab stays.
    activate(2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(triggered.count(), 2);

    // Going back to Tab0 adds one category change. The triggered spy watches Tab3 alone and is not
    // consulted here.
    activate(0);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(ribbon.header->currentCommand(), ribbon.tabs.at(0));
    QVERIFY(iface->child(0)->state().selected);
}

// listIndex counts hidden tabs: in "1011", list index 2 is Tab2, which sits at child position 1
// because Tab1 is hidden.
void TstKRbSubTabBarAccessible::focusEventNamesTheTab_data()
{
    QTest::addColumn<QString>("visibility");
    QTest::addColumn<int>("listIndex");
    QTest::addColumn<QString>("name");

    QTest::newRow("first tab") << QStringLiteral("111") << 0 << QStringLiteral("Tab0");
    QTest::newRow("after a hidden tab") << QStringLiteral("1011") << 2 << QStringLiteral("Tab2");
    QTest::newRow("last tab") << QStringLiteral("1011") << 3 << QStringLiteral("Tab3");
}

void TstKRbSubTabBarAccessible::focusEventNamesTheTab()
{
    QFETCH(QString, visibility);
    QFETCH(int, listIndex);
    QFETCH(QString, name);

    Ribbon ribbon(visibility);
    QVERIFY(ribbon.header->setCurrentItem(listIndex));
    const QVector<KRbSubTabBar::Tab> shown = ribbon.header->subTabBar()->tabs();
    // Turns the list index into the child position an accessibility event carries. It stays -1 if
    // the tab is not shown, which the check after the loop catches.
    int position = -1;
    for (int i = 0; i < shown.size(); ++i) {
        if (shown.at(i).listIndex == listIndex)
            position = i;
    }
    QVERIFY(position >= 0);

    // Created after setCurrentItem(), so that events from the switch itself come before the
    // recording and the single focus event expected below is the one sent here.
    AccessibleEventRecorder recorder;
    QAccessibleEvent event(ribbon.header->subTabBar(), QAccessible::Focus);
    // With a child number set, accessibleInterface() resolves to that child of the bar; without it
    // the event would speak for the bar as a whole.
    event.setChild(position);
    QAccessibleInterface *tab = event.accessibleInterface();
    QVERIFY(tab);
    QCOMPARE(tab->role(), QAccessible::PageTab);
    QCOMPARE(tab->text(QAccessible::Name), name);
    QVERIFY(tab->state().selected);
    QAccessible::updateAccessibility(&event);

    const QVector<AccessibleEventRecorder::Event> focus
        = recorder.events(QAccessible::Focus, ribbon.header->subTabBar());
    QCOMPARE(focus.size(), 1);
    QCOMPARE(focus.first().child, position);
    QCOMPARE(focus.first().role, QAccessible::PageTab);
    QCOMPARE(focus.first().name, name);
}

// Written out instead of using QTEST_MAIN because the tests need a KxApplication. The office home
// is set before the application is constructed, and the temporary directory is declared first so
// that it is removed last, after the application is destroyed.
int main(int argc, char **argv)
{
    QTemporaryDir home;
    dirs::setOfficeHome(home.path());
    KxApplication app(argc, argv);
    TstKRbSubTabBarAccessible test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_krbsubtabbaraccessible.moc"
