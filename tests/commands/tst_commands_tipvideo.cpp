// The tip media widget of a video tip: the overlay and the video's length, the badge shades, and
// the page-browser launcher started as a real process.

#include "commands/kapppaneltipstackedwidget.h"
#include "picturebytes.h"
#include "tipfixture.h"

#include <corvalite/kproduct.h>

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

// Drives the tip with a video link and looks at what lies over the picture, at the badge's
// reaction to the mouse and at the launcher a click starts. Text, arguments and shades are
// compared exactly. The launcher runs as a separate process and writes to a log that keeps
// growing, so the click tests note the number of lines first, then wait for new ones. Mode and
// launcher path are shared by the tests, which is why each run starts and ends with resetMode().
class TestCommandsTipVideo
    : public QObject
    , private TipFixture
{
    Q_OBJECT
public:
    TestCommandsTipVideo()
        : TipFixture("tst_commands_tipvideo")
    { }

private Q_SLOTS:
    void initTestCase() { initCase(); }
    void init() { resetMode(); }
    void cleanup() { resetMode(); }

    void videoLength_data();
    void videoLength();
    void pictureTipHasNoOverlay();
    void badgeShades_data();
    void badgeShades();
    void pageBrowserArguments_data();
    void pageBrowserArguments();
    void videoClickStartsTheLauncherOnce_data();
    void videoClickStartsTheLauncherOnce();
};

void TestCommandsTipVideo::videoLength_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("text");

    // 75 = 1 x 60 + 15, written with two digits for each part.
    QTest::newRow("75 s") << 75 << QStringLiteral("01:15");
    // 3725 s is 1 h 2 min 5 s; the text keeps minutes and seconds alone.
    QTest::newRow("3725 s drops the hour") << 3725 << QStringLiteral("02:05");
    QTest::newRow("one second") << 1 << QStringLiteral("00:01");
    // Zero and negative lengths give an empty text, which hides the label but leaves the veil and
    // the badge.
    QTest::newRow("zero") << 0 << QString();
    QTest::newRow("negative") << -30 << QString();
}

void TestCommandsTipVideo::videoLength()
{
    QFETCH(int, duration);
    QFETCH(QString, text);

    QCOMPARE(KAppPanelTipStackedWidget::durationText(duration), text);
    auto tip = newTip(m_server.url(QStringLiteral("/video_length.png")),
                      QStringLiteral("https://videos.example.test/length"), duration);
    // The link makes this a video tip at once, without waiting for its picture.
    QCOMPARE(tip->pictureState(), QStringLiteral("video"));
    QVERIFY(shown(*tip, "maskLabel"));
    QVERIFY(shown(*tip, "playLabel"));
    QLabel *length = label(*tip, "durationLabel");
    // The label's own hidden flag is read, so the answer does not depend on whether its parents
    // are visible.
    QCOMPARE(!length->isHidden(), !text.isEmpty());
    if (text.isEmpty())
        return;
    QCOMPARE(length->text(), text);
    // The stack lays its pages out again once the shown labels ask for it; the badge and the
    // length keep their places through that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    // Bottom right, as wide as the text and its margins.
    const QRect geometry = length->geometry();
    // QRect::right() is left + width - 1, so one is added to meet the tip's width; bottom() works
    // the same way.
    QCOMPARE(geometry.right() + 1, tip->width());
    QCOMPARE(geometry.bottom() + 1, tip->height());
    QVERIFY(geometry.width() > QFontMetrics(length->font()).horizontalAdvance(text));
    QVERIFY(geometry.width() < tip->width());
    const QRect badge = label(*tip, "playLabel")->geometry();
    QVERIFY(badge.width() < tip->width());
    // Centres are whole pixels and get rounded when a size is even, hence the tolerance of one
    // pixel in each direction.
    const QPoint offCentre = badge.center() - QRect(QPoint(0, 0), tip->size()).center();
    QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1,
             qPrintable(QStringLiteral("badge at %1,%2").arg(badge.x()).arg(badge.y())));
    // The badge is on top of the veil and the length.
    const QObjectList children = tip->children();
    // Qt paints sibling widgets in the order of the children list, so a later index means nearer
    // to the viewer.
    QVERIFY(children.indexOf(label(*tip, "playLabel")) > children.indexOf(length));
    QVERIFY(children.indexOf(length) > children.indexOf(label(*tip, "maskLabel")));
}

void TestCommandsTipVideo::pictureTipHasNoOverlay()
{
    // A length of 75 is given without a link: it is the link that brings the overlay, not the
    // length.
    auto tip = newTip(m_server.url(QStringLiteral("/picture_tip.png")), QString(), 75);
    QVERIFY(!shown(*tip, "maskLabel"));
    QVERIFY(!shown(*tip, "playLabel"));
    QVERIFY(!shown(*tip, "durationLabel"));

    QSignalSpy clicked(tip.get(), &KAppPanelTipStackedWidget::widgetClicked);
    click(tip.get());
    QCOMPARE(clicked.count(), 1);
    // The signal carries true for a picture tip; a video tip's click sends false.
    QCOMPARE(clicked.constFirst().constFirst().toBool(), true);
    // Opens nothing: a video click after it is the only launch the log shows.
    const int before = launcherLines().size();
    auto video = newTip(QString(), QStringLiteral("https://videos.example.test/after-picture"));
    click(video.get());
    // The line comes from another process, so the log is read repeatedly until it has grown.
    QTRY_COMPARE(launcherLines().size(), before + 1);
    QVERIFY(launcherLines().constLast().contains(
        QStringLiteral("address:https://videos.example.test/after-picture,")));
}

void TestCommandsTipVideo::badgeShades_data()
{
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<QString>("alpha");

    // The three shades are 0.6 at rest, 0.8 under the pointer and 0.4 while pressed; leaving
    // returns to 0.6.
    QTest::newRow("at rest") << QList<int>() << QStringLiteral("0.6");
    QTest::newRow("hovered") << QList<int> { QEvent::Enter } << QStringLiteral("0.8");
    QTest::newRow("hovered and left")
        << QList<int> { QEvent::Enter, QEvent::Leave } << QStringLiteral("0.6");
    // The pointer enters before it presses, so the pressed shade has to win over the hovered one.
    QTest::newRow("pressed") << QList<int> { QEvent::Enter, QEvent::MouseButtonPress }
                             << QStringLiteral("0.4");
}

void TestCommandsTipVideo::badgeShades()
{
    QFETCH(QList<int>, events);
    QFETCH(QString, alpha);

    // No launcher for the press: the shade is what is looked at here.
    dirs::setCompactLaunchExePath(QString());
    auto tip = newTip(QString(), QStringLiteral("https://videos.example.test/shades"), 10);
    for (int type : qAsConst(events)) {
        if (type == QEvent::MouseButtonPress) {
            QTest::mousePress(tip.get(), Qt::LeftButton, Qt::NoModifier, tip->rect().center());
        } else {
            QEvent event { static_cast<QEvent::Type>(type) };
            QCoreApplication::sendEvent(tip.get(), &event);
        }
    }
    // Put back before the comparisons, since a failing one returns at once and would leave later
    // tests without a launcher.
    dirs::setCompactLaunchExePath(QStringLiteral(ER_BIN_DIR "/corva-launcher"));
    QLabel *badge = label(*tip, "playLabel");
    // A radius of half the width turns a square badge into a circle: 40 wide gives 20.
    const int radius = badge->width() / 2;
    QVERIFY(radius > 0);
    QCOMPARE(badge->styleSheet(),
             QStringLiteral("border-radius: %1px; background-color: rgba(0, 0, 0, %2);")
                 .arg(radius)
                 .arg(alpha));
    // Centred in the tip.
    QCOMPARE(badge->pos(),
             QPoint((tip->width() - badge->width()) / 2, (tip->height() - badge->height()) / 2));
}

void TestCommandsTipVideo::pageBrowserArguments_data()
{
    QTest::addColumn<bool>("independent");
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QStringList>("arguments");

    // The address travels as Base64 of its UTF-8 bytes, so the non-Latin characters and the query
    // reach the launcher as plain ASCII in one argument.
    const QString url = QStringLiteral("plugin://pageBrowser?")
        + QString::fromLatin1(QByteArray("https://v.example.test/视频?a=1").toBase64());
    // The application's name is passed in here too but must not show up: the leading argument
    // belongs to independent mode.
    QTest::newRow("suite") << false << QStringLiteral("vexa")
                           << QStringList { QStringLiteral("/pyrander"), url,
                                            QStringLiteral("/:showtofront") };
    QTest::newRow("independent writer")
        << true << QStringLiteral("vexa")
        << QStringList { QStringLiteral("/vexa"), QStringLiteral("/pyrander"), url,
                         QStringLiteral("/:showtofront") };
    // The leading argument follows the given name, so it becomes /pdf while the rest stays the
    // same.
    QTest::newRow("independent PDF reader")
        << true << QStringLiteral("pdf")
        << QStringList { QStringLiteral("/pdf"), QStringLiteral("/pyrander"), url,
                         QStringLiteral("/:showtofront") };
}

void TestCommandsTipVideo::pageBrowserArguments()
{
    QFETCH(bool, independent);
    QFETCH(QString, appName);
    QFETCH(QStringList, arguments);

    QCOMPARE(KAppPanelTipStackedWidget::pageBrowserArguments(
                 QStringLiteral("https://v.example.test/视频?a=1"), independent, appName),
             arguments);
}

// The expected leading part is the one difference between the rows; the test appends the common
// arguments itself.
void TestCommandsTipVideo::videoClickStartsTheLauncherOnce_data()
{
    QTest::addColumn<bool>("independent");
    QTest::addColumn<QStringList>("leading");

    QTest::newRow("suite") << false << QStringList();
    // The test process is the writer: its application name is "vexa".
    QTest::newRow("independent mode") << true << QStringList { QStringLiteral("/vexa") };
}

void TestCommandsTipVideo::videoClickStartsTheLauncherOnce()
{
    QFETCH(bool, independent);
    QFETCH(QStringList, leading);

    product::setIndependentMode(independent);
    // The length of the row's tag makes the link differ between rows: 5 for "suite", 16 for
    // "independent mode". A log line left by the other row therefore cannot match.
    const QString link = QStringLiteral("https://videos.example.test/learn?id=%1")
                             .arg(QLatin1String(QTest::currentDataTag()).size());
    auto tip = newTip(QString(), link, 75);
    QSignalSpy clicked(tip.get(), &KAppPanelTipStackedWidget::widgetClicked);
    const int before = launcherLines().size();
    click(tip.get());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.constFirst().constFirst().toBool(), false);

    // A second tip's click marks the end: by the time its line is there, a second start of
    // the first click would have shown too.
    auto marker = newTip(QString(), QStringLiteral("https://videos.example.test/marker"));
    click(marker.get());
    // One line for the tested click and one for the marker. Their order is left open, because two
    // separate processes write them.
    QTRY_COMPARE(launcherLines().size(), before + 2);
    const QStringList lines = launcherLines().mid(before);
    const QString pageBrowserUrl
        = QStringLiteral("plugin://pageBrowser?") + QString::fromLatin1(link.toUtf8().toBase64());
    const QStringList arguments = leading
        + QStringList { QStringLiteral("/pyrander"), pageBrowserUrl,
                        QStringLiteral("/:showtofront") };
    // The complete line is rebuilt, with the arguments as a compact JSON array. The app field
    // stays empty in suite mode and names the writer in independent mode.
    const QString expected
        = QStringLiteral("corva-launcher, page browser not opened, address:%1, app:%2, "
                         "toFront:true, arguments:%3.")
              .arg(link, independent ? QStringLiteral("vexa") : QString(),
                   QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(arguments))
                                         .toJson(QJsonDocument::Compact)));
    // Exactly one match: two would mean a double start, none a wrong address, mode or argument.
    QCOMPARE(lines.count(expected), 1);
    QCOMPARE(lines.filter(QStringLiteral("/marker,")).size(), 1);
}

QTEST_APPLESS_MAIN(TestCommandsTipVideo)
#include "tst_commands_tipvideo.moc"
