// The rich tooltip as the demo host reports it: the tab dump's "toolTip", screenshots with the
// tooltip over the window, waits on its state, and the tip picture's way through the real
// picture server into the cache of the home and out of it again in a second process.
#include "demohostrun.h"
#include "kdemopictureserver.h"
#include "kdemoscreenshot.h"
#include "kdemotabdumper.h"
#include "kdemotooltipprobe.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

// Stands in for the add-in's tooltip, which the demo host knows by its class name and reads
// through these properties only.
class KAppPanelCommandToolTip : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString commandId READ commandId)
    Q_PROPERTY(QString pictureState READ pictureState)
public:
    // A top-level window without a frame, so the geometry a test sets is the area that is painted,
    // with no border or title to reckon with.
    KAppPanelCommandToolTip(const QString &title, const QString &commandId,
                            const QString &pictureState)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
        , m_title(title)
        , m_commandId(commandId)
        , m_pictureState(pictureState)
    { }
    QString title() const { return m_title; }
    QString commandId() const { return m_commandId; }
    QString pictureState() const { return m_pictureState; }

protected:
    // Solid red makes the tooltip countable in a screenshot: when wholly visible at 80 by 40 it
    // gives 3200 red pixels.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::red); }

private:
    QString m_title;
    // Empty stands for a tooltip without a command; the description is expected to report it as
    // null, not as an empty string.
    QString m_commandId;
    // Empty stands for a tooltip without a tip widget; the tests then expect null for "picture".
    QString m_pictureState;
};

// Stands in for the tooltip's tip area, which tells the placeholder it shows.
class KTipAreaStandIn : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString placeholder READ placeholder)
public:
    KTipAreaStandIn(const QString &placeholder, QWidget *parent)
        : QWidget(parent)
        , m_placeholder(placeholder)
    { }
    QString placeholder() const { return m_placeholder; }

private:
    QString m_placeholder;
};

namespace {
// A colour no skin of the tab uses, so its pixels in a screenshot are the tip picture's.
const QRgb kPictureColour = qRgb(0x12, 0xab, 0x34);
// The last part of the picture's address and also the expected file name in the cache.
const char kPictureName[] = "tip_cachecheck.png";
// Used as the entry's id, as the hover target and as the "command" waited for; all of these must
// agree, or the wait runs out.
const char kHoveredCommand[] = "rec_cachecheck";

using Run = DemoHostRun;

// Wraps the value in an object under "v", because a JSON document holds an object or an array at
// its top and a row may need any value. Text that does not parse yields undefined, which differs
// from null.
QJsonValue parse(const char *json)
{
    return QJsonDocument::fromJson(json).object().value(QStringLiteral("v"));
}

// Counts exact matches only, so blended edge pixels are left out. A null image has no rows and
// counts as 0.
int pixelsOfColour(const QImage &image, QRgb colour)
{
    // With 32 bits to a pixel each scan line can be read as QRgb values; the mask in the loop then
    // leaves out the top byte, which holds no colour in this format.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            count += (line[x] & 0xffffff) == (colour & 0xffffff) ? 1 : 0;
    }
    return count;
}
} // namespace

class TstDemoHostToolTip : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init();
    void describesTheToolTipByItsProperties_data();
    void describesTheToolTipByItsProperties();
    void conditionsMatchTheDescription_data();
    void conditionsMatchTheDescription();
    void screenshotShowsTheShownToolTipWhereItStands_data();
    void screenshotShowsTheShownToolTipWhereItStands();
    void clipOutsideTheWindowWritesNothing();
    void firstHoverDownloadsTheTipPictureOnceThenTheCacheServesIt();
    void waitForAToolTipThatNeverShowsStopsTheRun();
    void badTipValuesStillShowTheToolTip_data();
    void badTipValuesStillShowTheToolTip();
    void settledWaitOutlastsTheLightUpFlash();

private:
    // The output lands beside the scenario in "out-" plus its base name: first.json gives
    // out-first. Tests build their paths on this rule, so two scenarios in one directory need
    // different names.
    Run runDemoHost(const QString &scenario, const QString &home);
    // A scenario hovering one panel button whose entry has tip values, waiting until the tooltip
    // shows it with picture, taking dumps and screenshots before, while and after it is shown.
    QString writeScenario(const QString &name, const QJsonObject &tipValues,
                          const QJsonValue &picture,
                          const QJsonValue &placeholder = QJsonValue(QJsonValue::Undefined));
    QJsonObject readJson(const QString &path);

    // Holds the scenarios, homes and outputs of the current row; replacing it deletes the former
    // directory with its contents.
    QScopedPointer<QTemporaryDir> m_dir;
};

void TstDemoHostToolTip::init()
{
    // Rows reuse names such as "home" and "bad.json". A new directory keeps a picture cached by
    // one row from serving the next.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TstDemoHostToolTip::describesTheToolTipByItsProperties_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("commandId");
    QTest::addColumn<QString>("pictureState");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QJsonValue>("expected");

    // The default QJsonValue is null: without a tooltip the whole description is null rather than
    // an object with "visible" false.
    QTest::newRow("before the first tooltip")
        << false << false << QString() << QString() << QString() << QJsonValue();
    // The tip area exists here but its placeholder text is empty, which has to come out as null.
    QTest::newRow("shown for a command")
        << true << true << QStringLiteral("rec_pdf2word") << QStringLiteral("still") << QString()
        << parse(R"({"v": {"visible": true, "title": "Title", "command": "rec_pdf2word",
                           "picture": "still", "placeholder": null}})");
    // A tooltip that exists but is hidden is still described, with its title; only "visible" tells
    // it from a shown one.
    QTest::newRow("hidden without command or tip widget")
        << true << false << QString() << QString() << QString()
        << parse(R"({"v": {"visible": false, "title": "Title", "command": null,
                           "picture": null, "placeholder": null}})");
    QTest::newRow("picture still loading")
        << true << true << QStringLiteral("rec_a") << QStringLiteral("placeholder")
        << QStringLiteral("loading")
        << parse(R"({"v": {"visible": true, "title": "Title", "command": "rec_a",
                           "picture": "placeholder", "placeholder": "loading"}})");
    QTest::newRow("picture unavailable")
        << true << true << QStringLiteral("rec_a") << QStringLiteral("placeholder")
        << QStringLiteral("unavailable")
        << parse(R"({"v": {"visible": true, "title": "Title", "command": "rec_a",
                           "picture": "placeholder", "placeholder": "unavailable"}})");
}

void TstDemoHostToolTip::describesTheToolTipByItsProperties()
{
    QFETCH(bool, exists);
    QFETCH(bool, shown);
    QFETCH(QString, commandId);
    QFETCH(QString, pictureState);
    QFETCH(QString, placeholder);
    QFETCH(QJsonValue, expected);

    QScopedPointer<KAppPanelCommandToolTip> tip;
    if (exists) {
        tip.reset(new KAppPanelCommandToolTip(QStringLiteral("Title"), commandId, pictureState));
        // Without a picture state there is no tip area at all, which covers the probe's case of a
        // missing child.
        if (!pictureState.isEmpty())
            new KTipAreaStandIn(placeholder, tip.data());
        tip->setVisible(shown);
    }
    // For the row without a tooltip both sides are null, so this also checks that no tooltip is
    // left over from an earlier row.
    QCOMPARE(KDemoToolTipProbe::toolTip(), tip.data());
    // What the tooltip shows, then where its parts are drawn (a stand-in has none).
    const auto shows = [](const QJsonValue &described) {
        QJsonObject object = described.toObject();
        // These keys must be present but are taken out before the comparison, so the rows list
        // only what the tooltip shows.
        for (const char *key : { "geometry", "useNow", "titleLabel" }) {
            // A null description has no keys to check and is returned unchanged below.
            if (!described.isObject())
                break;
            // A missing key turns the result into a text naming it, so the comparison fails with
            // the key's name in its message.
            if (!object.contains(QLatin1String(key)))
                return QJsonValue(QStringLiteral("no \"%1\"").arg(QLatin1String(key)));
            object.remove(QLatin1String(key));
        }
        return described.isObject() ? QJsonValue(object) : described;
    };
    // The same description is expected from the probe itself and from the application dump, so the
    // two ways cannot drift apart unnoticed.
    QCOMPARE(shows(KDemoToolTipProbe::describe()), expected);
    QCOMPARE(shows(KDemoTabDumper::dumpApplication().value(QStringLiteral("toolTip"))), expected);
    if (tip)
        QCOMPARE(KDemoToolTipProbe::describe().toObject().value(QStringLiteral("useNow")),
                 QJsonValue());
}

void TstDemoHostToolTip::conditionsMatchTheDescription_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QJsonValue>("condition");
    QTest::addColumn<bool>("matches");

    // Even "visible" false does not match when there is no tooltip. A scenario that waits for it
    // therefore waits for a tooltip that exists and is hidden.
    QTest::newRow("no tooltip matches nothing")
        << false << parse(R"({"v": {"visible": false}})") << false;
    // Keys the condition leaves out, here the title and the placeholder, do not count.
    QTest::newRow("every named key holds")
        << true << parse(R"({"v": {"visible": true, "command": "rec_a", "picture": "video"}})")
        << true;
    // "visible" holds but the picture is "video", and one failing key is enough to refuse the
    // match.
    QTest::newRow("one key differs")
        << true << parse(R"({"v": {"visible": true, "picture": "still"}})") << false;
    // The tooltip has the command "rec_a", so null is compared as a value and not taken as "any
    // command".
    QTest::newRow("null stands for no command")
        << true << parse(R"({"v": {"command": null}})") << false;
    QTest::newRow("the placeholder that shows")
        << true << parse(R"({"v": {"picture": "video", "placeholder": "unavailable"}})") << true;
    QTest::newRow("another placeholder")
        << true << parse(R"({"v": {"placeholder": "loading"}})") << false;
}

void TstDemoHostToolTip::conditionsMatchTheDescription()
{
    QFETCH(bool, exists);
    QFETCH(QJsonValue, condition);
    QFETCH(bool, matches);

    QScopedPointer<KAppPanelCommandToolTip> tip;
    if (exists) {
        tip.reset(new KAppPanelCommandToolTip(QStringLiteral("A"), QStringLiteral("rec_a"),
                                              QStringLiteral("video")));
        new KTipAreaStandIn(QStringLiteral("unavailable"), tip.data());
        tip->show();
    }
    QString problem;
    // The condition has to pass the check first, so that a false from matches() means a mismatch
    // and not a malformed condition.
    QVERIFY2(KDemoToolTipProbe::checkCondition(condition.toObject(), &problem),
             qPrintable(problem));
    QCOMPARE(KDemoToolTipProbe::matches(condition.toObject()), matches);
}

void TstDemoHostToolTip::screenshotShowsTheShownToolTipWhereItStands_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QPoint>("tipPosition");
    QTest::addColumn<QRect>("clip");
    QTest::addColumn<int>("redPixels");

    // A null rectangle is not valid, which stands for no clip: the whole picture is taken.
    const QRect whole;
    QTest::newRow("shown inside the window") << true << QPoint(150, 160) << whole << 80 * 40;
    // The picture grows to hold the whole tooltip.
    QTest::newRow("shown across the window's edge") << true << QPoint(460, 160) << whole << 80 * 40;
    // Positions are on the screen and the window stands at (100, 100), so (150, 160) is (50, 60)
    // inside it.
    QTest::newRow("hidden") << false << QPoint(150, 160) << whole << 0;
    // At x 700 the tooltip begins 600 to the right of the window's left edge, past its width of
    // 400. It does not touch the window, so the picture neither grows nor shows it.
    QTest::newRow("shown beside the window") << true << QPoint(700, 160) << whole << 0;
    // The clip covers x 10 to 69 and y 20 to 69 of the window, the tooltip begins at (50, 60):
    // they share 20 columns and 10 rows, 200 pixels.
    QTest::newRow("clipped to a part with the tooltip's corner")
        << true << QPoint(150, 160) << QRect(10, 20, 60, 50) << 20 * 10;
    // The clip is cut to the window, leaving 360 by 250 from (40, 50), which still holds the whole
    // tooltip.
    QTest::newRow("clip reaching past the window")
        << true << QPoint(150, 160) << QRect(40, 50, 1000, 1000) << 80 * 40;
}

void TstDemoHostToolTip::screenshotShowsTheShownToolTipWhereItStands()
{
    QFETCH(bool, shown);
    QFETCH(QPoint, tipPosition);
    QFETCH(QRect, clip);
    QFETCH(int, redPixels);

    QWidget window;
    // A plain white window gives the pixel just outside the tooltip a known colour for the last
    // check.
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(Qt::white));
    window.setGeometry(100, 100, 400, 300);
    window.show();
    KAppPanelCommandToolTip tip(QStringLiteral("A"), QString(), QString());
    tip.setGeometry(QRect(tipPosition, QSize(80, 40)));
    tip.setVisible(shown);

    const QString path = m_dir->filePath(QStringLiteral("shot.png"));
    QString error;
    QVERIFY2(KDemoScreenshot::save(&window, path, &error, clip), qPrintable(error));
    const QImage shot(path);
    const QRect tipInWindow(tipPosition - QPoint(100, 100), tip.size());
    // Works out the expected area independently of the screenshot code. At x 460 the tooltip
    // covers x 360 to 439 of the window, so a width of 400 grows to 440; a hidden or separate
    // tooltip leaves the window's own size.
    const QRect grown = shown && tipInWindow.intersects(window.rect())
        ? window.rect().united(tipInWindow)
        : window.rect();
    // The clip is applied after the growth, so it may also take in a part of the tooltip outside
    // the window.
    const QRect part = clip.isValid() ? clip.intersected(grown) : grown;
    QCOMPARE(shot.size(), part.size());
    QCOMPARE(pixelsOfColour(shot, qRgb(255, 0, 0)), redPixels);
    // Without red pixels there is no corner to look for, and the position could lie outside the
    // picture.
    if (redPixels > 0) {
        // The tooltip's corner in the picture's own coordinates. With the clip from (10, 20) it is
        // (50, 60) less (10, 20), so (40, 40).
        const QPoint inWindow = tipPosition - QPoint(100, 100) - part.topLeft();
        // One pixel inside the corner is red and one pixel outside is white, which pins the
        // position exactly; the count alone would accept a shifted tooltip.
        QCOMPARE(shot.pixel(inWindow + QPoint(1, 1)), qRgb(255, 0, 0));
        QCOMPARE(shot.pixel(inWindow - QPoint(1, 1)), qRgb(255, 255, 255));
    }
}

void TstDemoHostToolTip::clipOutsideTheWindowWritesNothing()
{
    QWidget window;
    window.resize(200, 100);
    const QString path = m_dir->filePath(QStringLiteral("outside.png"));
    QString error;
    // The window is 200 wide and the clip starts at x 300, so nothing is left to save. The call
    // must report failure with a reason and create no file.
    QVERIFY(!KDemoScreenshot::save(&window, path, &error, QRect(300, 0, 50, 50)));
    QVERIFY2(error.contains(QStringLiteral("the clip lies outside the window")), qPrintable(error));
    QVERIFY(!QFileInfo::exists(path));
}

// The steps take a dump and a screenshot before the hover, wait for the wanted tooltip, take both
// again, leave the button, wait until the tooltip is hidden and dump once more. Callers find the
// results as before, shown and left in the output directory.
QString TstDemoHostToolTip::writeScenario(const QString &name, const QJsonObject &tipValues,
                                          const QJsonValue &picture, const QJsonValue &placeholder)
{
    // The condition of the wait. A tooltip that never reaches this state ends the run with an
    // error, so a run with exit code 0 has reached it.
    QJsonObject shown { { QStringLiteral("visible"), true },
                        { QStringLiteral("command"), QString::fromLatin1(kHoveredCommand) },
                        { QStringLiteral("picture"), picture } };
    // Undefined leaves the key out, and a condition ignores keys it does not name.
    if (!placeholder.isUndefined())
        shown.insert(QStringLiteral("placeholder"), placeholder);
    // The entry has a picture size but no picture address; a test that wants a picture has to pass
    // "tipPicName".
    QJsonObject entry {
        { QStringLiteral("id"), QString::fromLatin1(kHoveredCommand) },
        { QStringLiteral("type"), QStringLiteral("KAppPanelCommand") },
        { QStringLiteral("appId"), QStringLiteral("pdf2word") },
        { QStringLiteral("text"), QStringLiteral("PDF to Word") },
        { QStringLiteral("icon"), QStringLiteral("app_pdf2word") },
        { QStringLiteral("tipTitle"), QStringLiteral("PDF to Word") },
        { QStringLiteral("tipPicWidth"), 360 },
        { QStringLiteral("tipPicHeight"), 200 },
    };
    // Values of the same name replace the defaults, so {"tipPicWidth": -360} turns the 360 above
    // into -360.
    for (auto it = tipValues.constBegin(); it != tipValues.constEnd(); ++it)
        entry.insert(it.key(), it.value());
    const QJsonObject record {
        { QStringLiteral("config"), QJsonObject { { QStringLiteral("maxNum"), 8 } } },
        { QStringLiteral("groups"),
          QJsonArray { QJsonObject {
              { QStringLiteral("object"),
                QJsonObject { { QStringLiteral("groupName"), QStringLiteral("function") } } },
              { QStringLiteral("items"),
                QJsonArray { QJsonObject {
                    { QStringLiteral("object"),
                      QJsonObject { { QStringLiteral("name"), QStringLiteral("function") },
                                    { QStringLiteral("maxNum"), 6 } } },
                    { QStringLiteral("entries"),
                      QJsonArray {
                          QJsonObject { { QStringLiteral("entry"), entry } } } } } } } } } },
    };
    const QString hovered = QString::fromLatin1(kHoveredCommand);
    auto step = [](const char *json) {
        return QJsonDocument::fromJson(json).object();
    };
    // The order matters: the tab must be filled and selected before the button can be hovered, and
    // each wait must come before the dump that relies on it. The 30000 ms are limits, not fixed
    // delays, as both waits name a condition.
    QJsonArray steps {
        QJsonObject { { QStringLiteral("do"), QStringLiteral("openDocument") },
                      { QStringLiteral("id"), QStringLiteral("d1") },
                      { QStringLiteral("record"), record } },
        step(R"({"do": "detectRecommendation", "id": "d1"})"),
        step(R"({"do": "selectTab", "id": "KRbAppRecommendCmd"})"),
        step(R"({"do": "dumpTab", "file": "before.json"})"),
        step(R"({"do": "screenshot", "file": "before.png"})"),
        QJsonObject { { QStringLiteral("do"), QStringLiteral("hover") },
                      { QStringLiteral("command"), hovered } },
        QJsonObject { { QStringLiteral("do"), QStringLiteral("wait") },
                      { QStringLiteral("ms"), 30000 },
                      { QStringLiteral("until"), shown } },
        step(R"({"do": "dumpTab", "file": "shown.json"})"),
        step(R"({"do": "screenshot", "file": "shown.png"})"),
        step(R"({"do": "leave"})"),
        step(R"({"do": "wait", "ms": 30000, "until": {"visible": false}})"),
        step(R"({"do": "dumpTab", "file": "left.json"})"),
        step(R"({"do": "quit"})"),
    };
    const QJsonObject scenario {
        { QStringLiteral("appsFile"), QStringLiteral(ER_SOURCE_DIR "/examples/apps.json") },
        { QStringLiteral("steps"), steps },
    };
    const QString path = m_dir->filePath(name);
    QFile file(path);
    // QVERIFY returns without a value and so cannot be used in a function that returns a string;
    // the process is stopped instead.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the scenario");
    // The file is flushed and closed when it goes out of scope, before the caller can start the
    // demo host on it.
    file.write(QJsonDocument(scenario).toJson());
    return path;
}

Run TstDemoHostToolTip::runDemoHost(const QString &scenario, const QString &home)
{
    const QString out = QFileInfo(scenario).absolutePath() + QStringLiteral("/out-")
        + QFileInfo(scenario).completeBaseName();
    // The leading colons pick the shared helper; the bare name would find this member first and
    // not compile.
    return ::runDemoHost({ QStringLiteral("--offscreen"), QStringLiteral("--home"), home,
                           QStringLiteral("--scenario"), scenario, QStringLiteral("--output-dir"),
                           out, QStringLiteral("--log"), out + QStringLiteral("/host.log") });
}

QJsonObject TstDemoHostToolTip::readJson(const QString &path)
{
    return readJsonFile(path);
}

void TstDemoHostToolTip::firstHoverDownloadsTheTipPictureOnceThenTheCacheServesIt()
{
    const QString pictures = m_dir->filePath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkpath(pictures));
    QImage picture(360, 200, QImage::Format_RGB32);
    picture.fill(kPictureColour);
    QVERIFY(picture.save(QDir(pictures).filePath(QString::fromLatin1(kPictureName))));
    KDemoPictureServer server;
    QString error;
    QVERIFY2(server.start(pictures, &error), qPrintable(error));
    // The server is started before the address is built because the base address comes from the
    // running server.
    const QString url = server.baseUrl() + QLatin1Char('/') + QString::fromLatin1(kPictureName);
    // Both runs get this home. The second is a new process, so the files under it are what can
    // carry the picture over.
    const QString home = m_dir->filePath(QStringLiteral("home"));

    // Both runs use the same address, the cache's key; each run starts its own demo server
    // besides, which no record here names.
    const QJsonObject tip { { QStringLiteral("tipPicName"), url } };
    const QJsonValue still(QStringLiteral("still"));
    const QString first = writeScenario(QStringLiteral("first.json"), tip, still);
    const Run firstRun = runDemoHost(first, home);
    QVERIFY2(firstRun.exitCode == 0, qPrintable(firstRun.errors));
    // One request in all: hovering, showing and taking the screenshot must not fetch the picture
    // again.
    QCOMPARE(server.requestCount(), 1);
    const QString cached
        = home + QStringLiteral("/configs/appimage/") + QString::fromLatin1(kPictureName);
    QVERIFY(QFileInfo::exists(cached));
    // The centre of the 360 by 200 picture, which shows that the cached file holds the image
    // itself.
    QCOMPARE(QImage(cached).pixel(180, 100), kPictureColour);

    const QString out = m_dir->filePath(QStringLiteral("out-first"));
    // isNull() is false for a missing key, so this also checks that the dump has a "toolTip" entry
    // before the first hover.
    QVERIFY(
        readJson(out + QStringLiteral("/before.json")).value(QStringLiteral("toolTip")).isNull());
    const QJsonObject shown
        = readJson(out + QStringLiteral("/shown.json")).value(QStringLiteral("toolTip")).toObject();
    QCOMPARE(shown.value(QStringLiteral("visible")), QJsonValue(true));
    QCOMPARE(shown.value(QStringLiteral("title")), QJsonValue(QStringLiteral("PDF to Word")));
    QCOMPARE(shown.value(QStringLiteral("command")),
             QJsonValue(QString::fromLatin1(kHoveredCommand)));
    QCOMPARE(shown.value(QStringLiteral("picture")), QJsonValue(QStringLiteral("still")));
    const QJsonObject left
        = readJson(out + QStringLiteral("/left.json")).value(QStringLiteral("toolTip")).toObject();
    QCOMPARE(left.value(QStringLiteral("visible")), QJsonValue(false));
    // The picture is in the screenshot: most of its area, less the rounded corners.
    QCOMPARE(pixelsOfColour(QImage(out + QStringLiteral("/before.png")), kPictureColour), 0);
    // The picture has 72000 pixels and more than 36000 must be visible. The zero count in the
    // earlier screenshot shows that they come from the tooltip.
    QVERIFY(pixelsOfColour(QImage(out + QStringLiteral("/shown.png")), kPictureColour)
            > 360 * 200 / 2);

    const QString second = writeScenario(QStringLiteral("second.json"), tip, still);
    const Run secondRun = runDemoHost(second, home);
    QVERIFY2(secondRun.exitCode == 0, qPrintable(secondRun.errors));
    // The count is still 1 after the second run, so its picture came from the cache and not from
    // the server.
    QCOMPARE(server.requestCount(), 1);
    const QJsonObject again = readJson(m_dir->filePath(QStringLiteral("out-second/shown.json")))
                                  .value(QStringLiteral("toolTip"))
                                  .toObject();
    QCOMPARE(again.value(QStringLiteral("picture")), QJsonValue(QStringLiteral("still")));
}

void TstDemoHostToolTip::waitForAToolTipThatNeverShowsStopsTheRun()
{
    // The host's own Bold button has no rich tooltip.
    const QString path = m_dir->filePath(QStringLiteral("never.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"steps": [{"do": "hover", "command": "CT_Bold"},
                             {"do": "wait", "ms": 50, "until": {"visible": true}},
                             {"do": "dumpTab", "file": "after.json"}]})");
    // Closing writes the text out; the demo host reads the file while this function is still
    // running.
    file.close();
    const Run run = runDemoHost(path, m_dir->filePath(QStringLiteral("home")));
    // The exit code expected when a wait runs out, here and in the settled test.
    QCOMPARE(run.exitCode, 3);
    // Steps are counted from 1, so the wait is step 2. The message repeats the condition and then
    // tells the tooltip's last description, null as there was none.
    QVERIFY2(run.errors.contains(QStringLiteral(
                 "step 2 (wait): the tooltip did not reach {\"visible\":true} within 50 ms; it is "
                 "null")),
             qPrintable(run.errors));
    // The run stops at the failed wait, so the dump after it must not be written.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("out-never/after.json"))));
}

void TstDemoHostToolTip::badTipValuesStillShowTheToolTip_data()
{
    QTest::addColumn<QJsonObject>("tipValues");
    QTest::addColumn<QJsonValue>("picture");
    // Which placeholder the tooltip is waited for with; undefined: not waited for.
    QTest::addColumn<QJsonValue>("placeholder");

    const QJsonValue placeholder(QStringLiteral("placeholder"));
    const QJsonValue unavailable(QStringLiteral("unavailable"));
    const auto tip = [](const char *json) {
        return QJsonDocument::fromJson(json).object();
    };
    // The size rows name no picture, so "unavailable" is the expected placeholder; what they test
    // is that the odd size does not keep the tooltip from showing.
    QTest::newRow("huge picture size")
        << tip(R"({"tipPicWidth": 1e12, "tipPicHeight": 4e9})") << placeholder << unavailable;
    QTest::newRow("negative picture size")
        << tip(R"({"tipPicWidth": -360, "tipPicHeight": -200})") << placeholder << unavailable;
    QTest::newRow("picture size as text")
        << tip(R"({"tipPicWidth": "wide", "tipPicHeight": "high"})") << placeholder << unavailable;
    QTest::newRow("no picture") << tip(R"({"tipPicName": ""})") << placeholder << unavailable;
    QTest::newRow("unreachable picture")
        << tip(R"({"tipPicName": "http://127.0.0.1:1/gone.png"})") << placeholder << unavailable;
    // A server that takes the connection and never answers: the picture may still come.
    QTest::newRow("picture that does not come yet")
        << tip(R"({"tipPicName": "${silent}/late.png"})") << placeholder
        << QJsonValue(QStringLiteral("loading"));
    // The negative duration must not change the state "video". The undefined placeholder leaves
    // that key out of the wait and skips its check afterwards.
    QTest::newRow("video without length")
        << tip(R"({"hoverTipLink": "http://127.0.0.1:1/video.html", "hoverTipDuration": -5})")
        << QJsonValue(QStringLiteral("video")) << QJsonValue(QJsonValue::Undefined);
}

void TstDemoHostToolTip::badTipValuesStillShowTheToolTip()
{
    QFETCH(QJsonObject, tipValues);
    QFETCH(QJsonValue, picture);
    QFETCH(QJsonValue, placeholder);

    // It must live until the run has ended: while it listens, connections succeed and no reply is
    // sent, which keeps the picture loading.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const QString name = tipValues.value(QStringLiteral("tipPicName")).toString();
    if (name.contains(QLatin1String("${silent}")))
        tipValues.insert(
            QStringLiteral("tipPicName"),
            QString(name).replace(QStringLiteral("${silent}"),
                                  QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())));
    const QString scenario
        = writeScenario(QStringLiteral("bad.json"), tipValues, picture, placeholder);
    const Run run = runDemoHost(scenario, m_dir->filePath(QStringLiteral("home")));
    // Exit code 0 already means that the tooltip reached the wanted picture state and was hidden
    // again after the leave step.
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const QString out = m_dir->filePath(QStringLiteral("out-bad"));
    if (!placeholder.isUndefined())
        QCOMPARE(readJson(out + QStringLiteral("/shown.json"))
                     .value(QStringLiteral("toolTip"))
                     .toObject()
                     .value(QStringLiteral("placeholder")),
                 placeholder);
    const QImage before(out + QStringLiteral("/before.png"));
    const QImage shown(out + QStringLiteral("/shown.png"));
    // A missing earlier screenshot would have size 0 by 0 and make the size check below pass for
    // nothing.
    QVERIFY(!before.isNull());
    // The tooltip shows over the window whatever its size (the picture grows to hold it).
    QVERIFY(shown.width() >= before.width() && shown.height() >= before.height());
    // Compares only the area both pictures share, so the growth of the picture does not count as
    // the difference; the tooltip must have changed something over the window.
    QVERIFY(shown.copy(QRect(QPoint(0, 0), before.size())) != before);
    QCOMPARE(readJson(out + QStringLiteral("/left.json"))
                 .value(QStringLiteral("toolTip"))
                 .toObject()
                 .value(QStringLiteral("visible")),
             QJsonValue(false));
}

void TstDemoHostToolTip::settledWaitOutlastsTheLightUpFlash()
{
    // The spreadsheet record lights a command up when its tab first shows in a fresh home.
    const auto scenario = [this](const QString &name, int limitMs) {
        const QString path = m_dir->filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        // Both places of %1 take the source directory with the first arg(), then %2 takes the
        // limit. The plain wait of 600 ms between the screenshots gives anything still moving time
        // to show.
        file.write(QStringLiteral(R"({"app": "celo", "appsFile": "%1/examples/apps.json",
            "steps": [{"do": "openDocument", "id": "d", "recordFile": "%1/examples/records/celo.json"},
                      {"do": "detectRecommendation", "id": "d"},
                      {"do": "selectTab", "id": "KRbAppRecommendCmd"},
                      {"do": "wait", "ms": %2, "settled": true},
                      {"do": "screenshot", "file": "settled.png"},
                      {"do": "wait", "ms": 600},
                      {"do": "screenshot", "file": "later.png"}]})")
                       .arg(QStringLiteral(ER_SOURCE_DIR))
                       .arg(limitMs)
                       .toUtf8());
        return path;
    };
    // 100 ms is too short for the flash, so the wait must fail and name the widget that is still
    // busy. This proves that the flash happens at all, without which the second run would show
    // nothing.
    const Run early = runDemoHost(scenario(QStringLiteral("early.json"), 100),
                                  m_dir->filePath(QStringLiteral("home-early")));
    QCOMPARE(early.exitCode, 3);
    QVERIFY2(early.errors.contains(QStringLiteral("the window did not settle within 100 ms"))
                 && early.errors.contains(QStringLiteral("KRbAppRecommendLightUp")),
             qPrintable(early.errors));

    // A home of its own, since the flash comes when the tab first shows in a fresh home; the early
    // run's home might no longer light the command up.
    const Run settled = runDemoHost(scenario(QStringLiteral("settled.json"), 60000),
                                    m_dir->filePath(QStringLiteral("home-settled")));
    QVERIFY2(settled.exitCode == 0, qPrintable(settled.errors));
    const QString out = m_dir->filePath(QStringLiteral("out-settled"));
    const QImage first(out + QStringLiteral("/settled.png"));
    // Two null images compare equal, so the first must be checked before the comparison means
    // anything.
    QVERIFY(!first.isNull());
    // Nothing moves once settled: a picture taken later is the same.
    QCOMPARE(QImage(out + QStringLiteral("/later.png")), first);
}

// Creates the application object that the widgets of the in-process tests need, then runs the test
// functions.
QTEST_MAIN(TstDemoHostToolTip)
#include "tst_demohosttooltip.moc"
