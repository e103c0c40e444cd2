// The ribbon as the user sees it: every bundled record drawn by the demo host in both skins, at
// three scales and in two languages, at the window's start size and narrowed, read back from the
// dump and the screenshots. A run fails on a window that changed size, on controls over each
// other, on cut text, on too little contrast in the rendered pixels, on a run-time skin switch
// that draws otherwise than a start in that skin and on two runs that draw differently.
#include "childenvironment.h"
#include "kdumpnodes.h"
#include "kpixelcontrast.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
const QSize kStartSize(1280, 560);
const QSize kNarrowSize(1000, 560);
// Scrolled as far as it goes.
constexpr int kEnd = 1000000;
constexpr qreal kTextContrast = 4.5;
constexpr qreal kIconContrast = 3.0;
// Demo host processes at once: the check is meant to stay quick on two cores.
constexpr int kParallelRuns = 6;
// The longest a picture waits for the window to settle (the groups making their buttons anew,
// a light-up flash, a tooltip's picture): far more than it takes when six runs share two cores
// or the sanitizers slow every timer. The wait ends as soon as nothing changes any more.
constexpr int kSettleLimitMs = 60000;
// Runs of the bundled center scenario, each from a fresh home: the web page's pictures arrive in
// another order each time, more so while the other runs load the machine.
constexpr int kCenterRuns = 8;
const QStringList kCenterPictures { QStringLiteral("center-light.png"),
                                    QStringLiteral("center-after-run.png"),
                                    QStringLiteral("center-dark.png") };

struct AppRecords
{
    const char *app;
    QStringList records;
    // A panel button whose rich tooltip is read, or empty, and the state of its tip picture
    // once it has come.
    const char *hover;
    const char *picture;
    // Host facts of the scenario: the account rules of a record need a signed-in user.
    QJsonObject facts;
};

const QList<AppRecords> &bundledApps()
{
    static const QList<AppRecords> apps {
        { "vexa",
          { QStringLiteral("vexa"), QStringLiteral("preset-fallback") },
          "rec_pdf2word",
          "still",
          {} },
        { "celo",
          { QStringLiteral("celo"), QStringLiteral("celo-account-rules") },
          "rec_datacleaner",
          "animated",
          QJsonObject { { QStringLiteral("user"),
                          QJsonObject { { QStringLiteral("signedIn"), true },
                                        { QStringLiteral("userID"), QStringLiteral("u1001") },
                                        { QStringLiteral("companyID"), QStringLiteral("0") } } },
                        { QStringLiteral("account"),
                          QJsonObject { { QStringLiteral("userId"), QStringLiteral("u1001") },
                                        { QStringLiteral("accountType"), 1 },
                                        { QStringLiteral("companyIds"),
                                          QJsonArray { QStringLiteral("acme") } } } } } },
        { "slidu", { QStringLiteral("slidu") }, "", "", {} },
    };
    return apps;
}

// Under the sanitizers every demo host run takes several times longer and draws the same
// pictures: that build checks one scale, the plain build all three.
#if defined(__SANITIZE_ADDRESS__)
const QList<qreal> kScales { 1.0 };
#else
const QList<qreal> kScales { 1.0, 1.5, 2.0 };
#endif
const QStringList kLocales { QStringLiteral("en"), QStringLiteral("zh_CN") };

struct Config
{
    int app = 0;
    qreal scale = 1.0;
    QString locale;
    bool dark = false;
    int run = 0;

    QString name() const
    {
        return QStringLiteral("%1 %2 x%3 %4%5")
            .arg(QLatin1String(bundledApps().at(app).app),
                 dark ? QStringLiteral("dark") : QStringLiteral("light"))
            .arg(scale)
            .arg(locale, run ? QStringLiteral(" (again)") : QString());
    }
    QString folder() const { return name().replace(QLatin1Char(' '), QLatin1Char('_')); }
};

QJsonObject step(const char *name, const QJsonObject &args = QJsonObject())
{
    QJsonObject out = args;
    out.insert(QStringLiteral("do"), QLatin1String(name));
    return out;
}

QJsonObject settled()
{
    return step("wait",
                { { QStringLiteral("ms"), kSettleLimitMs }, { QStringLiteral("settled"), true } });
}

QJsonObject scenarioFor(const Config &config)
{
    const AppRecords &app = bundledApps().at(config.app);
    QJsonArray steps;
    for (int i = 0; i < app.records.size(); ++i) {
        const QString record = app.records.at(i);
        const QString doc = QStringLiteral("d%1").arg(i);
        const auto shot = [&steps, &record](const QString &state) {
            const QString base = record + QLatin1Char('-') + state;
            steps.append(step("dumpTab",
                              QJsonObject { { QStringLiteral("file"),
                                              QString(base + QStringLiteral(".json")) } }));
            steps.append(step("screenshot",
                              QJsonObject { { QStringLiteral("file"),
                                              QString(base + QStringLiteral(".png")) } }));
        };
        const auto resize = [&steps](const QSize &size) {
            steps.append(step("resizeWindow",
                              QJsonObject { { QStringLiteral("width"), size.width() },
                                            { QStringLiteral("height"), size.height() } }));
            steps.append(settled());
        };
        const auto skin = [&steps](bool dark) {
            steps.append(step("setSkin", { { QStringLiteral("dark"), dark } }));
            steps.append(settled());
        };
        steps.append(step("openDocument",
                          { { QStringLiteral("id"), doc },
                            { QStringLiteral("title"), record },
                            { QStringLiteral("recordFile"),
                              QString(QStringLiteral(ER_SOURCE_DIR "/examples/records/") + record
                                      + QStringLiteral(".json")) } }));
        steps.append(step("detectRecommendation", { { QStringLiteral("id"), doc } }));
        steps.append(
            step("selectTab", { { QStringLiteral("id"), QStringLiteral("KRbAppRecommendCmd") } }));
        steps.append(settled());
        const auto scroll = [&steps](int offset) {
            steps.append(
                step("scrollRibbon", QJsonObject { { QStringLiteral("offset"), offset } }));
        };
        // Each size at both ends of the ribbon, so every control is in view once.
        shot(QStringLiteral("start"));
        scroll(kEnd);
        shot(QStringLiteral("start-end"));
        scroll(0);
        resize(kNarrowSize);
        shot(QStringLiteral("narrow"));
        scroll(kEnd);
        shot(QStringLiteral("narrow-end"));
        scroll(0);
        resize(kStartSize);
        skin(!config.dark);
        shot(QStringLiteral("switched"));
        skin(config.dark);
        shot(QStringLiteral("back"));
        if (i == 0 && *app.hover) {
            const auto waitFor = [&steps](const QJsonObject &state) {
                steps.append(
                    step("wait",
                         { { QStringLiteral("ms"), 10000 }, { QStringLiteral("until"), state } }));
            };
            steps.append(
                step("hover", { { QStringLiteral("command"), QLatin1String(app.hover) } }));
            waitFor({ { QStringLiteral("visible"), true },
                      { QStringLiteral("picture"), QLatin1String(app.picture) } });
            shot(QStringLiteral("tooltip"));
            steps.append(step("leave"));
            waitFor({ { QStringLiteral("visible"), false } });
        }
    }
    steps.append(step("quit"));
    QJsonObject scenario {
        { QStringLiteral("app"), QLatin1String(app.app) },
        { QStringLiteral("appsFile"), QStringLiteral(ER_SOURCE_DIR "/examples/apps.json") },
        { QStringLiteral("appsLoadDelayMs"), 0 },
        { QStringLiteral("settings"),
          QJsonObject {
              { QStringLiteral("kappcenter/apprecord/default/ocrText"),
                QStringLiteral("2026-12-20T09:00:00") },
              { QStringLiteral("kappcenter/apprecord/default/pdf2word"),
                QStringLiteral("2026-12-21T10:30:00") },
              { QStringLiteral("kappcenter/apprecord/default/docTranslate"),
                QStringLiteral("2026-12-21T16:45:00") },
          } },
        { QStringLiteral("steps"), steps },
    };
    for (auto it = app.facts.constBegin(); it != app.facts.constEnd(); ++it)
        scenario.insert(it.key(), it.value());
    return scenario;
}

// One demo host run of a configuration, in a fresh home.
struct Run
{
    Config config;
    QString dir;
    std::unique_ptr<QProcess> process;
    QString problem;

    QString output(const QString &file) const { return dir + QStringLiteral("/out/") + file; }
};

bool writeJson(const QString &path, const QJsonObject &object)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(object).toJson()) > 0;
}

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString rectText(const QRect &r)
{
    return QStringLiteral("[%1,%2,%3,%4]").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool isAncestorPath(const QStringList &a, const QStringList &b)
{
    return a.size() < b.size() && b.mid(0, a.size()) == a;
}

// The faults one dump and its screenshot show.
QStringList faultsOf(const QJsonObject &dump, const QImage &picture, const QSize &expectedSize,
                     const QString &where)
{
    QStringList faults;
    QSize size;
    const QList<KDumpNode> nodes = currentTabNodes(dump, &size);
    if (size != expectedSize)
        faults << QStringLiteral("window size: %1 is %2x%3, not %4x%5")
                      .arg(where)
                      .arg(size.width())
                      .arg(size.height())
                      .arg(expectedSize.width())
                      .arg(expectedSize.height());
    QList<KDumpNode> shown;
    for (const KDumpNode &node : nodes) {
        if (node.inView && !node.geometry.isEmpty())
            shown.append(node);
    }
    if (shown.isEmpty())
        faults << QStringLiteral("nothing in view: %1").arg(where);
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            const KDumpNode &a = shown.at(i);
            const KDumpNode &b = shown.at(j);
            // A command and the commands inside it share their place, as does a command
            // shown by the same widget as another.
            if (isAncestorPath(a.path, b.path) || isAncestorPath(b.path, a.path)
                || a.geometry == b.geometry)
                continue;
            if (a.geometry.intersects(b.geometry))
                faults << QStringLiteral("overlap: %1 %2 over %3 %4 in %5")
                              .arg(a.id, rectText(a.geometry), b.id, rectText(b.geometry), where);
        }
    }
    for (const KDumpNode &node : qAsConst(shown)) {
        if (node.textFits == 0)
            faults << QStringLiteral("text cut: %1 in %2").arg(node.id, where);
        if (picture.isNull())
            continue;
        const QRgb back = pixelcontrast::background(picture, node.geometry);
        if (node.textFits >= 0) {
            const qreal text
                = pixelcontrast::strongest(picture, node.geometry, back, node.iconGeometry);
            if (text < kTextContrast)
                faults << QStringLiteral("text contrast: %1 %2:1 in %3")
                              .arg(node.id)
                              .arg(text, 0, 'f', 2)
                              .arg(where);
        }
        if (node.iconGeometry.isValid()) {
            const qreal icon = pixelcontrast::strongest(picture, node.iconGeometry, back);
            if (icon < kIconContrast)
                faults << QStringLiteral("icon contrast: %1 %2:1 in %3")
                              .arg(node.id)
                              .arg(icon, 0, 'f', 2)
                              .arg(where);
        }
    }
    const QJsonObject tip = dump.value(QStringLiteral("toolTip")).toObject();
    if (tip.value(QStringLiteral("visible")).toBool()) {
        for (const QString &part : { QStringLiteral("useNow"), QStringLiteral("titleLabel") }) {
            const QJsonObject facts = tip.value(part).toObject();
            if (facts.value(QStringLiteral("textFits")) == QJsonValue(false))
                faults << QStringLiteral("text cut: toolTip.%1 in %2").arg(part, where);
        }
    }
    return faults;
}

// Where two pictures differ, by the commands whose widgets hold the differing pixels.
QString differenceOf(const QImage &a, const QImage &b, const QJsonObject &dump)
{
    if (a.isNull() || b.isNull())
        return QStringLiteral("a picture is missing");
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height());
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    QRect differing;
    for (int row = 0; row < x.height(); ++row) {
        if (memcmp(x.constScanLine(row), y.constScanLine(row), size_t(x.bytesPerLine())) == 0)
            continue;
        for (int col = 0; col < x.width(); ++col) {
            if (x.pixel(col, row) != y.pixel(col, row))
                differing |= QRect(col, row, 1, 1);
        }
    }
    if (differing.isNull())
        return QString();
    QSize size;
    QStringList where;
    for (const KDumpNode &node : currentTabNodes(dump, &size)) {
        if (node.geometry.intersects(differing) && node.path.size() == 2)
            where << node.id;
    }
    return QStringLiteral("pixels differ in %1 (%2)")
        .arg(rectText(differing),
             where.isEmpty() ? QStringLiteral("outside the tab's groups")
                             : where.join(QStringLiteral(", ")));
}

} // namespace

class TstVisualCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void contrastIsMeasuredAsTheGuidelinesDo_data();
    void contrastIsMeasuredAsTheGuidelinesDo();
    void faintTextOnItsBackgroundIsFound();
    void drawsWithoutFaults_data();
    void drawsWithoutFaults();
    void skinSwitchDrawsAsAStartInThatSkin_data();
    void skinSwitchDrawsAsAStartInThatSkin();
    void twoRunsDrawTheSame_data();
    void twoRunsDrawTheSame();
    void centerDrawsTheSameEveryRun_data();
    void centerDrawsTheSameEveryRun();

private:
    const Run *runOf(const Config &config) const;
    void report(const QStringList &faults);

    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<Run>> m_runs;
    std::vector<std::unique_ptr<Run>> m_centerRuns;
};

void TstVisualCheck::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The pictures and dumps stay for a look when asked for.
    if (qEnvironmentVariableIsSet("ER_KEEP_VISUAL_OUTPUT")) {
        m_dir.setAutoRemove(false);
        qInfo("visual check output: %s", qPrintable(m_dir.path()));
    }
    QList<Config> configs;
    for (int app = 0; app < bundledApps().size(); ++app) {
        for (qreal scale : kScales) {
            for (const QString &locale : kLocales) {
                for (bool dark : { false, true }) {
                    Config config;
                    config.app = app;
                    config.scale = scale;
                    config.locale = locale;
                    config.dark = dark;
                    configs << config;
                }
            }
        }
        // Once more, from another fresh home, to compare the pictures of two runs.
        Config again;
        again.app = app;
        again.locale = kLocales.first();
        again.run = 1;
        configs << again;
    }
    QProcessEnvironment environment = childEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const Config &config : qAsConst(configs)) {
        auto run = std::make_unique<Run>();
        run->config = config;
        run->dir = m_dir.filePath(config.folder());
        QVERIFY(QDir().mkpath(run->dir + QStringLiteral("/home")));
        QVERIFY(writeJson(run->dir + QStringLiteral("/scenario.json"), scenarioFor(config)));
        run->process = std::make_unique<QProcess>();
        run->process->setProcessEnvironment(environment);
        run->process->setProgram(QStringLiteral(ER_BIN_DIR "/demohost"));
        QStringList arguments { QStringLiteral("--offscreen"),
                                QStringLiteral("--home"),
                                run->dir + QStringLiteral("/home"),
                                QStringLiteral("--scenario"),
                                run->dir + QStringLiteral("/scenario.json"),
                                QStringLiteral("--output-dir"),
                                run->dir + QStringLiteral("/out"),
                                QStringLiteral("--scale"),
                                QString::number(config.scale) };
        if (config.locale != kLocales.first())
            arguments << QStringLiteral("--locale") << config.locale;
        if (config.dark)
            arguments << QStringLiteral("--dark");
        run->process->setArguments(arguments);
        m_runs.push_back(std::move(run));
    }
    for (int i = 0; i < kCenterRuns; ++i) {
        auto run = std::make_unique<Run>();
        run->dir = m_dir.filePath(QStringLiteral("center_%1").arg(i));
        QVERIFY(QDir().mkpath(run->dir + QStringLiteral("/home")));
        run->process = std::make_unique<QProcess>();
        run->process->setProcessEnvironment(withoutLeakCheck(environment));
        run->process->setProgram(QStringLiteral(ER_BIN_DIR "/demohost"));
        run->process->setArguments(
            { QStringLiteral("--offscreen"), QStringLiteral("--home"),
              run->dir + QStringLiteral("/home"), QStringLiteral("--scenario"),
              QStringLiteral(ER_SOURCE_DIR "/examples/scenarios/center.json"),
              QStringLiteral("--output-dir"), run->dir + QStringLiteral("/out") });
        m_centerRuns.push_back(std::move(run));
    }
    // A few at a time, each to its end, then the center's runs all at once: together they load
    // the machine as a busy desktop would, and the page's pictures come each time in another
    // order and at another moment.
    std::vector<Run *> queue;
    for (const auto &run : m_runs)
        queue.push_back(run.get());
    size_t next = 0;
    std::vector<Run *> running;
    while (next < queue.size() || !running.empty()) {
        while (next < queue.size() && running.size() < size_t(kParallelRuns)) {
            Run *run = queue.at(next++);
            run->process->start();
            running.push_back(run);
        }
        Run *first = running.front();
        if (!first->process->waitForFinished(120000))
            first->process->kill();
        first->process->waitForFinished();
        if (first->process->exitStatus() != QProcess::NormalExit || first->process->exitCode() != 0)
            first->problem = QStringLiteral("demohost ended with %1: %2")
                                 .arg(first->process->exitCode())
                                 .arg(QString::fromUtf8(first->process->readAllStandardError()));
        running.erase(running.begin());
    }
    for (const auto &run : m_centerRuns)
        run->process->start();
    for (const auto &run : m_centerRuns) {
        if (!run->process->waitForFinished(120000))
            run->process->kill();
        run->process->waitForFinished();
        if (run->process->exitStatus() != QProcess::NormalExit || run->process->exitCode() != 0)
            run->problem = QStringLiteral("demohost ended with %1: %2")
                               .arg(run->process->exitCode())
                               .arg(QString::fromUtf8(run->process->readAllStandardError()));
    }
}

const Run *TstVisualCheck::runOf(const Config &config) const
{
    for (const auto &run : m_runs) {
        if (run->config.folder() == config.folder())
            return run.get();
    }
    return nullptr;
}

void TstVisualCheck::report(const QStringList &faults)
{
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TstVisualCheck::contrastIsMeasuredAsTheGuidelinesDo_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<qreal>("expected");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor(0x77, 0x77, 0x77) << QColor(0x77, 0x77, 0x77) << 1.0;
    QTest::newRow("#777 on white, just short of 4.5")
        << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("dark icon on dark ground")
        << QColor(0x36, 0x42, 0x5a) << QColor(0x2b, 0x2b, 0x2b) << 1.40;
}

void TstVisualCheck::contrastIsMeasuredAsTheGuidelinesDo()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(qreal, expected);
    QCOMPARE(qRound(pixelcontrast::ratio(a.rgb(), b.rgb()) * 100), qRound(expected * 100));
    QCOMPARE(pixelcontrast::ratio(a.rgb(), b.rgb()), pixelcontrast::ratio(b.rgb(), a.rgb()));
}

void TstVisualCheck::faintTextOnItsBackgroundIsFound()
{
    // A button drawn faint on its ground, as a dump and picture show it.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(QColor(0x2b, 0x2b, 0x2b));
    for (int x = 20; x < 40; ++x)
        picture.setPixel(x, 50, QColor(0x36, 0x42, 0x5a).rgb());
    const QJsonObject node { { QStringLiteral("id"), QStringLiteral("faint") },
                             { QStringLiteral("geometry"), QJsonArray { 10, 10, 100, 80 } },
                             { QStringLiteral("iconGeometry"), QJsonArray { 15, 40, 30, 20 } },
                             { QStringLiteral("inView"), true },
                             { QStringLiteral("textFits"), false } };
    const QJsonObject over { { QStringLiteral("id"), QStringLiteral("over") },
                             { QStringLiteral("geometry"), QJsonArray { 100, 10, 50, 80 } },
                             { QStringLiteral("inView"), true } };
    const QJsonObject away { { QStringLiteral("id"), QStringLiteral("away") },
                             { QStringLiteral("geometry"), QJsonArray { 105, 10, 50, 80 } },
                             { QStringLiteral("inView"), false },
                             { QStringLiteral("textFits"), false } };
    const QJsonObject tab { { QStringLiteral("id"), QStringLiteral("tab") },
                            { QStringLiteral("current"), true },
                            { QStringLiteral("children"), QJsonArray { node, over, away } } };
    const QJsonObject dump {
        { QStringLiteral("windows"),
          QJsonArray { QJsonObject { { QStringLiteral("current"), true },
                                     { QStringLiteral("size"), QJsonArray { 1300, 560 } },
                                     { QStringLiteral("tabs"), QJsonArray { tab } } } } }
    };
    const QStringList faults = faultsOf(dump, picture, kStartSize, QStringLiteral("fixture"));
    const auto has = [&faults](const QString &start) {
        return std::any_of(faults.begin(), faults.end(),
                           [&start](const QString &f) { return f.startsWith(start); });
    };
    QVERIFY2(has(QStringLiteral("window size: fixture is 1300x560")),
             qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(has(QStringLiteral("overlap: faint [10,10,100,80] over over")));
    QVERIFY(has(QStringLiteral("text cut: faint")));
    QVERIFY(has(QStringLiteral("icon contrast: faint 1.40:1")));
    QVERIFY(has(QStringLiteral("text contrast: faint 1.00:1")));
    // Out of view is nobody's fault.
    QVERIFY(!has(QStringLiteral("text cut: away")));
    QVERIFY(!has(QStringLiteral("overlap: over")));
}

void TstVisualCheck::drawsWithoutFaults_data()
{
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < m_runs.size(); ++i) {
        if (m_runs.at(i)->config.run == 0)
            QTest::newRow(qPrintable(m_runs.at(i)->config.name())) << int(i);
    }
}

void TstVisualCheck::drawsWithoutFaults()
{
    QFETCH(int, index);
    const Run &run = *m_runs.at(size_t(index));
    QVERIFY2(run.problem.isEmpty(), qPrintable(run.problem));
    const AppRecords &app = bundledApps().at(run.config.app);
    QStringList faults;
    for (const QString &record : app.records) {
        for (const QString &state :
             { QStringLiteral("start"), QStringLiteral("start-end"), QStringLiteral("narrow"),
               QStringLiteral("narrow-end"), QStringLiteral("tooltip") }) {
            const QString base = record + QLatin1Char('-') + state;
            const bool optional = state == QLatin1String("tooltip");
            if (optional && !QFile::exists(run.output(base + QStringLiteral(".json"))))
                continue;
            const QJsonObject dump = readJson(run.output(base + QStringLiteral(".json")));
            const QImage picture(run.output(base + QStringLiteral(".png")));
            if (dump.isEmpty() || picture.isNull()) {
                faults << QStringLiteral("missing output: %1 of %2").arg(base, run.config.name());
                continue;
            }
            const QSize expected
                = state.startsWith(QLatin1String("narrow")) ? kNarrowSize : kStartSize;
            faults << faultsOf(dump, picture, expected,
                               QStringLiteral("%1 %2 (%3)").arg(record, state, run.config.name()));
        }
    }
    report(faults);
}

void TstVisualCheck::skinSwitchDrawsAsAStartInThatSkin_data()
{
    QTest::addColumn<int>("switched");
    QTest::addColumn<int>("started");
    for (size_t i = 0; i < m_runs.size(); ++i) {
        const Config &config = m_runs.at(i)->config;
        if (config.run != 0)
            continue;
        Config other = config;
        other.dark = !config.dark;
        for (size_t j = 0; j < m_runs.size(); ++j) {
            if (m_runs.at(j)->config.folder() == other.folder())
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, switched to %2")
                        .arg(config.name(),
                             other.dark ? QStringLiteral("dark") : QStringLiteral("light"))))
                    << int(i) << int(j);
        }
    }
}

void TstVisualCheck::skinSwitchDrawsAsAStartInThatSkin()
{
    QFETCH(int, switched);
    QFETCH(int, started);
    const Run &a = *m_runs.at(size_t(switched));
    const Run &b = *m_runs.at(size_t(started));
    QVERIFY2(a.problem.isEmpty() && b.problem.isEmpty(), qPrintable(a.problem + b.problem));
    QStringList faults;
    for (const QString &record : bundledApps().at(a.config.app).records) {
        const QJsonObject dump = readJson(b.output(record + QStringLiteral("-start.json")));
        const QString there
            = differenceOf(QImage(a.output(record + QStringLiteral("-switched.png"))),
                           QImage(b.output(record + QStringLiteral("-start.png"))), dump);
        if (!there.isEmpty())
            faults << QStringLiteral("skin switch: %1 switched to %2 %3 (%4)")
                          .arg(record,
                               b.config.dark ? QStringLiteral("dark") : QStringLiteral("light"),
                               there, a.config.name());
        const QString back
            = differenceOf(QImage(a.output(record + QStringLiteral("-back.png"))),
                           QImage(a.output(record + QStringLiteral("-start.png"))),
                           readJson(a.output(record + QStringLiteral("-start.json"))));
        if (!back.isEmpty())
            faults << QStringLiteral("skin switch: %1 switched back to %2 %3 (%4)")
                          .arg(record,
                               a.config.dark ? QStringLiteral("dark") : QStringLiteral("light"),
                               back, a.config.name());
    }
    report(faults);
}

void TstVisualCheck::twoRunsDrawTheSame_data()
{
    QTest::addColumn<int>("again");
    for (size_t i = 0; i < m_runs.size(); ++i) {
        if (m_runs.at(i)->config.run == 1)
            QTest::newRow(qPrintable(m_runs.at(i)->config.name())) << int(i);
    }
}

void TstVisualCheck::twoRunsDrawTheSame()
{
    QFETCH(int, again);
    const Run &second = *m_runs.at(size_t(again));
    Config firstConfig = second.config;
    firstConfig.run = 0;
    const Run *first = runOf(firstConfig);
    QVERIFY(first);
    QVERIFY2(first->problem.isEmpty() && second.problem.isEmpty(),
             qPrintable(first->problem + second.problem));
    const QStringList pictures
        = QDir(first->dir + QStringLiteral("/out"))
              .entryList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name);
    QVERIFY(!pictures.isEmpty());
    QCOMPARE(QDir(second.dir + QStringLiteral("/out"))
                 .entryList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name),
             pictures);
    QStringList faults;
    for (const QString &picture : pictures) {
        QString json = picture;
        json.replace(QStringLiteral(".png"), QStringLiteral(".json"));
        const QString there
            = differenceOf(QImage(first->output(picture)), QImage(second.output(picture)),
                           readJson(first->output(json)));
        if (!there.isEmpty())
            faults << QStringLiteral("another run: %1 %2 (%3)")
                          .arg(picture, there, second.config.name());
    }
    report(faults);
}

void TstVisualCheck::centerDrawsTheSameEveryRun_data()
{
    QTest::addColumn<QString>("picture");
    for (const QString &picture : kCenterPictures)
        QTest::newRow(qPrintable(picture)) << picture;
}

void TstVisualCheck::centerDrawsTheSameEveryRun()
{
    QFETCH(QString, picture);
    const Run &first = *m_centerRuns.front();
    QStringList faults;
    for (const auto &run : m_centerRuns) {
        if (!run->problem.isEmpty())
            faults << run->problem;
    }
    const QImage reference(first.output(picture));
    QVERIFY2(!reference.isNull(), qPrintable(faults.join(QLatin1Char('\n'))));
    for (size_t i = 1; i < m_centerRuns.size(); ++i) {
        const QString there
            = differenceOf(reference, QImage(m_centerRuns.at(i)->output(picture)), QJsonObject());
        if (!there.isEmpty())
            faults << QStringLiteral("run %1 of the center: %2 %3").arg(i + 1).arg(picture, there);
    }
    report(faults);
}

QTEST_GUILESS_MAIN(TstVisualCheck)

#include "tst_visualcheck.moc"
