// Each bundled scenario run by the demo host as a real process, one ctest entry a scenario: it
// ends with 0 and writes what its steps promise. Every dump it names shows the recommendation
// tab of each window as the scenario leaves it, every picture it names is a real picture (of
// the clip's size when it names one), every page call it names wrote its answer, and the usage
// events it is there to show were posted in the order a user causes them.
#include "childenvironment.h"
#include "demohostrun.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char kRecommendTabClass[] = "KRbAppRecommendTabCommand";

struct Promise
{
    // Each dump file the steps write, with the recommendation tab of each window in it as
    // "shown" or "hidden", then " current" when it is the window's current tab and " empty"
    // when no group was built into it; "present" asks only that the window has the tab.
    QHash<QString, QStringList> dumps;
    // Usage events that must appear in this order, each as "action/page/module/element" with
    // the fields it has.
    QStringList events;
};

QHash<QString, Promise> promises()
{
    const QString shownCurrent = QStringLiteral("shown current");
    const QString hidden = QStringLiteral("hidden");
    const QString hiddenEmpty = QStringLiteral("hidden empty");
    QHash<QString, Promise> all;
    all.insert(
        QStringLiteral("tour"),
        { { { QStringLiteral("tour-dump.json"), { shownCurrent } } },
          { QStringLiteral("show/component/entrance"), QStringLiteral("hover/component/service"),
            QStringLiteral("click/component/toservice"), QStringLiteral("show/menu"),
            QStringLiteral("click/component/toconsult") } });
    all.insert(
        QStringLiteral("reports"),
        { {},
          { QStringLiteral("show/component/entrance"), QStringLiteral("show/component/solution"),
            QStringLiteral("show/component/showlist/all"),
            QStringLiteral("hover/component/service"), QStringLiteral("click/component/toservice"),
            QStringLiteral("show/menu"), QStringLiteral("click/menu/toservice"),
            QStringLiteral("click/component/toservice") } });
    all.insert(
        QStringLiteral("tab-actions"),
        { { { QStringLiteral("tab-actions-before-close-dump.json"), { shownCurrent } },
            { QStringLiteral("tab-actions-dump.json"), { hidden } } },
          { QStringLiteral("click/component/toconsult"), QStringLiteral("click/component/tomarket"),
            QStringLiteral("click/component/one off") } });
    all.insert(QStringLiteral("two-windows"),
               { { { QStringLiteral("two-windows-dump.json"),
                     { QStringLiteral("shown"), QStringLiteral("present") } } },
                 {} });
    all.insert(QStringLiteral("celo"),
               { { { QStringLiteral("celo-dump.json"), { shownCurrent } },
                   { QStringLiteral("celo-blocked-dump.json"), { hidden } } },
                 { QStringLiteral("show/component/entrance"),
                   QStringLiteral("hover/component/service") } });
    all.insert(
        QStringLiteral("slidu"),
        { { { QStringLiteral("slidu-before-content-service.json"), { hiddenEmpty } },
            { QStringLiteral("slidu-switched-off.json"), { hidden } },
            { QStringLiteral("slidu-dump.json"), { QStringLiteral("shown") } } },
          { QStringLiteral("show/component/entrance"), QStringLiteral("hover/component/service"),
            QStringLiteral("click/component/toservice") } });
    all.insert(QStringLiteral("switched-off"),
               { { { QStringLiteral("switched-off-dump.json"), { hiddenEmpty } } }, {} });
    all.insert(
        QStringLiteral("keyboard"),
        { { { QStringLiteral("keyboard-dump.json"), { shownCurrent } } },
          { QStringLiteral("show/component/entrance"), QStringLiteral("hover/component/service"),
            QStringLiteral("click/component/toservice") } });
    all.insert(QStringLiteral("center"),
               { { { QStringLiteral("center-dump.json"), { shownCurrent } } },
                 { QStringLiteral("show/component/entrance") } });
    return all;
}

QJsonArray stepsOf(const QString &scenario)
{
    return readJsonFile(scenario).value(QStringLiteral("steps")).toArray();
}

// The recommendation tab of a dumped window as a promise writes it; empty unless the window
// has exactly one.
QString tabState(const QJsonObject &window)
{
    QJsonObject tab;
    int count = 0;
    for (const QJsonValue value : window.value(QStringLiteral("tabs")).toArray()) {
        if (value.toObject().value(QStringLiteral("class")).toString()
            == QLatin1String(kRecommendTabClass)) {
            tab = value.toObject();
            ++count;
        }
    }
    if (count != 1)
        return QString();
    QString state = tab.value(QStringLiteral("showTab")).toBool() ? QStringLiteral("shown")
                                                                  : QStringLiteral("hidden");
    if (tab.value(QStringLiteral("current")).toBool())
        state += QStringLiteral(" current");
    if (tab.value(QStringLiteral("children")).toArray().isEmpty())
        state += QStringLiteral(" empty");
    return state;
}

QString eventKind(const QJsonObject &event)
{
    const QJsonObject fields = event.value(QStringLiteral("fields")).toObject();
    QStringList parts;
    for (const char *field : { "action", "page", "module", "element" }) {
        const QString value = fields.value(QLatin1String(field)).toString();
        if (!value.isEmpty())
            parts.append(value);
    }
    return parts.join(QLatin1Char('/'));
}

QStringList eventKinds(const QString &path)
{
    QStringList kinds;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kinds;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            kinds.append(eventKind(QJsonDocument::fromJson(line).object()));
    }
    return kinds;
}

// A picture of one flat colour is a window that was never painted.
bool hasSeveralColours(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

} // namespace

class TstDemoHostBundled : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void scenarioKeepsItsPromises_data();
    void scenarioKeepsItsPromises();

private:
    QString out(const QString &file) const
    {
        return m_dir->filePath(QStringLiteral("out/") + file);
    }

    QScopedPointer<QTemporaryDir> m_dir;
};

void TstDemoHostBundled::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TstDemoHostBundled::scenarioKeepsItsPromises_data()
{
    QTest::addColumn<QString>("scenario");
    const QDir scenarios(QStringLiteral(ER_SOURCE_DIR "/examples/scenarios"));
    for (const QString &name :
         scenarios.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name)) {
        // outputs of earlier runs without --output-dir may lie beside the scenarios
        if (readJsonFile(scenarios.filePath(name)).contains(QStringLiteral("steps")))
            QTest::newRow(qPrintable(QFileInfo(name).completeBaseName()))
                << scenarios.filePath(name);
    }
}

void TstDemoHostBundled::scenarioKeepsItsPromises()
{
    QFETCH(QString, scenario);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QHash<QString, Promise> all = promises();
    QVERIFY2(all.contains(name), "a bundled scenario without its promises in this test");
    const Promise promise = all.value(name);
    const QJsonArray steps = stepsOf(scenario);

    // Only a run that opens the recommendation center starts the web engine; the others keep
    // the leak check.
    bool opensCenter = false;
    for (const QJsonValue step : steps)
        opensCenter |= step.toObject().value(QStringLiteral("do")) == QLatin1String("openCenter");
    const QProcessEnvironment environment
        = opensCenter ? withoutLeakCheck(childEnvironment()) : childEnvironment();
    const DemoHostRun result = runDemoHost(
        { QStringLiteral("--offscreen"), QStringLiteral("--home"),
          m_dir->filePath(QStringLiteral("home")), QStringLiteral("--scenario"), scenario,
          QStringLiteral("--telemetry"), out(QStringLiteral("telemetry.jsonl")),
          QStringLiteral("--log"), out(QStringLiteral("host.log")), QStringLiteral("--output-dir"),
          m_dir->filePath(QStringLiteral("out")) },
        environment);
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));

    QSet<QString> dumped;
    for (const QJsonValue value : steps) {
        const QJsonObject step = value.toObject();
        const QString kind = step.value(QStringLiteral("do")).toString();
        const QString file = step.value(QStringLiteral("file")).toString();
        if (kind == QLatin1String("dumpTab")) {
            QVERIFY2(promise.dumps.contains(file),
                     qPrintable(file + QStringLiteral(": no promise")));
            dumped.insert(file);
            const QJsonArray windows
                = readJsonFile(out(file)).value(QStringLiteral("windows")).toArray();
            const QStringList expected = promise.dumps.value(file);
            QCOMPARE(windows.size(), expected.size());
            for (int i = 0; i < windows.size(); ++i) {
                const QString state = tabState(windows.at(i).toObject());
                QVERIFY2(!state.isEmpty(), qPrintable(file + QStringLiteral(": not one tab")));
                if (expected.at(i) != QLatin1String("present"))
                    QCOMPARE(file + QLatin1Char(' ') + state,
                             file + QLatin1Char(' ') + expected.at(i));
            }
        } else if (kind == QLatin1String("screenshot")) {
            const QImage picture(out(file));
            QVERIFY2(!picture.isNull(), qPrintable(file));
            QVERIFY2(hasSeveralColours(picture), qPrintable(file));
            const QJsonObject clip = step.value(QStringLiteral("clip")).toObject();
            if (!clip.isEmpty()) {
                QCOMPARE(picture.size(),
                         QSize(clip.value(QStringLiteral("width")).toInt(),
                               clip.value(QStringLiteral("height")).toInt()));
            }
        } else if (kind == QLatin1String("jsCall") && !file.isEmpty()) {
            QVERIFY2(!readJsonFile(out(file)).isEmpty(), qPrintable(file));
        }
    }
    QCOMPARE(dumped.size(), promise.dumps.size());

    const QStringList kinds = eventKinds(out(QStringLiteral("telemetry.jsonl")));
    int at = 0;
    for (const QString &event : promise.events) {
        at = kinds.indexOf(event, at);
        QVERIFY2(at >= 0,
                 qPrintable(event + QStringLiteral(" missing or out of order in: ")
                            + kinds.join(QStringLiteral(", "))));
        ++at;
    }
}

QTEST_GUILESS_MAIN(TstDemoHostBundled)
#include "tst_demohostbundled.moc"
