// What the recommendation tab reports the user did: command and sub-command clicks with the
// fields a command inherits from its group, drop-down lists, the panel buttons' tooltip,
// use-now and learning-tip actions from the real tooltip, and input that posts nothing.

#include "commands/kapppanelcommand.h"
#include "commands/kapppanelcommandtooltip.h"
#include "commands/kapppanelcommandwidget.h"
#include "commands/kapppaneltipstackedwidget.h"
#include "groups/vezuzedorudedverticalsolutioncommand.h"
#include "tabproxytestenv.h"
#include "tabreportstestenv.h"

#include <corva/kvexastyle.h>

#include <QPushButton>

using namespace tabtest;
using namespace reporttest;

namespace {

// Group "g1": a function panel button, an app, a drop-down list of three and a two-row list
// whose first row is a drop-down list; group "2t": a solution group of five apps. maxShowCount
// is the solution group's key and value, or empty.
QByteArray recordWith(const QByteArray &maxShowCount)
{
    // maxShowCount is spliced between two keys, so a value has to bring its own trailing comma,
    // and an empty one leaves the JSON valid. The order of the entries sets the expected slots:
    // index counts within one item list and position runs over the whole tab. That gives k_a index
    // 1 and position 1, k_b 1 and 2, menu 2 and 3, dual 3 and 4, and sol 1 and 5. Moving or adding
    // an entry shifts the numbers expected for those after it.
    return QByteArray(R"({"config": {"maxNum": 30, "documentState": "editing"}, "groups": [
    {"object": {"groupName": "g1"}, "items": [
        {"object": {"name": "function", "maxNum": 10}, "entries": [
        {"entry": {"id": "k_a", "type": "KAppPanelCommand", "appId": "a", "text": "A",
            "tipTitle": "Tip A", "tipPicName": "a.png", "mainRuleId": "r1",
            "mainRuleName": "Rule 1", "childrenRuleId": "c1", "childrenRuleName": "Child 1",
            "score": 5, "keyword": "k:v1", "mainRuleIds": ["r1"], "mainRuleNames": ["Rule 1"]}}]},
        {"object": {"name": "app", "maxNum": 10}, "entries": [
        {"entry": {"id": "k_b", "type": "KAppCommand", "appId": "b", "text": "B",
            "mainRuleId": "r2", "mainRuleName": "Rule 2", "score": 2,
            "mainRuleIds": ["r2"], "mainRuleNames": ["Rule 2"]}},
        {"entry": {"id": "menu", "type": "KAutoHideListCommand", "text": "More tools",
            "mainRuleId": "rm", "mainRuleName": "Rule M", "childrenRuleId": "cm", "score": 4,
            "mainRuleIds": ["rm"], "mainRuleNames": ["Rule M"], "subEntrys": [
            {"entry": {"id": "m1", "type": "KAppCommand", "appId": "a", "action": "m1",
                "text": "M1", "mainRuleId": "r_m1", "mainRuleName": "Rule M1", "score": 1,
                "keyword": "k:w", "mainRuleIds": ["r_m1"], "mainRuleNames": ["Rule M1"]}},
            {"entry": {"id": "m2", "type": "KAppCommand", "appId": "a", "action": "m2",
                "text": "M2"}},
            {"entry": {"id": "m3", "type": "KAppCommand", "appId": "a", "action": "m3",
                "text": "M3"}}]}},
        {"entry": {"id": "dual", "type": "KRbDualVLayoutListCommand", "mainRuleId": "rd",
            "mainRuleName": "Rule D", "score": 6, "subEntrys": [
            {"entry": {"id": "inner", "type": "KAutoHideListCommand", "text": "Inner",
                "subEntrys": [
                {"entry": {"id": "i1", "type": "KAppCommand", "appId": "h", "action": "i1",
                    "text": "I1"}},
                {"entry": {"id": "i2", "type": "KAppCommand", "appId": "h", "action": "i2",
                    "text": "I2"}},
                {"entry": {"id": "i3", "type": "KAppCommand", "appId": "h", "action": "i3",
                    "text": "I3"}}]}},
            {"entry": {"id": "k_x", "type": "KAppCommand", "appId": "b", "action": "x",
                "text": "X"}}]}}]}]},
    {"object": {"groupName": "2t"}, "items": [{"object": {"name": "solution", "maxNum": 10},
        "entries": [{"entry": {"id": "sol", "type": "VEzuZedorudedVerticalSolutionCommand",
        "text": "Thesis", )")
        + maxShowCount + R"( "mainRuleId": "rs", "mainRuleName": "Rule S",
        "childrenRuleId": "cs", "childrenRuleName": "Child S", "score": 9,
        "mainRuleIds": ["rs"], "mainRuleNames": ["Rule S"], "subEntrys": [
        {"entry": {"id": "s1", "type": "KAppCommand", "appId": "c", "text": "C"}},
        {"entry": {"id": "s2", "type": "KAppCommand", "appId": "d", "text": "D"}},
        {"entry": {"id": "s3", "type": "KAppCommand", "appId": "e", "text": "E"}},
        {"entry": {"id": "s4", "type": "KAppCommand", "appId": "f", "text": "F"}},
        {"entry": {"id": "s5", "type": "KAppCommand", "appId": "g", "text": "G",
            "mainRuleId": "r5", "mainRuleIds": ["r5"], "mainRuleNames": ["Rule 5"]}}]}}]}]}]})";
}

int toolTipDelay()
{
    // SH_ToolTipDelay is not a member of QStyle's own enum, hence the cast. The application style
    // answers, so KVEXAStyle must have been set before, as initTestCase does.
    return QApplication::style()->styleHint(
        static_cast<QStyle::StyleHint>(KVEXAStyle::SH_ToolTipDelay), nullptr, nullptr, nullptr);
}

enum class BadInput {
    NoSender,
    PopupFromPlainCommand,
    PageChangeWithoutSender,
    NullCommands,
    EmptyReportId,
    NoTabCommand,
    NoMainWindow,
};

} // namespace

// Lets Qt Test keep a BadInput in a data column. The macro specialises a template in the global
// namespace, so it stands outside the unnamed one and before the first use.
Q_DECLARE_METATYPE(BadInput)

class TestTabReportFields : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void commandClick_data();
    void commandClick();
    void subCommandClick_data();
    void subCommandClick();
    void solutionPageFields_data();
    void solutionPageFields();
    void dropDown_data();
    void dropDown();
    void panelReportsFromTheToolTip();
    void panelReportsCarryTheirGroup();
    void commandWithoutRuleDataReportsDefaults();
    void badInputPostsNothing_data();
    void badInputPostsNothing();

private:
    void build(const QByteArray &maxShowCount = R"("maxShowCount": "3",)");
    QJsonObject expected(const QByteArray &fields) const;
    KCommand *command(const char *id) const;

    QScopedPointer<Host> m_host;
    QPointer<KxMainWindow> m_window;
    QPointer<KRbAppRecommendTabProxy> m_proxy;
    // Objects without a parent, which no window would delete. Guarded pointers make it harmless if
    // one is destroyed before cleanup gets to it.
    QList<QPointer<QObject>> m_owned;
};

void TestTabReportFields::initTestCase()
{
    m_host.reset(new Host);
    QApplication::setStyle(new KVEXAStyle);
    QVERIFY(!telemetryPath().isEmpty());
}

void TestTabReportFields::init()
{
    resetHome();
    m_window = m_host->newWindow();
    m_proxy = new KRbAppRecommendTabProxy(nullptr);
    m_proxy->attachExistingWindows();
    QVERIFY(Host::tabOf(m_window));
}

void TestTabReportFields::cleanup()
{
    // The tooltip is a shared instance and would otherwise carry over into the next test. It goes
    // before the buttons and commands it was shown for.
    KAppPanelCommandToolTip::destroyToolTip();
    for (const QPointer<QObject> &object : qAsConst(m_owned))
        delete object.data();
    m_owned.clear();
    delete m_proxy;
    delete m_window;
    // By now m_window is gone, so what is left is a window a test opened on the side, as the
    // NoTabCommand case does. The list is fetched first, so deleting windows does not disturb the
    // iteration.
    const QList<KMainWindow *> windows = Host::app()->getMainWindows();
    qDeleteAll(windows);
}

void TestTabReportFields::build(const QByteArray &maxShowCount)
{
    m_proxy->parseAppRecommendTabConfig(
        m_window,
        KRbAppRecommendInfo::fromJson(QJsonDocument::fromJson(recordWith(maxShowCount)).object()));
    // One command from each level has to exist: k_a in the group, menu as a list, inner as a list
    // within a list, s5 at the end of the solution group. A mistake in the JSON would show here
    // first.
    QVERIFY(command("k_a") && command("menu") && command("inner") && command("s5"));
    // Drops whatever the build itself posted, so the counts in the tests begin at zero.
    clearTelemetry();
}

QJsonObject TestTabReportFields::expected(const QByteArray &fields) const
{
    return expectedFields(fields, Host::tabOf(m_window)->text());
}

KCommand *TestTabReportFields::command(const char *id) const
{
    return m_window->commands()->command(QLatin1String(id));
}

void TestTabReportFields::commandClick_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QByteArray>("fields");
    const QByteArray click = R"("action": "click", "page": "component", "module": "toservice",
        "zentar": "", "key7": "editing", "key13": "", )";
    // The keyword k:v1 is reported as its part after the colon, v1, and the numeric score 5 as
    // text. The command's own rule data fills the rule fields, since k_a has no list above it.
    QTest::newRow("configured function") << QByteArray("k_a") << click + R"("func": "g1",
        "key1": "a", "key2": "app_func", "key3": "A", "key4": "r1", "key5": "c1",
        "key6": "v1", "key8": "5", "key9": "1", "key10": "1", "key11": "Rule 1",
        "key12": "Child 1", "key15": "r1", "key16": "Rule 1")";
    // First in its item list but second in the tab, so key9 is 1 and key10 is 2. With no keyword,
    // child rule or child rule name, key6, key5 and key12 are empty.
    QTest::newRow("app of the tab") << QByteArray("k_b") << click + R"("func": "g1",
        "key1": "b", "key2": "app_normal", "key3": "B", "key4": "r2", "key5": "",
        "key6": "", "key8": "2", "key9": "1", "key10": "2", "key11": "Rule 2",
        "key12": "", "key15": "r2", "key16": "Rule 2")";
}

void TestTabReportFields::commandClick()
{
    QFETCH(QByteArray, id);
    QFETCH(QByteArray, fields);
    build();
    command(id.constData())->trigger();
    const QList<QJsonObject> events = eventsOf(reportEvents(), QStringLiteral("toservice"));
    QCOMPARE(events.size(), 1);
    QCOMPARE(fieldDiff(events.first(), expected(fields)), QString());
}

void TestTabReportFields::subCommandClick_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QByteArray>("fields");
    const QByteArray click = R"("action": "click", "module": "toservice", "zentar": "",
        "key7": "editing", )";
    // m1 has rule r_m1, score 1 and keyword k:w of its own, yet a click reports rm, cm, score 4
    // and an empty keyword, the values of menu, along with menu's index 2 and position 3. The rule
    // lists in key15 and key16 stay m1's. key1 joins app id and action as a&m1.
    QTest::newRow("item of a drop-down list") << QByteArray("m1") << click + R"("page": "menu",
        "func": "g1", "key1": "a&m1", "key2": "class_menu_list", "key3": "M1", "key4": "rm",
        "key5": "cm", "key6": "", "key8": "4", "key9": "2", "key10": "3",
        "key11": "Rule M", "key12": "", "key15": "r_m1", "key16": "Rule M1")";
    // The row reports the data of its parent dual: rule rd, score 6, index 3, position 4. Neither
    // of the two has rule lists, so key15 and key16 are empty.
    QTest::newRow("row of a two-row list") << QByteArray("k_x") << click + R"("page": "component",
        "func": "g1", "key1": "b&x", "key2": "class_half", "key3": "X", "key4": "rd",
        "key5": "", "key6": "", "key8": "6", "key9": "3", "key10": "4",
        "key11": "Rule D", "key12": "", "key15": "", "key16": "")";
    // At index 4 of pages of three: page 2, slot 2; the group's slot moves along by one.
    QTest::newRow("item on a solution group's second page")
        << QByteArray("s5") << click + R"("page": "component", "func": "vexa2t", "key1": "g",
        "key2": "solution", "key3": "G", "key4": "rs", "key5": "cs", "key6": "", "key8": "9",
        "key9": "2", "key10": "6", "key11": "Rule S", "key12": "Child S", "key15": "r5",
        "key16": "Rule 5", "key17": "sol", "key18": "Thesis", "key19": "2", "key20": "2")";
}

void TestTabReportFields::subCommandClick()
{
    QFETCH(QByteArray, id);
    QFETCH(QByteArray, fields);
    build();
    command(id.constData())->trigger();
    const QList<QJsonObject> events = reportEvents();
    QCOMPARE(events.size(), 1);
    QCOMPARE(fieldDiff(events.first(), expected(fields)), QString());
}

void TestTabReportFields::solutionPageFields_data()
{
    // s5 is the fifth item, index 4 from zero. With pages of three that is page 4 / 3 + 1 = 2 and
    // slot 4 % 3 + 1 = 2; with pages of five it is page 1 and slot 5. The reported index and
    // position are the group's 1 and 5 plus the slot minus one: 2 and 6, or 5 and 9.
    QTest::addColumn<QByteArray>("maxShowCount");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("position");
    QTest::newRow("pages of three") << QByteArray(R"("maxShowCount": "3",)") << "2"
                                    << "2"
                                    << "2"
                                    << "6";
    QTest::newRow("pages of five, as a number") << QByteArray(R"("maxShowCount": 5,)") << "1"
                                                << "5"
                                                << "5"
                                                << "9";
    // Without a page size both page and slot are 0, and the same sum gives 1 + 0 - 1 = 0 for the
    // index and 5 + 0 - 1 = 4 for the position.
    QTest::newRow("no page size") << QByteArray() << "0"
                                  << "0"
                                  << "0"
                                  << "4";
    // 0 is no usable divisor and counts as no page size at all.
    QTest::newRow("page size 0") << QByteArray(R"("maxShowCount": "0",)") << "0"
                                 << "0"
                                 << "0"
                                 << "4";
    QTest::newRow("page size not a number") << QByteArray(R"("maxShowCount": "many",)") << "0"
                                            << "0"
                                            << "0"
                                            << "4";
}

void TestTabReportFields::solutionPageFields()
{
    QFETCH(QByteArray, maxShowCount);
    QFETCH(QString, page);
    QFETCH(QString, slot);
    QFETCH(QString, index);
    QFETCH(QString, position);
    build(maxShowCount);
    // The group's own slot is the base of the sums; checking it here tells a shifted record apart
    // from a wrong page calculation.
    const KRbAppRecommendRuleData group = m_proxy->ruleData(QStringLiteral("sol"));
    QCOMPARE(group.index, 1);
    QCOMPARE(group.position, 5);
    command("s5")->trigger();
    const QList<QJsonObject> events = reportEvents();
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().value(QLatin1String("key19")).toString(), page);
    QCOMPARE(events.first().value(QLatin1String("key20")).toString(), slot);
    QCOMPARE(events.first().value(QLatin1String("key9")).toString(), index);
    QCOMPARE(events.first().value(QLatin1String("key10")).toString(), position);
}

void TestTabReportFields::dropDown_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("typeName");
    // Neither list has an app id, so both are reported by their own id, while the items are
    // reported as app id and action.
    QTest::newRow("list on the tab")
        << QByteArray("menu") << "component"
        << QStringList { QStringLiteral("a&m1"), QStringLiteral("a&m2"), QStringLiteral("a&m3") }
        << "class_menu_list";
    QTest::newRow("list in a two-row list")
        << QByteArray("inner") << "component"
        << QStringList { QStringLiteral("h&i1"), QStringLiteral("h&i2"), QStringLiteral("h&i3") }
        << "class_menu_list";
}

// Opening a list posts a fixed sequence: a toservice click for the list, one show event per item
// in their order, and a closing click whose key4 joins the items with semicolons. For three items
// that makes five events.
void TestTabReportFields::dropDown()
{
    QFETCH(QByteArray, id);
    QFETCH(QString, page);
    QFETCH(QStringList, items);
    QFETCH(QString, typeName);
    build();
    auto *list = qobject_cast<KListCommand *>(command(id.constData()));
    QVERIFY(list);
    Q_EMIT list->sigSubCommandBeforePopup();

    const QList<QJsonObject> events = reportEvents();
    const QString rid = QString::fromLatin1(id);
    QStringList expectedOutline { QStringLiteral("click/toservice/") + rid };
    // Compared with a click on an item the mix is reversed: a shown m1 reports its own rule r_m1
    // and score 1 but menu's rule lists, as the comparison further down spells out.
    for (const QString &item : items)
        expectedOutline.append(QStringLiteral("show/-/") + item);
    expectedOutline.append(QStringLiteral("click/-/") + rid);
    QCOMPARE(outline(events), expectedOutline);
    QCOMPARE(events.first().value(QLatin1String("page")).toString(), page);
    QCOMPARE(events.last().value(QLatin1String("key4")).toString(), items.join(QLatin1Char(';')));
    QCOMPARE(events.last().value(QLatin1String("key2")).toString(), typeName);
    // The full comparison needs rule data, which menu has and inner lacks in the record; for inner
    // the sequence check above has to do.
    if (id != "menu")
        return;

    // key15 and key16 are the list's own rule lists here, and key12 is empty because menu has a
    // child rule id but no name for it.
    QCOMPARE(fieldDiff(events.first(), expected(R"("action": "click", "page": "component",
        "module": "toservice", "zentar": "", "key13": "", "func": "g1", "key1": "menu",
        "key2": "class_menu_list", "key3": "More tools", "key4": "rm", "key5": "cm", "key6": "",
        "key7": "editing", "key8": "4", "key9": "2", "key10": "3", "key11": "Rule M",
        "key12": "", "key15": "rm", "key16": "Rule M")")),
             QString());
    // An item has its own rules and the list's slot and rule lists.
    QCOMPARE(fieldDiff(events.at(1), expected(R"("action": "show", "page": "menu", "func": "g1",
        "zentar": "", "key1": "a&m1", "key2": "class_menu_list", "key3": "M1", "key4": "r_m1",
        "key5": "", "key6": "w", "key7": "editing", "key8": "1", "key9": "2", "key10": "3",
        "key11": "Rule M1", "key12": "", "key15": "rm", "key16": "Rule M")")),
             QString());
    QCOMPARE(fieldDiff(events.last(), expected(R"("action": "click", "page": "menu",
        "func": "g1", "zentar": "", "key1": "menu", "key2": "class_menu_list",
        "key3": "More tools", "key4": "a&m1;a&m2;a&m3")")),
             QString());
}

void TestTabReportFields::panelReportsFromTheToolTip()
{
    // The tooltip appears after this delay, so showToolTip has to wait for a signal and cannot
    // check right after the event.
    QVERIFY(toolTipDelay() > 0);
    build();
    auto *panel = qobject_cast<KAppPanelCommand *>(command("k_a"));
    QVERIFY(panel);
    auto *button = new KAppPanelCommandWidget;
    m_owned.append(button);
    button->setDefaultCommand(panel);
    button->show();
    // Sends the help event straight to the button instead of moving the mouse, then runs the event
    // loop until the command announces that its tooltip is shown. The spy exists before the event
    // is sent, so an immediate signal is caught too. False means that no signal came within the
    // five seconds QSignalSpy waits by default.
    const auto showToolTip = [button, panel]() {
        QSignalSpy shown(panel, &KAppPanelCommand::postToolTipShowInfo);
        const QPoint inside(5, 5);
        QHelpEvent help(QEvent::ToolTip, inside, button->mapToGlobal(inside));
        QCoreApplication::sendEvent(button, &help);
        return shown.wait();
    };
    const QByteArray panelFields = R"("page": "component", "func": "g1", "key1": "a",
        "key2": "app_func", "key3": "A", "key4": "r1", "key5": "c1", "key6": "v1",
        "key7": "editing", "key8": "5", "key9": "1", "key10": "1", "key11": "Rule 1",
        "key12": "Child 1", "key15": "r1", "key16": "Rule 1", )";

    QVERIFY(showToolTip());
    QList<QJsonObject> events = reportEvents();
    QCOMPARE(outline(events), QStringList { QStringLiteral("hover/service/a") });
    QCOMPARE(fieldDiff(events.first(), expected(panelFields + R"("action": "hover",
        "module": "service")")),
             QString());

    clearTelemetry();
    KAppPanelCommandToolTip::instance()->useNowButton()->click();
    events = reportEvents();
    // The press posts two toservice events, and the use-now report marked btn comes first. The
    // ordinary command click is the one that carries key13, as commandClick_data expects it.
    QCOMPARE(eventsOf(events, QStringLiteral("toservice")).size(), 2);
    QCOMPARE(fieldDiff(events.first(), expected(panelFields + R"("action": "click",
        "module": "toservice", "zentar": "btn")")),
             QString());

    QVERIFY(showToolTip());
    clearTelemetry();
    QTest::mouseClick(KAppPanelCommandToolTip::instance()->tipWidget(), Qt::LeftButton);
    QList<QJsonObject> useNow;
    // Picks the use-now report by the missing key13, since a plain command click has that key, and
    // so does not depend on the order of the two.
    for (const QJsonObject &event : eventsOf(reportEvents(), QStringLiteral("toservice"))) {
        if (!event.contains(QLatin1String("key13")))
            useNow.append(event);
    }
    QCOMPARE(useNow.size(), 1);
    QCOMPARE(useNow.first().value(QLatin1String("zentar")).toString(), QStringLiteral("pic"));

    // Set before the tooltip is shown again, so that this showing already finds the link and the
    // duration.
    panel->setProperty("hoverTipLink", QStringLiteral("https://example.org/learn"));
    panel->setProperty("hoverTipDuration", 75);
    QVERIFY(showToolTip());
    clearTelemetry();
    // What a press on a video tip announces; the tip widget opens the page itself.
    Q_EMIT KAppPanelCommandToolTip::instance()->tipWidget()->widgetClicked(false);
    events = reportEvents();
    QCOMPARE(outline(events), QStringList { QStringLiteral("click/tovideo/a") });
    QCOMPARE(fieldDiff(events.first(), expected(panelFields + R"("action": "click",
        "module": "tovideo")")),
             QString());
}

// Calls the slots directly, without a tooltip, to cover commands inside a group or list. m1 is
// reported with page component here, while a click on the same command in subCommandClick reports
// page menu.
void TestTabReportFields::panelReportsCarryTheirGroup()
{
    build();
    // s5 brings its group's rule rs and score 9, and the page fields follow the same sums as for a
    // click: page 2, slot 2, index 2, position 6.
    m_proxy->onPostToolTipShowInfo(command("s5"));
    m_proxy->onPostUseNowBtnClickedInfo(command("m1"), QStringLiteral("btn"));
    const QList<QJsonObject> events = reportEvents();
    QCOMPARE(events.size(), 2);
    // The group's rules replace the item's, its own rule lists stay.
    QCOMPARE(fieldDiff(events.at(0), expected(R"("action": "hover", "page": "component",
        "module": "service", "func": "vexa2t", "key1": "g", "key2": "solution", "key3": "G",
        "key4": "rs", "key5": "cs", "key6": "", "key7": "editing", "key8": "9", "key9": "2",
        "key10": "6", "key11": "Rule S", "key12": "Child S", "key15": "r5", "key16": "Rule 5",
        "key17": "sol", "key18": "Thesis", "key19": "2", "key20": "2")")),
             QString());
    QCOMPARE(fieldDiff(events.at(1), expected(R"("action": "click", "page": "component",
        "module": "toservice", "zentar": "btn", "func": "g1", "key1": "a&m1",
        "key2": "class_menu_list", "key3": "M1", "key4": "rm", "key5": "cm", "key6": "",
        "key7": "editing", "key8": "4", "key9": "2", "key10": "3", "key11": "Rule M",
        "key12": "", "key15": "r_m1", "key16": "Rule M1")")),
             QString());
}

// A command that no record describes still gets a report, filled with defaults: score 0, and -1
// for index and position. With no app id, key1 falls back to the id. key7 is the document state
// from the record's config and so still reads editing.
void TestTabReportFields::commandWithoutRuleDataReportsDefaults()
{
    build();
    auto *loose = new KCommand(m_window, m_window);
    loose->setProperty("id", QStringLiteral("loose"));
    loose->setText(QStringLiteral("Loose"));
    m_proxy->onPostLearningTipClickedInfo(loose);
    const QList<QJsonObject> events = reportEvents();
    QCOMPARE(events.size(), 1);
    QCOMPARE(fieldDiff(events.first(), expected(R"("action": "click", "page": "component",
        "module": "tovideo", "func": "", "key1": "loose", "key2": "", "key3": "Loose",
        "key4": "", "key5": "", "key6": "", "key7": "editing", "key8": "0", "key9": "-1",
        "key10": "-1", "key11": "", "key12": "", "key15": "", "key16": "")")),
             QString());
}

void TestTabReportFields::badInputPostsNothing_data()
{
    QTest::addColumn<BadInput>("input");
    QTest::newRow("command slot without a sender") << BadInput::NoSender;
    QTest::newRow("drop-down slot sent by a plain command") << BadInput::PopupFromPlainCommand;
    QTest::newRow("page slot without a sender") << BadInput::PageChangeWithoutSender;
    QTest::newRow("null commands") << BadInput::NullCommands;
    QTest::newRow("empty report id") << BadInput::EmptyReportId;
    QTest::newRow("current window without a tab") << BadInput::NoTabCommand;
    QTest::newRow("no main window") << BadInput::NoMainWindow;
}

// Each branch tries one kind of input; the single check after the switch is that no event at all
// was posted. build() comes first, so that a tab and rule data exist and the silence is due to the
// input alone.
void TestTabReportFields::badInputPostsNothing()
{
    QFETCH(BadInput, input);
    build();
    switch (input) {
    case BadInput::NoSender:
        // Invoked by name instead of through a signal, so sender() is null in the slot. QVERIFY
        // only makes sure that the slot was found and called.
        QVERIFY(QMetaObject::invokeMethod(m_proxy, "onCommandTriggered"));
        QVERIFY(QMetaObject::invokeMethod(m_proxy, "onSubCommandBeforePopup"));
        break;
    case BadInput::PopupFromPlainCommand: {
        auto *plain = new KCommand(m_window, m_window);
        plain->setProperty("id", QStringLiteral("plain"));
        connect(plain, &KCommand::triggered, m_proxy.data(),
                &KRbAppRecommendTabProxy::onSubCommandBeforePopup);
        plain->trigger();
        break;
    }
    case BadInput::PageChangeWithoutSender:
        QVERIFY(QMetaObject::invokeMethod(m_proxy, "onSolutionShowPageChange", Q_ARG(int, 0)));
        break;
    case BadInput::NullCommands:
        m_proxy->onSubCommandTriggered(nullptr);
        m_proxy->onPostToolTipShowInfo(nullptr);
        m_proxy->onPostUseNowBtnClickedInfo(nullptr, QStringLiteral("btn"));
        m_proxy->onPostLearningTipClickedInfo(nullptr);
        break;
    case BadInput::EmptyReportId: {
        // Has neither id nor app id, so there is nothing to report it by; the signal path and the
        // direct calls are both tried.
        auto *nameless = new KCommand(m_window, m_window);
        connect(nameless, &KCommand::triggered, m_proxy.data(),
                &KRbAppRecommendTabProxy::onCommandTriggered);
        nameless->trigger();
        m_proxy->onSubCommandTriggered(nameless);
        m_proxy->onPostToolTipShowInfo(nameless);
        m_proxy->onPostUseNowBtnClickedInfo(nameless, QStringLiteral("pic"));
        m_proxy->onPostLearningTipClickedInfo(nameless);
        auto *namelessList = new KListCommand(m_window, m_window);
        // The unnamed child gives the list an item, so the silence is not just that of an empty
        // list.
        namelessList->append(new KCommand(m_window, namelessList));
        connect(namelessList, &KListCommand::sigSubCommandBeforePopup, m_proxy.data(),
                &KRbAppRecommendTabProxy::onSubCommandBeforePopup);
        Q_EMIT namelessList->sigSubCommandBeforePopup();
        break;
    }
    case BadInput::NoTabCommand:
        // Opens a window without a tab, and the next line makes sure that the current window has
        // none. The commands still belong to m_window, whose tab is intact, so it is the current
        // window that decides whether a report is posted.
        m_host->newWindow(false);
        QVERIFY(!Host::tabOf(Host::app()->currentMainWindow()));
        command("k_b")->trigger();
        Q_EMIT qobject_cast<VEzuZedorudedVerticalSolutionCommand *>(command("sol"))
            ->pageShowChange(0);
        break;
    case BadInput::NoMainWindow: {
        // Made without a window or parent, so it outlives m_window and m_owned has to free it. It
        // has the id of k_b, which has rule data, so what is lacking is the window.
        auto *loose = new KCommand(nullptr, nullptr);
        m_owned.append(loose);
        loose->setProperty("id", QStringLiteral("k_b"));
        connect(loose, &KCommand::triggered, m_proxy.data(),
                &KRbAppRecommendTabProxy::onCommandTriggered);
        delete m_window;
        QVERIFY(!Host::app()->currentMainWindow());
        loose->trigger();
        break;
    }
    }
    QCOMPARE(outline(reportEvents()), QStringList());
}

int main(int argc, char *argv[])
{
    // Styles, widgets and windows need the application object, so it is made first and, as the
    // earlier local, destroyed last.
    KxApplication app(argc, argv);
    TestTabReportFields test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabreportfields.moc"
