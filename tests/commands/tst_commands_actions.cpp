// The recommendation tab command and the tab's close, feedback and more-apps actions, in a real
// host application with its telemetry file, app manager and runner.

#include "commands/krbapprecommendclosecommand.h"
#include "commands/krbapprecommendfeedbackcommand.h"
#include "commands/krbapprecommendmoreappcommand.h"
#include "commands/krbapprecommendtabcommand.h"
#include "commandstestenv.h"
#include "entry/vezuzedorudedmgr.h"
#include "tabproxy/krbapprecommendtabproxy.h"

#include <corva/kcommands.h>
#include <corva/kxappcenterdelegate.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kappcontext.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kappobj.h>
#include <corvalite/kapprunner.h>
#include <corvalite/kdcinfocdetail.h>
#include <corvalite/kinfo.h>
#include <corvalite/kpluginssettings.h>

#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Each test builds commands on a window or on a bare host, triggers them and reads the outcome
// from signals, the delegate and the telemetry file. The tests share one application, so init and
// cleanup have to undo what a test leaves behind: events, plugin settings, owned objects and the
// app center delegate. The exact event counts in the tests depend on that.
class TestCommandsActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void tabCommandStartsHidden();
    void tabCommandFollowsItsShowFlag();
    void tabCommandTriggerDoesNothing();
    void closeTabNotifiesTheAppCenter_data();
    void closeTabNotifiesTheAppCenter();
    void closeTabWithoutDelegate();

    void closeCommandClosesItsWindowsTab();
    void closeCommandWithoutTabPostsNothing();

    void feedbackAddress_data();
    void feedbackAddress();
    void feedbackHostSetting_data();
    void feedbackHostSetting();
    void feedbackPostsThenOpens();
    void feedbackPageOfTheConfiguration_data();
    void feedbackPageOfTheConfiguration();

    void moreAppHiddenUntilCatalogLoaded();
    void moreAppCreatedAfterLoadShowsAfterEventLoop();
    void moreAppRunsTheMarketApp();
    void moreAppUnknownAppOnlyPosts();

private:
    KxMainWindow *newWindow();
    KRbAppRecommendTabCommand *installTab(KxMainWindow *window);
    QJsonObject lastEventFields() const;

    // Created with the test object, so the application exists before QTest calls the first slot.
    // QTEST_APPLESS_MAIN makes none of its own.
    std::unique_ptr<CommandsTestEnv> m_env
        = std::make_unique<CommandsTestEnv>("tst_commands_actions");
    // Guarded pointers, so an object that dies earlier, for example together with its parent, is
    // null by the time cleanup deletes the list.
    QList<QPointer<QObject>> m_owned;
};

void TestCommandsActions::init()
{
    // This flushes before it removes the file, so events still batched from the test before cannot
    // turn up in this one's counts.
    m_env->clearTelemetry();
    // A feedback host stored by one row of feedbackHostSetting would otherwise change the
    // addresses that later tests expect.
    KPluginsSettings().clear();
}

void TestCommandsActions::cleanup()
{
    for (const QPointer<QObject> &object : qAsConst(m_owned))
        delete object.data();
    m_owned.clear();
    // A delegate the test installed has just been deleted with m_owned, so the application must
    // not keep it. closeTabWithoutDelegate also needs to start with none.
    m_env->app()->setAppCenterDelegate(nullptr);
}

KxMainWindow *TestCommandsActions::newWindow()
{
    // Deleted in cleanup, which runs after the test function has returned, so commands a test puts
    // on its stack are gone before their window.
    KxMainWindow *window = m_env->app()->createMainWindow();
    m_owned.append(window);
    return window;
}

KRbAppRecommendTabCommand *TestCommandsActions::installTab(KxMainWindow *window)
{
    auto *tab = new KRbAppRecommendTabCommand(window, window);
    // The key is the same id the tab command reports as its own. It is added to this window's
    // command list, so every window can have a tab of its own.
    window->commands()->addCommand(QStringLiteral("KRbAppRecommendCmd"), tab);
    return tab;
}

// Gives an empty object when nothing was posted. A comparison of a field then fails with an empty
// string, where last() on an empty list would assert.
QJsonObject TestCommandsActions::lastEventFields() const
{
    const QList<QJsonObject> events = m_env->telemetryEvents();
    if (events.isEmpty())
        return QJsonObject();
    return events.last().value(QLatin1String("fields")).toObject();
}

void TestCommandsActions::tabCommandStartsHidden()
{
    KRbAppRecommendTabCommand tab(nullptr, nullptr);
    QCOMPARE(tab.text(), QStringLiteral("Efficiency Ribbon"));
    QVERIFY(!tab.isVisible());
    QVERIFY(!tab.isShowTab());
    QVERIFY(tab.isEnabled());
    QCOMPARE(tab.property("id").toString(), QStringLiteral("KRbAppRecommendCmd"));
    QCOMPARE(tab.property("disableCustomRibbon"), QVariant(true));
}

// The show flag decides and the visibility follows it. The steps set the two apart on purpose with
// setVisible, then check that update and setShowTab bring them together again.
void TestCommandsActions::tabCommandFollowsItsShowFlag()
{
    KRbAppRecommendTabCommand tab(nullptr, nullptr);
    tab.setShowTab(true);
    QVERIFY(tab.isVisible());
    // Other code hiding the tab is undone by the next update.
    tab.setVisible(false);
    tab.update();
    QVERIFY(tab.isVisible());
    // The spy starts while the flag is up and the tab visible, so raising the flag once more has
    // nothing to change and must emit no changed signal.
    QSignalSpy changed(&tab, &KCommand::changed);
    tab.setShowTab(true);
    QVERIFY(tab.isVisible());
    QCOMPARE(changed.count(), 0);
    // Raising the flag again still re-applies it.
    tab.setVisible(false);
    tab.setShowTab(true);
    QVERIFY(tab.isVisible());
    tab.setShowTab(false);
    QVERIFY(!tab.isVisible());
    // The flag is a property by name, for tools that look at a window's tabs.
    QCOMPARE(tab.property("showTab"), QVariant(false));
    // QObject::setProperty returns true only for a declared property, so this fails if showTab
    // became a mere dynamic one.
    QVERIFY(tab.setProperty("showTab", true));
    QVERIFY(tab.isShowTab());
    QVERIFY(tab.isVisible());
    tab.setShowTab(false);
    // Any text set from outside is lost at a language change: retranslateText puts the class's own
    // caption back.
    tab.setText(QStringLiteral("Scene"));
    tab.retranslateText();
    QCOMPARE(tab.text(), QStringLiteral("Efficiency Ribbon"));
}

// The command can be triggered and emits triggered once, yet it neither closes the tab nor shows
// it. Closing goes through closeTab alone here.
void TestCommandsActions::tabCommandTriggerDoesNothing()
{
    KRbAppRecommendTabCommand tab(nullptr, nullptr);
    QVERIFY(tab.isTriggerable());
    QSignalSpy triggered(&tab, &KCommand::triggered);
    QSignalSpy closed(&tab, &KRbAppRecommendTabCommand::sigClose);
    tab.trigger();
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(closed.count(), 0);
    QVERIFY(!tab.isVisible());
}

// Closing a tab that is already hidden must notify just as closing a shown one does, so both rows
// share the same expectations.
void TestCommandsActions::closeTabNotifiesTheAppCenter_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::newRow("shown tab") << true;
    QTest::newRow("already hidden tab") << false;
}

void TestCommandsActions::closeTabNotifiesTheAppCenter()
{
    QFETCH(bool, shownBefore);
    auto *delegate = new KxAppCenterDelegate;
    m_env->app()->setAppCenterDelegate(delegate);
    // Deleted in cleanup, which then also clears the application's delegate.
    m_owned.append(delegate);

    KRbAppRecommendTabCommand tab(nullptr, nullptr);
    tab.setShowTab(shownBefore);
    QSignalSpy closed(&tab, &KRbAppRecommendTabCommand::sigClose);
    tab.closeTab();
    QVERIFY(!tab.isVisible());
    QVERIFY(!tab.isShowTab());
    // One signal and one notification per close, whether or not the tab was visible before.
    QCOMPARE(closed.count(), 1);
    const QList<KxAppCenterDelegate::Action> actions = delegate->notifiedActions();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first().name, QStringLiteral("appRecommendStatus"));
    QCOMPARE(actions.first().values.size(), 1);
    const QVariant activated
        = actions.first().values.value(QStringLiteral("appRecommendRibbonActivated"));
    // The type is checked apart from the value, because a missing key gives an invalid QVariant,
    // and toBool turns that into false as well.
    QCOMPARE(activated.userType(), int(QMetaType::Bool));
    QCOMPARE(activated.toBool(), false);
}

// With nobody to notify, the tab must still hide and emit sigClose once.
void TestCommandsActions::closeTabWithoutDelegate()
{
    QVERIFY(!m_env->app()->getAppCenterDelegate());
    KRbAppRecommendTabCommand tab(nullptr, nullptr);
    tab.setShowTab(true);
    QSignalSpy closed(&tab, &KRbAppRecommendTabCommand::sigClose);
    tab.closeTab();
    QVERIFY(!tab.isVisible());
    QCOMPARE(closed.count(), 1);
}

// Both windows show a tab of the same id, so the test would notice a close command that took the
// tab from another window than its own host.
void TestCommandsActions::closeCommandClosesItsWindowsTab()
{
    KxMainWindow *window = newWindow();
    KxMainWindow *other = newWindow();
    KRbAppRecommendTabCommand *tab = installTab(window);
    KRbAppRecommendTabCommand *otherTab = installTab(other);
    tab->setShowTab(true);
    otherTab->setShowTab(true);

    auto *close = new KRbAppRecommendCloseCommand(window, window);
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QVERIFY(!close->icon().isNull());
    QVERIFY(!close->needLogin());
    QSignalSpy closed(tab, &KRbAppRecommendTabCommand::sigClose);
    close->trigger();
    QVERIFY(!tab->isVisible());
    QCOMPARE(closed.count(), 1);
    QVERIFY(otherTab->isVisible());

    // Reading the fields flushes the telemetry sink first, so the event posted by the trigger is
    // in the file by now.
    const QJsonObject fields = lastEventFields();
    QCOMPARE(m_env->telemetryEvents().size(), 1);
    QCOMPARE(m_env->telemetryEvents().first().value(QLatin1String("name")).toString(),
             QStringLiteral("recommendationtab_dbp"));
    QCOMPARE(fields.value(QLatin1String("action")).toString(), QStringLiteral("click"));
    QCOMPARE(fields.value(QLatin1String("page")).toString(), QStringLiteral("component"));
    QCOMPARE(fields.value(QLatin1String("module")).toString(), QStringLiteral("one off"));
    QCOMPARE(fields.value(QLatin1String("from")).toString(), QStringLiteral("vexa"));
    QCOMPARE(fields.value(QLatin1String("app")).toString(), QStringLiteral("pc"));
    QCOMPARE(fields.value(QLatin1String("comp")).toString(), QStringLiteral("public"));
}

// Covers two ways of having nothing to close: a main window without the tab, and a host that is no
// main window. Neither may post an event, so a click is counted only where there is a tab to
// close.
void TestCommandsActions::closeCommandWithoutTabPostsNothing()
{
    KxMainWindow *window = newWindow();
    KRbAppRecommendCloseCommand noTab(window, nullptr);
    noTab.trigger();
    QObject plainHost;
    KRbAppRecommendCloseCommand noWindow(&plainHost, nullptr);
    noWindow.trigger();
    QVERIFY(m_env->telemetryEvents().isEmpty());
}

// Each row gives the command's fields and the whole expected query. The text is compared exactly,
// so the order of the parameters and the double ampersand before tofeedback count too.
void TestCommandsActions::feedbackAddress_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<QString>("productName");
    QTest::addColumn<QString>("src");
    QTest::addColumn<bool>("toFeedback");
    QTest::addColumn<QString>("query");

    // The name is encoded as UTF-8 bytes: the space becomes %20 and not a plus, and the two
    // Chinese characters take three bytes each, E6 95 88 and E7 8E 87.
    QTest::newRow("spaces and non-ASCII name encoded")
        << QStringLiteral("1000140") << QStringLiteral("App Ribbon 效率") << QStringLiteral("vexa")
        << true
        << QStringLiteral("product_id=1000140&product_name=App%20Ribbon%20%E6%95%88%E7%8E%87"
                          "&app_type=client&app_name=vexa&app_version=12.1.0.42&app_dist=77777"
                          "&&tofeedback=true");
    QTest::newRow("unreserved characters stay")
        << QStringLiteral("7") << QStringLiteral("a-b_c.d~e") << QStringLiteral("celo") << false
        << QStringLiteral("product_id=7&product_name=a-b_c.d~e&app_type=client&app_name=celo"
                          "&app_version=12.1.0.42&app_dist=77777&&tofeedback=false");
    // Encoding & as %26 and = as %3D keeps the name from splitting into further parameters. An
    // empty id or source leaves its key in place with nothing after the equals sign.
    QTest::newRow("reserved characters of the name encoded")
        << QString() << QStringLiteral("x&y=z") << QString() << false
        << QStringLiteral("product_id=&product_name=x%26y%3Dz&app_type=client&app_name="
                          "&app_version=12.1.0.42&app_dist=77777&&tofeedback=false");
}

void TestCommandsActions::feedbackAddress()
{
    QFETCH(QString, productId);
    QFETCH(QString, productName);
    QFETCH(QString, src);
    QFETCH(bool, toFeedback);
    QFETCH(QString, query);
    // The version and the value behind app_dist are global to the process and not fields of the
    // command, so they are set here to what the rows expect.
    info::setVersion(QStringLiteral("12.1.0.42"));
    KDcInfoCDetail::setMC(QStringLiteral("77777"));

    // An empty id is handed over as an empty string below, since toInt would make it 0 and the
    // query would read product_id=0. Every setProperty is checked, as it returns false for a name
    // the class does not declare.
    KRbAppRecommendFeedbackCommand feedback(nullptr, nullptr);
    // The tab building fills the fields through the property parser, the id as a number.
    QVERIFY(feedback.setProperty(
        "productId", productId.isEmpty() ? QVariant(QString()) : QVariant(productId.toInt())));
    QVERIFY(feedback.setProperty("productName", productName));
    QVERIFY(feedback.setProperty("src", src));
    QVERIFY(feedback.setProperty("toFeedback", toFeedback));
    QCOMPARE(feedback.feedbackAddress(),
             KRbAppRecommendFeedbackCommand::defaultFeedbackHost() + QStringLiteral("/feedback/pc?")
                 + query);
}

// A setting is used only when it is an http or https address of a bare host, with a port and a
// trailing slash allowed. One with a path or a query is refused as a whole, not trimmed, and the
// default host is used. The trailing slash is dropped before the path is added, so the endpoint
// has no double slash.
void TestCommandsActions::feedbackHostSetting_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<QString>("endpoint");
    const QString fallback
        = KRbAppRecommendFeedbackCommand::defaultFeedbackHost() + QStringLiteral("/feedback/pc");
    // An invalid QVariant tells the test not to write the key at all.
    QTest::newRow("absent") << QVariant() << fallback;
    QTest::newRow("https host") << QVariant(QStringLiteral("https://help.example.org"))
                                << QStringLiteral("https://help.example.org/feedback/pc");
    QTest::newRow("trailing slash and port") << QVariant(QStringLiteral("http://127.0.0.1:8080/"))
                                             << QStringLiteral("http://127.0.0.1:8080/feedback/pc");
    QTest::newRow("with a path") << QVariant(QStringLiteral("https://help.example.org/x"))
                                 << fallback;
    QTest::newRow("with a query") << QVariant(QStringLiteral("https://help.example.org?a=1"))
                                  << fallback;
    QTest::newRow("not a web scheme") << QVariant(QStringLiteral("file:///etc")) << fallback;
    QTest::newRow("script") << QVariant(QStringLiteral("javascript:alert(1)")) << fallback;
    QTest::newRow("no host") << QVariant(QStringLiteral("feedback")) << fallback;
}

void TestCommandsActions::feedbackHostSetting()
{
    QFETCH(QVariant, setting);
    QFETCH(QString, endpoint);
    if (setting.isValid()) {
        // The settings object lives in this block only, so it is destroyed before the endpoint is
        // read.
        KPluginsSettings settings;
        settings.setValue(KRbAppRecommendFeedbackCommand::feedbackHostSettingKey(), setting);
    }
    QCOMPARE(KRbAppRecommendFeedbackCommand::feedbackEndpoint(), endpoint);
    KRbAppRecommendFeedbackCommand feedback(nullptr, nullptr);
    // Including the question mark in the prefix shows that nothing stands between the endpoint and
    // the query.
    QVERIFY(feedback.feedbackAddress().startsWith(endpoint + QLatin1Char('?')));
}

// The event's name and the requested address go into one list, so their order in it proves that
// the click is posted before the page is requested.
void TestCommandsActions::feedbackPostsThenOpens()
{
    KxMainWindow *window = newWindow();
    KRbAppRecommendFeedbackCommand feedback(window, nullptr);
    QCOMPARE(feedback.text(), QStringLiteral("Feedback"));
    QVERIFY(!feedback.icon().isNull());
    feedback.setProductName(QStringLiteral("Ribbon"));
    QStringList order;
    // The context of both lambdas, which capture order by reference. It is declared after order
    // and so destroyed before it, and its end cuts the connections; the application outlives this
    // test and would otherwise call into a dead list.
    QObject context;
    // The environment turns the opening of addresses off, so the test watches the request signal
    // instead of a browser.
    QSignalSpy opened(m_env->app(), &KCoreApplication::urlOpenRequested);
    connect(m_env->app()->getDcInfo(), &KDcInfoC::eventPosted, &context,
            [&order](const QString &name) { order << name; });
    connect(m_env->app(), &KCoreApplication::urlOpenRequested, &context,
            [&order](const QString &url) { order << url; });
    feedback.trigger();
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().first().toString(), feedback.feedbackAddress());
    QCOMPARE(order,
             QStringList({ QStringLiteral("recommendationtab_dbp"), feedback.feedbackAddress() }));
    QCOMPARE(lastEventFields().value(QLatin1String("module")).toString(),
             QStringLiteral("toconsult"));
    QCOMPARE(lastEventFields().value(QLatin1String("action")).toString(), QStringLiteral("click"));
    QCOMPARE(lastEventFields().value(QLatin1String("page")).toString(),
             QStringLiteral("component"));
}

// Only a web page from the configuration is opened as given. An empty value, a local file or
// another scheme leads to the address the command builds itself.
void TestCommandsActions::feedbackPageOfTheConfiguration_data()
{
    QTest::addColumn<QString>("feedbackUrl");
    QTest::addColumn<bool>("used");
    QTest::newRow("web page") << QStringLiteral("https://help.example.org/form?x=1") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("local file is refused") << QStringLiteral("file:///usr/bin/xterm") << false;
    QTest::newRow("other scheme is refused") << QStringLiteral("smb://host/share") << false;
}

void TestCommandsActions::feedbackPageOfTheConfiguration()
{
    QFETCH(QString, feedbackUrl);
    QFETCH(bool, used);
    KxMainWindow *window = newWindow();
    VEzuZedorudedMgr *mgr = VEzuZedorudedMgr::obtain();
    QVERIFY(mgr && mgr->tabProxy());
    KRbAppRecommendInfo info;
    info.config.insert(QStringLiteral("feedbackUrl"), feedbackUrl);
    // Takes the way of a real configuration: the tab proxy reads the value for the window, the
    // manager keeps it, and the command receives it from there.
    mgr->tabProxy()->parseAppRecommendTabConfig(window, info);
    // The manager stores even an address that is refused later. The choice is made in the command,
    // so code that reads feedbackUrl elsewhere cannot count on a web address.
    QCOMPARE(mgr->feedbackUrl(), feedbackUrl);

    KRbAppRecommendFeedbackCommand feedback(window, nullptr);
    // As every build of the tab hands it to the tab's own feedback command.
    feedback.setFeedbackUrl(mgr->feedbackUrl());
    QSignalSpy opened(m_env->app(), &KCoreApplication::urlOpenRequested);
    feedback.trigger();
    // Done before the comparisons that follow, as a failing one returns at once and would leave
    // the manager to the next row.
    VEzuZedorudedMgr::destroy();
    QCOMPARE(opened.count(), 1);
    const QString address = opened.first().first().toString();
    if (used)
        QCOMPARE(address, feedbackUrl);
    else
        QCOMPARE(address, feedback.builtFeedbackAddress());
    // The click is posted once whether the configured page or the built address is opened.
    QCOMPARE(m_env->telemetryEvents().size(), 1);
    QCOMPARE(lastEventFields().value(QLatin1String("module")).toString(),
             QStringLiteral("toconsult"));
}

// Here the command exists before the catalogue is loaded. It stays hidden, and a trigger in that
// state posts nothing. Once setLoaded is called it is visible straight away, since the check
// follows with no turn of the event loop.
void TestCommandsActions::moreAppHiddenUntilCatalogLoaded()
{
    auto *mgr = new KAppMgr;
    m_owned.append(mgr);
    KxMainWindow *window = newWindow();
    KRbAppRecommendMoreAppCommand more(window, nullptr);
    QCOMPARE(more.text(), QStringLiteral("More App"));
    QVERIFY(!more.icon().isNull());
    QVERIFY(!more.isVisible());
    QVERIFY(!more.isTriggerable());
    more.trigger();
    QVERIFY(m_env->telemetryEvents().isEmpty());

    mgr->loadCatalog(QJsonArray(
        { QJsonObject({ { QStringLiteral("id"), QStringLiteral("kservicecounter") } }) }));
    mgr->setLoaded();
    QVERIFY(more.isVisible());
    QVERIFY(more.isTriggerable());
    QVERIFY(more.app());
    QCOMPARE(more.app()->appId(), QStringLiteral("kservicecounter"));
}

// The opposite order: the manager is loaded before the command exists. The command starts hidden
// all the same and shows itself later, so QTRY_VERIFY is needed to run the event loop while it
// waits.
void TestCommandsActions::moreAppCreatedAfterLoadShowsAfterEventLoop()
{
    auto *mgr = new KAppMgr;
    m_owned.append(mgr);
    // Loaded without a catalogue, which is why app() is still null at the end although the button
    // shows.
    mgr->setLoaded();
    KRbAppRecommendMoreAppCommand more(nullptr, nullptr);
    QVERIFY(!more.isVisible());
    QTRY_VERIFY(more.isVisible());
    // An unknown market app still shows the button.
    QVERIFY(!more.app());
}

// Follows a click through to the app runner and checks that the app's id and the source set on the
// command arrive in the launch signal.
void TestCommandsActions::moreAppRunsTheMarketApp()
{
    auto *mgr = new KAppMgr;
    m_owned.append(mgr);
    mgr->loadCatalog(
        QJsonArray({ QJsonObject({ { QStringLiteral("id"), QStringLiteral("kservicecounter") },
                                   { QStringLiteral("name"), QStringLiteral("Market") } }) }));
    mgr->setLoaded();
    KxMainWindow *window = newWindow();
    KRbAppRecommendMoreAppCommand more(window, nullptr);
    more.setProperty("src", QStringLiteral("word_recommend_moreapps"));
    // The wait is needed before trigger, because a command that is still hidden cannot be
    // triggered and the click would be lost.
    QTRY_VERIFY(more.isVisible());

    QSignalSpy launched(mgr->getAppRunner(), &KAppRunner::appLaunched);
    more.trigger();
    QCOMPARE(launched.count(), 1);
    QCOMPARE(launched.first().at(0).toString(), QStringLiteral("kservicecounter"));
    QCOMPARE(launched.first().at(1).toString(), QStringLiteral("word_recommend_moreapps"));
    QCOMPARE(launched.first().at(2).toInt(), 1);
    QCOMPARE(lastEventFields().value(QLatin1String("module")).toString(),
             QStringLiteral("tomarket"));
    QCOMPARE(lastEventFields().value(QLatin1String("action")).toString(), QStringLiteral("click"));

    // A host that is not a main window neither posts nor launches.
    QObject plainHost;
    // This command becomes visible like the first, so its trigger does run. The counts staying at
    // one launch and one event are therefore due to the host and not to a hidden button.
    KRbAppRecommendMoreAppCommand orphan(&plainHost, nullptr);
    QTRY_VERIFY(orphan.isVisible());
    orphan.trigger();
    QCOMPARE(launched.count(), 1);
    QCOMPARE(m_env->telemetryEvents().size(), 1);
}

// The market app is missing from the catalogue, so there is nothing to launch, but the click is
// still posted. Telemetry therefore counts clicks and not launches.
void TestCommandsActions::moreAppUnknownAppOnlyPosts()
{
    auto *mgr = new KAppMgr;
    m_owned.append(mgr);
    mgr->setLoaded();
    KxMainWindow *window = newWindow();
    KRbAppRecommendMoreAppCommand more(window, nullptr);
    QTRY_VERIFY(more.isVisible());
    QSignalSpy launched(mgr->getAppRunner(), &KAppRunner::appLaunched);
    more.trigger();
    QCOMPARE(launched.count(), 0);
    QCOMPARE(m_env->telemetryEvents().size(), 1);
    QCOMPARE(lastEventFields().value(QLatin1String("module")).toString(),
             QStringLiteral("tomarket"));
}

QTEST_APPLESS_MAIN(TestCommandsActions)
#include "tst_commands_actions.moc"
