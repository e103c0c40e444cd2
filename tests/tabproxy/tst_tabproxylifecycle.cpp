// The tab proxy across the add-in's lifecycle messages: the tab commands stay with their windows
// when the manager goes, and the proxy of the next load takes them over.

#include "engagement/krbapprecommendengagementstore.h"
#include "entry/vezuzedorudedmgr.h"
#include "tabproxytestenv.h"

#include <corva/ikdocument.h>
#include <corvalite/ihostmessagereply.h>

using namespace tabtest;

// Declared by hand, so the C linkage and parameter types must match the definition for the test to
// link.
extern "C" int HOST_MESSAGE_CALL AcceptHostMessage(int, int, const char16_t *name, int,
                                                   IHostMessageReply *reply);

namespace {
// One group, g1, with one command, k1. The app id "a" is the key under which the test later reads
// the exposure count.
const char *const kRecord = R"({"config": {"maxNum": 10}, "groups": [
    {"object": {"groupName": "g1"}, "items": [{"object": {"name": "app", "maxNum": 5},
        "entries": [{"entry": {"id": "k1", "type": "KAppCommand", "appId": "a"}}]}]}]})";

int send(const QString &name)
{
    // The pointer from utf16() belongs to name, so it is good only while this call runs.
    return AcceptHostMessage(0, 0, reinterpret_cast<const char16_t *>(name.utf16()), 0, nullptr);
}
} // namespace

class TestTabProxyLifecycle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void nextLoadTakesOverTheTab_data();
    void nextLoadTakesOverTheTab();

private:
    void switchTo(int index);

    // m_window and m_document are QPointers, so they turn null if their objects are destroyed
    // elsewhere.
    QScopedPointer<Host> m_host;
    QPointer<KxMainWindow> m_window;
    QPointer<IKDocument> m_document;
};

void TestTabProxyLifecycle::initTestCase()
{
    m_host.reset(new Host);
}

// The window, the document and its record are set up before any load message, so the proxy has to
// find them when it starts.
void TestTabProxyLifecycle::init()
{
    resetHome();
    m_window = m_host->newWindow();
    m_document = Host::app()->openDocument(QStringLiteral("d1"));
    m_host->delegate()->setRecRibbonInfo(m_document, record(kRecord));
    QVERIFY(m_host->delegate()->reportRecRibbonDetected(m_document));
}

void TestTabProxyLifecycle::cleanup()
{
    // Ends the load that the test leaves running, also when a check failed half way.
    send(QStringLiteral("VexaHost:QueryProcessExit"));
    Host::app()->closeDocument(QStringLiteral("d1"));
    delete m_window;
}

void TestTabProxyLifecycle::switchTo(int index)
{
    // A failed check here returns from this helper only; the calling test goes on.
    QVERIFY(m_window->headerBar()->setCurrentItem(index));
}

void TestTabProxyLifecycle::nextLoadTakesOverTheTab_data()
{
    // Both end messages must give the same result, and each row gets a fresh window and document.
    QTest::addColumn<QString>("endMessage");
    QTest::newRow("state transfer") << "VexaHost:DoStateTransfer";
    QTest::newRow("process exit") << "VexaHost:QueryProcessExit";
}

void TestTabProxyLifecycle::nextLoadTakesOverTheTab()
{
    QFETCH(QString, endMessage);

    QCOMPARE(send(QStringLiteral("VexaHost:Load")), int(HostMessageOther));
    KRbAppRecommendTabCommand *tab = Host::tabOf(m_window);
    QVERIFY(tab);
    QVERIFY(tab->isShowTab());
    QCOMPARE(structure(tab), QStringLiteral("g1[k1] | AUX"));

    QCOMPARE(send(endMessage), int(HostMessageLifecycle));
    QVERIFY(!VEzuZedorudedMgr::instance());
    // The same pointer as before: the window's tab command outlives the manager.
    QCOMPARE(Host::tabOf(m_window), tab);

    send(QStringLiteral("VexaHost:Load"));
    QVERIFY(VEzuZedorudedMgr::instance());
    KListCommand *tabList = m_window->headerBar()->tabListCommand();
    // If the second load added a tab command of its own, there would be 3 children.
    QCOMPARE(tabList->childCount(), 2);
    QCOMPARE(Host::tabOf(m_window), tab);

    // A tab switch runs the tab-shown sequence of the new proxy, once.
    switchTo(tabList->indexOf(tab));
    QCOMPARE(KRbAppRecommendEngagementStore::loadExposureData(QStringLiteral("a")).showCount, 1);

    // The user's close reaches the new proxy: the next activation keeps the tab closed.
    switchTo(0);
    // Cleared so that the counts below cover only the close and the activation after it.
    clearLog();
    tab->closeTab();
    QCOMPARE(addinLog().count(QStringLiteral("KRbAppRecommendTabProxy::tryCloseAppRecommend.")), 1);
    QVERIFY(Host::app()->activateDocument(m_document));
    QCOMPARE(addinLog().count(QStringLiteral(
                 "KRbAppRecommendTabProxy::parseAppRecommendTabConfig, cmdIdList:k1.")),
             1);
    // The activation did rebuild k1, so the tab stays hidden because of the close and not for lack
    // of content.
    QVERIFY(!tab->isShowTab());
    QVERIFY(!tab->isVisible());
}

int main(int argc, char *argv[])
{
    KxApplication app(argc, argv);
    TestTabProxyLifecycle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabproxylifecycle.moc"
