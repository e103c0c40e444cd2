#include <corvalite/ksettingsiniformat.h>
#include <corvalite/ksettingsinisyntax.h>
#include <corvalite/ksettingsinivalue.h>
#include <corvalite/ksettingsrawvalue.h>
#include <corvalite/ksettingsvariantcheck.h>
#include <corvalite/kxloggerlite.h>

#include <QDateTime>
#include <QFileDevice>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace {
#ifdef Q_OS_WIN
const char kEol[] = "\r\n";
const Qt::CaseSensitivity kKeyCase = Qt::CaseInsensitive;
#else
const char kEol[] = "\n";
const Qt::CaseSensitivity kKeyCase = Qt::CaseSensitive;
#endif

// QSettings reads a file again only when its size or modification time (in milliseconds)
// differs from what it saw last. File systems stamp times in ticks of several milliseconds, so
// a write by another process within the same tick and of the same size would go unseen and be
// overwritten with stale keys: each write moves the time past the one it replaces.
void moveModificationTimeForward(QIODevice &device)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    if (!file || !file->flush())
        return;
    const QDateTime previous = QFileInfo(file->fileName()).lastModified();
    if (!previous.isValid())
        return;
    const QDateTime written = file->fileTime(QFileDevice::FileModificationTime);
    if (written.isValid() && written.toMSecsSinceEpoch() > previous.toMSecsSinceEpoch())
        return;
    file->setFileTime(previous.addMSecs(1), QFileDevice::FileModificationTime);
}
// QSettings reads the file again whenever another process changed it: each value is named once
// per file and process.
void logUnreadable(const QIODevice &device, const QString &key)
{
    static QMutex mutex;
    static QSet<QString> logged;
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    const QString id = (file ? file->fileName() : QString()) + QLatin1Char('\n') + key;
    {
        QMutexLocker locker(&mutex);
        if (logged.contains(id))
            return;
        logged.insert(id);
    }
    KxLoggerLite::writeInfo(QStringLiteral("corvalite"),
                            QStringLiteral("KPluginsSettings, value kept as stored and read as "
                                           "absent, it fails the stream check, key:%1.")
                                .arg(key));
}
} // namespace

QSettings::Format KSettingsIniFormat::format()
{
    static const QSettings::Format registered = [] {
        qRegisterMetaType<KSettingsRawValue>("KSettingsRawValue");
        return QSettings::registerFormat(QStringLiteral("ini"), &KSettingsIniFormat::read,
                                         &KSettingsIniFormat::write, kKeyCase);
    }();
    return registered;
}

void KSettingsIniFormat::registerRecord(const QByteArray &typeName, const QVector<int> &fieldTypes)
{
    KSettingsVariantCheck::registerRecord(typeName, fieldTypes);
}

bool KSettingsIniFormat::read(QIODevice &device, QSettings::SettingsMap &map)
{
    const QByteArray data = device.readAll();
    QString section;
    int pos = 0;
    KSettingsIniSyntax::Line line;
    while (KSettingsIniSyntax::readLine(data, pos, line)) {
        const char first = data.at(line.start);
        if (first == '[') {
            section = KSettingsIniSyntax::sectionName(data, line);
            if (!section.isEmpty())
                section += QLatin1Char('/');
            continue;
        }
        // Lines without a key are dropped, as Qt's reader does.
        if (line.equalsPos == -1)
            continue;
        int keyEnd = line.equalsPos;
        while (keyEnd > line.start && (data.at(keyEnd - 1) == ' ' || data.at(keyEnd - 1) == '\t'))
            --keyEnd;
        const QString key = section + KSettingsIniSyntax::unescapedKey(data, line.start, keyEnd);
        const int valueStart = line.equalsPos + 1;
        const QByteArray text = data.mid(valueStart, line.start + line.length - valueStart);
        bool malformed = false;
        map.insert(key, KSettingsIniValue::fromText(text, &malformed));
        if (malformed)
            logUnreadable(device, key);
    }
    // A false answer would make QSettings drop every key of the file.
    return true;
}

bool KSettingsIniFormat::write(QIODevice &device, const QSettings::SettingsMap &map)
{
    QByteArray out;
    QString currentSection;
    bool firstSection = true;
    // The map is sorted, so the keys of one section follow each other; the general section's
    // keys (no slash) are written first.
    QList<QString> generalKeys;
    QList<QString> groupedKeys;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        (it.key().contains(QLatin1Char('/')) ? groupedKeys : generalKeys).append(it.key());

    const auto writeKey = [&](const QString &key, const QString &section) {
        if (firstSection || section != currentSection) {
            if (!firstSection)
                out += kEol;
            out += KSettingsIniSyntax::sectionHeader(section);
            out += kEol;
            currentSection = section;
            firstSection = false;
        }
        KSettingsIniSyntax::appendEscapedKey(section.isEmpty() ? key : key.mid(section.size() + 1),
                                             out);
        out += '=';
        KSettingsIniValue::appendText(map.value(key), out);
        out += kEol;
    };
    for (const QString &key : qAsConst(generalKeys))
        writeKey(key, QString());
    for (const QString &key : qAsConst(groupedKeys))
        writeKey(key, key.left(key.indexOf(QLatin1Char('/'))));

    if (device.write(out) != out.size())
        return false;
    moveModificationTimeForward(device);
    return true;
}
