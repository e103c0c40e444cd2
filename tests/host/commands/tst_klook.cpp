#include <corva/kappskin.h>
#include <corva/kdrawhelpfunc.h>
#include <corva/kvexastyle.h>
#include <corvalite/kdirs.h>
#include <corvalite/kxloggerlite.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <limits>

class TstKLook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void hints_data();
    void hints();
    void colors_data();
    void colors();
    void missingKeyLoggedOnce();
    void packageAddedLastIsSearchedFirst();
    void badPackages();
    void skinSwitchSignals();

    void dpiScaled_data();
    void dpiScaled();
    void badScaleFactorsIgnored();
    void scaledSizesTruncate();
    void styleHintsAndMetrics();

    void icons_data();
    void icons();
    void iconsAreLoadedOncePerFile();
    void iconLookUpsKeptUntilAPackageChanges();
    void missingIconLoggedOncePerSkin();
    void missingIconLoggedOnce();

private:
    static QRgb centrePixel(const QIcon &icon);

    QTemporaryDir m_home;
    // Owned through its QObject parent, this test object, so it is not deleted by hand.
    KAppSkin *m_skin = nullptr;
};

void TstKLook::initTestCase()
{
    QVERIFY(m_home.isValid());
    dirs::setOfficeHome(m_home.path());
    m_skin = new KAppSkin(this);
    // TST_THEME_DIR is a macro from the build that holds the folder of the test theme. The tests
    // rely on its values, so a failed load stops the run here.
    QVERIFY(m_skin->addSubPackage(QStringLiteral("tst"), QStringLiteral(TST_THEME_DIR)));
}

// Qt Test calls this before each test function and again for each data row, so a row in the dark
// skin cannot affect the next one.
void TstKLook::init()
{
    m_skin->setDarkSkin(false);
    KVEXAStyle::setScaleFactor(1.0);
}

void TstKLook::cleanupTestCase()
{
    m_skin->removeSubPackage(QStringLiteral("tst"));
    KVEXAStyle::setScaleFactor(1.0);
}

void TstKLook::hints_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("key");
    QTest::addColumn<qreal>("expected");
    // The qreal() wrappers are needed: a bare 120 is an int and would not match the type of the
    // column.
    QTest::newRow("light value") << false << "TstPanel"
                                 << "width" << qreal(120);
    QTest::newRow("dark value") << true << "TstPanel"
                                << "width" << qreal(140);
    QTest::newRow("fraction kept") << false << "TstPanel"
                                   << "spacing" << qreal(4.5);
    // The light theme has 4.5 for this key, but the dark skin gives 0: a hint is not looked up in
    // the other skin. Icons differ, see the "tst_lightonly" row in icons_data().
    QTest::newRow("dark does not borrow light") << true << "TstPanel"
                                                << "spacing" << qreal(0);
    QTest::newRow("missing key is 0") << false << "TstPanel"
                                      << "nothere" << qreal(0);
    QTest::newRow("missing class is 0") << false << "TstNoClass"
                                        << "width" << qreal(0);
    QTest::newRow("host package answers too") << false << "KVEXAStyle"
                                              << "toolTipDelay" << qreal(500);
}

void TstKLook::hints()
{
    QFETCH(bool, dark);
    QFETCH(QString, className);
    QFETCH(QString, key);
    QFETCH(qreal, expected);
    m_skin->setDarkSkin(dark);
    QWidget widget;
    QCOMPARE(KDrawHelpFunc::getHintFromTheme(&widget, className, key), expected);
    // A null widget must give the same answer, so callers without a widget at hand can still ask.
    QCOMPARE(KDrawHelpFunc::getHintFromTheme(nullptr, className, key), expected);
}

void TstKLook::colors_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QColor>("fallback");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("light rgb") << false << "text" << QColor() << QColor(0x36, 0x42, 0x5A);
    QTest::newRow("dark argb") << true << "text" << QColor() << QColor(255, 255, 255, 0xE6);
    QTest::newRow("light with alpha") << false << "veil" << QColor() << QColor(255, 255, 255, 0x80);
    QTest::newRow("missing gives invalid") << true << "veil" << QColor() << QColor();
    QTest::newRow("missing gives the default")
        << false << "nothere" << QColor(Qt::red) << QColor(Qt::red);
}

void TstKLook::colors()
{
    QFETCH(bool, dark);
    QFETCH(QString, key);
    QFETCH(QColor, fallback);
    QFETCH(QColor, expected);
    m_skin->setDarkSkin(dark);
    const QColor color
        = KDrawHelpFunc::getColorFromTheme(nullptr, QStringLiteral("TstPanel"), key, fallback);
    // Validity is compared first because an invalid colour still returns some rgba() value, which
    // could hide the difference.
    QCOMPARE(color.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(color.rgba(), expected.rgba());
    // The common text colour does not depend on the row's key, only on the skin, so it is checked
    // along with each row.
    QCOMPARE(KDrawHelpFunc::getCommonTextColor(nullptr).rgba(),
             dark ? QColor(0xDD, 0xEE, 0xFF).rgba() : QColor(0x11, 0x22, 0x33).rgba());
}

void TstKLook::missingKeyLoggedOnce()
{
    const QString key = QStringLiteral("loggedOnceKey");
    KDrawHelpFunc::getHintFromTheme(nullptr, QStringLiteral("TstPanel"), key);
    KDrawHelpFunc::getHintFromTheme(nullptr, QStringLiteral("TstPanel"), key);
    KDrawHelpFunc::getHintFromTheme(nullptr, QStringLiteral("TstPanel"), key);
    QFile log(KxLoggerLite::logFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // Three lookups leave one entry. The file is read straight away, so an entry must have reached
    // it by the time the lookup returns.
    QCOMPARE(text.count(key), 1);
    QVERIFY(text.contains(QStringLiteral("TstPanel")));
}

void TstKLook::packageAddedLastIsSearchedFirst()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("light.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"TstPanel": {"hints": {"width": 99}}})");
    // Closing writes out the buffered text, which must be on disk before addSubPackage() reads the
    // folder. A light.json alone is enough for a package to be accepted.
    file.close();

    QVERIFY(m_skin->addSubPackage(QStringLiteral("override"), dir.path()));
    QCOMPARE(KDrawHelpFunc::getHintFromTheme(nullptr, QStringLiteral("TstPanel"),
                                             QStringLiteral("width")),
             qreal(99));
    // Keys the newer package lacks still come from the older one.
    QCOMPARE(KDrawHelpFunc::getHintFromTheme(nullptr, QStringLiteral("TstPanel"),
                                             QStringLiteral("spacing")),
             qreal(4.5));
    // Takes the package out while its temporary folder still exists, and brings the width back
    // from 99 to 120 for the tests that follow.
    m_skin->removeSubPackage(QStringLiteral("override"));
    QCOMPARE(KDrawHelpFunc::getHintFromTheme(nullptr, QStringLiteral("TstPanel"),
                                             QStringLiteral("width")),
             qreal(120));
}

void TstKLook::badPackages()
{
    QTemporaryDir empty;
    // Three packages are refused in turn: a folder without theme files, a folder that does not
    // exist, and a package with no name.
    QVERIFY(!m_skin->addSubPackage(QStringLiteral("empty"), empty.path()));
    QVERIFY(
        !m_skin->addSubPackage(QStringLiteral("missing"), empty.filePath(QStringLiteral("nope"))));
    QVERIFY(!m_skin->addSubPackage(QString(), QStringLiteral(TST_THEME_DIR)));
    QVERIFY(!m_skin->subPackages().contains(QStringLiteral("empty")));
    // The host's own package stays whatever a caller removes.
    m_skin->removeSubPackage(QStringLiteral("corva"));
    QCOMPARE(KDrawHelpFunc::getHintFromTheme(nullptr, QStringLiteral("KVEXAStyle"),
                                             QStringLiteral("ribbonIconSize")),
             qreal(24));
}

void TstKLook::skinSwitchSignals()
{
    QSignalSpy changed(m_skin, &KAppSkin::skinChanged);
    m_skin->setDarkSkin(true);
    QVERIFY(m_skin->isDarkSkin());
    QCOMPARE(changed.count(), 1);
    // Setting the mode that is already active emits nothing, so listeners do not repaint for no
    // change. The count goes 1, 1, 2.
    m_skin->setDarkSkin(true);
    QCOMPARE(changed.count(), 1);
    m_skin->setDarkSkin(false);
    QCOMPARE(changed.count(), 2);
}

void TstKLook::dpiScaled_data()
{
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<qreal>("value");
    QTest::addColumn<qreal>("expected");
    QTest::newRow("factor 1 keeps") << qreal(1) << qreal(12) << qreal(12);
    QTest::newRow("factor 1.5") << qreal(1.5) << qreal(12) << qreal(18);
    QTest::newRow("factor 2 on a fraction") << qreal(2) << qreal(2.25) << qreal(4.5);
    // The result keeps its fraction, 3 * 1.25 = 3.75; only the size and margin helpers cut to
    // whole pixels.
    QTest::newRow("factor 1.25 gives a fraction") << qreal(1.25) << qreal(3) << qreal(3.75);
    QTest::newRow("zero stays zero") << qreal(2) << qreal(0) << qreal(0);
}

void TstKLook::dpiScaled()
{
    QFETCH(qreal, factor);
    QFETCH(qreal, value);
    QFETCH(qreal, expected);
    KVEXAStyle::setScaleFactor(factor);
    QCOMPARE(KVEXAStyle::scaleFactor(), factor);
    QCOMPARE(KVEXAStyle::dpiScaled(value), expected);
}

void TstKLook::badScaleFactorsIgnored()
{
    KVEXAStyle::setScaleFactor(1.5);
    KVEXAStyle::setScaleFactor(0);
    KVEXAStyle::setScaleFactor(-2);
    // NaN needs a row of its own because every ordering comparison with it is false, so a test for
    // "zero or less" alone would let it through.
    KVEXAStyle::setScaleFactor(std::numeric_limits<qreal>::quiet_NaN());
    QCOMPARE(KVEXAStyle::scaleFactor(), qreal(1.5));
}

void TstKLook::scaledSizesTruncate()
{
    KVEXAStyle::setScaleFactor(1.5);
    // 13 * 1.5 = 19.5 is cut to 19, where rounding would give 20; 50 * 1.5 is exactly 75.
    QCOMPARE(KVEXAStyle::dpiScaledSize(13, 50), QSize(19, 75));
    QCOMPARE(KVEXAStyle::dpiScaledSize(QSize(56, 50)), QSize(84, 75));
    // Each side is cut on its own: 3 gives 4.5 and then 4, 2 gives 3, and 11 gives 16.5 and then
    // 16.
    QCOMPARE(KVEXAStyle::dpiScaledMargins(0, 3, 2, 11), QMargins(0, 4, 3, 16));
    QCOMPARE(KVEXAStyle::dpiScaledMargins(QMargins(1, 1, 1, 1)), QMargins(1, 1, 1, 1));
}

void TstKLook::styleHintsAndMetrics()
{
    KVEXAStyle style;
    // The style object already exists when the factor changes, so the hints below must use the
    // factor of the moment they are asked for. The icon size of 24 becomes 24 * 2 = 48.
    KVEXAStyle::setScaleFactor(2);
    QCOMPARE(style.styleHint(QStyle::StyleHint(KVEXAStyle::SH_RibbonIconSize)), 48);
    // A delay is a time: the scale factor does not touch it.
    QCOMPARE(style.styleHint(QStyle::StyleHint(KVEXAStyle::SH_ToolTipDelay)), 500);
    QCOMPARE(KVEXAStyle::marginsMetric(&style, KVEXAStyle::MM_GroupSeparator, nullptr, nullptr),
             QMargins(8, 12, 8, 12));
    QCOMPARE(KVEXAStyle::marginsMetric(nullptr, 0x0C0000FF, nullptr, nullptr), QMargins());
}

// Renders the icon at 16 x 16 and samples the middle, where the test icons show the colour that
// tells them apart. The icon must not be null, since its pixmap would have no pixel to read.
QRgb TstKLook::centrePixel(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().pixel(8, 8);
}

void TstKLook::icons_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QRgb>("centre");
    QTest::newRow("light glyph") << false << "tst_glyph" << true << qRgb(0x36, 0x42, 0x5A);
    QTest::newRow("dark variant in the dark skin")
        << true << "tst_glyph" << true << qRgb(255, 255, 255);
    // Falls back to the light icon when the dark skin has no variant of its own.
    QTest::newRow("light icon when no dark variant")
        << true << "tst_lightonly" << true << qRgb(0x41, 0x7F, 0xF9);
    // A full resource path is used unchanged: the light skin is active, yet the dark file named in
    // the path is loaded.
    QTest::newRow("resource path as it is")
        << false << ":/icons_svg/16x16/dark_tst_glyph.svg" << true << qRgb(255, 255, 255);
    QTest::newRow("unknown name") << false << "tst_nothing" << false << QRgb(0);
    QTest::newRow("empty name") << false << "" << false << QRgb(0);
}

void TstKLook::icons()
{
    QFETCH(bool, dark);
    QFETCH(QString, name);
    QFETCH(bool, found);
    QFETCH(QRgb, centre);
    m_skin->setDarkSkin(dark);
    const QIcon icon = m_skin->loadSkinIcon(name);
    QCOMPARE(!icon.isNull(), found);
    // The mask drops the alpha byte, so only red, green and blue are compared.
    if (found)
        QCOMPARE(centrePixel(icon) & 0xFFFFFF, centre & 0xFFFFFF);
}

void TstKLook::iconsAreLoadedOncePerFile()
{
    m_skin->setDarkSkin(false);
    const QIcon first = m_skin->loadIcon(QStringLiteral("tst_glyph"));
    QVERIFY(!first.isNull());
    // The same icon object, so what it rendered for the first command serves the next one.
    QCOMPARE(m_skin->loadIcon(QStringLiteral("tst_glyph")).cacheKey(), first.cacheKey());
    QCOMPARE(m_skin->loadSkinIcon(QStringLiteral("tst_glyph")).cacheKey(), first.cacheKey());

    // A package's icons go with its resources, which leave and come back with the package.
    Q_CLEANUP_RESOURCE(tst_icons);
    m_skin->removeSubPackage(QStringLiteral("tst"));
    QVERIFY(m_skin->loadIcon(QStringLiteral("tst_glyph")).isNull());
    Q_INIT_RESOURCE(tst_icons);
    QVERIFY(m_skin->addSubPackage(QStringLiteral("tst"), QStringLiteral(TST_THEME_DIR)));
    QCOMPARE(m_skin->loadIcon(QStringLiteral("tst_glyph")).cacheKey(), first.cacheKey());
}

void TstKLook::iconLookUpsKeptUntilAPackageChanges()
{
    m_skin->setDarkSkin(false);
    const QString glyph = QStringLiteral("tst_glyph");
    QVERIFY(!m_skin->loadIcon(glyph).isNull());
    QVERIFY(m_skin->loadIcon(QStringLiteral("tst_absent_later")).isNull());
    // Found and not found are both remembered: no file is looked at again while the packages
    // stay as they are.
    Q_CLEANUP_RESOURCE(tst_icons);
    QVERIFY(!m_skin->loadIcon(glyph).isNull());
    Q_INIT_RESOURCE(tst_icons);

    for (const bool adding : { true, false }) {
        Q_CLEANUP_RESOURCE(tst_icons);
        if (adding)
            QVERIFY(m_skin->addSubPackage(QStringLiteral("tst"), QStringLiteral(TST_THEME_DIR)));
        else
            m_skin->removeSubPackage(QStringLiteral("tst"));
        QVERIFY2(m_skin->loadIcon(glyph).isNull(), adding ? "added" : "removed");
        Q_INIT_RESOURCE(tst_icons);
        QVERIFY(m_skin->addSubPackage(QStringLiteral("tst"), QStringLiteral(TST_THEME_DIR)));
        QVERIFY(!m_skin->loadIcon(glyph).isNull());
    }
}

void TstKLook::missingIconLoggedOncePerSkin()
{
    const QString name = QStringLiteral("tst_absent_per_skin");
    for (const bool dark : { false, true, false, true }) {
        m_skin->setDarkSkin(dark);
        for (int i = 0; i < 3; ++i)
            QVERIFY(m_skin->loadSkinIcon(name).isNull());
        // A package change looks the name up again, still without a second line.
        QVERIFY(m_skin->addSubPackage(QStringLiteral("tst"), QStringLiteral(TST_THEME_DIR)));
        QVERIFY(m_skin->loadIcon(name).isNull());
    }
    m_skin->setDarkSkin(false);
    QFile log(KxLoggerLite::logFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(log.readAll()).count(QStringLiteral("not found:") + name), 2);
}

void TstKLook::missingIconLoggedOnce()
{
    const QString name = QStringLiteral("tst_absent_icon");
    for (int i = 0; i < 3; ++i)
        QVERIFY(m_skin->loadIcon(name).isNull());
    QFile log(KxLoggerLite::logFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The name is counted as plain text in the whole log, so three failed loads must leave it
    // there exactly once.
    QCOMPARE(QString::fromUtf8(log.readAll()).count(name), 1);
}

QTEST_MAIN(TstKLook)
#include "tst_klook.moc"
