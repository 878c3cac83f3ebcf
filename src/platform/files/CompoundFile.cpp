// The OLE2 compound file layout ([MS-CFB]): a 512-byte header, then sectors
// chained by the file allocation table (FAT), whose own sectors are listed by
// the DIFAT (109 entries in the header, then DIFAT sectors); the directory is
// a chain of 128-byte entries; streams under 4096 bytes live in the mini
// stream (64-byte sectors chained by the mini FAT) held by the root entry.
#include "platform/files/CompoundFile.h"

#include "platform/base/Exception.h"

#include <QtEndian>

#include <vector>

namespace {

constexpr int kSector = 512;
constexpr int kMiniSector = 64;
constexpr quint32 kMiniCutoff = 4096;
// Special FAT values mark a free sector, the end of a chain, and sectors holding the FAT or the
// DIFAT. Every real sector number lies below kDifatSector.
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kHeaderDifat = 109;
// A 512-byte sector holds 128 four-byte entries. A DIFAT sector uses 127 of them for FAT sector
// numbers and its last one for the next DIFAT sector.
constexpr int kEntriesPerSector = kSector / 4;
const QByteArray kSignature = QByteArray::fromHex("D0CF11E0A1B11AE1");

// These write into an already sized buffer, so the offset must lie inside it.
void put16(QByteArray &data, int offset, quint16 value) { qToLittleEndian(value, data.data() + offset); }
void put32(QByteArray &data, int offset, quint32 value) { qToLittleEndian(value, data.data() + offset); }

// Builds one 128-byte directory entry. Offsets 68, 72 and 76 hold entry numbers and start as
// kNoStream; 76 then takes the child. A type 0 entry is an unused slot and keeps only those. The
// name is stored in UTF-16, at most 31 units, and offset 64 gets its byte length including the
// zero terminator: "Workbook" gives (8 + 1) * 2 = 18. Offsets 116 and 120 hold the first sector
// and the size, as the reader reads them.
QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray entry(128, '\0');
    put32(entry, 68, kNoStream);
    put32(entry, 72, kNoStream);
    put32(entry, 76, kNoStream);
    if (type == 0)
        return entry;
    for (int i = 0; i < name.size() && i < 31; ++i)
        put16(entry, i * 2, name.at(i).unicode());
    put16(entry, 64, static_cast<quint16>((qMin<int>(name.size(), 31) + 1) * 2));
    entry[66] = static_cast<char>(type);
    entry[67] = 1; // black
    put32(entry, 76, child);
    put32(entry, 116, start);
    put32(entry, 120, size);
    return entry;
}

// Rounds up: 4096 bytes give 8 sectors, 4097 give 9.
int sectorsFor(qint64 bytes) { return static_cast<int>((bytes + kSector - 1) / kSector); }

class Reader {
public:
    // The sector shift at offset 30 must be 9 or 12, giving 512- or 4096-byte sectors. The FAT is
    // read first because the directory and the mini FAT are chains in it.
    explicit Reader(const QByteArray &file) : m_file(file)
    {
        if (file.size() < kSector || !file.startsWith(kSignature))
            fail();
        if (get16(file.constData() + 30) != 9 && get16(file.constData() + 30) != 12)
            fail();
        m_sectorSize = 1 << get16(file.constData() + 30);
        readFat();
        m_directory = chain(get32(m_file.constData() + 48), m_fat);
        m_miniFat = chainAsTable(get32(m_file.constData() + 60));
    }

    QByteArray stream(const QString &name) const
    {
        // Only stream entries (type 2) are compared, by name with case ignored; the first match
        // wins.
        for (int offset = 0; offset + 128 <= m_directory.size(); offset += 128) {
            const char *entry = m_directory.constData() + offset;
            const quint8 type = static_cast<quint8>(entry[66]);
            if (type != 2)
                continue;
            // Offset 64 holds the name length in bytes, terminator included. It is halved and
            // capped at 32 units, and the name also stops at its first zero.
            const int length = qMin<int>(get16(entry + 64) / 2, 32);
            QString entryName;
            for (int i = 0; i < length; ++i) {
                const quint16 c = get16(entry + i * 2);
                if (c == 0)
                    break;
                entryName += QChar(c);
            }
            if (entryName.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const quint32 start = get32(entry + 116);
            const quint32 size = get32(entry + 120);
            // Streams at or above the cutoff are read from regular sectors and cut to their size.
            // Smaller ones are gathered 64 bytes at a time from the mini stream, following the
            // mini FAT chain.
            if (size >= kMiniCutoff)
                return chain(start, m_fat).left(size);
            const QByteArray mini = miniStream();
            QByteArray result;
            for (quint32 sector : follow(start, m_miniFat)) {
                const qint64 at = qint64(sector) * kMiniSector;
                // A mini sector outside the mini stream, or a chain too short for the stated size,
                // makes the file invalid.
                if (at + kMiniSector > mini.size())
                    fail();
                result += mini.mid(at, kMiniSector);
            }
            if (result.size() < qint64(size))
                fail();
            return result.left(size);
        }
        throw Exception(QStringLiteral("O arquivo não contém a planilha (%1).").arg(name));
    }

private:
    [[noreturn]] static void fail() { throw Exception(QStringLiteral("Arquivo de planilha inválido ou danificado.")); }
    static quint16 get16(const char *p) { return qFromLittleEndian<quint16>(p); }
    static quint32 get32(const char *p) { return qFromLittleEndian<quint32>(p); }

    const char *sector(quint32 number) const
    {
        // Sector n starts at (n + 1) times the sector size, because the header occupies the first
        // sector-sized block; with 512-byte sectors, sector 0 is at byte 512. Special values and
        // sectors past the end of the file fail.
        const qint64 at = qint64(number + 1) * m_sectorSize;
        if (number >= kDifatSector || at + m_sectorSize > m_file.size())
            fail();
        return m_file.constData() + at;
    }

    void readFat()
    {
        std::vector<quint32> fatSectors;
        // The header lists up to 109 FAT sectors; the count at offset 44 says how many to take in
        // all.
        const quint32 fatCount = get32(m_file.constData() + 44);
        for (int i = 0; i < kHeaderDifat && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(get32(m_file.constData() + 76 + i * 4));
        quint32 difat = get32(m_file.constData() + 68);
        const int perSector = m_sectorSize / 4;
        // Further FAT sector numbers come from the DIFAT chain that starts at offset 68. Each
        // DIFAT sector gives perSector - 1 numbers and ends with the number of the next DIFAT
        // sector. The guard bounds the walk by the number of sectors in the file, so a looping
        // chain fails instead of running forever.
        for (quint32 guard = 0; difat < kDifatSector && fatSectors.size() < fatCount; ++guard) {
            if (guard > quint32(m_file.size() / m_sectorSize))
                fail();
            const char *p = sector(difat);
            for (int i = 0; i < perSector - 1 && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(get32(p + i * 4));
            difat = get32(p + (perSector - 1) * 4);
        }
        // Fewer FAT sectors than announced means the file is cut short.
        if (fatSectors.size() < fatCount)
            fail();
        // The FAT is the concatenation of its sectors; entry n is the sector that follows sector n
        // in its chain.
        for (quint32 number : fatSectors) {
            const char *p = sector(number);
            for (int i = 0; i < perSector; ++i)
                m_fat.push_back(get32(p + i * 4));
        }
    }

    // The sector numbers of a chain; a loop or a number outside the table
    // makes the file invalid.
    std::vector<quint32> follow(quint32 start, const std::vector<quint32> &table) const
    {
        std::vector<quint32> sectors;
        // A chain ends at kEndOfChain or kFree. Each step must index into the table. A chain with
        // more links than the table has entries must repeat one, which is how a loop is caught.
        for (quint32 current = start; current != kEndOfChain && current != kFree;) {
            if (current >= table.size() || sectors.size() > table.size())
                fail();
            sectors.push_back(current);
            current = table[current];
        }
        return sectors;
    }

    QByteArray chain(quint32 start, const std::vector<quint32> &table) const
    {
        QByteArray result;
        for (quint32 number : follow(start, table))
            result.append(sector(number), m_sectorSize);
        return result;
    }

    std::vector<quint32> chainAsTable(quint32 start) const
    {
        std::vector<quint32> table;
        // A special start value means there is no mini FAT. The table is then empty, and any mini
        // sector lookup fails in follow.
        if (start >= kDifatSector)
            return table;
        const QByteArray bytes = chain(start, m_fat);
        for (int i = 0; i + 4 <= bytes.size(); i += 4)
            table.push_back(get32(bytes.constData() + i));
        return table;
    }

    QByteArray miniStream() const
    {
        if (m_directory.size() < 128)
            fail();
        // The mini stream is the chain that starts at offset 116 of the first directory entry, the
        // root.
        return chain(get32(m_directory.constData() + 116), m_fat);
    }

    const QByteArray &m_file;
    int m_sectorSize = kSector;
    std::vector<quint32> m_fat;
    std::vector<quint32> m_miniFat;
    QByteArray m_directory;
};

} // namespace

namespace CompoundFile {

QByteArray write(const QString &streamName, const QByteArray &content)
{
    QByteArray data = content;
    // Content under the cutoff is padded to 4096 bytes, so the stream stays out of the mini stream
    // and no mini FAT is needed. Everything is then padded to whole sectors: 10000 bytes become 20
    // sectors, or 10240 bytes.
    if (data.size() < qsizetype(kMiniCutoff))
        data.append(QByteArray(kMiniCutoff - data.size(), '\0'));
    const int dataSectors = sectorsFor(data.size());
    data.append(QByteArray(qint64(dataSectors) * kSector - data.size(), '\0'));

    // FAT and DIFAT sectors count themselves: grow them until they fit.
    int fatSectors = 0;
    int difatSectors = 0;
    // The FAT must also map the directory, FAT and DIFAT sectors, so the count is found by
    // repeating until it settles. With 20 data sectors, the first round sees 21 sectors and needs
    // 1 FAT sector; the second sees 22, still needs 1, and stops. Past 109 FAT sectors, each DIFAT
    // sector carries 127 more FAT sector numbers, rounded up.
    for (;;) {
        const int total = dataSectors + 1 + fatSectors + difatSectors;
        const int neededFat = (total + kEntriesPerSector - 1) / kEntriesPerSector;
        const int neededDifat = neededFat > kHeaderDifat ? (neededFat - kHeaderDifat + kEntriesPerSector - 2) / (kEntriesPerSector - 1) : 0;
        if (neededFat == fatSectors && neededDifat == difatSectors)
            break;
        fatSectors = neededFat;
        difatSectors = neededDifat;
    }
    // Sectors after the header are laid out as the data sectors from 0, the single directory
    // sector, the FAT sectors, then the DIFAT sectors.
    const quint32 directorySector = dataSectors;
    const quint32 firstFat = directorySector + 1;
    const quint32 firstDifat = firstFat + fatSectors;

    // Entries past the sectors in use stay kFree. The data forms one chain starting at sector 0.
    std::vector<quint32> fat(size_t(fatSectors) * kEntriesPerSector, kFree);
    for (int i = 0; i < dataSectors; ++i)
        fat[i] = i + 1 < dataSectors ? quint32(i + 1) : kEndOfChain;
    fat[directorySector] = kEndOfChain;
    for (int i = 0; i < fatSectors; ++i)
        fat[firstFat + i] = kFatSector;
    for (int i = 0; i < difatSectors; ++i)
        fat[firstDifat + i] = kDifatSector;

    QByteArray header(kSector, '\0');
    header.replace(0, 8, kSignature);
    put16(header, 24, 0x003E);
    put16(header, 26, 0x0003);
    put16(header, 28, 0xFFFE);
    put16(header, 30, 9);
    put16(header, 32, 6);
    // Offsets 44, 48, 60 and 68 are the FAT count, directory start, mini FAT start and first DIFAT
    // sector that the reader reads. kEndOfChain at 60 says there is no mini FAT.
    put32(header, 44, fatSectors);
    put32(header, 48, directorySector);
    put32(header, 56, kMiniCutoff);
    put32(header, 60, kEndOfChain);
    put32(header, 68, difatSectors ? firstDifat : kEndOfChain);
    put32(header, 72, difatSectors);
    // The header's 109 DIFAT slots name the first FAT sectors; the unused slots are kFree.
    for (int i = 0; i < kHeaderDifat; ++i)
        put32(header, 76 + i * 4, i < fatSectors ? firstFat + i : kFree);

    // The root entry (type 5) has the stream entry, number 1, as its child and no mini stream. The
    // stream starts at sector 0, and its size is raised to 4096 when shorter. Two unused entries
    // fill out the 512-byte directory sector.
    QByteArray directory = directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0)
        + directoryEntry(streamName, 2, kNoStream, 0, static_cast<quint32>(content.size() < qsizetype(kMiniCutoff) ? kMiniCutoff : content.size()))
        + directoryEntry(QString(), 0, 0, 0, 0) + directoryEntry(QString(), 0, 0, 0, 0);

    QByteArray fatBytes(fatSectors * kSector, '\0');
    for (size_t i = 0; i < fat.size(); ++i)
        put32(fatBytes, int(i * 4), fat[i]);

    QByteArray difatBytes(difatSectors * kSector, '\0');
    for (int d = 0; d < difatSectors; ++d) {
        for (int i = 0; i < kEntriesPerSector - 1; ++i) {
            // DIFAT sector d holds FAT sector numbers from index 109 + d * 127 on. Its last slot
            // points to the next DIFAT sector or ends the chain.
            const int index = kHeaderDifat + d * (kEntriesPerSector - 1) + i;
            put32(difatBytes, d * kSector + i * 4, index < fatSectors ? firstFat + index : kFree);
        }
        put32(difatBytes, d * kSector + (kEntriesPerSector - 1) * 4, d + 1 < difatSectors ? firstDifat + d + 1 : kEndOfChain);
    }
    // The pieces are joined in sector order, which matches the sector numbers written into the
    // header, FAT and directory above.
    return header + data + directory + fatBytes + difatBytes;
}

QByteArray readStream(const QByteArray &file, const QString &streamName)
{
    return Reader(file).stream(streamName);
}

} // namespace CompoundFile
