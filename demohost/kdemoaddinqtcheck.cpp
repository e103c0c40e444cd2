#include "kdemoaddinqtcheck.h"

#include "kdemoaddinloader.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace {
const char kVersionFileName[] = "qtversion";
// Nothing an add-in folder needs is larger; a bigger file is not a version record.
const qint64 kMaxVersionFileBytes = 64;

// Bounds-checked reads of an ELF file of either class and byte order.
class ElfReader
{
public:
    ElfReader(const uchar *data, qint64 size)
        : m_data(data)
        , m_size(quint64(size))
    { }

    bool header()
    {
        if (m_size < 64 || m_data[0] != 0x7f || m_data[1] != 'E' || m_data[2] != 'L'
            || m_data[3] != 'F')
            return false;
        m_wide = m_data[4] == 2;
        m_big = m_data[5] == 2;
        return (m_data[4] == 1 || m_data[4] == 2) && (m_data[5] == 1 || m_data[5] == 2);
    }

    bool wide() const { return m_wide; }

    bool word(quint64 offset, int bytes, quint64 &out) const
    {
        if (offset > m_size || quint64(bytes) > m_size - offset)
            return false;
        const uchar *p = m_data + offset;
        switch (bytes) {
        case 2:
            out = m_big ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
            return true;
        case 4:
            out = m_big ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
            return true;
        default:
            out = m_big ? qFromBigEndian<quint64>(p) : qFromLittleEndian<quint64>(p);
            return true;
        }
    }

    // The address-sized field: 8 bytes in a 64-bit file, 4 in a 32-bit one.
    bool address(quint64 offset, quint64 &out) const { return word(offset, m_wide ? 8 : 4, out); }

    QByteArray string(quint64 offset) const
    {
        if (offset >= m_size)
            return QByteArray();
        const char *start = reinterpret_cast<const char *>(m_data + offset);
        return QByteArray(start, int(qstrnlen(start, uint(qMin(m_size - offset, quint64(4096))))));
    }

private:
    const uchar *m_data;
    quint64 m_size;
    bool m_wide = false;
    bool m_big = false;
};

struct Section
{
    quint64 type = 0;
    quint64 offset = 0;
    quint64 size = 0;
    quint64 link = 0;
};

bool readSection(const ElfReader &elf, quint64 headerOffset, Section &section)
{
    const bool wide = elf.wide();
    return elf.word(headerOffset + 4, 4, section.type)
        && elf.address(headerOffset + (wide ? 24 : 16), section.offset)
        && elf.address(headerOffset + (wide ? 32 : 20), section.size)
        && elf.word(headerOffset + (wide ? 40 : 24), 4, section.link);
}

QList<QByteArray> neededLibraries(const ElfReader &elf)
{
    const bool wide = elf.wide();
    quint64 tableOffset = 0;
    quint64 entrySize = 0;
    quint64 count = 0;
    if (!elf.address(wide ? 0x28 : 0x20, tableOffset) || !elf.word(wide ? 0x3a : 0x2e, 2, entrySize)
        || !elf.word(wide ? 0x3c : 0x30, 2, count) || entrySize < (wide ? 64u : 40u))
        return {};
    const quint64 sectionDynamic = 6;
    const quint64 tagNeeded = 1;
    const quint64 dynamicEntrySize = wide ? 16 : 8;
    QList<QByteArray> needed;
    for (quint64 i = 0; i < count; ++i) {
        Section dynamic;
        if (!readSection(elf, tableOffset + i * entrySize, dynamic))
            return {};
        if (dynamic.type != sectionDynamic)
            continue;
        Section strings;
        if (dynamic.link >= count
            || !readSection(elf, tableOffset + dynamic.link * entrySize, strings))
            return {};
        for (quint64 at = 0; at + dynamicEntrySize <= dynamic.size; at += dynamicEntrySize) {
            quint64 tag = 0;
            quint64 value = 0;
            if (!elf.address(dynamic.offset + at, tag)
                || !elf.address(dynamic.offset + at + dynamicEntrySize / 2, value))
                return needed;
            if (tag == 0)
                break;
            if (tag == tagNeeded && value < strings.size)
                needed.append(elf.string(strings.offset + value));
        }
    }
    return needed;
}

int majorOf(const QString &version)
{
    bool ok = false;
    const int major = version.section(QLatin1Char('.'), 0, 0).toInt(&ok);
    return ok ? major : 0;
}
} // namespace

QString KDemoAddinQtCheck::versionFilePath(const QString &folder)
{
    return QDir(folder).absoluteFilePath(QLatin1String(kVersionFileName));
}

QList<int> KDemoAddinQtCheck::neededQtMajors(const QString &modulePath)
{
    QFile file(modulePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return {};
    const uchar *data = file.map(0, file.size());
    if (!data)
        return {};
    ElfReader elf(data, file.size());
    QList<int> majors;
    if (elf.header()) {
        for (const QByteArray &library : neededLibraries(elf)) {
            // libQt5Widgets.so.5, libQt6Core.so.6, ...
            if (!library.startsWith("libQt") || library.size() < 6)
                continue;
            const int major = library.at(5) - '0';
            if (major >= 1 && major <= 9 && !majors.contains(major))
                majors.append(major);
        }
    }
    file.unmap(const_cast<uchar *>(data));
    return majors;
}

QString KDemoAddinQtCheck::recordedVersion(const QString &folder)
{
    QFile file(versionFilePath(folder));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxVersionFileBytes)
        return QString();
    const QString version = QString::fromLatin1(file.readAll()).trimmed();
    return majorOf(version) > 0 ? version : QString();
}

bool KDemoAddinQtCheck::matchesHost(const QString &folder, QString *error)
{
    const QString host = QString::fromLatin1(qVersion());
    const int hostMajor = majorOf(host);
    QString built = recordedVersion(folder);
    if (built.isEmpty() || majorOf(built) == hostMajor) {
        // A folder without the record, or one copied together from two builds: the module's
        // own dependencies decide.
        built.clear();
        for (const int major : neededQtMajors(KDemoAddinLoader::modulePath(folder))) {
            if (major != hostMajor) {
                built = QString::number(major);
                break;
            }
        }
    }
    if (built.isEmpty())
        return true;
    *error = QStringLiteral("%1: the add-in was built against Qt %2, but this host runs on Qt %3; "
                            "an add-in of another Qt major is not loaded")
                 .arg(folder, built, host);
    return false;
}
