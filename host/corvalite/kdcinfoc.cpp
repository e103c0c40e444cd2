/*
 * Appends telemetry events as JSON lines to a local file and signals each one. postGeneralEvent()
 * resolves the path anew for each event, creates the folder, writes the line from formatEvent()
 * and then emits eventPosted(). The file is opened and closed per event, so a new path applies
 * from the next event on.
 */
#include <corvalite/kcoreapplication.h>
#include <corvalite/kdcinfoc.h>
#include <corvalite/kdirs.h>
#include <corvalite/kxloggerlite.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

KDcInfoC::KDcInfoC(QObject *parent)
    : QObject(parent)
{ }

KDcInfoC::~KDcInfoC() = default;

KDcInfoC *KDcInfoC::instance()
{
    KCoreApplication *app = KCoreApplication::instance();
    return app ? app->getDcInfo() : nullptr;
}

void KDcInfoC::postGeneralEvent(const QString &name, const QHash<QString, QString> &fields,
                                int reserved1, int reserved2, int sampleRate, bool immediately)
{
    Q_UNUSED(reserved1)
    Q_UNUSED(reserved2)
    Q_UNUSED(sampleRate)
    Q_UNUSED(immediately)
    const QString path = outputFilePath();
    // Opening a file for append creates the file but not its folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed open skips the write, and both failures share one log entry.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)
        || file.write(formatEvent(name, fields) + '\n') < 0)
        KxLoggerLite::writeInfo(QStringLiteral("corvalite"),
                                QStringLiteral("KDcInfoC::postGeneralEvent, cannot write %1: %2.")
                                    .arg(path, file.errorString()));
    // Emitted after a failed write too, so listeners must not take it as proof that the line is in
    // the file.
    Q_EMIT eventPosted(name, fields);
}

QString KDcInfoC::outputFilePath() const
{
    if (!m_outputFilePath.isEmpty())
        return m_outputFilePath;
    return dirs::officeHome() + QStringLiteral("/telemetry/events.jsonl");
}

void KDcInfoC::setOutputFilePath(const QString &path)
{
    m_outputFilePath = path;
}

QByteArray KDcInfoC::formatEvent(const QString &name, const QHash<QString, QString> &fields)
{
    QJsonObject fieldObject;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        fieldObject.insert(it.key(), it.value());
    // Written by hand so that "name" comes first, as readers of the file expect; QJsonObject
    // would sort the keys.
    QByteArray quotedName = QJsonDocument(QJsonArray { name }).toJson(QJsonDocument::Compact);
    // Wrapping the name in an array lets Qt do the quoting and escaping: open becomes ["open"], 8
    // bytes, and the middle 6 are "open" with its quotes. A line break in a name is escaped, which
    // keeps one event on one line.
    quotedName = quotedName.mid(1, quotedName.size() - 2);
    return QByteArrayLiteral("{\"name\":") + quotedName + QByteArrayLiteral(",\"fields\":")
        + QJsonDocument(fieldObject).toJson(QJsonDocument::Compact) + '}';
}
