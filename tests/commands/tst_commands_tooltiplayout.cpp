// The shared rich tooltip of the app buttons as it lays itself out: label boxes in every
// language and scale, the theme's sizes and the picture's, the skin, and its end with the
// application.

#include "commands/kapppanelcommand.h"
#include "commands/kapppanelcommandtooltip.h"
#include "commands/kapppanelcommandwidget.h"
#include "commands/kapppaneltipcommand.h"
#include "commands/kapppaneltipstackedwidget.h"
#include "commands/kapppanelwrappercommand.h"
#include "commands/ktooltiptitlelabel.h"
#include "groups/ksolutionappwrappercommand.h"
#include "quicktimers.h"
#include "tooltipfixture.h"
#include "tooltiptest.h"

#include <corva/kappcommand.h>
#include <corva/kdrawhelpfunc.h>
#include <corva/kvexastyle.h>
#include <corvalite/kappmgr.h>
#include <corvalite/kapprunner.h>

#include <QEnterEvent>
#include <QHelpEvent>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <limits>
#include <memory>

using namespace tooltiptest;

// The geometry checks compare against metrics read from the running theme instead of fixed pixels,
// so a change of theme sizes does not break them. Tests that alter global state, such as the
// translator, the skin or its packages, undo it with scope guards, because a failed check leaves
// the function early.
class TestCommandsToolTipLayout
    : public QObject
    , private ToolTipFixture
{
    Q_OBJECT
public:
    TestCommandsToolTipLayout()
        : ToolTipFixture("tst_commands_tooltiplayout")
    { }

private Q_SLOTS:
    void initTestCase() { initCase(); }
    void init() { initFunction(); }
    void cleanup() { cleanupFunction(); }

    void labelsFitTheirBoxes_data();
    void labelsFitTheirBoxes();
    void layoutFollowsTheThemeAndThePictureSize();
    void pictureSizeIsBoundedAndScaled_data();
    void pictureSizeIsBoundedAndScaled();
    void missingThemeGivesADegenerateSize();
    void contractProperties();
    void useNowButtonFollowsTheSkin();
    void applicationQuitDestroysTheToolTip();
};

// Two languages at six scales give twelve rows with an ordinary title; three more rows try
// difficult titles in English.
void TestCommandsToolTipLayout::labelsFitTheirBoxes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("title");

    const QString plain = QStringLiteral("Tip of pdf2word");
    for (const char *language : { "en", "zh_CN" }) {
        // Scales below and above 1 are both needed, because rounding of fonts and boxes can differ
        // in either direction. The scale is part of the row name, as in "en, scale 1.25", which
        // keeps the names distinct.
        for (const qreal scale : { 0.5, 1.0, 1.25, 1.5, 2.0, 4.0 })
            QTest::addRow("%s, scale %g", language, scale)
                << QString::fromLatin1(language) << scale << plain;
    }
    // Sixty characters repeated four times, 240 in all, to force the title to cope with far more
    // text than an ordinary one.
    QTest::newRow("very long title")
        << QStringLiteral("en") << 1.0
        << QStringLiteral("Convert, recognise, sign and archive every scanned contract ")
               .repeated(4);
    // Contains both a bare line feed and a carriage return with line feed, as the test checks the
    // drawn text for each character separately.
    QTest::newRow("title with line breaks")
        << QStringLiteral("en") << 1.0 << QStringLiteral("First line\nsecond line\r\nthird");
    QTest::newRow("title mixing right-to-left")
        << QStringLiteral("en") << 1.5
        << QStringLiteral("PDF \u05E2\u05D1\u05E8\u05D9\u05EA "
                          "\u0627\u0644\u0639\u0631\u0628\u064A\u0629 Word");
}

// Builds a new tooltip for the row's language and scale, then asks the labels themselves whether
// their text fits and checks that their boxes stay inside the window and apart from each other.
void TestCommandsToolTipLayout::labelsFitTheirBoxes()
{
    QFETCH(QString, language);
    QFETCH(qreal, scale);
    QFETCH(QString, title);

    QTranslator translator;
    // English needs no translator, since the source texts are already English.
    if (language != QLatin1String("en")) {
        QVERIFY(
            translator.load(QStringLiteral(ER_ADDIN_DIR "/mui/%1/vezuzedoruded.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
    }
    // Declared after the translator, so it runs before the translator is destroyed, also when a
    // check fails. In the English rows nothing was installed, and removing it then does nothing.
    auto removeTranslator
        = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    KVEXAStyle::setScaleFactor(scale);
    // Discards any tooltip built under another scale or language, so the one shown below is
    // created with the new settings.
    KAppPanelCommandToolTip::destroyToolTip();

    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    panel->setProperty("tipTitle", title);
    showFor(newButton(panel, QPoint(40, 30)));

    // Looked up by object name, which makes the names themselves part of what is tested; the
    // result must be the same widget the accessor returns.
    QWidget *useNow = toolTip()->findChild<QWidget *>(QStringLiteral("useNowButton"));
    QWidget *titleLabel = toolTip()->findChild<QWidget *>(QStringLiteral("titleLabel"));
    QVERIFY(useNow);
    QVERIFY(titleLabel);
    QCOMPARE(useNow, toolTip()->useNowButton());
    QCOMPARE(useNow->property("textFits").toBool(), true);
    QCOMPARE(titleLabel->property("textFits").toBool(), true);
    // The title label carries no icon, so no room may be set aside for one.
    QVERIFY(titleLabel->property("iconRect").toRect().isNull());
    // Side by side inside the window, the title never under the button.
    const QRect window = toolTip()->rect();
    QVERIFY(window.contains(useNow->geometry()));
    QVERIFY(window.contains(titleLabel->geometry()));
    QVERIFY(!titleLabel->geometry().intersects(useNow->geometry()));
    // The title draws one line; the whole title is what a screen reader hears.
    const KToolTipTitleLabel::Layout layout = toolTip()->titleLabel()->layout();
    QVERIFY(!layout.drawnText.contains(QLatin1Char('\n')));
    QVERIFY(!layout.drawnText.contains(QLatin1Char('\r')));
    QCOMPARE(toolTip()->accessibleName(), title);
}

// Shows the tooltip three times: with the theme's picture size, with a size given by the command,
// and with that size taken away again. The window has to grow around the picture each time.
void TestCommandsToolTipLayout::layoutFollowsTheThemeAndThePictureSize()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    KAppPanelCommandWidget *button = newButton(panel, QPoint(40, 30));
    showFor(button);
    // Read before the command asks for a picture size, so it still holds the theme's own values.
    const KAppPanelCommandToolTip::ToolTipMetrics theme = toolTip()->metrics();
    QVERIFY(theme.width > 0 && theme.picWidth > 0 && theme.margin > 0);

    // A failing QCOMPARE in here returns only from the lambda, so the test goes on with its next
    // step. For a 400 by 250 picture the window must be 400 plus two margins wide, and 250 plus
    // two margins, the spacing and the text height high.
    auto checkLayout = [](const QSize &picture) {
        const KAppPanelCommandToolTip::ToolTipMetrics m = toolTip()->metrics();
        QCOMPARE(toolTip()->tipWidget()->geometry(),
                 QRect(QPoint(m.margin, m.margin + m.picTextSpacing + m.textHeight), picture));
        QCOMPARE(toolTip()->size(),
                 QSize(picture.width() + 2 * m.margin,
                       picture.height() + 2 * m.margin + m.picTextSpacing + m.textHeight));
        const QRect useNow = toolTip()->useNowButton()->geometry();
        QCOMPARE(useNow.top(), m.margin);
        // The layout reserves the full button width including its borders, while the widget is
        // smaller by a border on each side. With a width of 80 and a border of 1, the widget is 78
        // wide but 80 are counted up to the right margin.
        QCOMPARE(useNow.left() + m.useNowBtnWidth + m.margin, toolTip()->width());
        QCOMPARE(useNow.size(),
                 QSize(m.useNowBtnWidth - 2 * m.useNowBtnBorderWidth,
                       m.useNowBtnHeight - 2 * m.useNowBtnBorderWidth));
    };
    checkLayout(QSize(theme.picWidth, theme.picHeight));

    panel->setProperty("tipPicWidth", 400);
    panel->setProperty("tipPicHeight", 250);
    // The new size is taken up by the next showing, so the pointer leaves and hovers again.
    leave(button);
    showFor(button);
    checkLayout(QSize(400, 250));

    // A later tooltip without a picture size keeps the last one.
    panel->setProperty("tipPicWidth", QVariant());
    panel->setProperty("tipPicHeight", QVariant());
    leave(button);
    showFor(button);
    checkLayout(QSize(400, 250));
}

// Sizes are multiplied by the screen scale and limited to maxPictureSide; for example 320 by 180
// at scale 2 becomes 640 by 360.
void TestCommandsToolTipLayout::pictureSizeIsBoundedAndScaled_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QVariant>("width");
    QTest::addColumn<QVariant>("height");
    QTest::addColumn<QSize>("picture"); // invalid: the theme's picture size
    const int max = KAppPanelCommandToolTip::maxPictureSide;
    QTest::newRow("ordinary") << 1.0 << QVariant(320) << QVariant(180) << QSize(320, 180);
    QTest::newRow("ordinary on a scaled screen")
        << 2.0 << QVariant(320) << QVariant(180) << QSize(640, 360);
    // Twice the largest int no longer fits an int, so the limit must apply without overflow. The
    // height still scales normally to 360, which shows that each side is limited on its own.
    QTest::newRow("largest int on a scaled screen")
        << 2.0 << QVariant(std::numeric_limits<int>::max()) << QVariant(180) << QSize(max, 360);
    QTest::newRow("huge double") << 1.5 << QVariant(1e300) << QVariant(1e12) << QSize(max, max);
    // Numeric text counts as a size, and a number too large for a 64-bit integer must end at the
    // limit instead of being taken as invalid.
    QTest::newRow("huge text") << 1.0 << QVariant(QStringLiteral("99999999999999999999"))
                               << QVariant(100) << QSize(max, 100);
    // One unusable side discards both: the valid height of 180 is ignored and the theme's size is
    // used for width and height.
    QTest::newRow("negative") << 1.0 << QVariant(-320) << QVariant(180) << QSize();
    QTest::newRow("not a number") << 1.0 << QVariant(QStringLiteral("wide")) << QVariant(180)
                                  << QSize();
}

void TestCommandsToolTipLayout::pictureSizeIsBoundedAndScaled()
{
    QFETCH(qreal, scale);
    QFETCH(QVariant, width);
    QFETCH(QVariant, height);
    QFETCH(QSize, picture);
    KVEXAStyle::setScaleFactor(scale);
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    panel->setProperty("tipPicWidth", width);
    panel->setProperty("tipPicHeight", height);
    // Only hovers, so the checks that follow see the size already laid out before the delay ends.
    // The last line then waits for the tooltip to show, even at the largest size.
    hover(newButton(panel, QPoint(40, 30)));

    const KAppPanelCommandToolTip::ToolTipMetrics m = toolTip()->metrics();
    // Read afresh at the same scale, because the tooltip's own metrics may already carry the
    // command's picture size.
    const KAppPanelCommandToolTip::ToolTipMetrics theme
        = KAppPanelCommandToolTip::ToolTipMetrics::fromTheme(nullptr);
    if (!picture.isValid())
        picture = QSize(theme.picWidth, theme.picHeight);
    QCOMPARE(QSize(m.picWidth, m.picHeight), picture);
    QCOMPARE(toolTip()->tipWidget()->size(), picture);
    QCOMPARE(toolTip()->width(), picture.width() + 2 * m.margin);
    QTRY_VERIFY(toolTipVisible());
}

// Without the package every theme size comes out as zero. The tooltip must still show, paint and
// close on a click.
void TestCommandsToolTipLayout::missingThemeGivesADegenerateSize()
{
    KAppSkin *skin = m_env->app()->skin();
    const QString package = QStringLiteral("vezuzedoruded");
    // The path has to be fetched before the package is removed, as it is needed to add it back.
    const QString path = skin->subPackagePath(package);
    skin->removeSubPackage(package);
    auto restore = qScopeGuard([&] { skin->addSubPackage(package, path); });

    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    KAppPanelCommandWidget *button = newButton(panel, QPoint(40, 30));
    showFor(button);
    const KAppPanelCommandToolTip::ToolTipMetrics m = toolTip()->metrics();
    QCOMPARE(QSize(m.width, m.height), QSize(0, 0));
    QCOMPARE(toolTip()->tipWidget()->size(), QSize(0, 0));
    toolTip()->repaint();

    // A picture size still gives a tooltip of just the picture.
    panel->setProperty("tipPicWidth", 200);
    panel->setProperty("tipPicHeight", 100);
    leave(button);
    showFor(button);
    // Margin, spacing and text height are all zero here, so the picture starts at the window's
    // corner and the window is exactly 200 by 100.
    QCOMPARE(toolTip()->tipWidget()->geometry(), QRect(0, 0, 200, 100));
    QCOMPARE(toolTip()->size(), QSize(200, 100));
    toolTip()->repaint();
    toolTip()->useNowButton()->click();
    QVERIFY(!toolTip()->isVisible());
}

// Finds the tooltip as outside code would, by class name among the top-level windows, and reads it
// through its properties. Renaming the class or a property breaks this.
void TestCommandsToolTipLayout::contractProperties()
{
    KAppPanelCommand *panel = newPanel(QStringLiteral("pdf2word"));
    showFor(newButton(panel, QPoint(40, 30)));

    QWidget *found = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qstrcmp(widget->metaObject()->className(), "KAppPanelCommandToolTip") == 0)
            found = widget;
    }
    QCOMPARE(found, toolTip());
    QVERIFY(found->windowFlags().testFlag(Qt::ToolTip));
    QVERIFY(found->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(found->property("title").toString(), QStringLiteral("Tip of pdf2word"));
    QCOMPARE(found->property("commandId").toString(), QStringLiteral("pdf2word"));
    QCOMPARE(found->property("pictureState").toString(), toolTip()->tipWidget()->pictureState());
    QVERIFY(!found->property("pictureState").toString().isEmpty());
    QCOMPARE(toolTip()->useNowButton()->text(), QStringLiteral("Use Now"));
}

// The skin changes while the tooltip is open, and no new hover follows, so the button has to
// update its style sheet by itself.
void TestCommandsToolTipLayout::useNowButtonFollowsTheSkin()
{
    KAppSkin *skin = m_env->app()->skin();
    auto restore = qScopeGuard([skin] { skin->setDarkSkin(false); });
    showFor(newButton(newPanel(QStringLiteral("pdf2word")), QPoint(40, 30)));
    // Writes the colour as the style sheet does, for example "rgba(10, 20, 30, 255)"; the search
    // is for plain text, so the spacing must match as well.
    const auto themeColour = [] {
        const QColor c = KDrawHelpFunc::getColorFromTheme(
            nullptr, QStringLiteral("KAppPanelCommandToolTip"), QStringLiteral("useNowBtnColor"));
        return QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(c.red())
            .arg(c.green())
            .arg(c.blue())
            .arg(c.alpha());
    };
    const QString light = themeColour();
    QVERIFY(toolTip()->useNowButton()->styleSheet().contains(light));

    skin->setDarkSkin(true);
    const QString dark = themeColour();
    // If both skins had the same colour, an outdated style sheet would pass the next check.
    QVERIFY(dark != light);
    QVERIFY2(toolTip()->useNowButton()->styleSheet().contains(dark),
             qPrintable(toolTip()->useNowButton()->styleSheet()));
}

// The tooltip must go when the application quits and leave nothing that stops a later hover from
// creating it again.
void TestCommandsToolTipLayout::applicationQuitDestroysTheToolTip()
{
    KAppPanelCommandWidget *button
        = newButton(newPanel(QStringLiteral("pdf2word")), QPoint(40, 30));
    showFor(button);
    // QPointers turn null when their widgets are destroyed, so they can be tested afterwards where
    // plain pointers would dangle.
    QPointer<QWidget> window = toolTip();
    QPointer<QWidget> tipWidget = toolTip()->tipWidget();

    // What QCoreApplication::exec() emits when the event loop ends.
    QMetaObject::invokeMethod(qApp, "aboutToQuit");
    // No event loop runs between the signal and this check, so the tooltip must be deleted
    // directly; one merely queued with deleteLater() would still be there.
    QVERIFY(!window);
    QVERIFY(!tipWidget);
    QVERIFY(!toolTip());

    // The next hover makes a fresh one.
    showFor(button);
}

QTEST_APPLESS_MAIN(TestCommandsToolTipLayout)
#include "tst_commands_tooltiplayout.moc"
