/*
 * Checks the host's filter expressions: which ones parse, what they evaluate to, and what is
 * logged when one is malformed. The setup fixes the application name, version, independent mode,
 * two switches and a signed-out user, and the expected results in the grammar table are worked out
 * against those values. Each row goes through both evaluate and isThroughFilter, which must agree.
 * The facts are process-wide state, so a test that changes one has to put it back for the tests
 * that run after it.
 */
#include <corvalite/kcoreapplication.h>
#include <corvalite/kcurrentuser.h>
#include <corvalite/kdirs.h>
#include <corvalite/kicsettings.h>
#include <corvalite/kicwrapper.h>
#include <corvalite/kinfo.h>
#include <corvalite/kproduct.h>
#include <corvalite/kuifilter.h>
#include <corvalite/kxloggerlite.h>

#include <QTemporaryDir>
#include <QtTest>

class TestLiteFilter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        dirs::setOfficeHome(m_home.path());
        auto *app = KCoreApplication::instance();
        app->installDefaultServices();
        QCoreApplication::setApplicationName(QStringLiteral("vexa"));
        info::setVersion(QStringLiteral("12.1.0.17"));
        product::setIndependentMode(true);
        // One switch is on and one is explicitly off. A third name, "nothing", is left unset on
        // purpose, so that the table can show that off and absent both evaluate to false.
        app->getKicWrapper()->settings()->setSwitch(QStringLiteral("kappcenter"),
                                                    QStringLiteral("solution"), true);
        app->getKicWrapper()->settings()->setSwitch(QStringLiteral("kappcenter"),
                                                    QStringLiteral("video"), false);
        app->currentUser()->signOut();
    }

    void grammar_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("passes");

        // The values must be streamed in the order of the columns above: expression, valid,
        // passes. Rows that are not valid carry passes = false, because a bad expression must not
        // let anything through.
        auto row = [](const char *name, const char *expression, bool valid, bool passes) {
            QTest::newRow(name) << QString::fromUtf8(expression) << valid << passes;
        };
        row("empty passes", "", true, true);
        row("blank passes", "   ", true, true);
        row("app equal, case ignored", "app == 'VEXA'", true, true);
        row("app differs", "app == \"celo\"", true, false);
        row("app not equal", "app != 'celo'", true, true);
        row("app in list", "app in ['celo', 'vexa']", true, true);
        row("app not in list", "app in ['celo', 'slidu']", true, false);
        row("empty list", "app in []", true, false);
        row("version at least", "version >= 12.1", true, true);
        row("version numeric not textual", "version < 12.10", true, true);
        row("version equal pads zeros", "version == '12.1.0.17.0'", true, true);
        row("version greater fails", "version > 13", true, false);
        row("independent mode fact", "independentMode", true, true);
        row("negation", "!independentMode", true, false);
        row("bool compare", "independentMode == true", true, true);
        row("signed out", "signedIn", true, false);
        row("switch on", "switch('kappcenter', 'solution')", true, true);
        row("switch off", "switch('kappcenter', 'video')", true, false);
        row("switch absent is false", "switch('kappcenter', 'nothing')", true, false);
        // With && first this is (false && false) || true, hence true. If || bound tighter it would
        // be false && (false || true), hence false, which is what the parenthesised row below
        // expects.
        row("and binds tighter than or", "app == 'celo' && signedIn || independentMode", true,
            true);
        row("parentheses", "app == 'celo' && (signedIn || independentMode)", true, false);
        row("double negation", "!!(os in ['linux', 'windows', 'macos'])", true, true);
        row("escaped quote", "'it\\'s' == \"it's\"", true, true);
        row("literal truth", "true && !false", true, true);
        row("number as condition", "0", true, false);
        row("unknown fact", "appName == 'vexa'", false, false);
        row("dangling operator", "app ==", false, false);
        row("unbalanced parenthesis", "(app == 'vexa'", false, false);
        row("unterminated text", "app == 'vexa", false, false);
        row("trailing garbage", "app == 'vexa' vexa", false, false);
        row("single ampersand", "app == 'vexa' & true", false, false);
        row("booleans have no order", "signedIn < true", false, false);
        row("switch needs texts", "switch(kappcenter, solution)", false, false);
        row("malformed number", "version >= 12..1", false, false);

        // The explicit QString return type matters when Qt builds + as a lazy expression: the
        // stream operator of the row needs the column's own type, and the temporaries must not
        // outlive their statement. The QString(...) around the negation rows serves the same
        // purpose.
        const auto nested = [](int depth) -> QString {
            return QString(depth, QLatin1Char('(')) + QStringLiteral("true")
                + QString(depth, QLatin1Char(')'));
        };
        // 64 levels is the deepest nesting accepted and 65 is already an error. The rows with
        // 200000 levels must come back as ordinary bad expressions instead of exhausting the stack
        // by recursion.
        QTest::newRow("64 brackets deep") << nested(64) << true << true;
        QTest::newRow("65 brackets deep") << nested(65) << false << false;
        QTest::newRow("brackets deep enough to end the stack") << nested(200000) << false << false;
        QTest::newRow("64 negations")
            << QString(QString(64, QLatin1Char('!')) + QStringLiteral("true")) << true << true;
        QTest::newRow("negations deep enough to end the stack")
            << QString(QString(200000, QLatin1Char('!')) + QStringLiteral("true")) << false
            << false;
    }

    void grammar()
    {
        QFETCH(QString, expression);
        QFETCH(bool, valid);
        QFETCH(bool, passes);
        // Starting from the opposite of the expected value proves that evaluate writes the result.
        // This holds for bad expressions too, where it must turn true into false.
        bool result = !passes;
        QString error;
        QCOMPARE(KUiFilter().evaluate(expression, &result, &error), valid);
        QCOMPARE(error.isEmpty(), valid);
        QCOMPARE(result, passes);
        QCOMPARE(KUiFilter().isThroughFilter(expression), passes);
    }

    void factsFollowTheHost()
    {
        const QString expression = QStringLiteral("signedIn && app == 'celo'");
        // Both halves are false here: nobody is signed in and the application is "vexa". The same
        // text passes once both facts change, so they must be read at evaluation time.
        QVERIFY(!KUiFilter().isThroughFilter(expression));
        KCoreApplication::instance()->currentUser()->signIn(
            { { QStringLiteral("userID"), QStringLiteral("u1") } });
        QCoreApplication::setApplicationName(QStringLiteral("celo"));
        QVERIFY(KUiFilter().isThroughFilter(expression));
        KCoreApplication::instance()->currentUser()->signOut();
        QCoreApplication::setApplicationName(QStringLiteral("vexa"));
    }

    void badExpressionIsLogged()
    {
        // A separate log file keeps other messages out of the check. The path is set back before
        // the file is read, so later logging goes to the default place again.
        const QString log = m_home.filePath(QStringLiteral("filter.log"));
        KxLoggerLite::setLogFilePath(log);
        QVERIFY(!KUiFilter().isThroughFilter(QStringLiteral("app = 'vexa'")));
        KxLoggerLite::setLogFilePath(QString());
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY2(text.contains("KUiFilter::isThroughFilter, bad expression \"app = 'vexa'\""),
                 text.constData());
        QVERIFY(text.contains("position"));
    }

private:
    QTemporaryDir m_home;
};

int main(int argc, char **argv)
{
    KCoreApplication app(argc, argv);
    TestLiteFilter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_litefilter.moc"
