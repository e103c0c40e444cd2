// The cache files byte for byte, laid out by hand rather than through QDataStream: processes of
// both Qt majors share the cache folder, and each major's stream defaults differ.
#include "appconfig/kupdatecachetask.h"
#include "configtestmain.h"
#include "filebytes.h"
#include "images/vezuzedorudedimagegetcachetask.h"
#include "images/vezuzedorudedimageupdatecachetask.h"

#include <corvalite/kinfo.h>

#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>

namespace {
QByteArray be32(quint32 value)
{
    // The buffer may start uninitialized because qToBigEndian fills all four bytes; be32(16) gives
    // 00 00 00 10.
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray be64(qint64 value)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A QString as every stream version since Qt 4 stores it: byte length, then UTF-16 big-endian.
QByteArray utf16(const QString &text)
{
    // size() counts UTF-16 units, so doubling it gives bytes: the 8 units of m_version get the
    // prefix 16, and its ü follows as 00 fc.
    QByteArray bytes = be32(quint32(text.size() * 2));
    for (const QChar c : text) {
        bytes += char(c.unicode() >> 8);
        bytes += char(c.unicode() & 0xff);
    }
    return bytes;
}

QByteArray sized(const QByteArray &data)
{
    return be32(quint32(data.size())) + data;
}

} // namespace

class TestCacheFileBytes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void plainCacheFile();
    void pictureInfoFile();

private:
    QString m_dir;
    // The explicit length keeps the zero byte near the end, where a plain C string would stop: 8
    // signature bytes, 9 of text and 2 more make 19.
    const QByteArray m_data = QByteArray("\x89PNG\r\n\x1a\n payload \x00\xff", 19);
    const QString m_version = QString::fromUtf8("12.1.0-ü");
};

void TestCacheFileBytes::init()
{
    m_dir = dirs::officeHome() + QStringLiteral("/cache-bytes/")
        + QString::fromLatin1(QTest::currentTestFunction());
    QVERIFY(QDir().mkpath(m_dir));
    info::setVersion(m_version);
}

void TestCacheFileBytes::plainCacheFile()
{
    const QString path = m_dir + QStringLiteral("/Entry.DAT");
    KUpdateCacheTask task(path, m_data);
    task.execute();
    QVERIFY(task.result());
    const QByteArray written = readFileBytes(path);
    QVERIFY(written.size() > 8);
    // The time of writing can't be predicted, so it is taken from the file itself and put back
    // into the expected bytes. Only its place and width are checked, not its value.
    const qint64 timestamp = qFromBigEndian<qint64>(written.constData());
    // For this data the file is 8 + (4 + 16) + (4 + 16) + (4 + 19) = 71 bytes long.
    const QByteArray expected = be64(timestamp) + utf16(m_version)
        + sized(QCryptographicHash::hash(m_data, QCryptographicHash::Md5)) + sized(m_data);
    QCOMPARE(written.toHex(), expected.toHex());
}

void TestCacheFileBytes::pictureInfoFile()
{
    const QString path = m_dir + QStringLiteral("/pic.png");
    // The character 图 is U+56FE, so both bytes of a unit are non-zero and a swapped byte order
    // would show.
    const QString url = QStringLiteral("http://127.0.0.1:1/tips/图.png");
    VEzuZedorudedImageUpdateCacheTask task(path, m_data, url);
    task.execute();
    QVERIFY(task.result());
    // The picture is stored bare, without a header, so its metadata has to go into the separate
    // info file.
    QCOMPARE(readFileBytes(path), m_data);
    const QByteArray written = readFileBytes(VEzuZedorudedImageGetCacheTask::infoFilePath(path));
    QVERIFY(written.size() > 8);
    const qint64 timestamp = qFromBigEndian<qint64>(written.constData());
    // The hash is that of the picture, but the record ends with the address instead of the data.
    const QByteArray expected = be64(timestamp) + utf16(m_version)
        + sized(QCryptographicHash::hash(m_data, QCryptographicHash::Md5)) + utf16(url);
    QCOMPARE(written.toHex(), expected.toHex());
}

ER_CONFIG_TEST_MAIN(TestCacheFileBytes)
#include "tst_cachefilebytes.moc"
