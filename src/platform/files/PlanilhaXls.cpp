// BIFF8 ([MS-XLS]) as the exchange needs it: the writer gives the smallest
// workbook that spreadsheet programs open (fonts, the 16 style formats and
// one cell format, the Normal style, one sheet, every text in the shared
// string table); the reader walks the first sheet's cell records.
#include "platform/files/PlanilhaXls.h"

#include "platform/base/Exception.h"
#include "platform/files/CompoundFile.h"

#include <QtEndian>

#include <QHash>

#include <cmath>
#include <cstring>
#include <algorithm>
#include <map>

namespace {

constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kCodepage = 0x0042;
constexpr quint16 kWindow1 = 0x003D;
constexpr quint16 kFont = 0x0031;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kStyle = 0x0293;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kDimensions = 0x0200;
constexpr quint16 kWindow2 = 0x023E;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kRString = 0x00D6;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kMulRk = 0x00BD;
constexpr quint16 kBoolErr = 0x0205;
constexpr quint16 kFormula = 0x0006;
constexpr quint16 kString = 0x0207;
// This is the largest data part of one record; the shared string table is split at this size.
constexpr int kMaxRecordData = 8224;
// These are the format's limits: the writer refuses anything larger, and the reader drops cells
// beyond them.
constexpr int kMaxRows = 65536;
constexpr int kMaxColumns = 256;
const QString kStream = QStringLiteral("Workbook");

// Builds little-endian bytes with chainable methods. utf16 writes each QChar as one 16-bit unit,
// with no length or terminator.
class Bytes {
public:
    Bytes &u8(quint8 v) { m_data.append(char(v)); return *this; }
    Bytes &u16(quint16 v) { char b[2]; qToLittleEndian(v, b); m_data.append(b, 2); return *this; }
    Bytes &u32(quint32 v) { char b[4]; qToLittleEndian(v, b); m_data.append(b, 4); return *this; }
    Bytes &utf16(const QString &text)
    {
        for (QChar c : text)
            u16(c.unicode());
        return *this;
    }
    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};

// A record is its 16-bit type, its 16-bit data length and then the data. The length is cast to 16
// bits, so the data must stay within kMaxRecordData, which sharedStrings enforces for the one
// large record.
void record(QByteArray &stream, quint16 type, const QByteArray &data)
{
    Bytes header;
    header.u16(type).u16(static_cast<quint16>(data.size()));
    stream += header.data() + data;
}

QByteArray bof(quint16 kind)
{
    // The BOF record opens a substream: kind 0x0005 is used for the globals and 0x0010 for the
    // sheet. The leading 0x0600 is the version the reader checks.
    return Bytes().u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x00000006).data();
}

QByteArray font()
{
    const QString name = QStringLiteral("Arial");
    // The name "Arial" follows its length, with flag 1 for 16-bit characters.
    return Bytes().u16(200).u16(0).u16(0x7FFF).u16(400).u16(0).u8(0).u8(0).u8(0).u8(0)
        .u8(static_cast<quint8>(name.size())).u8(1).utf16(name).data();
}

QByteArray xf(bool style)
{
    // font 0, format 0 (General); a style format has the style flag and
    // parent 0xFFF; a cell format has parent 0 (Normal).
    return Bytes().u16(0).u16(0).u16(style ? 0xFFF5 : 0x0001).u16(0x0020).u16(0).u32(0)
        .u32(0x20C00000).u16(0x20C0).data();
}

// The shared string table, split into CONTINUE records where it passes the
// record size; a text cut in two starts its second part with its flags byte.
void sharedStrings(QByteArray &stream, const QStringList &strings, int total)
{
    // The first record starts with the count of all cell references and the count of unique texts.
    QList<QByteArray> records{Bytes().u32(total).u32(static_cast<quint32>(strings.size())).data()};
    for (const QString &text : strings) {
        // A text's 3-byte header (length and flags) is never split. It goes to a new record unless
        // the header and one 2-byte character both still fit, hence + 5.
        if (records.last().size() + 5 > kMaxRecordData)
            records.append(QByteArray());
        records.last() += Bytes().u16(static_cast<quint16>(text.size())).u8(1).data();
        for (int i = 0; i < text.size(); ++i) {
            // A character that would pass the limit opens a CONTINUE record that begins with flags
            // byte 1. The reader takes that byte as the width of the rest of the text.
            if (records.last().size() + 2 > kMaxRecordData)
                records.append(Bytes().u8(1).data());
            records.last() += Bytes().u16(text.at(i).unicode()).data();
        }
    }
    record(stream, kSst, records.first());
    for (int i = 1; i < records.size(); ++i)
        record(stream, kContinue, records.at(i));
}

// --- reading --------------------------------------------------------------

[[noreturn]] void invalid()
{
    throw Exception(QStringLiteral("Arquivo de planilha inválido ou danificado."));
}

struct Record {
    quint16 type = 0;
    QByteArray data;
};

quint16 get16(const QByteArray &d, int at)
{
    // These reads are bounds-checked: any read past the record data means a damaged file.
    if (at < 0 || at + 2 > d.size())
        invalid();
    return qFromLittleEndian<quint16>(d.constData() + at);
}
quint32 get32(const QByteArray &d, int at)
{
    if (at < 0 || at + 4 > d.size())
        invalid();
    return qFromLittleEndian<quint32>(d.constData() + at);
}
double getDouble(const QByteArray &d, int at)
{
    if (at < 0 || at + 8 > d.size())
        invalid();
    return qFromLittleEndian<double>(d.constData() + at);
}

// Splits a substream into records from `from` on, stopping after the first EOF record. A record
// claiming more bytes than remain fails, and fewer than 4 trailing bytes are ignored.
std::vector<Record> records(const QByteArray &stream, int from)
{
    std::vector<Record> result;
    for (int at = from; at + 4 <= stream.size();) {
        Record r;
        r.type = qFromLittleEndian<quint16>(stream.constData() + at);
        const int size = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        if (at + 4 + size > stream.size())
            invalid();
        r.data = stream.mid(at + 4, size);
        at += 4 + size;
        result.push_back(r);
        if (r.type == kEof)
            break;
    }
    return result;
}

// Reads texts that may run on from one record into the next (the shared
// string table and its CONTINUE records).
class SegmentedReader {
public:
    explicit SegmentedReader(QList<QByteArray> segments) : m_segments(std::move(segments)) {}

    bool atEnd()
    {
        // Moves past used-up segments, so a read that exhausts one segment continues in the next.
        while (m_segment < m_segments.size() && m_at >= m_segments.at(m_segment).size()) {
            ++m_segment;
            m_at = 0;
        }
        return m_segment >= m_segments.size();
    }
    quint8 u8()
    {
        if (atEnd())
            invalid();
        return static_cast<quint8>(m_segments.at(m_segment).at(m_at++));
    }
    // Reads the low byte first, one byte at a time, so a value may straddle two segments.
    quint16 u16() { const quint16 low = u8(); return quint16(low | (u8() << 8)); }
    quint32 u32() { const quint32 low = u16(); return low | (quint32(u16()) << 16); }
    void skip(quint32 count)
    {
        for (quint32 i = 0; i < count; ++i)
            u8();
    }

    QString string()
    {
        const quint16 length = u16();
        quint8 flags = u8();
        // Flag 0x08 announces rich-text runs of 4 bytes each, and 0x04 an extension block. Both
        // follow the characters and are skipped after them. Flag 0x01 means 2 bytes per character,
        // otherwise 1.
        const quint16 runs = (flags & 0x08) ? u16() : 0;
        const quint32 extension = (flags & 0x04) ? u32() : 0;
        QString text;
        text.reserve(length);
        for (int i = 0; i < length; ++i) {
            // When the current segment runs out in the middle of the characters, the next segment
            // starts with a fresh flags byte whose width applies from there on. value() gives an
            // empty segment past the last one, so the end check then fails the file.
            if (m_at >= m_segments.value(m_segment).size()) {
                if (atEnd())
                    invalid();
                flags = u8(); // a text that goes on in the next record says its width again
            }
            text += QChar((flags & 0x01) ? u16() : u8());
        }
        skip(quint32(runs) * 4 + extension);
        return text;
    }

private:
    QList<QByteArray> m_segments;
    int m_segment = 0;
    int m_at = 0;
};

// A text inside one record (LABEL, RSTRING, STRING): 16-bit length, flags.
QString recordString(const QByteArray &data, int at)
{
    // Reads the text from `at` to the end of this one record, as a single segment.
    return SegmentedReader({data.mid(at)}).string();
}

QString numberText(double value)
{
    // Infinities and NaN give an empty cell. Whole numbers under 1e15 are written without
    // decimals, and others with 15 significant digits and a comma for the decimal point: 42.0
    // gives "42" and 3.5 gives "3,5".
    if (!std::isfinite(value))
        return QString();
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

double rkValue(quint32 rk)
{
    double value;
    // An RK value packs a number into 32 bits. With bit 1 set, the upper 30 bits are a signed
    // integer; otherwise they are the upper 30 bits of a double whose other bits are zero. Bit 0
    // divides the result by 100. Example: 0x192 is 100 shifted left by 2 with bit 1 set, so it
    // gives 100, and 0x193 gives 1.
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<qint32>(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

class Table {
public:
    void set(int row, int column, const QString &text)
    {
        // Cells past the format limits are dropped. The table grows to the furthest row and column
        // set, and a later record for the same cell replaces the earlier text.
        if (row >= kMaxRows || column >= kMaxColumns)
            return;
        m_cells[{row, column}] = text;
        m_rows = std::max(m_rows, row + 1);
        m_columns = std::max(m_columns, column + 1);
    }
    QList<QStringList> rows() const
    {
        // The result is a rectangle: every row is as wide as the widest, and cells never set hold
        // empty, non-null texts.
        QList<QStringList> result(m_rows, QStringList(m_columns, QStringLiteral("")));
        for (const auto &[position, text] : m_cells)
            result[position.first][position.second] = text;
        return result;
    }

private:
    std::map<std::pair<int, int>, QString> m_cells;
    int m_rows = 0;
    int m_columns = 0;
};

} // namespace

namespace PlanilhaXls {

QByteArray escrever(const QList<QStringList> &linhas)
{
    // Refusing more than 65536 rows, or more than 256 columns in a row, keeps row and column
    // numbers within 16 bits.
    if (linhas.size() > kMaxRows)
        throw Exception(QStringLiteral("A planilha passa do limite de %1 linhas.").arg(kMaxRows));
    QStringList strings;
    QHash<QString, quint32> index;
    int total = 0;
    int columns = 0;
    QByteArray cells;
    for (int row = 0; row < linhas.size(); ++row) {
        const QStringList &linha = linhas.at(row);
        if (linha.size() > kMaxColumns)
            throw Exception(QStringLiteral("A planilha passa do limite de %1 colunas.").arg(kMaxColumns));
        columns = std::max(columns, int(linha.size()));
        for (int column = 0; column < linha.size(); ++column) {
            const QString &text = linha.at(column);
            // A null text writes no cell, but an empty text still gets a cell and a shared string.
            if (text.isNull())
                continue;
            // Equal texts share one table entry, and total counts every cell that refers to the
            // table. Texts are cut to 32767 characters in the table, while the hash keys the full
            // text.
            auto found = index.constFind(text);
            if (found == index.constEnd()) {
                found = index.insert(text, static_cast<quint32>(strings.size()));
                strings.append(text.left(32767));
            }
            ++total;
            // A LABELSST record holds the row, the column, cell format 15 and the shared string
            // index. Format 15 is the one written by xf(false) after the 15 style formats.
            record(cells, kLabelSst, Bytes().u16(row).u16(column).u16(15).u32(*found).data());
        }
    }

    const QString sheet = QStringLiteral("Plan1");
    QByteArray globals;
    record(globals, kBof, bof(0x0005));
    record(globals, kCodepage, Bytes().u16(1200).data());
    record(globals, kWindow1, Bytes().u16(0).u16(0).u16(25000).u16(15000).u16(0x0038).u16(0).u16(0).u16(1).u16(600).data());
    for (int i = 0; i < 4; ++i)
        record(globals, kFont, font());
    for (int i = 0; i < 15; ++i)
        record(globals, kXf, xf(true));
    record(globals, kXf, xf(false));
    record(globals, kStyle, Bytes().u16(0x8000).u8(0).u8(0xFF).data());
    // The sheet's BOF offset is known only once the globals are complete, so BOUNDSHEET is written
    // with 0 and patched afterwards, 4 bytes in to skip its record header. The worksheet follows
    // the globals directly, so that offset is the globals' size.
    const int boundSheetAt = int(globals.size());
    record(globals, kBoundSheet, Bytes().u32(0).u16(0).u8(static_cast<quint8>(sheet.size())).u8(1).utf16(sheet).data());
    sharedStrings(globals, strings, total);
    record(globals, kEof, QByteArray());
    qToLittleEndian<quint32>(static_cast<quint32>(globals.size()), globals.data() + boundSheetAt + 4);

    QByteArray worksheet;
    record(worksheet, kBof, bof(0x0010));
    // The row bound is linhas.size() and the column bound the widest row; each end bound is one
    // past the last used.
    record(worksheet, kDimensions, Bytes().u32(0).u32(linhas.size()).u16(0).u16(columns).u16(0).data());
    record(worksheet, kWindow2, Bytes().u16(0x06B6).u16(0).u16(0).u32(64).u16(0).u16(0).u32(0).data());
    worksheet += cells;
    record(worksheet, kEof, QByteArray());
    return CompoundFile::write(kStream, globals + worksheet);
}

QList<QStringList> ler(const QByteArray &arquivo)
{
    const QByteArray stream = CompoundFile::readStream(arquivo, kStream);
    const std::vector<Record> global = records(stream, 0);
    // Only a stream that opens with a BOF of version 0x0600 is read.
    if (global.empty() || global.front().type != kBof || get16(global.front().data, 0) != 0x0600)
        throw Exception(QStringLiteral("O arquivo não é uma planilha do formato esperado (BIFF8)."));

    QStringList strings;
    qint64 sheetAt = -1;
    for (size_t i = 0; i < global.size(); ++i) {
        const Record &r = global[i];
        // The first BOUNDSHEET whose byte 5 is 0 gives the sheet's offset in the stream; the
        // writer always writes that byte as 0.
        if (r.type == kBoundSheet && sheetAt < 0 && r.data.size() > 5 && (quint8(r.data.at(5)) == 0))
            sheetAt = get32(r.data, 0);
        if (r.type == kSst) {
            // The SST's first 8 bytes are the two counts. Its texts run on through the CONTINUE
            // records that follow it directly, each record becoming one segment.
            QList<QByteArray> segments{r.data.mid(8)};
            for (size_t j = i + 1; j < global.size() && global[j].type == kContinue; ++j)
                segments.append(global[j].data);
            SegmentedReader reader(segments);
            const quint32 unique = get32(r.data, 4);
            // At most the announced number of texts is read, and fewer if the data ends first.
            for (quint32 s = 0; s < unique && !reader.atEnd(); ++s)
                strings.append(reader.string());
        }
    }
    // A missing sheet, or an offset outside the stream, makes the file invalid.
    if (sheetAt < 0 || sheetAt >= stream.size())
        invalid();

    Table table;
    const std::vector<Record> cells = records(stream, static_cast<int>(sheetAt));
    for (size_t i = 0; i < cells.size(); ++i) {
        const Record &r = cells[i];
        const QByteArray &d = r.data;
        switch (r.type) {
        case kLabelSst:
            // Every cell record starts with its row and column, and texts, numbers and RK values
            // start at offset 6, after the format index. A string index outside the table gives an
            // empty text.
            table.set(get16(d, 0), get16(d, 2), strings.value(get32(d, 6)));
            break;
        case kLabel:
        case kRString:
            table.set(get16(d, 0), get16(d, 2), recordString(d, 6));
            break;
        case kNumber:
            table.set(get16(d, 0), get16(d, 2), numberText(getDouble(d, 6)));
            break;
        case kRk:
            table.set(get16(d, 0), get16(d, 2), numberText(rkValue(get32(d, 6))));
            break;
        case kMulRk: {
            const int row = get16(d, 0);
            const int first = get16(d, 2);
            // A MULRK record holds the row, the first column, one 6-byte item (format, RK) per
            // column, and a final 2-byte last column. With 18 bytes, the items at 4 and 10 end by
            // 16, so two cells are set.
            for (int at = 4, column = first; at + 6 <= d.size() - 2; at += 6, ++column)
                table.set(row, column, numberText(rkValue(get32(d, at + 2))));
            break;
        }
        case kBoolErr:
            // Byte 7 set means an error code, which gives a null text; otherwise byte 6 holds the
            // boolean.
            if (d.size() >= 8)
                table.set(get16(d, 0), get16(d, 2), d.at(7) ? QString() : (d.at(6) ? QStringLiteral("True") : QStringLiteral("False")));
            break;
        case kFormula: {
            const int row = get16(d, 0);
            const int column = get16(d, 2);
            if (d.size() < 14)
                invalid();
            // Bytes 12 and 13 both 0xFF mean the result is not a number, and byte 6 then gives its
            // kind. Kind 0 is a text in the STRING record that follows, and kind 1 a boolean at
            // byte 8. Other kinds set no cell.
            if (quint8(d.at(12)) == 0xFF && quint8(d.at(13)) == 0xFF) {
                const quint8 kind = quint8(d.at(6));
                if (kind == 0 && i + 1 < cells.size() && cells[i + 1].type == kString)
                    table.set(row, column, recordString(cells[i + 1].data, 0));
                else if (kind == 1)
                    table.set(row, column, d.at(8) ? QStringLiteral("True") : QStringLiteral("False"));
            } else {
                table.set(row, column, numberText(getDouble(d, 6)));
            }
            break;
        }
        default:
            break;
        }
    }
    return table.rows();
}

} // namespace PlanilhaXls
