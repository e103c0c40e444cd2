// The tour's opening drawn again and again: in one process, window after window, the ribbon
// keeps the window's size and its group separators; from fresh homes, every run gives the same
// pictures. The separators once came and went with the window's width, which followed the
// largest minimum width the ribbon had passed through while its groups made their buttons.
#include "childenvironment.h"
#include "demohostinprocess.h"
#include "kdemoaddinloader.h"
#include "kdemohost.h"
#include "kdemooptions.h"
#include "kdemoscenario.h"
#include "kdemosettle.h"

#include <corva/klistcommand.h>
#include <corva/krbtabcontent.h>
#include <corva/krbtabwidget.h>
#include <corva/kseparatorwidget.h>
#include <corva/kxapplication.h>
#include <corva/kxmainwindow.h>
#include <corvalite/kdirs.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QSize kStartSize(1280, 560);
// The longest the ribbon may take to settle (its groups making their buttons anew after their
// 200 ms wait); it is waited for only until it has.
const int kSettleLimitMs = 30000;
const int kRepeats = 3;

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The bundled tour up to its first picture, then the solution group paged to its end and back,
// each with a picture.
QJsonObject tourOpening()
{
    QJsonObject tour = readJson(QStringLiteral(ER_SOURCE_DIR "/examples/scenarios/tour.json"));
    QJsonArray steps;
    for (const QJsonValue value : tour.value(QStringLiteral("steps")).toArray()) {
        QJsonObject step = value.toObject();
        if (step.contains(QStringLiteral("recordFile")))
            step.insert(QStringLiteral("recordFile"),
                        QString(QStringLiteral(ER_SOURCE_DIR "/examples/scenarios/")
                                + step.value(QStringLiteral("recordFile")).toString()));
        steps.append(step);
        if (step.value(QStringLiteral("do")).toString() == QLatin1String("screenshot"))
            break;
    }
    const QJsonObject pageDown { { QStringLiteral("do"), QStringLiteral("pageDown") },
                                 { QStringLiteral("command"), QStringLiteral("rec_thesis") } };
    const QJsonObject pageUp { { QStringLiteral("do"), QStringLiteral("pageUp") },
                               { QStringLiteral("command"), QStringLiteral("rec_thesis") } };
    const QJsonObject settle { { QStringLiteral("do"), QStringLiteral("wait") },
                               { QStringLiteral("ms"), kSettleLimitMs },
                               { QStringLiteral("settled"), true } };
    steps << pageDown << pageDown << settle
          << QJsonObject { { QStringLiteral("do"), QStringLiteral("screenshot") },
                           { QStringLiteral("file"), QStringLiteral("last-page.png") } }
          << pageUp << pageUp << settle
          << QJsonObject { { QStringLiteral("do"), QStringLiteral("screenshot") },
                           { QStringLiteral("file"), QStringLiteral("first-page.png") } }
          << QJsonObject { { QStringLiteral("do"), QStringLiteral("quit") } };
    tour.insert(QStringLiteral("steps"), steps);
    tour.insert(QStringLiteral("appsFile"), QStringLiteral(ER_SOURCE_DIR "/examples/apps.json"));
    return tour;
}

// Nothing left to change, the events posted so far delivered first (a group starts its wait
// from one of them).
bool settled()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return KDemoSettle::pending(nullptr).isEmpty();
}

QStringList separatorProblems(KRbTabContent *content)
{
    QStringList problems;
    int separators = 0;
    for (QWidget *widget : content->rowWidgets()) {
        auto *line = qobject_cast<KSeparatorWidget *>(widget);
        if (!line)
            continue;
        ++separators;
        if (line->width() != line->sizeHint().width() || !line->isVisible())
            problems
                << QStringLiteral("separator %1 is %2 px wide").arg(separators).arg(line->width());
    }
    if (separators == 0)
        problems << QStringLiteral("no separators");
    return problems;
}
} // namespace

class TstRibbonRepeat : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void openingAgainInOneProcessKeepsSizeAndSeparators();
    void freshHomesDrawTheSamePictures();

private:
    QTemporaryDir m_home;
    KDemoAddinLoader m_addin;
    KDemoHost *m_host = nullptr;
};

void TstRibbonRepeat::initTestCase()
{
    QVERIFY(m_home.isValid());
    dirs::setOfficeHome(m_home.path());
    KDemoScenario scenario;
    QString error;
    QVERIFY2(scenario.loadDefault(QStringLiteral(ER_SOURCE_DIR "/examples"), QStringLiteral("vexa"),
                                  &error),
             qPrintable(error));
    m_host = new KDemoHost(KxApplication::instance(), this);
    m_host->setup(scenario, KDemoOptions(), QStringLiteral("http://127.0.0.1:9"));
    if (!m_host->isCatalogLoaded()) {
        QSignalSpy loaded(m_host, &KDemoHost::catalogLoaded);
        QVERIFY(loaded.wait());
    }
    m_host->openWindow();
    QVERIFY2(m_addin.load(QStringLiteral(ER_ADDIN_DIR), &error), qPrintable(error));
    QCOMPARE(m_addin.send(QString::fromStdU16String(KDemoAddinLoader::loadMessage())), 100);
}

void TstRibbonRepeat::cleanupTestCase()
{
    if (m_host)
        endInProcessHost(m_addin);
}

void TstRibbonRepeat::openingAgainInOneProcessKeepsSizeAndSeparators()
{
    const QJsonObject record
        = readJson(QStringLiteral(ER_SOURCE_DIR "/examples/records/vexa.json"));
    QVERIFY(!record.isEmpty());
    for (int run = 0; run < kRepeats; ++run) {
        KxMainWindow *window = m_host->openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QSize start = window->size();
        QCOMPARE(start, kStartSize);
        const QString id = QStringLiteral("thesis%1").arg(run);
        QVERIFY(m_host->openDocument(id, QStringLiteral("Thesis draft"), record));
        QVERIFY(m_host->detectRecommendation(id));
        KRbTabWidget *header = window->headerBar();
        KListCommand *tabs = header->tabListCommand();
        int index = -1;
        for (int i = 0; i < tabs->childCount(); ++i) {
            if (tabs->childAt(i)->property("id").toString() == QLatin1String("KRbAppRecommendCmd"))
                index = i;
        }
        QVERIFY(index >= 0);
        QVERIFY(header->setCurrentItem(index));
        KRbTabContent *content = header->currentContent();
        QVERIFY(content);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kSettleLimitMs);
        QCOMPARE(window->size(), start);
        QCOMPARE(separatorProblems(content), QStringList());
        // Paging the solution group changes its width, never the separators or the window.
        QWidget *solution = nullptr;
        for (QWidget *widget : content->findChildren<QWidget *>(QStringLiteral("rec_thesis"))) {
            if (widget->metaObject()->indexOfMethod("onPageTurnDown()") >= 0)
                solution = widget;
        }
        QVERIFY(solution);
        for (const char *turn :
             { "onPageTurnDown", "onPageTurnDown", "onPageTurnUp", "onPageTurnUp" }) {
            QVERIFY(QMetaObject::invokeMethod(solution, turn));
            QTRY_VERIFY_WITH_TIMEOUT(settled(), kSettleLimitMs);
            QCOMPARE(window->size(), start);
            QCOMPARE(separatorProblems(content), QStringList());
        }
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void TstRibbonRepeat::freshHomesDrawTheSamePictures()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile scenario(dir.filePath(QStringLiteral("opening.json")));
    QVERIFY(scenario.open(QIODevice::WriteOnly));
    scenario.write(QJsonDocument(tourOpening()).toJson());
    scenario.close();
    QProcessEnvironment environment = childEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QList<QProcess *> runs;
    for (int run = 0; run < kRepeats; ++run) {
        auto *process = new QProcess(this);
        process->setProcessEnvironment(environment);
        const QString base = dir.filePath(QString::number(run));
        process->start(QStringLiteral(ER_BIN_DIR "/demohost"),
                       { QStringLiteral("--offscreen"), QStringLiteral("--home"),
                         base + QStringLiteral("/home"), QStringLiteral("--scenario"),
                         scenario.fileName(), QStringLiteral("--output-dir"), base });
        runs << process;
    }
    for (QProcess *process : qAsConst(runs)) {
        QVERIFY(process->waitForFinished(120000));
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    for (const QString &name : { QStringLiteral("tour-light.png"), QStringLiteral("last-page.png"),
                                 QStringLiteral("first-page.png") }) {
        const QImage first(dir.filePath(QStringLiteral("0/") + name));
        QCOMPARE(first.size(), kStartSize);
        for (int run = 1; run < kRepeats; ++run) {
            const QImage again(dir.filePath(QString::number(run) + QLatin1Char('/') + name));
            QVERIFY2(again == first,
                     qPrintable(QStringLiteral("%1 differs in run %2").arg(name).arg(run + 1)));
        }
    }
    // Back on the first page the ribbon draws as it did before paging.
    QCOMPARE(QImage(dir.filePath(QStringLiteral("0/first-page.png"))),
             QImage(dir.filePath(QStringLiteral("0/tour-light.png"))));
}

int main(int argc, char **argv)
{
    KxApplication app(argc, argv);
    TstRibbonRepeat test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ribbonrepeat.moc"
