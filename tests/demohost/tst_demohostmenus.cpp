// The menus of a demo host window drive the host as the scenario steps do: example records open
// as documents with their record reported, a file that is no record is refused with its problem
// in the status bar, and the skin, the recommendation switch and the demo account follow.
#include "kdemohost.h"
#include "kdemooptions.h"
#include "kdemoscenario.h"

#include <corva/ikcoreapplication.h>
#include <corva/ikdocument.h>
#include <corva/kappskin.h>
#include <corva/kxappcenterdelegate.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kcurrentuser.h>
#include <corvalite/kdirs.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// True only if every byte was written. A failed write returns -1, which equals no size, so it
// counts as a failure too.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

// The action reached through the menu texts of path, e.g. {"&File", "New &Window"}.
QAction *findAction(QMainWindow *window, const QStringList &path)
{
    // Goes down one menu level for each text, starting at the menu bar. Texts are compared
    // exactly, with their ampersands, so a moved shortcut letter breaks the lookup.
    QList<QAction *> actions = window->menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &text : path) {
        // Cleared on each level, so that a text without a match gives null and not the parent
        // found one level up.
        found = nullptr;
        for (QAction *action : actions) {
            if (action->text() == text) {
                found = action;
                break;
            }
        }
        if (!found)
            return nullptr;
        // An action without a submenu leaves nothing to search. A path that goes on past "New
        // &Window" therefore ends in null.
        actions = found->menu() ? found->menu()->actions() : QList<QAction *>();
    }
    return found;
}

QStringList texts(const QList<QAction *> &actions)
{
    QStringList result;
    for (QAction *action : actions) {
        if (!action->isSeparator())
            result << action->text();
    }
    return result;
}

} // namespace

// One host, made in initTestCase(), serves all the tests, and windows and documents that a test
// opens stay open for the next. The tests therefore compare counts with those taken at their own
// start.
class TstDemoHostMenus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void menusOfANewWindow();
    void anExampleOpensAsADocumentWithItsRecord();
    void aFileThatIsNoRecordIsRefused_data();
    void aFileThatIsNoRecordIsRefused();
    void viewRecommendationAndAccount();

private:
    // Asked anew at each use, because the current window can change once a test opens another.
    KxMainWindow *window() const { return KxApplication::instance()->currentMainWindow(); }
    QString recordPath(const QString &name) const;

    QTemporaryDir m_home;
    QTemporaryDir m_examples;
    // Created with this object as its QObject parent, which deletes it.
    KDemoHost *m_host = nullptr;
};

QString TstDemoHostMenus::recordPath(const QString &name) const
{
    return QDir(m_examples.path()).filePath(QStringLiteral("records/%1.json").arg(name));
}

void TstDemoHostMenus::initTestCase()
{
    QVERIFY(m_home.isValid() && m_examples.isValid());
    // Set before the host is created, so that its setup already works with the temporary home.
    dirs::setOfficeHome(m_home.path());
    QVERIFY(QDir(m_examples.path()).mkdir(QStringLiteral("records")));
    // The copy gets another name than its source, which shows that the menu text and the document
    // title follow the file name.
    QVERIFY(QFile::copy(QStringLiteral(ER_SOURCE_DIR "/examples/records/vexa.json"),
                        recordPath(QStringLiteral("writer"))));
    // Two different failures: the first text is valid JSON, but its "groups" is an object where a
    // record needs an array; the second breaks off inside the array and does not parse at all.
    QVERIFY(writeBytes(recordPath(QStringLiteral("misshapen")), R"({"groups": {}})"));
    QVERIFY(writeBytes(recordPath(QStringLiteral("truncated")), R"({"groups": [)"));
    // Has no .json suffix, and menusOfANewWindow() checks that the menu leaves it out.
    QVERIFY(writeBytes(QDir(m_examples.path()).filePath(QStringLiteral("records/notes.txt")),
                       "not offered"));

    KDemoScenario scenario;
    QString error;
    QVERIFY2(scenario.loadDefault(QStringLiteral(ER_SOURCE_DIR "/examples"), QStringLiteral("vexa"),
                                  &error),
             qPrintable(error));
    m_host = new KDemoHost(KxApplication::instance(), this);
    m_host->setup(scenario, KDemoOptions(), QStringLiteral("http://127.0.0.1:9"));
    // Given before the first window opens. The tests look up the example entries without ever
    // showing the menu, so the entries must be there already.
    m_host->setExamplesDir(m_examples.path());
    QVERIFY(m_host->openWindow());
}

void TstDemoHostMenus::menusOfANewWindow()
{
    const int windows = KxApplication::instance()->getMainWindows().size();
    QAction *newWindow
        = findAction(window(), { QStringLiteral("&File"), QStringLiteral("New &Window") });
    QVERIFY(newWindow);
    newWindow->trigger();
    QCOMPARE(KxApplication::instance()->getMainWindows().size(), windows + 1);

    // Relies on the application listing its windows in the order they were opened.
    auto *opened = qobject_cast<KxMainWindow *>(KxApplication::instance()->getMainWindows().last());
    QVERIFY(opened);
    QCOMPARE(texts(opened->menuBar()->actions()),
             QStringList({ QStringLiteral("&File"), QStringLiteral("&View"),
                           QStringLiteral("&Recommendation"), QStringLiteral("&Account") }));
    QAction *examples
        = findAction(opened, { QStringLiteral("&File"), QStringLiteral("Open &Example Document") });
    // The menu pointer is checked too, since the entry could exist as a plain action without a
    // submenu.
    QVERIFY(examples && examples->menu());
    // every record of the folder, by name, and nothing else
    QCOMPARE(texts(examples->menu()->actions()),
             QStringList({ QStringLiteral("misshapen"), QStringLiteral("truncated"),
                           QStringLiteral("writer") }));
}

void TstDemoHostMenus::anExampleOpensAsADocumentWithItsRecord()
{
    auto *app = KxApplication::instance();
    const int documents = app->coreApplication()->documents().size();
    // The action is kept and triggered twice below, so opening a document must not rebuild the
    // menu and delete it.
    QAction *writer
        = findAction(window(),
                     { QStringLiteral("&File"), QStringLiteral("Open &Example Document"),
                       QStringLiteral("writer") });
    QVERIFY(writer);
    writer->trigger();
    // Checked directly after the trigger with no event loop in between, so opening must be
    // finished when trigger() returns.
    QCOMPARE(app->coreApplication()->documents().size(), documents + 1);
    // The new document must have become the active one; its title and record are read through this
    // pointer.
    IKDocument *document = app->coreApplication()->activeDocument();
    QVERIFY(document);
    QCOMPARE(document->title(), QStringLiteral("writer"));
    QVERIFY(m_host->delegate()->hasRecRibbonInfo(document));
    QVERIFY(m_host->delegate()->isRecRibbonDetected(document));

    // Opened again, the same record is a document of its own.
    writer->trigger();
    QCOMPARE(app->coreApplication()->documents().size(), documents + 2);
    QVERIFY(app->coreApplication()->activeDocument() != document);
}

void TstDemoHostMenus::aFileThatIsNoRecordIsRefused_data()
{
    // The name serves both as the menu text and, through recordPath(), as the file name without
    // its suffix.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");
    // Ends before the offset itself, which is left open because the test compares only the start
    // of the message.
    QTest::newRow("malformed JSON") << QStringLiteral("truncated")
                                    << QStringLiteral("truncated.json: malformed JSON at offset ");
    QTest::newRow("not the shape of a record")
        << QStringLiteral("misshapen")
        << QStringLiteral("misshapen.json: \"groups\" must be an array");
}

void TstDemoHostMenus::aFileThatIsNoRecordIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, problem);
    auto *app = KxApplication::instance();
    const int documents = app->coreApplication()->documents().size();
    QAction *action = findAction(
        window(), { QStringLiteral("&File"), QStringLiteral("Open &Example Document"), name });
    QVERIFY(action);
    // Must exist before the trigger, as a spy records only what is emitted after it was made.
    QSignalSpy status(m_host, &KDemoHost::statusMessage);
    // The refusal also logs a warning with the file's path. Announcing it keeps it out of the
    // output and makes the test fail if it does not come. The path is escaped because its dots
    // would otherwise match any character.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QRegularExpression::escape(recordPath(name))));
    action->trigger();
    // A refused file must not leave an empty document behind.
    QCOMPARE(app->coreApplication()->documents().size(), documents);
    QCOMPARE(status.count(), 1);
    const QString shown = status.at(0).at(0).toString();
    // The message begins with the full path. For "truncated" that is the examples folder, then
    // records/truncated.json, then the problem.
    QVERIFY2(
        shown.startsWith(QDir(m_examples.path()).filePath(QStringLiteral("records/")) + problem),
        qPrintable(shown));
}

void TstDemoHostMenus::viewRecommendationAndAccount()
{
    auto *app = KxApplication::instance();
    // Listens from the start, so the count of 2 at the end also proves that the skin and
    // recommendation actions post no status message.
    QSignalSpy status(m_host, &KDemoHost::statusMessage);

    QAction *dark = findAction(window(), { QStringLiteral("&View"), QStringLiteral("&Dark Skin") });
    QVERIFY(dark && dark->isCheckable());
    // The check mark has to show the skin already in use when the window was built.
    QCOMPARE(dark->isChecked(), app->skin()->isDarkSkin());
    // Sets a definite state instead of toggling, so the result does not depend on the skin the
    // test started with.
    dark->setChecked(true);
    QVERIFY(app->skin()->isDarkSkin());
    dark->setChecked(false);
    QVERIFY(!app->skin()->isDarkSkin());

    // Switched off first and then on, which leaves recommendations enabled at the end.
    findAction(window(), { QStringLiteral("&Recommendation"), QStringLiteral("Switch O&ff") })
        ->trigger();
    QVERIFY(!m_host->delegate()->isAppRecommendEnabled());
    findAction(window(), { QStringLiteral("&Recommendation"), QStringLiteral("Switch &On") })
        ->trigger();
    QVERIFY(m_host->delegate()->isAppRecommendEnabled());

    findAction(window(), { QStringLiteral("&Account"), QStringLiteral("Sign &In as Demo User") })
        ->trigger();
    QVERIFY(app->currentUser()->isSignedIn());
    QCOMPARE(app->currentUser()->userID(), QStringLiteral("demo"));
    findAction(window(), { QStringLiteral("&Account"), QStringLiteral("Sign &Out") })->trigger();
    QVERIFY(!app->currentUser()->isSignedIn());
    QCOMPARE(status.count(), 2);
    QCOMPARE(status.at(0).at(0).toString(), QStringLiteral("Signed in as demo"));
    QCOMPARE(status.at(1).at(0).toString(), QStringLiteral("Signed out"));
}

// The host's services live on the suite's application object.
int main(int argc, char **argv)
{
    // Built before the test object and so destroyed after it, which keeps the application alive
    // while the test's host is deleted.
    KxApplication app(argc, argv);
    TstDemoHostMenus test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_demohostmenus.moc"
