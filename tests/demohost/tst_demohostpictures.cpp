// The demo's picture server over real HTTP on 127.0.0.1, and the bundled tip pictures that it
// serves: our own GIF encoder's output must decode to exactly the frames it was given.
#include "kdemologging.h"
#include "kdemopictureserver.h"
#include "kgifwriter.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

// One server and one folder are set up in initTestCase() and used by all the HTTP tests, which
// fetch through get(). The GIF tests work on files alone, and the last test uses a server of its
// own.
class TstDemoHostPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void servesAFileOverHttp_data();
    void servesAFileOverHttp();
    void refusesNamesOutsideTheFolder_data();
    void refusesNamesOutsideTheFolder();
    void refusalsAreDebugMessagesOfTheirOwnCategory();
    void gifFramesDecodeToTheirPaletteColours();
    void bundledPicturesDecode();
    void missingFolderDoesNotStart();

private:
    // Waits for the answer and hands the reply over to the caller, who must delete it.
    QNetworkReply *get(const QString &path);
    // Declared before the server and so destroyed after it: the folder outlives the server that
    // reads from it.
    QTemporaryDir m_dir;
    KDemoPictureServer m_server;
    QNetworkAccessManager m_network;
    QByteArray m_png;
};

void TstDemoHostPictures::initTestCase()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("pictures"));
    QFile::copy(QStringLiteral(ER_SOURCE_DIR "/examples/pictures/tip_pdf2word.png"),
                m_dir.filePath(QStringLiteral("pictures/tip.png")));
    QFile::copy(QStringLiteral(ER_SOURCE_DIR "/examples/pictures/tip_ocr.gif"),
                m_dir.filePath(QStringLiteral("pictures/anim.gif")));
    // Lies one level above the served folder, where "../secret.txt" would lead. Its text is what
    // the refusal test looks for in the answers.
    QFile secret(m_dir.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("not for the network");
    secret.close();
    // Exists inside the served folder, so refusing it is a decision about the name and not a
    // missing file.
    QFile hidden(m_dir.filePath(QStringLiteral("pictures/.hidden")));
    QVERIFY(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    QFile png(m_dir.filePath(QStringLiteral("pictures/tip.png")));
    QVERIFY(png.open(QIODevice::ReadOnly));
    m_png = png.readAll();
    // straight to 127.0.0.1, whatever proxy the environment names
    m_network.setProxy(QNetworkProxy::NoProxy);
    QString error;
    // Only "pictures" is served, not the temporary folder around it.
    QVERIFY2(m_server.start(m_dir.filePath(QStringLiteral("pictures")), &error), qPrintable(error));
    // Only the start is compared, since the port is whatever the server reports.
    QVERIFY(m_server.baseUrl().startsWith(QLatin1String("http://127.0.0.1:")));
    QVERIFY(m_server.port() > 0);
}

QNetworkReply *TstDemoHostPictures::get(const QString &path)
{
    QNetworkRequest request(QUrl(m_server.baseUrl() + path));
    QNetworkReply *reply = m_network.get(request);
    // Connected before control returns to the event loop, so the finished signal cannot slip by.
    // The wait runs that loop for at most 10 seconds. After a time-out the reply comes back
    // unfinished and the caller's status check fails.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(10000);
    return reply;
}

void TstDemoHostPictures::servesAFileOverHttp_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("still picture") << QStringLiteral("/tip.png") << QByteArray("image/png");
    QTest::newRow("animated picture") << QStringLiteral("/anim.gif") << QByteArray("image/gif");
}

void TstDemoHostPictures::servesAFileOverHttp()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, contentType);
    // The scoped pointer deletes the reply even when a failed check leaves the function early.
    QScopedPointer<QNetworkReply> reply(get(path));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), contentType);
    const QByteArray body = reply->readAll();
    // The path brings its own slash: "pictures" and "/tip.png" make "pictures/tip.png".
    QFile file(m_dir.filePath(QStringLiteral("pictures") + path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(body, file.readAll());
}

void TstDemoHostPictures::refusesNamesOutsideTheFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << QStringLiteral("/nothere.png");
    // %2F is an encoded slash and %2e an encoded dot. Once decoded, this row and the next both
    // name ../secret.txt, so the check has to hold for the decoded name.
    QTest::newRow("parent folder, encoded") << QStringLiteral("/..%2Fsecret.txt");
    QTest::newRow("dots, encoded") << QStringLiteral("/%2e%2e%2fsecret.txt");
    QTest::newRow("parent folder") << QStringLiteral("/../secret.txt");
    QTest::newRow("hidden file") << QStringLiteral("/.hidden");
    // The picture exists, but the served folder is itself the root of the URLs, so its own name
    // must not appear in the path.
    QTest::newRow("sub path") << QStringLiteral("/pictures/tip.png");
}

void TstDemoHostPictures::refusesNamesOutsideTheFolder()
{
    QFETCH(QString, path);
    QScopedPointer<QNetworkReply> reply(get(path));
    // Refused names and missing files get the same status, so an answer does not tell whether a
    // hidden file exists.
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    QVERIFY(!reply->readAll().contains("not for the network"));
}

namespace {
// Guards the list below, which is filled by the message handler and read by the test.
QMutex s_messagesMutex;
QStringList s_messages;

void collectMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // the server answers on its own thread
    QMutexLocker lock(&s_messagesMutex);
    // Puts the category in front, so that the test can check where a message came from as well as
    // its text.
    s_messages << QLatin1String(context.category) + QLatin1String(": ") + message;
}
} // namespace

void TstDemoHostPictures::refusalsAreDebugMessagesOfTheirOwnCategory()
{
    // off unless asked for, so a demo run's standard error stays quiet
    QVERIFY(!lcDemoPictures().isDebugEnabled());
    QVERIFY(lcDemoPictures().isWarningEnabled());
    // Must be in force before the requests, because a disabled category drops its messages before
    // they reach the handler.
    QLoggingCategory::setFilterRules(QStringLiteral("demohost.pictures.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    // get() waits for each answer, so the two requests run one after the other and their messages
    // have a fixed order.
    QScopedPointer<QNetworkReply> missing(get(QStringLiteral("/nothere.png")));
    QScopedPointer<QNetworkReply> hidden(get(QStringLiteral("/.hidden")));
    // The handler and the rules are put back before the comparison, because a failed QCOMPARE
    // returns at once and would leave both in place for later tests.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QMutexLocker lock(&s_messagesMutex);
    // Tells the two 404 answers apart: one name was looked up and not found, the other was refused
    // for its form.
    QCOMPARE(s_messages,
             (QStringList { QStringLiteral("demohost.pictures: not found \"nothere.png\""),
                            QStringLiteral("demohost.pictures: refused name \".hidden\"") }));
}

void TstDemoHostPictures::gifFramesDecodeToTheirPaletteColours()
{
    const int width = 37; // odd sizes exercise the code packing across byte boundaries
    const int height = 23;
    KGifWriter writer(width, height);
    QList<QImage> frames;
    for (int f = 0; f < 3; ++f) {
        QImage frame(width, height, QImage::Format_RGB32);
        // Each channel varies in its own way and the red one shifts with the frame, so mixed-up
        // pixels or frames are noticed. At x 2, y 3 in frame 1, red is 14 + 40 = 54, green is 33
        // and blue is (2 ^ 3) * 13 = 13.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                frame.setPixel(x, y,
                               qRgb((x * 7 + f * 40) % 256, (y * 11) % 256, ((x ^ y) * 13) % 256));
        frames.append(frame);
        writer.addFrame(frame, 10);
    }
    const QString path = m_dir.filePath(QStringLiteral("roundtrip.gif"));
    QVERIFY(writer.save(path));
    QImageReader reader(path);
    QCOMPARE(reader.imageCount(), 3);
    const QVector<QRgb> palette = KGifWriter::palette();
    for (int f = 0; f < 3; ++f) {
        // Each read() moves on to the next image, so the frames come back in the order they were
        // added.
        const QImage decoded = reader.read().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(decoded.size(), QSize(width, height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // A GIF holds palette indexes, not the original colours. The wanted value is
                // therefore the palette entry nearest to the source pixel, found with the writer's
                // own function.
                const QRgb want = palette.at(KGifWriter::nearestIndex(frames.at(f).pixel(x, y)));
                // The mask drops the top byte, so only red, green and blue are compared.
                QCOMPARE(decoded.pixel(x, y) & 0xffffff, want & 0xffffff);
            }
        }
    }
}

void TstDemoHostPictures::bundledPicturesDecode()
{
    const QDir pictures(QStringLiteral(ER_SOURCE_DIR "/examples/pictures"));
    const QStringList gifs = pictures.entryList({ QStringLiteral("*.gif") });
    const QStringList pngs = pictures.entryList({ QStringLiteral("*.png") });
    // Without these two checks an empty or misplaced folder would pass, as the loops below would
    // have nothing to test.
    QVERIFY(!gifs.isEmpty());
    QVERIFY(!pngs.isEmpty());
    for (const QString &name : gifs) {
        QMovie movie(pictures.filePath(name));
        QVERIFY2(movie.isValid(), qPrintable(name));
        // A GIF with a single frame would decode but not move.
        QVERIFY2(movie.frameCount() > 1, qPrintable(name));
    }
    for (const QString &name : pngs)
        QVERIFY2(!QImage(pictures.filePath(name)).isNull(), qPrintable(name));
}

void TstDemoHostPictures::missingFolderDoesNotStart()
{
    // A separate server, because m_server is already running on the good folder.
    KDemoPictureServer server;
    QString error;
    QVERIFY(!server.start(m_dir.filePath(QStringLiteral("nothere")), &error));
    // The message has to name the folder, so that the user can see which path was wrong.
    QVERIFY(error.contains(m_dir.filePath(QStringLiteral("nothere"))));
    // A failed start leaves no half-open state: the server is not running and offers no URL.
    QVERIFY(!server.isRunning());
    QVERIFY(server.baseUrl().isEmpty());
}

QTEST_MAIN(TstDemoHostPictures)
#include "tst_demohostpictures.moc"
