/*
 * Checks how calls from a web page reach the C++ API. dispatch() takes a method name, JSON
 * arguments and the caller's address, and returns a JSON object that is filled by a slot, a
 * built-in method, the unknown-call hook or an error. ProbeApi records what really ran, so the
 * tests can compare the reply with the side effects. The caller's origin has to be registered
 * first; without that, no slot, built-in or hook may run.
 */
#include <corvalite/kxcommonjsapi.h>
#include <corvalite/kxwebviewjscontext.h>

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <json/value.h>

namespace {
// Serves both as the registered origin and as the caller. It carries a path and a fragment, which
// a real page address may have too.
const QUrl kPage(QStringLiteral("https://center.example.test/workbench/right_window#/recommend"));

// An API as a subclass writes one: protected slots by the page's method names.
class ProbeApi : public KxCommonJsApi
{
    Q_OBJECT
public:
    using KxCommonJsApi::KxCommonJsApi;

    // Names of the slots and hook calls that ran, in order. It grows until a test clears it, and
    // an empty list proves that nothing was invoked.
    QStringList calls;
    QVariantMap lastArgs;
    // Off by default, so that an unknown name gets the standard error; the hook tests turn it on.
    bool answerUnknown = false;

signals:
    // Takes the same parameter as the callable slots, so only its being a signal can exclude it
    // from dispatch.
    void called(KxWebViewJSContext &);

public slots:
    void publicEcho(KxWebViewJSContext &context)
    {
        calls << context.method();
        context.result()["echo"] = "public";
    }

protected slots:
    // Puts the parsed arguments and the caller's address on record, so a test can check what
    // arrived as well as that the slot ran.
    void echo(KxWebViewJSContext &context)
    {
        calls << context.method();
        lastArgs = parseContextArgs(context);
        // result() gives access to the context's own JSON value, so what is written here becomes
        // the reply of dispatch().
        context.result()["result"] = "ok";
        context.result()["count"] = int(lastArgs.size());
        context.result()["caller"] = context.callerUrl().toString().toStdString();
    }
    // Leaves the result untouched, which must reach the page as an empty object and not as an
    // error.
    void silent(KxWebViewJSContext &context) { calls << context.method(); }
    // The name could match, but the parameter is not a context, so dispatch has to look at the
    // signature as well.
    void otherSignature(const QString &text) { calls << text; }

private slots:
    // The meta-object lists private slots too, so dispatch has to check the access level; the
    // recorded call would show if it did not.
    void hidden(KxWebViewJSContext &context)
    {
        calls << context.method();
        context.result()["hidden"] = true;
    }

protected:
    // Returning false lets dispatch() answer with its "unknown method" error. Returning true makes
    // the filled result the reply.
    bool handleUnknownCall(KxWebViewJSContext &context) override
    {
        if (!answerUnknown)
            return false;
        calls << QStringLiteral("unknown:") + context.method();
        context.result()["handled"] = true;
        return true;
    }
};

// Builds arguments inline for the data tables. If a key is repeated, the later value replaces the
// earlier one.
QJsonObject object(std::initializer_list<QPair<QString, QJsonValue>> pairs)
{
    QJsonObject result;
    for (const auto &pair : pairs)
        result.insert(pair.first, pair.second);
    return result;
}

// The complete error object. Tests compare whole values with it, so an extra key in a reply fails
// as surely as a wrong message.
Json::Value errorReply(const char *message)
{
    Json::Value reply(Json::objectValue);
    reply["result"] = "error";
    reply["error_msg"] = message;
    return reply;
}
} // namespace

class TstWebJsApi : public QObject
{
    Q_OBJECT
private slots:
    void contextStartsWithAnEmptyObject();
    void dispatchesBySlotName_data();
    void dispatchesBySlotName();
    void unknownCallHookAnswersFirst();
    void builtInPageReady();
    void builtInClose();
    void windowSizeChange_data();
    void windowSizeChange();
    void untrustedCallerRunsNothing_data();
    void untrustedCallerRunsNothing();
    void trust_data();
    void trust();
    void hugeAndOddArgumentsAreHarmless();
};

// A null Json::Value also has size 0, so isObject() is the check that tells an empty object from
// no object at all.
void TstWebJsApi::contextStartsWithAnEmptyObject()
{
    const QJsonObject args = object({ { QStringLiteral("a"), 1 } });
    KxWebViewJSContext context(QStringLiteral("m"), args, kPage);
    QCOMPARE(context.method(), QStringLiteral("m"));
    QCOMPARE(context.args(), args);
    QCOMPARE(context.callerUrl(), kPage);
    QVERIFY(context.result().isObject());
    QCOMPARE(context.result().size(), 0u);
}

// An empty expectedKey means that the reply must be an empty object. In the rows that expect an
// error, calls is empty as well, so a slot that ran and was then reported as unknown would still
// fail.
void TstWebJsApi::dispatchesBySlotName_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("expectedKey");
    QTest::addColumn<QString>("expectedValue");

    QTest::newRow("protected slot answers")
        << QStringLiteral("echo") << QStringList { QStringLiteral("echo") }
        << QStringLiteral("result") << QStringLiteral("ok");
    QTest::newRow("public slot answers")
        << QStringLiteral("publicEcho") << QStringList { QStringLiteral("publicEcho") }
        << QStringLiteral("echo") << QStringLiteral("public");
    QTest::newRow("slot without reply leaves an empty object")
        << QStringLiteral("silent") << QStringList { QStringLiteral("silent") } << QString()
        << QString();
    QTest::newRow("private slot is no method")
        << QStringLiteral("hidden") << QStringList() << QStringLiteral("error_msg")
        << QStringLiteral("unknown method");
    QTest::newRow("slot of another signature is no method")
        << QStringLiteral("otherSignature") << QStringList() << QStringLiteral("error_msg")
        << QStringLiteral("unknown method");
    // deleteLater is a real slot inherited from QObject. A page must not be able to reach it by
    // name.
    QTest::newRow("base slot is no method")
        << QStringLiteral("deleteLater") << QStringList() << QStringLiteral("error_msg")
        << QStringLiteral("unknown method");
    QTest::newRow("signal is no method")
        << QStringLiteral("called") << QStringList() << QStringLiteral("error_msg")
        << QStringLiteral("unknown method");
    QTest::newRow("empty name") << QString() << QStringList() << QStringLiteral("error_msg")
                                << QStringLiteral("unknown method");
    // This text is the slot's full signature as Qt's meta-object spells it. A lookup that compared
    // names with signatures would find echo here.
    QTest::newRow("signature in the name")
        << QStringLiteral("echo(KxWebViewJSContext&)") << QStringList()
        << QStringLiteral("error_msg") << QStringLiteral("unknown method");
    // Qt's signature normalisation drops blanks, so a lookup that normalises the name first would
    // wrongly accept this one.
    QTest::newRow("name with spaces")
        << QStringLiteral(" echo") << QStringList() << QStringLiteral("error_msg")
        << QStringLiteral("unknown method");
    QTest::newRow("non-latin name")
        << QStringLiteral("\u00e9cho") << QStringList() << QStringLiteral("error_msg")
        << QStringLiteral("unknown method");
    // 1 << 20 is 1,048,576 characters; a name of that length has to end in the ordinary error.
    QTest::newRow("huge name") << QString(1 << 20, QLatin1Char('e')) << QStringList()
                               << QStringLiteral("error_msg") << QStringLiteral("unknown method");
}

void TstWebJsApi::dispatchesBySlotName()
{
    QFETCH(QString, method);
    QFETCH(QStringList, calls);
    QFETCH(QString, expectedKey);
    QFETCH(QString, expectedValue);

    ProbeApi api(nullptr);
    api.addTrustedOrigin(kPage);
    const Json::Value reply = api.dispatch(method, {}, kPage);
    QCOMPARE(api.calls, calls);
    QVERIFY(reply.isObject());
    if (expectedKey.isEmpty()) {
        QCOMPARE(reply.size(), 0u);
        return;
    }
    // One key is enough for a successful reply. The error reply is then compared as a whole, to
    // make sure that nothing was added to it.
    QCOMPARE(QString::fromStdString(reply[expectedKey.toStdString()].asString()), expectedValue);
    if (expectedValue == QLatin1String("unknown method"))
        QCOMPARE(reply, errorReply("unknown method"));
}

// The hook is asked only when no slot matches. It answers noSuchSlot in place of the error, but is
// passed over for echo although it is still switched on.
void TstWebJsApi::unknownCallHookAnswersFirst()
{
    ProbeApi api(nullptr);
    api.addTrustedOrigin(kPage);
    api.answerUnknown = true;
    Json::Value reply = api.dispatch(QStringLiteral("noSuchSlot"), {}, kPage);
    QCOMPARE(api.calls, QStringList { QStringLiteral("unknown:noSuchSlot") });
    QVERIFY(reply["handled"].asBool());

    // A real slot still wins over the hook.
    api.calls.clear();
    reply = api.dispatch(QStringLiteral("echo"), {}, kPage);
    QCOMPARE(api.calls, QStringList { QStringLiteral("echo") });
    QCOMPARE(reply["result"].asString(), std::string("ok"));
}

// ProbeApi has no slot of this name, so the base class handles the call itself: one signal, an
// empty reply and nothing recorded by the probe.
void TstWebJsApi::builtInPageReady()
{
    ProbeApi api(nullptr);
    api.addTrustedOrigin(kPage);
    QSignalSpy ready(&api, &KxCommonJsApi::pageReady);
    const Json::Value reply = api.dispatch(QStringLiteral("pageReady"), {}, kPage);
    QCOMPARE(ready.count(), 1);
    QVERIFY(reply.isObject());
    QCOMPARE(reply.size(), 0u);
    QVERIFY(api.calls.isEmpty());
}

void TstWebJsApi::builtInClose()
{
    ProbeApi api(nullptr);
    api.addTrustedOrigin(kPage);
    QSignalSpy close(&api, &KxCommonJsApi::closeRequested);
    api.dispatch(QStringLiteral("close"), {}, kPage);
    QCOMPARE(close.count(), 1);
}

// Width and height must both be JSON numbers, not negative and within a limit. An invalid QSize
// marks the rows where the call has to be refused.
void TstWebJsApi::windowSizeChange_data()
{
    QTest::addColumn<QJsonObject>("args");
    QTest::addColumn<QSize>("size"); // invalid: no signal, an error reply

    QTest::newRow("numbers") << object(
        { { QStringLiteral("width"), 640 }, { QStringLiteral("height"), 480 } })
                             << QSize(640, 480);
    // The fraction is dropped, not rounded: 500.7 becomes 500, where rounding would give 501.
    QTest::newRow("fractions are cut")
        << object({ { QStringLiteral("width"), 500.7 }, { QStringLiteral("height"), 300.2 } })
        << QSize(500, 300);
    // QSize(0, 0) counts as valid in Qt, so the test expects a signal here and not an error.
    QTest::newRow("zero") << object(
        { { QStringLiteral("width"), 0 }, { QStringLiteral("height"), 0 } })
                          << QSize(0, 0);
    // Numeric text is not converted: "640" is refused although it could be parsed.
    QTest::newRow("strings") << object({ { QStringLiteral("width"), QStringLiteral("640") },
                                         { QStringLiteral("height"), QStringLiteral("480") } })
                             << QSize();
    QTest::newRow("missing height") << object({ { QStringLiteral("width"), 640 } }) << QSize();
    QTest::newRow("no arguments") << QJsonObject() << QSize();
    QTest::newRow("negative") << object(
        { { QStringLiteral("width"), -1 }, { QStringLiteral("height"), 480 } })
                              << QSize();
    // 1e300 does not fit an int, and converting such a double is undefined in C++, so the range
    // has to be checked before the cast.
    QTest::newRow("beyond any screen")
        << object({ { QStringLiteral("width"), 1e300 }, { QStringLiteral("height"), 480 } })
        << QSize();
    QTest::newRow("objects") << object(
        { { QStringLiteral("width"), QJsonObject() }, { QStringLiteral("height"), QJsonArray() } })
                             << QSize();
}

void TstWebJsApi::windowSizeChange()
{
    QFETCH(QJsonObject, args);
    QFETCH(QSize, size);

    ProbeApi api(nullptr);
    api.addTrustedOrigin(kPage);
    QSignalSpy spy(&api, &KxCommonJsApi::windowSizeChange);
    const Json::Value reply = api.dispatch(QStringLiteral("windowSizeChange"), args, kPage);
    if (size.isValid()) {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toSize(), size);
        QCOMPARE(reply.size(), 0u);
    } else {
        // A refused size must produce the error without any signal, so no listener ever sees a
        // partly valid size.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(reply, errorReply("invalid size"));
    }
}

// Covers a slot, the three built-ins and an unknown name, because dispatch handles these in
// different ways and the origin check has to come before all of them.
void TstWebJsApi::untrustedCallerRunsNothing_data()
{
    QTest::addColumn<QString>("method");
    QTest::newRow("slot") << QStringLiteral("echo");
    QTest::newRow("built-in pageReady") << QStringLiteral("pageReady");
    QTest::newRow("built-in close") << QStringLiteral("close");
    QTest::newRow("built-in windowSizeChange") << QStringLiteral("windowSizeChange");
    QTest::newRow("unknown") << QStringLiteral("noSuchSlot");
}

void TstWebJsApi::untrustedCallerRunsNothing()
{
    QFETCH(QString, method);
    ProbeApi api(nullptr);
    // With the hook on, the unknown row would be answered if the origin were checked too late.
    api.answerUnknown = true;
    api.addTrustedOrigin(kPage);
    QSignalSpy ready(&api, &KxCommonJsApi::pageReady);
    QSignalSpy close(&api, &KxCommonJsApi::closeRequested);
    QSignalSpy size(&api, &KxCommonJsApi::windowSizeChange);
    // Valid for windowSizeChange, so only the origin can be the reason for the refusal.
    const QJsonObject args
        = object({ { QStringLiteral("width"), 10 }, { QStringLiteral("height"), 10 } });

    const Json::Value reply
        = api.dispatch(method, args, QUrl(QStringLiteral("https://elsewhere.example.test/")));
    QCOMPARE(reply, errorReply("origin not allowed"));
    QVERIFY(api.calls.isEmpty());
    // Counts cannot be negative, so a sum of 0 means that none of the three signals was sent.
    QCOMPARE(ready.count() + close.count() + size.count(), 0);

    // With no origin registered the list is empty, and that refuses everyone, even the page
    // accepted elsewhere in these tests.
    ProbeApi untrusting(nullptr);
    untrusting.answerUnknown = true;
    QCOMPARE(untrusting.dispatch(method, args, kPage), errorReply("origin not allowed"));
    QVERIFY(untrusting.calls.isEmpty());
}

// Remote addresses match by scheme, host and port, whatever their path. Local files match by their
// path, with query and fragment ignored. The rows change one part at a time to show which parts
// count.
void TstWebJsApi::trust_data()
{
    QTest::addColumn<QStringList>("trusted");
    QTest::addColumn<QString>("caller");
    QTest::addColumn<bool>("allowed");

    const QStringList remote { QStringLiteral(
        "https://center.example.test/workbench/right_window#/x") };
    QTest::newRow("same origin, other path")
        << remote << QStringLiteral("https://center.example.test/other?q=1") << true;
    // Host names do not depend on case, and QUrl stores them in lower case.
    QTest::newRow("host in capitals")
        << remote << QStringLiteral("https://CENTER.example.test/") << true;
    // 443 is the default port of https, so an address that names it has the same origin as one
    // that leaves it out.
    QTest::newRow("explicit default port")
        << remote << QStringLiteral("https://center.example.test:443/") << true;
    QTest::newRow("other port") << remote << QStringLiteral("https://center.example.test:8443/")
                                << false;
    QTest::newRow("plain http") << remote << QStringLiteral("http://center.example.test/") << false;
    QTest::newRow("other host") << remote << QStringLiteral("https://evil.example.test/") << false;
    // The registered host is only the beginning of this one, so comparing by string prefix would
    // accept it.
    QTest::newRow("host as a prefix")
        << remote << QStringLiteral("https://center.example.test.evil.test/") << false;
    // The text before the @ is a user name; the actual host is evil.example.test.
    QTest::newRow("user info trick")
        << remote << QStringLiteral("https://center.example.test@evil.example.test/") << false;
    QTest::newRow("empty caller") << remote << QString() << false;
    QTest::newRow("about:blank") << remote << QStringLiteral("about:blank") << false;
    QTest::newRow("data address") << remote << QStringLiteral("data:text/html,<p>x</p>") << false;
    QTest::newRow("local file not trusted")
        << remote << QStringLiteral("file:///tmp/index.html") << false;

    // Registered with a query and a fragment, while the matching callers below carry others or
    // none.
    const QStringList local { QStringLiteral(
        "file:///opt/addin/mui/default/html/index.html?theme=dark#/r") };
    QTest::newRow("local page with its own query")
        << local
        << QStringLiteral("file:///opt/addin/mui/default/html/index.html#/recommend?from=vexa")
        << true;
    // html/../html reduces to html, so the paths have to be normalised before they are compared.
    QTest::newRow("local page, dotted path")
        << local << QStringLiteral("file:///opt/addin/mui/default/html/../html/index.html") << true;
    // Same folder, different file: a local page does not vouch for its neighbours, unlike a remote
    // page, whose whole origin is accepted.
    QTest::newRow("other local file")
        << local << QStringLiteral("file:///opt/addin/mui/default/html/other.html") << false;
    QTest::newRow("remote for a local trust")
        << local << QStringLiteral("https://center.example.test/") << false;

    QTest::newRow("nothing trusted") << QStringList() << remote.first() << false;
    QTest::newRow("loopback with port")
        << QStringList { QStringLiteral("http://127.0.0.1:4711/page") }
        << QStringLiteral("http://127.0.0.1:4711/x") << true;
    QTest::newRow("loopback other port")
        << QStringList { QStringLiteral("http://127.0.0.1:4711/page") }
        << QStringLiteral("http://127.0.0.1:4712/page") << false;
    // The match is with the second entry, so the search must not stop at the first registered
    // address.
    QTest::newRow("second trusted address")
        << QStringList { remote.first(), local.first() }
        << QStringLiteral("file:///opt/addin/mui/default/html/index.html") << true;
}

// Asks isTrustedCaller() and then makes a real call, so the answer given and the rule that
// dispatch() applies cannot drift apart.
void TstWebJsApi::trust()
{
    QFETCH(QStringList, trusted);
    QFETCH(QString, caller);
    QFETCH(bool, allowed);

    ProbeApi api(nullptr);
    for (const QString &address : trusted)
        api.addTrustedOrigin(QUrl(address, QUrl::TolerantMode));
    const QUrl callerUrl(caller, QUrl::TolerantMode);
    QCOMPARE(api.isTrustedCaller(callerUrl), allowed);
    api.dispatch(QStringLiteral("echo"), {}, callerUrl);
    QCOMPARE(api.calls.size(), allowed ? 1 : 0);
}

// Large, deep and extreme values have to pass through argument parsing complete, with the slot
// still answering normally.
void TstWebJsApi::hugeAndOddArgumentsAreHarmless()
{
    ProbeApi api(nullptr);
    api.addTrustedOrigin(kPage);
    QJsonObject args;
    // 4 << 20 is 4,194,304 characters; the last check expects that length back, so the text must
    // not be cut on the way.
    args.insert(QStringLiteral("appId"), QString(4 << 20, QLatin1Char('x')));
    // A key of 65,536 characters with a null value. It has to be kept as an argument, because the
    // count below includes it.
    args.insert(QString(1 << 16, QLatin1Char('k')), QJsonValue::Null);
    QJsonValue nested = QJsonArray { 1 };
    // Wraps the array in 64 objects, one inside the other, to exercise the recursive conversion.
    for (int i = 0; i < 64; ++i)
        nested = QJsonObject { { QStringLiteral("n"), nested } };
    args.insert(QStringLiteral("nested"), nested);
    args.insert(QStringLiteral("number"), 1e308);

    const Json::Value reply = api.dispatch(QStringLiteral("echo"), args, kPage);
    QCOMPARE(reply["result"].asString(), std::string("ok"));
    // The four are appId, the long key with the null value, nested and number; the levels inside
    // nested do not count.
    QCOMPARE(reply["count"].asInt(), 4);
    QCOMPARE(api.lastArgs.value(QStringLiteral("appId")).toString().size(), 4 << 20);
}

// Runs the tests with a QCoreApplication only, which is enough for signals, slots and JSON without
// a display.
QTEST_GUILESS_MAIN(TstWebJsApi)
#include "tst_webjsapi.moc"
