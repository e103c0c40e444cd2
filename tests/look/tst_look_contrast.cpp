// Contrast of what the add-in draws, in both skins: its texts against the backgrounds they are
// drawn on reach 4.5:1, its icons 3:1, measured on the rendered icons' pixels.

#include "commandstestenv.h"
#include "look/kaddinlook.h"

#include <corva/kapplication.h>
#include <corva/kdrawhelpfunc.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Turns an 8-bit sRGB channel into linear light from 0 to 1, as the WCAG contrast formula needs
// it. Values up to 10 take the straight part, since 10 / 255 is about 0.0392; from 11 on the power
// curve applies.
qreal channel(int value)
{
    const qreal c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1. Alpha is not looked at: a translucent
// colour has to go through over() first.
qreal luminance(const QColor &c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The order of the arguments does not matter. The result runs from 1 for equal luminance to 21 for
// black and white, 1.05 / 0.05; the added 0.05 also keeps the divisor above zero.
qreal contrast(const QColor &a, const QColor &b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// colour laid over an opaque background.
QColor over(const QColor &colour, const QColor &background)
{
    // Alpha 0 gives the background and 1 the colour itself; black at one half over white gives a
    // middle grey. The result is opaque, and the background's own alpha is ignored.
    const qreal a = colour.alphaF();
    return QColor::fromRgbF(a * colour.redF() + (1 - a) * background.redF(),
                            a * colour.greenF() + (1 - a) * background.greenF(),
                            a * colour.blueF() + (1 - a) * background.blueF());
}

QColor themeColour(const char *className, const char *key)
{
    return KDrawHelpFunc::getColorFromTheme(nullptr, QLatin1String(className), QLatin1String(key));
}

// The ribbon's background in the current skin.
QColor ribbonBackground()
{
    return KDrawHelpFunc::getColorFromTheme(nullptr, QStringLiteral("Common"),
                                            QStringLiteral("background"));
}

} // namespace

class TestLookContrast : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void texts_data();
    void texts();
    void icons_data();
    void icons();

private:
    // Built together with the test object, so the skin can be reached before the first test
    // function runs.
    std::unique_ptr<CommandsTestEnv> m_env = std::make_unique<CommandsTestEnv>("tst_look_contrast");
};

void TestLookContrast::cleanup()
{
    // Runs after each row, also after a failed one, so a dark row never leaves its skin to what
    // follows.
    m_env->app()->skin()->setDarkSkin(false);
}

void TestLookContrast::texts_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QByteArray>("textClass");
    QTest::addColumn<QByteArray>("textKey");
    // Empty for the ribbon's background.
    QTest::addColumn<QByteArray>("backClass");
    QTest::addColumn<QByteArray>("backKey");

    // Each entry names a text colour and the background it is drawn on, both as theme class and
    // key. A new text needs only a new entry, as the loop below makes a row for either skin.
    const struct
    {
        const char *name, *textClass, *textKey, *backClass, *backKey;
    } rows[] = {
        { "panel title", "KAppPanelCommandWidget", "titleText", "", "" },
        { "panel description", "KAppPanelCommandWidget", "tipText", "", "" },
        { "tooltip title", "KAppPanelCommandToolTip", "titleText", "KAppPanelCommandToolTip",
          "bgColor" },
        { "Use Now label", "KAppPanelCommandToolTip", "useNowBtnColor", "KAppPanelCommandToolTip",
          "bgColor" },
        { "Use Now label hovered", "KAppPanelCommandToolTip", "useNowBtnColor",
          "KAppPanelCommandToolTip", "useNowBtnHoverColor" },
        { "Use Now label pressed", "KAppPanelCommandToolTip", "useNowBtnColor",
          "KAppPanelCommandToolTip", "useNowBtnPressedColor" },
        { "solution caption", "KSolutionAppWrapperWidget", "text",
          "VEzuZedorudedVerticalSolutionWidget", "appBtnWidgetBack" },
        { "solution name", "VEzuZedorudedVerticalSolutionWidget", "text",
          "VEzuZedorudedVerticalSolutionWidget", "background" },
        { "recent app caption", "KRecentlyAppWrapperWidget", "text", "VEzuZedorudedRecentlyWidget",
          "appBtnWidgetBack" },
        { "recent use caption", "KRecentlyMoreWidget", "text", "VEzuZedorudedRecentlyWidget",
          "background" },
    };
    for (const auto &row : rows) {
        // The skin is only noted here. QtTest runs this function to its end before testing the
        // first row, so a skin set here would be the last one for all rows.
        for (const bool dark : { false, true }) {
            // The label reads like "panel title, dark". The values must follow in the order and
            // types of the columns added above.
            QTest::addRow("%s, %s", row.name, dark ? "dark" : "light")
                << dark << QByteArray(row.textClass) << QByteArray(row.textKey)
                << QByteArray(row.backClass) << QByteArray(row.backKey);
        }
    }
}

void TestLookContrast::texts()
{
    QFETCH(bool, dark);
    QFETCH(QByteArray, textClass);
    QFETCH(QByteArray, textKey);
    QFETCH(QByteArray, backClass);
    QFETCH(QByteArray, backKey);

    // Has to come before the colour lookups, which answer for the skin that is current.
    m_env->app()->skin()->setDarkSkin(dark);
    const QColor ribbon = ribbonBackground();
    QVERIFY(ribbon.isValid());
    // A theme background may be translucent, so it is first laid over the ribbon; an opaque one
    // comes out unchanged.
    const QColor back = backClass.isEmpty()
        ? ribbon
        : over(themeColour(backClass.constData(), backKey.constData()), ribbon);
    const QColor text = themeColour(textClass.constData(), textKey.constData());
    // An invalid QColor reads as black and would still yield a ratio, perhaps a passing one on a
    // light background.
    QVERIFY(text.isValid());
    // Blending first counts a translucent text as it appears: black at half alpha on white reaches
    // only about 4:1 and fails, while its bare colour would give 21:1.
    const qreal ratio = contrast(over(text, back), back);
    QVERIFY2(ratio >= 4.5,
             qPrintable(QStringLiteral("%1 on %2: %3:1")
                            .arg(text.name(QColor::HexArgb), back.name())
                            .arg(ratio, 0, 'f', 2)));
}

void TestLookContrast::icons_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("icon");
    // Empty for the ribbon's background.
    QTest::addColumn<QByteArray>("backClass");
    QTest::addColumn<QByteArray>("backKey");

    const struct
    {
        // The icon's name also serves as the row's label, so no background description is needed
        // beside it.
        const char *icon, *backClass, *backKey;
    } rows[] = {
        { "apprecommendrbtab_close", "", "" },
        { "apprecommendrbtab_feedback", "", "" },
        { "apprecommendrbtab_more", "", "" },
        { "apprecommendrecently", "VEzuZedorudedRecentlyWidget", "background" },
        { "recently_morewidget_more", "VEzuZedorudedRecentlyWidget", "background" },
        { "page_up_normal", "VEzuZedorudedVerticalSolutionWidget", "background" },
        { "page_down_normal", "VEzuZedorudedVerticalSolutionWidget", "background" },
        { "page_up_hover", "VEzuZedorudedVerticalSolutionWidget", "background" },
        { "page_down_click", "VEzuZedorudedVerticalSolutionWidget", "background" },
    };
    for (const auto &row : rows) {
        for (const bool dark : { false, true }) {
            QTest::addRow("%s, %s", row.icon, dark ? "dark" : "light")
                << dark << QString::fromLatin1(row.icon) << QByteArray(row.backClass)
                << QByteArray(row.backKey);
        }
    }
}

void TestLookContrast::icons()
{
    QFETCH(bool, dark);
    QFETCH(QString, icon);
    QFETCH(QByteArray, backClass);
    QFETCH(QByteArray, backKey);

    // The icon is loaded after this switch and anew in each row, so that it is asked for under the
    // skin being measured.
    m_env->app()->skin()->setDarkSkin(dark);
    const QColor ribbon = ribbonBackground();
    const QColor back = backClass.isEmpty()
        ? ribbon
        : over(themeColour(backClass.constData(), backKey.constData()), ribbon);
    const QIcon loaded = KAddinLook::loadSkinIcon(icon);
    QVERIFY(!loaded.isNull());

    // Drawn large, so that the shape's inside has whole pixels of its own colour; the shape's
    // strongest pixel is its colour against the background.
    QImage image(64, 64, QImage::Format_ARGB32);
    // Filling with the background lets soft edges blend into it, and pixels the icon leaves bare
    // measure 1:1.
    image.fill(back);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        loaded.paint(&painter, image.rect());
    }
    // 1 is the lowest ratio contrast() can return, so an icon that draws nothing stays there and
    // fails the check for 3.
    qreal best = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, contrast(image.pixelColor(x, y), back));
    }
    QVERIFY2(
        best >= 3,
        qPrintable(QStringLiteral("%1 on %2: %3:1").arg(icon, back.name()).arg(best, 0, 'f', 2)));
}

// The main function made here creates no application object of its own; the test gets at the
// application through m_env.
QTEST_APPLESS_MAIN(TestLookContrast)
#include "tst_look_contrast.moc"
