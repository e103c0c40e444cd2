#include <corvalite/ksettingsiniformat.h>
#include <corvalite/ksettingsinisyntax.h>
#include <corvalite/ksettingsinivalue.h>
#include <corvalite/ksettingsrawvalue.h>
#include <corvalite/ksettingsvariantcheck.h>
#include <corvalite/kxloggerlite.h>

#include <QDateTime>
#include <QFile>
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
struct ThreadTrace
{
    QString readFileName;
    QByteArray lastRead;
    QByteArray lastWritten;
    bool hasRead = false;
    bool hasWritten = false;
};

ThreadTrace &trace()
{
    thread_local ThreadTrace instance;
    return instance;
}

QString deviceFileName(const QIODevice &device)
{
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    return file ? file->fileName() : trace().readFileName;
}

// QSettings reads the file again whenever another process changed it: each finding is logged
// once per file and key (or per file, for findings about the whole file) and process.
bool firstTime(const QString &fileName, const QString &what)
{
    static QMutex mutex;
    static QSet<QString> logged;
    const QString id = fileName + QLatin1Char('\n') + what;
    QMutexLocker locker(&mutex);
    if (logged.contains(id))
        return false;
    logged.insert(id);
    return true;
}

void logFinding(const QString &fileName, const QString &what, const QString &text)
{
    if (firstTime(fileName, what))
        KxLoggerLite::writeInfo(QStringLiteral("corvalite"), text);
}

void logUnreadable(const QString &fileName, const QString &key)
{
    logFinding(fileName, QStringLiteral("value:") + key,
               QStringLiteral("KPluginsSettings, value kept as stored and read as absent, it "
                              "fails the stream check, key:%1.")
                   .arg(key));
}

void logOpenQuote(const QString &fileName, const QString &key)
{
    logFinding(fileName, QStringLiteral("quote:") + key,
               QStringLiteral("KPluginsSettings, a quote is not closed on its line, the value "
                              "ends with the line, key:%1.")
                   .arg(key));
}

// Files that Qt or this format write are ASCII (every other character escaped); a file that
// opens with a UTF-16 or UTF-32 byte order mark was saved by an editor in another encoding, and
// read line by line it would give every key a wrong name.
bool isOtherEncoding(const QByteArray &data)
{
    return data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")
        || data.startsWith(QByteArray("\0\0\xFE\xFF", 4));
}

const char kUtf8Bom[] = "\xEF\xBB\xBF";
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
    ThreadTrace &traced = trace();
    traced.lastRead = data;
    traced.hasRead = true;
    const QString fileName = deviceFileName(device);
    if (isOtherEncoding(data)) {
        logFileProblem(fileName,
                       QStringLiteral("KPluginsSettings, the settings file is not UTF-8 text, it "
                                      "reads as empty and is not written over, file:%1.")
                           .arg(fileName));
        return true;
    }
    QString section;
    // Qt's reader skips a UTF-8 byte order mark that an editor put in front of the first line.
    int pos = data.startsWith(kUtf8Bom) ? 3 : 0;
    KSettingsIniSyntax::Line line;
    while (KSettingsIniSyntax::readLine(data, pos, line)) {
        const char first = data.at(line.start);
        // Section names are written with '=' escaped, so a '[' in front of a key line is damage
        // to that line, not a section that would take every key after it.
        if (first == '[' && line.equalsPos == -1) {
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
            logUnreadable(fileName, key);
        if (line.openQuote)
            logOpenQuote(fileName, key);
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

    if (auto *file = qobject_cast<QFileDevice *>(&device)) {
        QFile current(file->fileName());
        if (current.open(QIODevice::ReadOnly) && isOtherEncoding(current.read(4))) {
            logFileProblem(file->fileName(),
                           QStringLiteral("KPluginsSettings, the settings file is not UTF-8 "
                                          "text, it reads as empty and is not written over, "
                                          "file:%1.")
                               .arg(file->fileName()));
            return false;
        }
    }
    if (device.write(out) != out.size())
        return false;
    moveModificationTimeForward(device);
    ThreadTrace &traced = trace();
    traced.lastWritten = out;
    traced.hasWritten = true;
    return true;
}

void KSettingsIniFormat::logFileProblem(const QString &path, const QString &text)
{
    logFinding(path, QStringLiteral("file"), text);
}

void KSettingsIniFormat::setReadFileName(const QString &path)
{
    trace().readFileName = path;
}

bool KSettingsIniFormat::takeLastRead(QByteArray *bytes)
{
    ThreadTrace &traced = trace();
    const bool had = traced.hasRead;
    if (bytes)
        *bytes = std::move(traced.lastRead);
    traced.lastRead.clear();
    traced.hasRead = false;
    return had;
}

bool KSettingsIniFormat::takeLastWritten(QByteArray *bytes)
{
    ThreadTrace &traced = trace();
    const bool had = traced.hasWritten;
    if (bytes)
        *bytes = std::move(traced.lastWritten);
    traced.lastWritten.clear();
    traced.hasWritten = false;
    return had;
}
