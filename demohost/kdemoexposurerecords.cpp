#include "kdemoexposurerecords.h"

#include <corvalite/ksettingsiniformat.h>
#include <corvalite/ksettingsrawvalue.h>

#include <QDataStream>
#include <QFile>
#include <QSettings>
#include <QStringList>

namespace {
// How a QVariant of a registered type is streamed in Qt_4_0 streams, as the settings write it.
const quint32 kStreamedUserType = 127;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

QByteArray KDemoExposureRecords::unescaped(const QByteArray &text)
{
    // Qt's INI escapes: quotes drop out, "\x" takes every hex digit that follows (the writer
    // escapes a digit after it for that reason), "\0".."\7" octal, the C letters as in C.
    QByteArray out;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '"')
            continue;
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const char e = text.at(++i);
        switch (e) {
        case 'a':
            out += '\a';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'v':
            out += '\v';
            break;
        case 'x': {
            uint value = 0;
            while (i + 1 < text.size() && hexDigit(text.at(i + 1)) >= 0)
                value = value * 16 + uint(hexDigit(text.at(++i)));
            out += char(value & 0xFF);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                uint value = uint(e - '0');
                while (i + 1 < text.size() && text.at(i + 1) >= '0' && text.at(i + 1) <= '7')
                    value = value * 8 + uint(text.at(++i) - '0');
                out += char(value & 0xFF);
            } else {
                out += e;
            }
        }
    }
    return out;
}

bool KDemoExposureRecords::decode(const QByteArray &stream, Record *record)
{
    QDataStream in(stream);
    in.setVersion(QDataStream::Qt_4_0);
    // A Qt_4_0 stream has no null flag after the type; the name keeps its closing zero.
    quint32 type = 0;
    QByteArray typeName;
    in >> type >> typeName;
    if (typeName.endsWith('\0'))
        typeName.chop(1);
    if (type != kStreamedUserType || !typeName.endsWith("KRbAppRecommendExposureData"))
        return false;
    QString cmdId;
    qint32 showCount = 0;
    bool clicked = false;
    QDate showDate;
    in >> cmdId >> showCount >> clicked >> showDate;
    if (in.status() != QDataStream::Ok || cmdId.isEmpty())
        return false;
    record->showCount = showCount;
    record->clicked = clicked;
    record->showDate = showDate;
    return true;
}

QHash<QString, KDemoExposureRecords::Record> KDemoExposureRecords::read(const QString &settingsFile,
                                                                        const QString &app)
{
    QHash<QString, Record> records;
    QFile file(settingsFile);
    QSettings::SettingsMap map;
    if (!file.open(QIODevice::ReadOnly) || !KSettingsIniFormat::read(file, map))
        return records;
    const QString prefix = QStringLiteral("vezuzedoruded/%1/%1_ExposureData/").arg(app);
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!it.key().startsWith(prefix)
            || it.value().userType() != qMetaTypeId<KSettingsRawValue>())
            continue;
        const QByteArray value = unescaped(it.value().value<KSettingsRawValue>().text);
        if (!value.startsWith("@Variant(") || !value.endsWith(')'))
            continue;
        Record record;
        if (decode(value.mid(9, value.size() - 10), &record))
            records.insert(it.key().mid(prefix.size()), record);
    }
    return records;
}
