// One slot of a group row: the room it keeps around its button, the button's look, and how it
// follows its button's size without a layout of its own.

#include "commands/krbappitemwidget.h"
#include "commands/krbapprecommendlayoutlistcommand.h"
#include "commands/krbapprecommendlayoutwidget.h"
#include "commandstestenv.h"

#include <corva/kseparatorwidget.h>
#include <corva/ktoolbutton.h>
#include <corva/ktriggercommand.h>

#include <QHBoxLayout>
#include <QtTest>

#include <memory>

namespace {
// Theme values of the add-in's skin package.
const int kToolSpacing = 2;
} // namespace

// Fills a list command through addChild(), hands it to a row widget and reads single slots back by
// index. In the tests that show no window, sizeHint() is called for its effect on the row before
// slotAt() is used. Lists and commands hang on m_owner and live until cleanup(), while the row
// widgets belong to the test function's own scope, so a row is gone before the commands it was
// made from.
class TestCommandsSlot : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this after each test function and each data row, also when a check failed and
    // returned early.
    void cleanup();

    void recentlyGroupAddsItsRoom_data();
    void recentlyGroupAddsItsRoom();
    void slotFollowsItsButton_data();
    void slotFollowsItsButton();
    void slotButtonsGetRibbonLook();
    void separatorSitsInTheRow();

private:
    KCommand *addChild(KListCommand *list, const QString &type);

    // Declared before m_owner, so it is built first and destroyed last: commands still under
    // m_owner go while the environment stands.
    std::unique_ptr<CommandsTestEnv> m_env = std::make_unique<CommandsTestEnv>("tst_commands_slot");
    QObject m_owner;
};

void TestCommandsSlot::cleanup()
{
    qDeleteAll(m_owner.children());
}

// The type serves as the caption too. Both are set before append(), so the list never holds a
// child without its type.
KCommand *TestCommandsSlot::addChild(KListCommand *list, const QString &type)
{
    auto *cmd = new KTriggerCommand(nullptr, &m_owner);
    cmd->setText(type);
    cmd->setProperty("type", type);
    list->append(cmd);
    return cmd;
}

void TestCommandsSlot::recentlyGroupAddsItsRoom_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("leading");
    QTest::addColumn<int>("trailing");
    // Leading is the tool spacing plus leftSpacing, 2 + 5 = 7; trailing is rightSpacing alone, 7.
    QTest::newRow("recently-used group")
        << QStringLiteral("VEzuZedorudedRecentlyCommand") << kToolSpacing + 5 << 7;
    // The test sets the same 5 and 7 here, yet the slot keeps 2 and 0.
    QTest::newRow("other type ignores the properties")
        << QStringLiteral("KAppCommand") << kToolSpacing << 0;
}

void TestCommandsSlot::recentlyGroupAddsItsRoom()
{
    QFETCH(QString, type);
    QFETCH(int, leading);
    QFETCH(int, trailing);
    auto *list = new KRbAppRecommendLayoutListCommand(nullptr, &m_owner);
    // Takes slot 0, so the command under test is slot 1 and has a neighbour before it.
    addChild(list, QStringLiteral("KAppCommand"));
    KCommand *cmd = addChild(list, type);
    cmd->setProperty("leftSpacing", 5);
    cmd->setProperty("rightSpacing", 7);
    KRbAppRecommendLayoutWidget widget(list, nullptr);
    widget.sizeHint();
    QCOMPARE(widget.slotAt(1)->leadingSpacing(), leading);
    QCOMPARE(widget.slotAt(1)->trailingSpacing(), trailing);
    // The slot holds exactly those spaces around the button, in its hint and where the button
    // sits.
    KRbAppItemWidget *slot = widget.slotAt(1);
    QWidget *button = slot->itemWidget();
    QVERIFY(button);
    QCOMPARE(slot->sizeHint(), button->sizeHint() + QSize(leading + trailing, 0));
    // Four pixels more than the hint show that the button takes the whole height it is given,
    // while its width still loses both spaces.
    const QSize size = slot->sizeHint() + QSize(0, 4);
    QCOMPARE(slot->itemGeometry(size),
             QRect(leading, 0, size.width() - leading - trailing, size.height()));
}

void TestCommandsSlot::slotFollowsItsButton_data()
{
    QTest::addColumn<bool>("changedWhileHidden");
    QTest::newRow("shown") << false;
    QTest::newRow("changed while the window is hidden") << true;
}

// A slot has no layout of its own: when its button's caption grows, the slot must still grow
// with it and place the button in the new room, also when the caption changed out of sight.
void TestCommandsSlot::slotFollowsItsButton()
{
    QFETCH(bool, changedWhileHidden);
    auto *list = new KRbAppRecommendLayoutListCommand(nullptr, &m_owner);
    addChild(list, QStringLiteral("KAppCommand"));
    KCommand *cmd = addChild(list, QStringLiteral("KAppCommand"));
    QWidget window;
    auto *widget = new KRbAppRecommendLayoutWidget(list, &window);
    auto *row = new QHBoxLayout(&window);
    row->addWidget(widget);
    // Takes the spare part of the 800 pixels, so that the row's width follows its hint.
    row->addStretch();
    window.resize(800, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    KRbAppItemWidget *slot = widget->slotAt(1);
    QWidget *button = slot->itemWidget();
    QVERIFY(button);
    const int shortWidth = slot->width();

    if (changedWhileHidden)
        window.hide();
    cmd->setText(QStringLiteral("A much longer caption than the type name"));
    // The new caption must need more than the whole old slot, or the checks below could pass
    // without any growth.
    QVERIFY(button->sizeHint().width() > shortWidth);
    if (changedWhileHidden)
        window.show();

    // No trailing space is added: a KAppCommand slot has none.
    const int wanted = button->sizeHint().width() + slot->leadingSpacing();
    // The new size arrives through the event loop, so both comparisons are retried until they hold
    // or time out.
    QTRY_COMPARE(slot->width(), wanted);
    QTRY_COMPARE(button->geometry(), slot->itemGeometry(slot->size()));
    QCOMPARE(button->width(), button->sizeHint().width());
}

void TestCommandsSlot::slotButtonsGetRibbonLook()
{
    auto *list = new KRbAppRecommendLayoutListCommand(nullptr, &m_owner);
    KCommand *styled = addChild(list, QStringLiteral("KAppCommand"));
    styled->setButtonStyle(KToolButton::StyleTextBesideIcon | 0x04);
    KCommand *plain = addChild(list, QStringLiteral("KAppCommand"));
    KRbAppRecommendLayoutWidget widget(list, nullptr);
    widget.sizeHint();

    auto *styledButton = qobject_cast<KToolButton *>(widget.slotAt(0)->itemWidget());
    auto *plainButton = qobject_cast<KToolButton *>(widget.slotAt(1)->itemWidget());
    QVERIFY(styledButton);
    QVERIFY(plainButton);
    // 0xD7 is 0xD3 with the bit 0x04 added. The command without a style keeps 0, and its button
    // alone carries 0xD3.
    QCOMPARE(styled->buttonStyle(), 0xD7);
    QCOMPARE(plain->buttonStyle(), 0);
    QCOMPARE(plainButton->buttonStyle(), 0xD3);
    // The ribbon icon size of the host style ("ribbonIconSize" 24), scaled by the DPI factor.
    QCOMPARE(styledButton->requestedIconSize(), QSize(24, 24));
    QCOMPARE(styledButton->scaleType(), int(KToolButton::ScaleDpi));
}

void TestCommandsSlot::separatorSitsInTheRow()
{
    auto *list = new KRbAppRecommendLayoutListCommand(nullptr, &m_owner);
    addChild(list, QStringLiteral("KAppCommand"));
    list->appendSeparator();
    KRbAppRecommendLayoutWidget widget(list, nullptr);
    widget.sizeHint();
    // A separator counts as a slot of its own, so it is found at index 1, after the command.
    auto *separator = qobject_cast<KSeparatorWidget *>(widget.slotAt(1)->itemWidget());
    QVERIFY(separator);
    QCOMPARE(separator->locationType(), 2);
    QCOMPARE(separator->margins(), QMargins(4, 6, 4, 6));
}

QTEST_APPLESS_MAIN(TestCommandsSlot)
#include "tst_commands_slot.moc"
