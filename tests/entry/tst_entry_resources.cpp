// What the add-in carries besides code: the compiled-in icons, the translation and the skin
// package data, checked as the host uses them.

#include <corvalite/kapptranslators.h>
#include <corvalite/kdirs.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The trailing slash matters: icon() builds each resource path by plain concatenation, kIconDir +
// file.
const QString kIconDir = QStringLiteral(":/icons_svg/16x16/");

// Expected colour at a point that the artwork covers fully; alpha carries the opacity.
struct Probe
{
    // In pixels of the icon's own canvas; icon() draws at exactly that size, so one SVG user unit
    // of a 16x16 icon is one pixel.
    QPoint at;
    // Not premultiplied, which is the form QImage::pixel() returns, so the channels can be
    // compared directly.
    QRgb argb;
};

// The alpha of the incoming colour is ignored and replaced, so table entries can be written as
// plain 0xRRGGBB. Opacity is 0 to 1 and is rounded to a byte: 0.2 becomes 51, 0.6 becomes 153,
// 0.06 becomes 15.
QRgb rgba(QRgb rgb, qreal opacity)
{
    return qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), qRound(opacity * 255));
}

// One expected icon. The same rows drive icon(), which checks the contents, and
// iconsAreExactlyTheTable(), which checks the set of names, so adding or removing an icon means
// editing the table.
struct IconRow
{
    QString file;
    QSize canvas;
    QList<Probe> probes;
};

// The icon table: file, canvas, and colours at points the artwork covers fully.
QList<IconRow> iconTable()
{
    QList<IconRow> rows;
    // The top byte is zero here, but rgba() sets the alpha, so this never reaches a probe as a
    // transparent colour.
    const QRgb white = 0xFFFFFF;
    // Leaving out the probes gives an empty list: icon() then still checks the stored bytes, the
    // validity and the canvas size, but compares no pixels.
    auto row = [&rows](const QByteArray &file, int w, int h, QList<Probe> probes = {}) {
        rows.append({ QString::fromLatin1(file), QSize(w, h), std::move(probes) });
    };
    // Glyph centres: the cross at (7, 7), chevrons at (4, 3) up and (4, 6) down.
    row("apprecommendrbtab_close.svg", 16, 16, { { { 7, 7 }, rgba(0x36425A, 1) } });
    row("apprecommendrbtab_feedback.svg", 16, 16, { { { 2, 6 }, rgba(0x36425A, 1) } });
    row("dark_apprecommendrbtab_close.svg", 16, 16, { { { 7, 7 }, rgba(0xE6E6E6, 1) } });
    row("dark_apprecommendrbtab_feedback.svg", 16, 16, { { { 2, 6 }, rgba(0xE6E6E6, 1) } });
    row("apprecommendrbtab_more.svg", 24, 24, { { { 17, 7 }, rgba(0x417FF9, 1) } });
    row("apprecommendrecently.svg", 24, 24, { { { 11, 3 }, rgba(0x444E63, 1) } });
    row("dark_apprecommendrecently.svg", 24, 24);
    row("recently_morewidget_more.svg", 10, 10, { { { 4, 6 }, rgba(0x727E96, 1) } });
    row("dark_recently_morewidget_more.svg", 10, 10, { { { 4, 6 }, rgba(white, 0.6) } });
    const struct
    {
        const char *state;
        // Background opacities for the two themes. As alpha bytes, light gives 51, 102 and 153,
        // and dark gives 15, 26 and 36. The gaps are wider than the tolerance of 2 in icon(), so
        // swapping two states' files is caught by alpha alone.
        qreal light, dark;
    } strips[] = { { "normal", 0.2, 0.06 }, { "hover", 0.4, 0.1 }, { "click", 0.6, 0.14 } };
    for (const auto &strip : strips) {
        const QByteArray light = QByteArray("recently_more_btn_") + strip.state + ".svg";
        // Background above the arrow, and the arrow placed at (3, 20), probed at (4, 6) inside it.
        row(light, 16, 50,
            { { { 8, 5 }, rgba(0xC6CED6, strip.light) }, { { 7, 26 }, rgba(0x727E96, 1) } });
        row("dark_" + light, 16, 50, { { { 8, 5 }, rgba(white, strip.dark) } });
    }
    const struct
    {
        const char *state;
        QRgb fill;
        // Opacity of the white arrow in the dark theme; the light arrows are opaque and differ by
        // fill colour instead. Normal and click share 0.6 in the dark theme, so the probes can't
        // tell those two files apart.
        qreal dark;
    } pages[] = { { "normal", 0x727E96, 0.6 },
                  { "hover", 0x444E63, 0.8 },
                  { "click", 0x5E6A82, 0.6 },
                  { "disable", 0xA2AABA, 0.15 } };
    for (const auto &page : pages) {
        const QByteArray up = QByteArray("page_up_") + page.state + ".svg";
        const QByteArray down = QByteArray("page_down_") + page.state + ".svg";
        row(up, 10, 10, { { { 4, 3 }, rgba(page.fill, 1) } });
        row(down, 10, 10, { { { 4, 6 }, rgba(page.fill, 1) } });
        row("dark_" + up, 10, 10, { { { 4, 3 }, rgba(white, page.dark) } });
        row("dark_" + down, 10, 10, { { { 4, 6 }, rgba(white, page.dark) } });
    }
    row("dialogbox_close_m_16.svg", 16, 16, { { { 7, 7 }, rgba(0x8B97AF, 1) } });
    row("dialogbox_close_m_16_hover.svg", 16, 16, { { { 7, 7 }, rgba(0xFB685F, 1) } });
    row("dialogbox_close_m_16_click.svg", 16, 16, { { { 7, 7 }, rgba(0xE13C32, 1) } });
    row("dialogbox_close_m_16_dark.svg", 16, 16, { { { 7, 7 }, rgba(0x727E96, 1) } });
    // At 0.2 the expected alpha is 51, below the limit at which icon() compares colour, so for
    // these four pictures the probe confirms only the opacity.
    row("kapppaneltooltip_default.svg", 400, 250, { { { 10, 10 }, rgba(0xC6CED6, 0.2) } });
    row("dark_kapppaneltooltip_default.svg", 400, 250, { { { 10, 10 }, rgba(0xC6CED6, 0.2) } });
    row("kapppaneltooltip_unavailable.svg", 400, 250, { { { 10, 10 }, rgba(0xC6CED6, 0.2) } });
    row("dark_kapppaneltooltip_unavailable.svg", 400, 250, { { { 10, 10 }, rgba(0xC6CED6, 0.2) } });
    row("kapppaneltooltip_play_key.svg", 24, 24, { { { 11, 11 }, rgba(white, 1) } });
    row("solution_tip_back_white.svg", 114, 52);
    row("solution_tip_back_dark.svg", 114, 52);
    return rows;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the probe list as a test data column. The macro
// specialises a Qt template, so it has to stand outside the anonymous namespace that holds Probe.
Q_DECLARE_METATYPE(QList<Probe>)

class TestEntryResources : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the other slots, and pairs each slot ending in _data with the
    // test of the same name.
    void initTestCase();

    void iconsAreExactlyTheTable();
    void icon_data();
    void icon();
    void iconTreeFormatVersion();

    void translationCoversTheCaptions_data();
    void translationCoversTheCaptions();
    void everyTranslationLoads();

    void skinPackageLightAndDarkAgree();

private:
    // Owned by the test object, so the directory exists for the whole run and is removed when the
    // object is destroyed.
    QTemporaryDir m_home;
};

void TestEntryResources::initTestCase()
{
    // Checked first, because a temporary directory that could not be created has no usable path to
    // hand to setOfficeHome().
    QVERIFY(m_home.isValid());
    dirs::setOfficeHome(m_home.path());
}

void TestEntryResources::icon_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QList<Probe>>("probes");
    // The file name doubles as the row name, so a single icon can be run or found in the output by
    // its name.
    for (const IconRow &row : iconTable())
        QTest::newRow(qPrintable(row.file)) << row.file << row.canvas << row.probes;
}

// Checks one icon from the outside in: it exists in the resources, its bytes equal the source
// file, it parses as SVG with the expected size, and its rendered pixels match the probes.
void TestEntryResources::icon()
{
    QFETCH(QString, file);
    QFETCH(QSize, canvas);
    QFETCH(QList<Probe>, probes);

    const QString path = kIconDir + file;
    QVERIFY2(QFile::exists(path), qPrintable(path));

    // Stored as written, not compressed.
    const QResource resource(path);
    // This has to hold before the byte comparison below: for a compressed entry, data() would give
    // the packed bytes, which can't equal the source file.
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
    QFile source(QStringLiteral(ER_SOURCE_DIR "/addin/resources/icons_svg/16x16/") + file);
    QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(source.fileName()));
    // Copies the resource bytes with an explicit length, so the comparison covers the full size
    // and doesn't depend on a terminator.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(resource.data()), int(resource.size())),
             source.readAll());

    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    // The size the SVG itself declares. The image below takes the same size, so rendering does not
    // scale the artwork and the probe points keep their meaning.
    QCOMPARE(renderer.defaultSize(), canvas);

    QImage image(canvas, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels. Without the fill, translucent artwork would blend
    // with leftover memory and the alpha checks would be random.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // Finishes painting before the pixels are read back.
    painter.end();
    for (const Probe &probe : probes) {
        const QRgb got = image.pixel(probe.at);
        const QByteArray where = file.toLatin1() + " at (" + QByteArray::number(probe.at.x()) + ", "
            + QByteArray::number(probe.at.y()) + "): got #" + QByteArray::number(got, 16)
            + ", want #" + QByteArray::number(probe.argb, 16);
        // Premultiplication rounds translucent colours by a step or two.
        QVERIFY2(qAbs(qAlpha(got) - qAlpha(probe.argb)) <= 2, where.constData());
        // At low alpha, 8-bit premultiplied storage leaves few steps per channel, so recovering
        // the colour is too coarse to compare. The limit is 96: an opacity of 0.4 (alpha 102) has
        // its colour checked, while 0.2 (alpha 51) is checked by alpha only.
        if (qAlpha(probe.argb) >= 0x60) {
            QVERIFY2(qAbs(qRed(got) - qRed(probe.argb)) <= 3, where.constData());
            QVERIFY2(qAbs(qGreen(got) - qGreen(probe.argb)) <= 3, where.constData());
            QVERIFY2(qAbs(qBlue(got) - qBlue(probe.argb)) <= 3, where.constData());
        }
    }
}

// Reads the generated C++ source as text, so it depends on the build directory still holding that
// file and on the exact spelling of the version lines.
void TestEntryResources::iconTreeFormatVersion()
{
    // The format version of a tree shows only in the registration code the resource compiler
    // wrote for it.
    QStringList generated;
    // Searched recursively because the generated file may sit in a subdirectory of the autogen
    // directory.
    QDirIterator it(QStringLiteral(ER_ICONS_AUTOGEN_DIR),
                    { QStringLiteral("qrc_vezuzedoruded_icons.cpp") }, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        generated.append(it.next());
    // Exactly one match is required: none would leave nothing to read, and two would make it
    // unclear which one was built in.
    QCOMPARE(generated.size(), 1);
    QFile file(generated.constFirst());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray code = file.readAll();
    QCOMPARE(code.count("int version = "), 2); // registration and release
    // Together the two counts say that there are two version declarations and both are 2. The
    // semicolon in the pattern keeps a value such as 20 from matching.
    QCOMPARE(code.count("int version = 2;"), 2);
}

// Catches what icon() can't: a file compiled into the resources without a table row. A missing
// file or a duplicate row also makes the lists differ.
void TestEntryResources::iconsAreExactlyTheTable()
{
    QStringList expected;
    for (const IconRow &row : iconTable())
        expected.append(row.file);
    // The table is grouped by purpose, while entryList() returns names in sorted order, so the
    // expected list must be sorted before the two can be compared.
    expected.sort();
    // Pins the table itself, so that dropping a file and its row together still fails. The loops
    // add 6 strip icons and 16 page icons; the other 20 are single rows. Update the number when
    // the set changes on purpose.
    QCOMPARE(expected.size(), 42);
    QCOMPARE(QDir(kIconDir).entryList(QDir::Files, QDir::Name), expected);
}

// Each row is a lookup key, context plus source text, and the expected result. Both parts must
// match the strings in the code exactly, since a lookup that misses returns the source text.
void TestEntryResources::translationCoversTheCaptions_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");

    QTest::newRow("tab caption") << "KRbAppRecommendTabCommand"
                                 << "Efficiency Ribbon" << QString::fromUtf8("效率功能区");
    QTest::newRow("tooltip button") << "KAppPanelCommandToolTip"
                                    << "Use Now" << QString::fromUtf8("立即使用");
    QTest::newRow("recently more button") << "KRecentlyMoreWidget"
                                          << "Recent Use" << QString::fromUtf8("最近使用");
    QTest::newRow("close action") << "KRbAppRecommendCloseCommand"
                                  << "Close" << QString::fromUtf8("关闭");
    QTest::newRow("feedback action") << "KRbAppRecommendFeedbackCommand"
                                     << "Feedback" << QString::fromUtf8("反馈");
    QTest::newRow("more apps action") << "KRbAppRecommendMoreAppCommand"
                                      << "More App" << QString::fromUtf8("更多应用");
    QTest::newRow("feedback product name")
        << "KRbAppRecommendTabProxy"
        << "AppRecommend Ribbon" << QString::fromUtf8("应用推荐功能区");

    // What screen readers say for the widgets that have no caption of their own.
    QTest::newRow("solution group") << "VEzuZedorudedVerticalSolutionWidget"
                                    << "Solution" << QString::fromUtf8("解决方案");
    // The placeholders are compared as they stand, because translate() doesn't fill in %1 and %2.
    // The translation must keep both for the caller's arguments.
    QTest::newRow("solution page") << "VEzuZedorudedVerticalSolutionWidget"
                                   << "Page %1 of %2" << QString::fromUtf8("第 %1 页，共 %2 页");
    QTest::newRow("previous page") << "VEzuZedorudedVerticalSolutionWidget"
                                   << "Previous page" << QString::fromUtf8("上一页");
    QTest::newRow("next page") << "VEzuZedorudedVerticalSolutionWidget"
                               << "Next page" << QString::fromUtf8("下一页");
    QTest::newRow("recently more strip")
        << "VEzuZedorudedRecentlyWidget"
        << "More recent apps" << QString::fromUtf8("更多最近使用的应用");
    QTest::newRow("recently more description")
        << "KRecentlyMoreWidget"
        << "Open the recommendation center" << QString::fromUtf8("打开推荐中心");
    QTest::newRow("center dialog") << "VEzuZedorudedCenterDlg"
                                   << "Recommendation Center" << QString::fromUtf8("推荐中心");
    // Same source text as the close action above but in another context, so it needs an entry of
    // its own in the catalogue.
    QTest::newRow("center close button") << "VEzuZedorudedCenterDlg"
                                         << "Close" << QString::fromUtf8("关闭");
    QTest::newRow("tip video") << "KAppPanelTipStackedWidget"
                               << "Video, %1" << QString::fromUtf8("视频，%1");
    QTest::newRow("tip animation") << "KAppPanelTipStackedWidget"
                                   << "Animation" << QString::fromUtf8("动画");
    QTest::newRow("tip still picture") << "KAppPanelTipStackedWidget"
                                       << "Still picture" << QString::fromUtf8("静态图片");
    QTest::newRow("unnamed tab group") << "KRbAppRecommendLayoutWidget"
                                       << "Recommended apps" << QString::fromUtf8("推荐应用");
    QTest::newRow("close description") << "KRbAppRecommendCloseCommand"
                                       << "Hides the recommendation tab of this window"
                                       << QString::fromUtf8("隐藏此窗口的推荐选项卡");
}

// Follows one caption through installing, looking up and uninstalling the catalogue. The lookup
// goes through QCoreApplication, the same route as ordinary translated strings, rather than
// through the translators object.
void TestEntryResources::translationCoversTheCaptions()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, translation);

    KAppTranslators translators;
    translators.setLanguage(QStringLiteral("zh_CN"));
    const QString dir = QStringLiteral(ER_ADDIN_DIR "/mui/");
    QCOMPARE(translators.installTranslation(dir, { QStringLiteral("vezuzedoruded.qm") }), 1);
    QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData()),
             translation);

    // The same caption in another class's context stays untranslated.
    QCOMPARE(QCoreApplication::translate("KNoSuchContext", source.toUtf8().constData()), source);

    // Uses the same directory string as the install. Getting the source text back afterwards shows
    // that the translation came from this catalogue and that it is really gone.
    translators.uninstallTranslation(dir);
    QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData()),
             source);
}

// Complements the fixed rows above: walks the translation source file and expects the compiled
// catalogue to give the same answer for every message, so a stale or incomplete .qm file shows up.
void TestEntryResources::everyTranslationLoads()
{
    QFile ts(QStringLiteral(ER_SOURCE_DIR "/addin/translations/vezuzedoruded_zh_CN.ts"));
    QVERIFY(ts.open(QIODevice::ReadOnly));

    KAppTranslators translators;
    translators.setLanguage(QStringLiteral("zh_CN"));
    QCOMPARE(translators.installTranslation(QStringLiteral(ER_ADDIN_DIR "/mui/"),
                                            { QStringLiteral("vezuzedoruded.qm") }),
             1);

    QXmlStreamReader xml(&ts);
    // Both are kept between loop turns. In a .ts file the context name comes before its messages
    // and each source before its translation, so on reaching a translation they hold its lookup
    // key.
    QString context, source;
    int messages = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attributes have to be read before readElementText(), which moves the reader on
            // to the end tag.
            QVERIFY2(!xml.attributes().hasAttribute(QStringLiteral("type")),
                     qPrintable(context + QLatin1Char('/') + source)); // unfinished, obsolete
            const QString translation = xml.readElementText();
            // A translation equal to its source is refused because translate() returns the source
            // on a miss, so the comparison below could not tell a hit from a miss.
            QVERIFY2(!translation.isEmpty() && translation != source, qPrintable(source));
            QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(),
                                                 source.toUtf8().constData()),
                     translation);
            ++messages;
        }
    }
    // atEnd() is also true after a parse error, so without this check a damaged file would just
    // end the loop early and pass for the messages read so far.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Guards against passing with nothing checked, for example if the file parsed but held no
    // messages. It is a lower bound, so adding translations doesn't require a change here.
    QVERIFY(messages >= 7);
}

// Compares the two theme files level by level, class, section, then key, and checks that each
// value has the form its section calls for. Values may differ between the themes; the keys may
// not.
void TestEntryResources::skinPackageLightAndDarkAgree()
{
    // The host looks up a dark value only in the dark data: a key in one file only is a gap.
    const QString dir = QStringLiteral(ER_ADDIN_DIR "/mui/default/theme/");
    // Index 0 is light and 1 is dark, in the order of the names below.
    QJsonObject themes[2];
    const char *names[2] = { "light.json", "dark.json" };
    for (int i = 0; i < 2; ++i) {
        QFile file(dir + QLatin1String(names[i]));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        // Testing for an object covers both a parse failure, which leaves a null document, and
        // valid JSON whose top level is an array.
        QVERIFY2(doc.isObject(),
                 qPrintable(file.fileName() + QLatin1Char(' ') + error.errorString()));
        themes[i] = doc.object();
    }
    // QJsonObject returns its keys sorted, so the order of entries in the files doesn't matter.
    // Once the lists agree, iterating over the light keys alone also covers the dark ones.
    QCOMPARE(themes[1].keys(), themes[0].keys());
    for (const QString &className : themes[0].keys()) {
        const QJsonObject light = themes[0].value(className).toObject();
        const QJsonObject dark = themes[1].value(className).toObject();
        QCOMPARE(dark.keys(), light.keys());
        for (const QString &section : light.keys()) {
            const QJsonObject lightSection = light.value(section).toObject();
            const QJsonObject darkSection = dark.value(section).toObject();
            const QString where = className + QLatin1Char('/') + section;
            // Uses QVERIFY2 rather than QCOMPARE so that the failure names the class and section.
            QVERIFY2(lightSection.keys() == darkSection.keys(), qPrintable(where));
            for (const QString &key : lightSection.keys()) {
                for (const QJsonObject *s : { &lightSection, &darkSection }) {
                    const QJsonValue value = s->value(key);
                    const QString at = where + QLatin1Char('/') + key;
                    // The section name decides the expected form: hints are numbers from zero up,
                    // colors are strings QColor can parse, fonts are objects with a family, and
                    // backgrounds are objects whose "normal" entry is a colour. A value of the
                    // wrong JSON type converts to an empty string or object and fails too. A new
                    // kind of section needs a branch here, or its first key ends in QFAIL.
                    if (section == QLatin1String("hints"))
                        QVERIFY2(value.isDouble() && value.toDouble() >= 0, qPrintable(at));
                    else if (section == QLatin1String("colors"))
                        QVERIFY2(QColor(value.toString()).isValid(), qPrintable(at));
                    else if (section == QLatin1String("fonts"))
                        QVERIFY2(
                            !value.toObject().value(QStringLiteral("family")).toString().isEmpty(),
                            qPrintable(at));
                    else if (section == QLatin1String("backgrounds"))
                        QVERIFY2(QColor(value.toObject().value(QStringLiteral("normal")).toString())
                                     .isValid(),
                                 qPrintable(at));
                    else
                        QFAIL(qPrintable(QStringLiteral("unknown section ") + where));
                }
            }
        }
    }
}

// Creates the application object before running the slots; installing translators and painting
// rely on one being there.
QTEST_MAIN(TestEntryResources)

#include "tst_entry_resources.moc"
