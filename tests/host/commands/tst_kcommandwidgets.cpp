/*
 * Exercises the widgets that commands hand out through requestWidget(), and the link between the
 * two in both directions: a change to a command must show in its widget, and a click or host event
 * on the widget must reach the command. Group widgets start empty and build their items on the
 * first size query or when shown; after that they follow insertions and removals by index.
 * Drop-down menus, the picture panel and the template tiles are opened or clicked to see which
 * signals arrive, and in what state. Pure geometry such as cells, paint rectangles and separator
 * lines is checked through static functions with fixed numbers, without showing a window.
 */
#include "eventcounter.h"

#include <corva/kautohidelistcommand.h>
#include <corva/kautohidelistwidget.h>
#include <corva/kcommand.h>
#include <corva/khostevent.h>
#include <corva/klistcommand.h>
#include <corva/krbdualvlayoutlistcommand.h>
#include <corva/krbdualvlayoutwidget.h>
#include <corva/krbgroupwidget.h>
#include <corva/kseparatorwidget.h>
#include <corva/kstyleoptiontoolbutton.h>
#include <corva/ktoolbutton.h>
#include <corva/kworkspaceapppanelcommand.h>
#include <corva/kworkspaceapppanelwidget.h>
#include <corva/kxdoctemplatecontainercommand.h>
#include <corva/kxdoctemplatecontainerwidget.h>
#include <corvalite/kdirs.h>

#include <QAction>
#include <QFrame>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// separatorLine_data() uses QMargins as a test column, and column types must be known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(QMargins)

namespace {
// Counts update() calls, which a bridge makes for every sub-command it builds.
class CountingCommand : public KCommand
{
public:
    using KCommand::KCommand;
    // Does not call the base class, so the count is the only effect of an update.
    void update() override { ++updates; }
    int updates = 0;
};

KCommand *named(QObject *window, const QString &text)
{
    auto *command = new KCommand(window, window);
    command->setText(text);
    return command;
}

// Writes a separator as "|", so one list comparison covers the texts, the order and the places of
// the separators.
QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}
} // namespace

// Each test builds its own window and commands and can run alone or in any order. Only the home
// directory set up in initTestCase() is shared.
class TstKCommandWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void dropDownSignalsBeforeItsMenuShows();
    void dropDownMenuTriggersSubCommand();

    void bridgeBuildsOnFirstSizeQueryOnly();
    void bridgeBuildsWhenShown();
    void bridgeIgnoresCommandUntilBuilt();
    void bridgeSurvivesCommandDeletion();
    void groupHostEventsReachItems_data();
    void groupHostEventsReachItems();

    void dualLayoutCells_data();
    void dualLayoutCells();
    void dualLayoutFollowsInsertions();

    void toolButtonFollowsCommand();
    void toolButtonClickTriggersWithoutToggling();
    void updateEventReachesCommand();
    void toolButtonPaintLayout_data();
    void toolButtonPaintLayout();
    void styleOptionState();
    void separatorLine_data();
    void separatorLine();

    void pictureMenuTiles();
    void pictureMenuWithoutMoreButton();
    void templateContainerTiles();

private:
    // Removes the directory from disk when the test object is destroyed, after the last test has
    // run.
    QTemporaryDir m_home;
};

void TstKCommandWidgets::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Set before the first test, so that anything resolved against the office home lands in the
    // temporary directory.
    dirs::setOfficeHome(m_home.path());
}

void TstKCommandWidgets::dropDownSignalsBeforeItsMenuShows()
{
    QWidget window;
    KAutoHideListCommand list(&window, &window);
    list.setText(QStringLiteral("More"));
    list.append(named(&window, QStringLiteral("A")));
    auto *button = qobject_cast<KAutoHideListWidget *>(list.requestWidget(&window, 0));
    QVERIFY(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Starts as true, so only a handler that ran while the menu was not showing can make the check
    // below pass.
    bool menuWasShowing = true;
    int emitted = 0;
    // The handler records the menu's state at the moment of the signal and then extends the list.
    // The final order A, |, B therefore shows that the menu takes in entries added during the
    // signal.
    connect(&list, &KListCommand::sigSubCommandBeforePopup, this, [&] {
        ++emitted;
        menuWasShowing = button->menu() && button->menu()->isVisible();
        // A handler may still fill the list: the menu must show what it added.
        list.appendSeparator();
        list.append(named(&window, QStringLiteral("B")));
    });
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(emitted, 1);
    QVERIFY(!menuWasShowing);
    QVERIFY(button->menu());
    // The menu may appear only after further events, so its visibility is polled.
    QTRY_VERIFY(button->menu()->isVisible());
    QCOMPARE(actionTexts(button->menu()),
             (QStringList { QStringLiteral("A"), QStringLiteral("|"), QStringLiteral("B") }));
    // An open popup grabs input, so it is closed before the test ends.
    button->menu()->hide();
}

void TstKCommandWidgets::dropDownMenuTriggersSubCommand()
{
    QWidget window;
    KAutoHideListCommand list(&window, &window);
    KCommand *a = named(&window, QStringLiteral("A"));
    KCommand *hidden = named(&window, QStringLiteral("H"));
    hidden->setVisible(false);
    list.append(a);
    list.append(hidden);
    auto *button = qobject_cast<KAutoHideListWidget *>(list.requestWidget(&window, 0));
    QVERIFY(button);
    // Opens the menu directly, so the window need not be shown or clicked.
    button->popupMenu();
    QSignalSpy triggered(a, &KCommand::triggered);
    const QList<QAction *> actions = button->menu()->actions();
    // A hidden command still gets an action, which is merely invisible. Indices in the menu thus
    // stay in step with the list.
    QCOMPARE(actions.size(), 2);
    QVERIFY(!actions.at(1)->isVisible());
    actions.at(0)->trigger();
    QCOMPARE(triggered.count(), 1);
    button->menu()->hide();
}

void TstKCommandWidgets::bridgeBuildsOnFirstSizeQueryOnly()
{
    QWidget window;
    KListCommand list(&window, &window);
    auto *a = new CountingCommand(&window, &window);
    list.append(a);
    list.appendSeparator();
    list.append(named(&window, QStringLiteral("B")));
    auto *group = qobject_cast<KRbGroupWidget *>(list.requestWidget(&window, 1));
    QVERIFY(group);
    // Creating the widget must not build anything yet, although the list already has entries.
    QVERIFY(!group->isBuilt());
    QCOMPARE(group->itemCount(), 0);

    group->sizeHint();
    QVERIFY(group->isBuilt());
    // The separator counts as an item: A, separator, B.
    QCOMPARE(group->itemCount(), 3);
    // Building asks each sub-command for one update, so this count also tells how often the group
    // was built.
    QCOMPARE(a->updates, 1);
    QVERIFY(qobject_cast<KToolButton *>(group->itemWidget(0)));

    // Neither a second size query nor showing may build again; that would raise the item count or
    // the update count.
    group->sizeHint();
    group->setVisible(true);
    QCOMPARE(group->itemCount(), 3);
    QCOMPARE(a->updates, 1);

    // Built: it follows insertions and removals at their indices.
    list.insert(1, named(&window, QStringLiteral("C")));
    // The group now holds C at index 1, as A, C, separator, B. Removing index 0 leaves C,
    // separator, B, so C moves to the front.
    QCOMPARE(group->itemCount(), 4);
    QCOMPARE(qobject_cast<QToolButton *>(group->itemWidget(1))->text(), QStringLiteral("C"));
    list.remove(0);
    QCOMPARE(group->itemCount(), 3);
    QCOMPARE(qobject_cast<QToolButton *>(group->itemWidget(0))->text(), QStringLiteral("C"));
}

void TstKCommandWidgets::bridgeBuildsWhenShown()
{
    QWidget window;
    KListCommand list(&window, &window);
    list.append(named(&window, QStringLiteral("A")));
    auto *group = qobject_cast<KRbGroupWidget *>(list.requestWidget(&window, 1));
    QVERIFY(group);
    // The test makes no size query of its own, so showing the window has to be enough to get the
    // items built.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(group->isBuilt());
    QCOMPARE(group->itemCount(), 1);
}

void TstKCommandWidgets::bridgeIgnoresCommandUntilBuilt()
{
    QWidget window;
    KListCommand list(&window, &window);
    auto *group = qobject_cast<KRbGroupWidget *>(list.requestWidget(&window, 1));
    QVERIFY(group);
    // Changes made before the build leave no trace in the group. The later build reads the list as
    // it is then: A and B were added and A was removed, so only B appears.
    list.append(named(&window, QStringLiteral("A")));
    list.append(named(&window, QStringLiteral("B")));
    list.remove(0);
    QCOMPARE(group->itemCount(), 0);
    group->sizeHint();
    QCOMPARE(group->itemCount(), 1);
    QCOMPARE(qobject_cast<QToolButton *>(group->itemWidget(0))->text(), QStringLiteral("B"));
}

void TstKCommandWidgets::bridgeSurvivesCommandDeletion()
{
    QWidget window;
    // Allocated on the heap so that it can be deleted while the window and the group live on.
    auto *list = new KListCommand(&window, &window);
    list->append(named(&window, QStringLiteral("A")));
    auto *group = qobject_cast<KRbGroupWidget *>(list->requestWidget(&window, 1));
    QVERIFY(group);
    delete list;
    QCOMPARE(group->command(), nullptr);
    // Without a command a size query has nothing to build from, and the group must stay unbuilt
    // instead of using the deleted list.
    group->sizeHint();
    QVERIFY(!group->isBuilt());
    QEvent update(KHostEvent::type(KHostEvent::UpdateCommand));
    QCoreApplication::sendEvent(group, &update); // nothing to update, nothing breaks
}

// The two event types differ in whether a hidden item is reached: an update counts 1 on it, a
// screen mode change 0.
void TstKCommandWidgets::groupHostEventsReachItems_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("shownCount");
    QTest::addColumn<int>("hiddenCount");
    // The group's items follow sub-commands of their own, so each is asked to update.
    QTest::newRow("update reaches every item") << int(KHostEvent::UpdateCommand) << 1 << 1;
    QTest::newRow("screen mode reaches shown items only")
        << int(KHostEvent::ScreenModeChanged) << 1 << 0;
}

void TstKCommandWidgets::groupHostEventsReachItems()
{
    QFETCH(int, type);
    QFETCH(int, shownCount);
    QFETCH(int, hiddenCount);
    QWidget window;
    KListCommand list(&window, &window);
    list.append(named(&window, QStringLiteral("A")));
    list.append(named(&window, QStringLiteral("B")));
    auto *group = qobject_cast<KRbGroupWidget *>(list.requestWidget(&window, 1));
    QVERIFY(group);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(group->itemCount(), 2);
    QWidget *shown = group->itemWidget(0);
    QWidget *hidden = group->itemWidget(1);
    // Hidden explicitly after the build, so this item exists but is not shown when the event is
    // sent.
    hidden->hide();
    QTRY_VERIFY(shown->isVisible());

    // The type travels through the data table as an int and becomes an event type again here.
    const auto eventType = static_cast<QEvent::Type>(type);
    EventCounter shownEvents(eventType);
    EventCounter hiddenEvents(eventType);
    // The filters go in only after the window is up, so events sent while it was being shown are
    // not counted.
    shown->installEventFilter(&shownEvents);
    hidden->installEventFilter(&hiddenEvents);
    QEvent event(eventType);
    // sendEvent() delivers at once, so the counters can be read on the next line. Its result must
    // be true, meaning the group reports the event as handled.
    QVERIFY(QCoreApplication::sendEvent(group, &event));
    QCOMPARE(shownEvents.count, shownCount);
    QCOMPARE(hiddenEvents.count, hiddenCount);
}

// Cells fill column by column with two rows each: column is index / 2 and row is index % 2. Index
// 3 gives column 1, row 1.
void TstKCommandWidgets::dualLayoutCells_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("first on top") << 0 << 0 << 0;
    QTest::newRow("second below") << 1 << 0 << 1;
    QTest::newRow("third starts a column") << 2 << 1 << 0;
    QTest::newRow("fourth below it") << 3 << 1 << 1;
}

void TstKCommandWidgets::dualLayoutCells()
{
    QFETCH(int, index);
    QFETCH(int, column);
    QFETCH(int, row);
    // The point's x is the column and its y the row.
    QCOMPARE(KRbDualVLayoutWidget::cellOf(index), QPoint(column, row));
}

void TstKCommandWidgets::dualLayoutFollowsInsertions()
{
    QWidget window;
    KRbDualVLayoutListCommand list(&window, &window);
    QVERIFY(list.isCustomWidget());
    list.append(named(&window, QStringLiteral("Close")));
    list.append(named(&window, QStringLiteral("Feedback")));
    auto *widget = qobject_cast<KRbDualVLayoutWidget *>(list.requestWidget(&window, 0));
    QVERIFY(widget);
    // Builds the items first, so the steps after it test following a change and not a first build.
    widget->sizeHint();
    QCOMPARE(widget->itemCount(), 2);
    list.insert(0, named(&window, QStringLiteral("Help")));
    // The order is now Help, Close, Feedback. Removing index 1 drops Close and moves Feedback from
    // 2 to 1.
    QCOMPARE(widget->itemCount(), 3);
    QCOMPARE(qobject_cast<QToolButton *>(widget->itemWidget(0))->text(), QStringLiteral("Help"));
    QCOMPARE(qobject_cast<QToolButton *>(widget->itemWidget(2))->text(),
             QStringLiteral("Feedback"));
    list.remove(1);
    QCOMPARE(widget->itemCount(), 2);
    QCOMPARE(qobject_cast<QToolButton *>(widget->itemWidget(1))->text(),
             QStringLiteral("Feedback"));
}

void TstKCommandWidgets::toolButtonFollowsCommand()
{
    QWidget window;
    auto *command = new KCommand(&window, &window);
    command->setText(QStringLiteral("Scan"));
    KToolButton button(&window);
    button.setDefaultCommand(command);
    button.setDefaultCommand(command); // binding twice must not double the connections
    QCOMPARE(button.command(), command);
    QCOMPARE(button.text(), QStringLiteral("Scan"));

    command->setText(QStringLiteral("Scan to PDF"));
    command->setEnabled(false);
    command->setCheckedHint(true);
    QCOMPARE(button.text(), QStringLiteral("Scan to PDF"));
    QVERIFY(!button.isEnabled());
    QVERIFY(button.isChecked());
    command->setVisible(false);
    // isHidden() is used because the window is not shown yet: isVisible() would be false here
    // whatever the command says.
    QVERIFY(button.isHidden());
    command->setVisible(true);
    QVERIFY(!button.isHidden());

    // A button made for a visible command inside a window already on screen shows at once.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Qt leaves a child hidden when it is added to a parent already on screen, so binding the
    // visible command has to show it.
    auto *late = new KToolButton(&window);
    late->setDefaultCommand(command);
    QVERIFY(late->isVisible());

    // The buttons do not keep the command alive. Its deletion must clear their pointer, or
    // command() would return a dangling one.
    delete command;
    QCOMPARE(button.command(), nullptr);
}

void TstKCommandWidgets::toolButtonClickTriggersWithoutToggling()
{
    QWidget window;
    KCommand command(&window, nullptr);
    KToolButton button(&window);
    button.setDefaultCommand(&command);
    // Bound twice on purpose: a doubled connection would make the single click below count as two
    // triggers.
    button.setDefaultCommand(&command);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy triggered(&command, &KCommand::triggered);
    QSignalSpy clicked(&button, &KToolButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(clicked.count(), 1);
    // With the hint set, a click that toggled the button would uncheck it. Both the button and the
    // command must stay checked, since the state belongs to the command.
    command.setCheckedHint(true);
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(button.isChecked());
    QVERIFY(command.checkedHint());
    QVERIFY(!button.isPressed());
}

void TstKCommandWidgets::updateEventReachesCommand()
{
    QWidget window;
    KListCommand list(&window, &window);
    auto *a = new CountingCommand(&window, &window);
    list.append(a);
    auto *group = qobject_cast<KRbGroupWidget *>(list.requestWidget(&window, 1));
    group->sizeHint();
    // Building the group has already called update(), so only the difference after the event
    // counts.
    const int before = a->updates;
    QEvent update(KHostEvent::type(KHostEvent::UpdateCommand));
    QCoreApplication::sendEvent(group, &update);
    QCOMPARE(a->updates, before + 1);
}

void TstKCommandWidgets::toolButtonPaintLayout_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QRect>("iconRect");
    QTest::addColumn<QRect>("textRect");
    // Button 60 x 60, padding 2, spacing 4, icon 24 x 24, text height 16.
    QTest::newRow("icon only is centred")
        << int(Qt::ToolButtonIconOnly) << true << QRect(18, 18, 24, 24) << QRect();
    // Icon, spacing and text are centred as one block: 24 + 4 + 16 = 44, so the top is (60 - 44) /
    // 2 = 8. The text starts at 8 + 24 + 4 = 36 and runs down to the padding at 58, which gives a
    // height of 22.
    QTest::newRow("text under icon")
        << int(Qt::ToolButtonTextUnderIcon) << true << QRect(18, 8, 24, 24) << QRect(2, 36, 56, 22);
    // The icon sits at the left padding and is centred vertically at (60 - 24) / 2 = 18. The text
    // starts at 2 + 24 + 4 = 30 and ends at 58, 28 wide.
    QTest::newRow("text beside icon") << int(Qt::ToolButtonTextBesideIcon) << true
                                      << QRect(2, 18, 24, 24) << QRect(30, 2, 28, 56);
    // Without text the style no longer matters and the icon is placed as for icon only, at (60 -
    // 24) / 2 = 18 both ways.
    QTest::newRow("no text centres the icon")
        << int(Qt::ToolButtonTextUnderIcon) << false << QRect(18, 18, 24, 24) << QRect();
    // The text gets the whole button less the padding on both sides: 60 - 2 x 2 = 56.
    QTest::newRow("text only fills")
        << int(Qt::ToolButtonTextOnly) << true << QRect() << QRect(2, 2, 56, 56);
}

void TstKCommandWidgets::toolButtonPaintLayout()
{
    QFETCH(int, style);
    QFETCH(bool, hasText);
    QFETCH(QRect, iconRect);
    QFETCH(QRect, textRect);
    const KToolButton::PaintLayout layout = KToolButton::paintLayout(
        QRect(0, 0, 60, 60), Qt::ToolButtonStyle(style), QSize(24, 24), true, hasText, 16, 2, 4);
    QCOMPARE(layout.iconRect, iconRect);
    QCOMPARE(layout.textRect, textRect);
}

void TstKCommandWidgets::styleOptionState()
{
    QWidget window;
    KCommand command(&window, nullptr);
    KToolButton button(&window);
    button.setDefaultCommand(&command);
    // The option copies the button's state when it is constructed, so a new one is made after each
    // change.
    KStyleOptionToolButton plain(&button);
    QVERIFY(plain.state & QStyle::State_Enabled);
    QVERIFY(!(plain.state & QStyle::State_On));
    QVERIFY(!(plain.state & QStyle::State_Sunken));
    QVERIFY(!(plain.state & QStyle::State_MouseOver));

    command.setCheckedHint(true);
    // Sets the pressed look without a mouse event, so no click is involved.
    button.setDown(true);
    KStyleOptionToolButton checkedDown(&button);
    QVERIFY(checkedDown.state & QStyle::State_On);
    QVERIFY(checkedDown.state & QStyle::State_Sunken);

    command.setEnabled(false);
    QVERIFY(!(KStyleOptionToolButton(&button).state & QStyle::State_Enabled));
}

void TstKCommandWidgets::separatorLine_data()
{
    QTest::addColumn<int>("locationType");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QRect>("line");
    QTest::newRow("between groups: vertical, full height") << 0 << QMargins() << QRect(5, 0, 1, 40);
    // The top and bottom margins shorten the line to 40 - 6 - 6 = 28. Equal side margins leave it
    // centred at x 5.
    QTest::newRow("in a group row: kept clear by the margins")
        << 2 << QMargins(2, 6, 2, 6) << QRect(5, 6, 1, 28);
    // The width is 11 - 1 - 1 = 9, and y is (40 - 1) / 2, rounded down to 19.
    QTest::newRow("in a menu: horizontal") << 1 << QMargins(1, 0, 1, 0) << QRect(1, 19, 9, 1);
    // The side margins need 12 of 11 pixels and the others take all 40, so the result must be
    // exactly a null rectangle.
    QTest::newRow("margins eat everything: nothing drawn")
        << 2 << QMargins(6, 20, 6, 20) << QRect();
}

void TstKCommandWidgets::separatorLine()
{
    QFETCH(int, locationType);
    QFETCH(QMargins, margins);
    QFETCH(QRect, line);
    QCOMPARE(KSeparatorWidget::lineRect(QRect(0, 0, 11, 40), locationType, margins), line);
}

void TstKCommandWidgets::pictureMenuTiles()
{
    QWidget window;
    KWorkspaceAppPanelCommand command(&window, &window);
    command.setProperty(
        "items",
        QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("resume") },
                                   { QStringLiteral("text"), QStringLiteral("Resume") } },
                     QJsonObject { { QStringLiteral("text"), QStringLiteral("Letter") } },
                     QJsonObject {} });
    // Three entries go in and two remain: the empty object is dropped, and the entry without an id
    // uses its text, "Letter", as id.
    QCOMPARE(command.items().size(), 2);
    QCOMPARE(command.items().at(1).id, QStringLiteral("Letter"));
    auto *widget = qobject_cast<KWorkspaceAppPanelWidget *>(command.requestWidget(&window, 0));
    QVERIFY(widget);
    QSignalSpy triggered(&command, &KCommand::triggered);
    QSignalSpy more(&command, &KWorkspaceAppPanelCommand::moreRequested);
    widget->popupPanel();
    QVERIFY(widget->panel());
    QTRY_VERIFY(widget->panel()->isVisible());
    // A tile carries its item's id as object name, which is how it is found here.
    auto *tile = widget->panel()->findChild<QToolButton *>(QStringLiteral("resume"));
    QVERIFY(tile);
    tile->click();
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(command.property("selectedItem").toString(), QStringLiteral("resume"));
    // Checked without waiting: the panel must close within the click itself.
    QVERIFY(!widget->panel()->isVisible());

    widget->popupPanel();
    auto *moreButton = widget->panel()->findChild<QToolButton *>(QStringLiteral("morePanelButton"));
    QVERIFY(moreButton);
    moreButton->click();
    QCOMPARE(more.count(), 1);
    // Still 1 from the tile before: the more button emits its own signal and does not trigger the
    // command.
    QCOMPARE(triggered.count(), 1);
}

void TstKCommandWidgets::pictureMenuWithoutMoreButton()
{
    QWidget window;
    KWorkspaceAppPanelCommand command(&window, &window);
    // Must be set before the panel is opened for the check below to see its effect.
    command.setProperty("disablePanelMoreBtn", true);
    auto *widget = qobject_cast<KWorkspaceAppPanelWidget *>(command.requestWidget(&window, 0));
    widget->popupPanel();
    QVERIFY(!widget->panel()->findChild<QToolButton *>(QStringLiteral("morePanelButton")));
    widget->panel()->hide();
}

void TstKCommandWidgets::templateContainerTiles()
{
    QWidget window;
    KxDocTemplateContainerCommand command(&window, &window);
    // Both commas and semicolons separate keywords; the empty part and the second "e" are dropped,
    // and the first occurrence sets the order.
    command.setProperty("keyword", QStringLiteral("b,e;f,,e"));
    QCOMPARE(command.keywords(),
             (QStringList { QStringLiteral("b"), QStringLiteral("e"), QStringLiteral("f") }));
    auto *widget = qobject_cast<KxDocTemplateContainerWidget *>(command.requestWidget(&window, 0));
    QVERIFY(widget);
    QCOMPARE(widget->tiles().size(), 3);
    QSignalSpy requested(&command, &KxDocTemplateContainerCommand::templateRequested);
    QSignalSpy triggered(&command, &KCommand::triggered);
    widget->tiles().at(1)->click();
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.at(0).at(0).toString(), QStringLiteral("e"));
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(command.property("selectedKeyword").toString(), QStringLiteral("e"));

    command.setProperty("keyword", QStringLiteral("report"));
    // The existing widget replaces its tiles as soon as the property changes, with no new
    // requestWidget() and no event processing.
    QCOMPARE(widget->tiles().size(), 1);
    QCOMPARE(widget->tiles().at(0)->text(), QStringLiteral("report"));

    // A handler that changes the keywords replaces the very tile that was clicked.
    connect(&command, &KxDocTemplateContainerCommand::templateRequested, this,
            [&command] { command.setProperty("keyword", QStringLiteral("x,y")); });
    // The "report" tile is replaced while its own click is still being handled. It must outlive
    // that call, as click() would otherwise continue on a destroyed object.
    widget->tiles().at(0)->click();
    // Carries out pending deferred deletions now, so a replaced tile waiting for one is gone
    // before the new tiles are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(widget->tiles().size(), 2);
}

// Creates the QApplication that the widgets need.
QTEST_MAIN(TstKCommandWidgets)
#include "tst_kcommandwidgets.moc"
