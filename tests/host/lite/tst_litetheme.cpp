/*
 * Checks how themed values are found and used, from JSON packages on disk to painted pixels.
 * Packages are layered in the one shared KThemeStore: a value is taken from the package added last
 * and, where that has none, from the base package, separately for the light and the dark skin.
 * Before each test the store is emptied and given the base package again, so a test adds only what
 * it needs. The later tests go through KDrawHelper, which applies the scale factor and the widget
 * state to what the store answers.
 */
#include <corvalite/kcoreapplication.h>
#include <corvalite/kdirs.h>
#include <corvalite/kdpi.h>
#include <corvalite/kdrawhelper.h>
#include <corvalite/kthemestore.h>
#include <corvalite/kxloggerlite.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Creates the folder if needed and replaces earlier content, so a test can rewrite a package file
// in place. The file is closed on return and the store can read it straight away. A failed QVERIFY
// leaves only this helper: the failure is recorded, but the calling test goes on.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}
} // namespace

// The store and the scale factor are global to the process, so a test that sets the dark skin or a
// scale of 1.5 leaves it that way, and init() undoes it before the next one.
class TestLiteTheme : public QObject
{
    Q_OBJECT
private slots:
    // The fixture packages are read from the source tree, while files the tests write go to the
    // temporary folder. The fixtures thus stay unchanged between runs.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        dirs::setOfficeHome(m_dir.filePath(QStringLiteral("home")));
        m_base = QStringLiteral(ER_SOURCE_DIR "/tests/host/lite/fixtures/theme/base");
        m_addin = QStringLiteral(ER_SOURCE_DIR "/tests/host/lite/fixtures/theme/addin");
        // The add-in ships no dark file here: the dark skin must still read the base package.
    }

    // The base package is added last, to an empty store, so packages that a test adds afterwards
    // lie above it.
    void init()
    {
        KThemeStore *store = KThemeStore::instance();
        store->clear();
        store->setDark(false);
        dpi::setScaleFactor(1);
        QVERIFY(store->addPackage(QStringLiteral("base"), m_base));
    }

    void lookups_data()
    {
        QTest::addColumn<bool>("withAddin");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("iconWidth");
        QTest::addColumn<QColor>("titleText");

        // An iconWidth of 0 marks a key that is not found. The light value of 32 is not used for
        // the dark skin, so a missing dark value is reported as missing.
        QTest::newRow("light") << false << false << 56.0 << 32.0 << QColor(0x20, 0x20, 0x20);
        QTest::newRow("dark") << false << true << 60.0 << 0.0 << QColor(0xF0, 0xF0, 0xF0);
        // Only part of the values change: height goes from 56 to 64 and the title colour becomes a
        // half-transparent red, while iconWidth stays at the base's 32. Packages are therefore
        // merged key by key, not replaced as a whole.
        QTest::newRow("light, add-in package first")
            << true << false << 64.0 << 32.0 << QColor(0xFF, 0, 0, 0x80);
        // The same values as in the "dark" row: the add-in's light values must not leak into the
        // dark skin.
        QTest::newRow("dark, add-in has no dark file")
            << true << true << 60.0 << 0.0 << QColor(0xF0, 0xF0, 0xF0);
    }

    void lookups()
    {
        QFETCH(bool, withAddin);
        QFETCH(bool, dark);
        QFETCH(qreal, height);
        QFETCH(qreal, iconWidth);
        QFETCH(QColor, titleText);
        KThemeStore *store = KThemeStore::instance();
        if (withAddin)
            QVERIFY(store->addPackage(QStringLiteral("vezuzedoruded"), m_addin));
        store->setDark(dark);
        const QString cls = QStringLiteral("KAppPanelCommandWidget");
        QCOMPARE(store->hint(cls, QStringLiteral("height")), height);
        // Starts as true so that the rows with a missing key pass only if the store really sets it
        // to false.
        bool ok = true;
        QCOMPARE(store->hint(cls, QStringLiteral("iconWidth"), &ok), iconWidth);
        QCOMPARE(ok, iconWidth != 0);
        QCOMPARE(store->color(cls, QStringLiteral("titleText")), titleText);
    }

    // Names are listed with the latest package first, the order in which they are searched. The
    // spy starts after init(), so the two signals are one for adding and one for removing.
    // Removing a name that is gone returns false.
    void removingThePackageRestoresTheBase()
    {
        KThemeStore *store = KThemeStore::instance();
        QSignalSpy changed(store, &KThemeStore::themeChanged);
        QVERIFY(store->addPackage(QStringLiteral("vezuzedoruded"), m_addin));
        QCOMPARE(store->packageNames(),
                 QStringList({ QStringLiteral("vezuzedoruded"), QStringLiteral("base") }));
        QVERIFY(store->removePackage(QStringLiteral("vezuzedoruded")));
        QCOMPARE(store->hint(QStringLiteral("KAppPanelCommandWidget"), QStringLiteral("height")),
                 56.0);
        QCOMPARE(changed.count(), 2);
        QVERIFY(!store->removePackage(QStringLiteral("vezuzedoruded")));
    }

    // Values are kept between look-ups: each change must still show at once.
    void valueReadBeforeAChangeFollowsIt_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<qreal>("height");

        QTest::newRow("package added") << QStringLiteral("add") << 64.0;
        QTest::newRow("package replaced by another folder") << QStringLiteral("replace") << 70.0;
        QTest::newRow("package file changed and reloaded") << QStringLiteral("reload") << 72.0;
        QTest::newRow("package removed") << QStringLiteral("remove") << 56.0;
        QTest::newRow("dark skin") << QStringLiteral("dark") << 60.0;
    }

    void valueReadBeforeAChangeFollowsIt()
    {
        QFETCH(QString, change);
        QFETCH(qreal, height);
        KThemeStore *store = KThemeStore::instance();
        const QString cls = QStringLiteral("KAppPanelCommandWidget");
        const QString key = QStringLiteral("height");
        // Each row gets a folder of its own, so a file rewritten by the "reload" row cannot affect
        // another.
        const QString own = m_dir.filePath(QStringLiteral("own-") + change);
        writeFile(own + QStringLiteral("/light.json"),
                  R"({"KAppPanelCommandWidget": {"hints": {"height": 70}}})");
        // All rows but "add" start with the add-in in place, where the height is 64; "add" starts
        // from the base's 56.
        if (change != QLatin1String("add"))
            QVERIFY(store->addPackage(QStringLiteral("vezuzedoruded"), m_addin));
        // This read matters beyond its value: it gives the store the chance to keep the old
        // height, which the change below must then make invalid.
        const qreal before = store->hint(cls, key);

        if (change == QLatin1String("add")) {
            QVERIFY(store->addPackage(QStringLiteral("vezuzedoruded"), m_addin));
        } else if (change == QLatin1String("replace")) {
            // The same name with another folder takes the place of the earlier package, so the
            // height becomes 70 from the file written above.
            QVERIFY(store->addPackage(QStringLiteral("vezuzedoruded"), own));
        } else if (change == QLatin1String("reload")) {
            QVERIFY(store->addPackage(QStringLiteral("vezuzedoruded"), own));
            QCOMPARE(store->hint(cls, key), 70.0);
            writeFile(own + QStringLiteral("/light.json"),
                      R"({"KAppPanelCommandWidget": {"hints": {"height": 72}}})");
            // The path and the name are unchanged and only the file differs, so without this call
            // the store has no change of its own to react to.
            store->reload();
        } else if (change == QLatin1String("remove")) {
            QVERIFY(store->removePackage(QStringLiteral("vezuzedoruded")));
        } else {
            store->setDark(true);
        }
        // Guards the test itself: if the height were the same before and after, a stale value
        // would pass the next check.
        QVERIFY(before != height);
        QCOMPARE(store->hint(cls, key), height);
    }

    // Several keys are asked for more than once on purpose, with and without a default. The log
    // must still name each one a single time. A message is identified by skin, kind, class and
    // key, so the same hint is logged again after the switch to dark.
    void missingKeyAnswersDefaultAndIsLoggedOnce()
    {
        const QString log = m_dir.filePath(QStringLiteral("theme.log"));
        KxLoggerLite::setLogFilePath(log);
        KThemeStore *store = KThemeStore::instance();
        const QString cls = QStringLiteral("KRecentlyMoreWidget");
        bool ok = true;
        QCOMPARE(store->hint(cls, QStringLiteral("iconMarginTop"), &ok), 0.0);
        QVERIFY(!ok);
        QCOMPARE(store->hint(cls, QStringLiteral("iconMarginTop")), 0.0);
        QVERIFY(!store->color(cls, QStringLiteral("text")).isValid());
        QCOMPARE(store->color(cls, QStringLiteral("text"), Qt::blue), QColor(Qt::blue));
        const QFont fallback(QStringLiteral("Microsoft YaHei"), 12);
        QCOMPARE(store->font(cls, QStringLiteral("text"), fallback), fallback);
        // The family is the store's own copy, never the caller's literal.
        QVERIFY(store->font(cls, QStringLiteral("text"), fallback).family().constData()
                != fallback.family().constData());
        QVERIFY(!store->background(cls).isValid());
        store->setDark(true);
        store->hint(cls, QStringLiteral("iconMarginTop"));

        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        KxLoggerLite::setLogFilePath(QString());
        QCOMPARE(text.count(QStringLiteral("light/hints/KRecentlyMoreWidget/iconMarginTop")), 1);
        QCOMPARE(text.count(QStringLiteral("dark/hints/KRecentlyMoreWidget/iconMarginTop")), 1);
        QCOMPARE(text.count(QStringLiteral("light/colors/KRecentlyMoreWidget/text")), 1);
        QCOMPARE(text.count(QStringLiteral("light/backgrounds/KRecentlyMoreWidget/background")), 1);
    }

    // A folder that does not exist is refused, but one with an unreadable light file is accepted.
    // Its light skin then adds nothing and the base's 56 shows through, while its dark file still
    // works and answers 3.
    void badPackages()
    {
        KThemeStore *store = KThemeStore::instance();
        QVERIFY(
            !store->addPackage(QStringLiteral("none"), m_dir.filePath(QStringLiteral("nowhere"))));
        const QString broken = m_dir.filePath(QStringLiteral("broken"));
        writeFile(broken + QStringLiteral("/light.json"), "{ not json");
        writeFile(broken + QStringLiteral("/dark.json"), "{\"X\": {\"hints\": {\"h\": 3}}}");
        QVERIFY(store->addPackage(QStringLiteral("broken"), broken));
        QCOMPARE(store->hint(QStringLiteral("KAppPanelCommandWidget"), QStringLiteral("height")),
                 56.0);
        // The skin is passed explicitly, so the dark value is read although the store itself is
        // set to light.
        QCOMPARE(
            store->hint(QStringLiteral("X"), QStringLiteral("h"), nullptr, KThemeStore::DarkSkin),
            3.0);
    }

    void fontWithDpi()
    {
        dpi::setScaleFactor(1.5);
        bool ok = false;
        const QFont font = KDrawHelper::getFontFromThemeWithDpi(
            QStringLiteral("KAppPanelCommandWidget"), QStringLiteral("titleText"),
            QFont(QStringLiteral("Microsoft YaHei"), 14), &ok);
        QVERIFY(ok);
        QCOMPARE(font.family(), QStringLiteral("Noto Sans"));
        // The size comes from the theme and not from the fallback, which would give 14, or 21 when
        // scaled by 1.5.
        QCOMPARE(font.pointSizeF(), 15.0);
        QVERIFY(font.bold());
        QFont pixels(QStringLiteral("Microsoft YaHei"));
        pixels.setPixelSize(12);
        // The theme has no font for this key, so the fallback is returned, and it is scaled too:
        // 12 pixels times 1.5 is 18. A fallback given in pixels keeps its size in pixels. The flag
        // was true from the first call and must be reset.
        const QFont fallback = KDrawHelper::getFontFromThemeWithDpi(
            QStringLiteral("KAppPanelCommandWidget"), QStringLiteral("tipText"), pixels, &ok);
        QVERIFY(!ok);
        QCOMPARE(fallback.family(), QStringLiteral("Microsoft YaHei"));
        QCOMPARE(fallback.pixelSize(), 18);
    }

    void textColourFollowsState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("given");
        QTest::addColumn<QColor>("expected");
        // A state of 0 lacks State_Enabled and so stands for a disabled widget in the rows below.
        const int enabled = QStyle::State_Enabled;
        QTest::newRow("normal") << enabled << QColor() << QColor(0x20, 0x20, 0x20);
        QTest::newRow("disabled variant") << 0 << QColor() << QColor(0xA0, 0xA0, 0xA0);
        QTest::newRow("hover without variant uses the key")
            << (enabled | int(QStyle::State_MouseOver)) << QColor() << QColor(0x20, 0x20, 0x20);
        // Uses the disabled state on purpose, as that has a variant of its own: a valid given
        // colour must win even over it. The other rows pass an invalid QColor, which counts as
        // none given.
        QTest::newRow("given colour wins") << 0 << QColor(Qt::green) << QColor(Qt::green);
    }

    void textColourFollowsState()
    {
        QFETCH(int, state);
        QFETCH(QColor, given);
        QFETCH(QColor, expected);
        QCOMPARE(KDrawHelper::textColor(QStringLiteral("KAppPanelCommandWidget"),
                                        QStringLiteral("titleText"), QStyle::State(state),
                                        KDrawTextColorArgs(), given, QPalette()),
                 expected);
    }

    // Paints into an image and reads pixels back. Each painter lives in its own block so that it
    // has finished before the image is read or filled again.
    void backgroundIsPaintedForTheState()
    {
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QStyleOption option;
        option.rect = image.rect();
        option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
        {
            QPainter painter(&image);
            KDrawHelper::drawBackGround(&painter, image.rect(),
                                        QStringLiteral("KAppPanelCommandWidget"), option);
        }
        QCOMPARE(image.pixelColor(20, 10), QColor(0xE5, 0xE5, 0xE5));
        // Rounded corner: the corner pixel keeps (mostly) the white underneath.
        QVERIFY(image.pixelColor(0, 0).red() > 0xF0);

        // Pressed and hovered are both set, as they are when a mouse button is held down; the
        // pressed colour has to win. The image is not cleared first, since this colour covers the
        // one before.
        option.state = QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_MouseOver;
        {
            QPainter painter(&image);
            KDrawHelper::drawBackGround(&painter, image.rect(),
                                        QStringLiteral("KAppPanelCommandWidget"), option);
        }
        QCOMPARE(image.pixelColor(20, 10), QColor(0xD0, 0xD0, 0xD0));

        // The checked state has no colour of its own: "normal" (transparent) is used.
        image.fill(Qt::white);
        // The white fill above is needed here: a transparent background would otherwise leave the
        // 0xD0 grey of the pressed state visible.
        option.state = QStyle::State_Enabled | QStyle::State_Selected;
        {
            QPainter painter(&image);
            KDrawHelper::drawBackGround(&painter, image.rect(),
                                        QStringLiteral("KAppPanelCommandWidget"), option);
        }
        QCOMPARE(image.pixelColor(20, 10), QColor(Qt::white));
    }

private:
    // Holds the home folder, the written packages and the log, and is deleted with its content
    // when the test object goes.
    QTemporaryDir m_dir;
    QString m_base;
    QString m_addin;
};

// The application object is made first and outlives the test object. No default services are
// installed, as the tests reach the store and the drawing helper directly.
int main(int argc, char **argv)
{
    KCoreApplication app(argc, argv);
    TestLiteTheme test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_litetheme.moc"
