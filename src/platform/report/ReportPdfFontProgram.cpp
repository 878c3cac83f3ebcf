/*
 * Reads TrueType outline fonts through QRawFont and builds subset font programs from them for
 * embedding in PDF files. of caches one program per family, style name, weight and style, or null
 * when the font lacks the needed tables. read copies the tables and checks their sizes, and
 * readCharacters builds a glyph-to-character map from the cmap. subset takes glyphs in their new
 * order, pulls in the parts of composite glyphs as it goes, strips hinting and writes a new font
 * with its own table directory and checksums. Every table read goes through the big-endian
 * helpers, which give 0 outside the data.
 */
#include "platform/report/ReportPdfFontProgram.h"

#include <QHash>
#include <QRawFont>

#include <algorithm>
#include <array>

namespace {

// Big-endian values of a font table; 0 past its end (a damaged table reads
// as empty rather than out of bounds).
quint32 fontU16(const QByteArray &table, qsizetype at)
{
    // A read needs both bytes inside the table, so an offset one byte before the end also gives 0.
    if (at < 0 || at + 2 > table.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(table.constData() + at);
    return quint32(p[0]) << 8 | p[1];
}

qint16 fontI16(const QByteArray &table, qsizetype at)
{
    // Reinterprets the 16 bits as signed: 0xFFFF reads as -1.
    return qint16(quint16(fontU16(table, at)));
}

quint32 fontU32(const QByteArray &table, qsizetype at)
{
    // Each half is checked on its own, so a table 2 bytes short keeps the high half and reads the
    // low half as 0.
    return fontU16(table, at) << 16 | fontU16(table, at + 2);
}

// Unlike the readers, expects at and at + 1 to lie inside the table.
void putFontU16(QByteArray &table, qsizetype at, quint32 value)
{
    table[at] = char(value >> 8);
    table[at + 1] = char(value);
}

void appendFontU16(QByteArray &out, quint32 value)
{
    out.append(char(value >> 8));
    out.append(char(value));
}

void appendFontU32(QByteArray &out, quint32 value)
{
    appendFontU16(out, value >> 16);
    appendFontU16(out, value & 0xFFFF);
}

quint32 fontChecksum(const QByteArray &data)
{
    // The sum of the big-endian words, a last partial word padded with zeros.
    quint32 sum = 0;
    // For 6 bytes, whole is 4; the loop below packs bytes 4 and 5 with two zero bytes, so bytes 01
    // 02 give 0x01020000.
    const qsizetype whole = data.size() / 4 * 4;
    for (qsizetype at = 0; at < whole; at += 4)
        sum += fontU32(data, at);
    quint32 last = 0;
    for (qsizetype at = whole; at < whole + 4; ++at)
        last = last << 8 | (at < data.size() ? uchar(data[at]) : 0u);
    // Unsigned sums wrap modulo 2^32, as the checksum needs; a size that is a multiple of 4 adds a
    // last word of 0.
    return sum + last;
}

// Parts of a composite glyph: each component's flags and glyph number.
constexpr quint32 argumentsAreWords = 0x0001;
constexpr quint32 hasScale = 0x0008;
constexpr quint32 moreComponents = 0x0020;
constexpr quint32 hasXAndYScale = 0x0040;
constexpr quint32 hasTwoByTwo = 0x0080;
constexpr quint32 hasInstructions = 0x0100;

// Calls `component(offset of its flags)` for each component of a composite
// glyph; gives the offset past the last one.
template <typename Visit>
qsizetype forEachComponent(const QByteArray &glyph, Visit component)
{
    // Components start after the glyph header of contour count and bounding box, 10 bytes.
    qsizetype at = 10;
    // Seeded with the more-components flag so the loop reads at least the first component.
    quint32 flags = moreComponents;
    while (flags & moreComponents && at + 4 <= glyph.size()) {
        flags = fontU16(glyph, at);
        component(at);
        // Flags and glyph number take 4 bytes, then two arguments of 2 bytes each as words or 1
        // byte each otherwise.
        at += 4 + (flags & argumentsAreWords ? 4 : 2);
        // A uniform scale takes 2 bytes, separate x and y scales 4, a two-by-two matrix 8.
        if (flags & hasScale)
            at += 2;
        else if (flags & hasXAndYScale)
            at += 4;
        else if (flags & hasTwoByTwo)
            at += 8;
    }
    // Clamped to the glyph's size; this offset also ends the components before any instructions
    // that follow them.
    return std::min(at, glyph.size());
}

// The glyph's outline without its hinting program: PDF readers and printers
// place outlines unhinted at any size, and the fonts' programs would weigh
// more than the outlines themselves.
QByteArray withoutInstructions(const QByteArray &glyph)
{
    if (glyph.size() < 10)
        return glyph;
    // Simple glyph: the instruction length follows the contour end points, 2 bytes each; 3
    // contours put it at 16 and the instructions at 18.
    if (const int contours = fontI16(glyph, 0); contours >= 0) {
        const qsizetype lengthAt = 10 + 2 * qsizetype(contours);
        const qsizetype code = lengthAt + 2 + fontU16(glyph, lengthAt);
        // A length running past the glyph leaves the glyph unchanged.
        if (code > glyph.size())
            return glyph;
        // Keeps the bytes up to the length field, sets the length to 0, and appends the flags and
        // coordinates found after the instructions.
        QByteArray result = glyph.first(lengthAt + 2);
        putFontU16(result, lengthAt, 0);
        return result + glyph.sliced(code);
    }
    // Composite: clearing the instructions flag on each component and truncating after the last
    // one drops the trailing instructions.
    QByteArray result = glyph;
    const qsizetype end = forEachComponent(result, [&](qsizetype at) {
        putFontU16(result, at, fontU16(result, at) & ~hasInstructions);
    });
    result.truncate(end);
    return result;
}

QByteArray postScriptNameOf(const QRawFont &font)
{
    const QByteArray names = font.fontTable("name");
    // In the name table the record count sits at 2, the string storage offset at 4, and 12-byte
    // records start at 6.
    const quint32 count = fontU16(names, 2);
    const qsizetype strings = fontU16(names, 4);
    QString found;
    for (quint32 i = 0; i < count && found.isEmpty(); ++i) {
        const qsizetype record = 6 + 12 * qsizetype(i);
        // Only name ID 6 is taken; the loop stops at the first such record that yields text.
        if (fontU16(names, record + 6) != 6)
            continue;
        const quint32 platform = fontU16(names, record);
        const qsizetype length = fontU16(names, record + 8);
        const qsizetype at = strings + fontU16(names, record + 10);
        if (at + length > names.size())
            continue;
        if (platform == 3 || platform == 0) {
            // Platforms 3 and 0 store UTF-16 big-endian: each 2-byte unit becomes one QChar and an
            // odd last byte is dropped.
            for (qsizetype c = 0; c + 1 < length; c += 2)
                found.append(QChar(char16_t(fontU16(names, at + c))));
        } else if (platform == 1) {
            // Platform 1 strings are read byte for byte as Latin-1.
            found = QString::fromLatin1(names.constData() + at, length);
        }
    }
    if (found.isEmpty())
        found = font.familyName() + u'-' + font.styleName();
    // A PDF name of printable characters without delimiters.
    QByteArray result;
    for (const QChar c : found) {
        // Keeps printable ASCII outside the PDF delimiters, so spaces go: "My Font-Bold" becomes
        // "MyFont-Bold".
        if (c.unicode() > 32 && c.unicode() < 127 && !QByteArrayView("()<>[]{}/%#").contains(char(c.unicode())))
            result.append(char(c.unicode()));
    }
    return result.isEmpty() ? QByteArray("Font") : result;
}

}  // namespace

const ReportPdfFontProgram *ReportPdfFontProgram::of(const QRawFont &font)
{
    // Never destroyed, like the text measures: a font is read once.
    static auto *programs = new QHash<QString, ReportPdfFontProgram *>;
    // Newlines separate the parts so that different family and style names cannot join into the
    // same key.
    const QString key = font.familyName() + u'\n' + font.styleName() + u'\n' + QString::number(font.weight()) +
                        u'\n' + QString::number(int(font.style()));
    auto it = programs->constFind(key);
    if (it != programs->cend())
        return *it;
    auto *program = new ReportPdfFontProgram;
    // A failed read caches null too, so an unusable font is not read again and callers must handle
    // null.
    if (!program->read(font)) {
        delete program;
        program = nullptr;
    }
    programs->insert(key, program);
    return program;
}

bool ReportPdfFontProgram::read(const QRawFont &font)
{
    m_head = font.fontTable("head");
    m_hhea = font.fontTable("hhea");
    m_maxp = font.fontTable("maxp");
    m_loca = font.fontTable("loca");
    m_glyf = font.fontTable("glyf");
    m_hmtx = font.fontTable("hmtx");
    // Each fixed table is at least as long as its last field read here: hhea 36 bytes for offset
    // 34, maxp 6 bytes for offset 4.
    if (m_head.size() < 54 || m_hhea.size() < 36 || m_maxp.size() < 6 || m_loca.isEmpty() || m_glyf.isEmpty() ||
        m_hmtx.isEmpty())
        return false;
    m_unitsPerEm = int(fontU16(m_head, 18));
    m_box = QRect(QPoint(fontI16(m_head, 36), fontI16(m_head, 38)), QPoint(fontI16(m_head, 40), fontI16(m_head, 42)));
    // loca entries are 32-bit byte offsets when set and 16-bit halved offsets otherwise.
    m_longOffsets = fontI16(m_head, 50) != 0;
    m_glyphCount = int(fontU16(m_maxp, 4));
    m_longMetrics = int(fontU16(m_hhea, 34));
    m_ascent = fontI16(m_hhea, 4);
    m_descent = fontI16(m_hhea, 6);
    // loca needs glyphCount + 1 entries because each glyph ends where the next begins: 100 glyphs
    // with short offsets need 202 bytes.
    if (m_unitsPerEm <= 0 || m_glyphCount <= 0 || m_longMetrics <= 0 ||
        m_loca.size() < (m_glyphCount + 1) * (m_longOffsets ? 4 : 2) || m_hmtx.size() < 4 * m_longMetrics)
        return false;
    const QByteArray os2 = font.fontTable("OS/2");
    // OS/2 tables of version 2 or later carry a cap height; older or missing tables fall back to
    // the ascent.
    m_capHeight = fontU16(os2, 0) >= 2 ? fontI16(os2, 88) : m_ascent;
    const QByteArray post = font.fontTable("post");
    // A 16.16 fixed value: 0xFFF40000 reads as -12 degrees, and a missing post table gives 0.
    m_italicAngle = qint32(fontU32(post, 4)) / 65536.0;
    m_fixedPitch = fontU32(post, 12) != 0;
    m_postScriptName = postScriptNameOf(font);
    // A missing cmap leaves every glyph without a character.
    readCharacters(font.fontTable("cmap"));
    return true;
}

// The Unicode subtable of the character map (format 4 for the basic plane,
// 12 for all planes), read backwards: for each glyph, the lowest character
// mapped to it.
void ReportPdfFontProgram::readCharacters(const QByteArray &cmap)
{
    // 0 marks a glyph with no known character.
    m_characters.assign(std::size_t(m_glyphCount), 0);
    qsizetype best = -1;
    quint32 bestFormat = 0;
    const quint32 tables = fontU16(cmap, 2);
    for (quint32 i = 0; i < tables; ++i) {
        const qsizetype record = 4 + 8 * qsizetype(i);
        const quint32 platform = fontU16(cmap, record);
        const quint32 encoding = fontU16(cmap, record + 2);
        const qsizetype at = fontU32(cmap, record + 4);
        const quint32 format = fontU16(cmap, at);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        // Format 12 wins over format 4 in any record order; among records of the same format the
        // last one found is kept.
        if (unicode && (format == 12 || (format == 4 && bestFormat != 12))) {
            best = at;
            bestFormat = format;
        }
    }
    auto map = [this](char32_t character, quint32 glyph) {
        // Glyph 0 is never mapped, and the first character seen for a glyph is kept.
        if (glyph > 0 && glyph < m_characters.size() && m_characters[glyph] == 0)
            m_characters[glyph] = character;
    };
    if (bestFormat == 4) {
        // Format 4 holds the doubled segment count at 6, end codes from 14, a 2-byte pad, then
        // start codes, deltas and range offsets, one per segment each.
        const qsizetype segments = fontU16(cmap, best + 6) / 2;
        const qsizetype ends = best + 14, starts = ends + 2 * segments + 2;
        const qsizetype deltas = starts + 2 * segments, rangeOffsets = deltas + 2 * segments;
        for (qsizetype s = 0; s < segments; ++s) {
            const quint32 first = fontU16(cmap, starts + 2 * s), last = fontU16(cmap, ends + 2 * s);
            const quint32 delta = fontU16(cmap, deltas + 2 * s);
            const quint32 rangeOffset = fontU16(cmap, rangeOffsets + 2 * s);
            // Character 0xFFFF is skipped, which ends the closing segment of the table.
            for (quint32 c = first; c <= last && c != 0xFFFF; ++c) {
                quint32 glyph = c;
                if (rangeOffset != 0) {
                    // A nonzero range offset counts bytes from its own entry into the glyph array:
                    // offset 8 with c - first = 1 reads 10 bytes past the entry.
                    glyph = fontU16(cmap, rangeOffsets + 2 * s + rangeOffset + 2 * (c - first));
                    if (glyph == 0)
                        continue;
                }
                // The delta adds modulo 65536, so a delta of 0xFFFF acts as -1 and glyph 5 maps to
                // 4.
                map(c, (glyph + delta) & 0xFFFF);
            }
        }
    } else if (bestFormat == 12) {
        const quint32 groups = fontU32(cmap, best + 12);
        for (quint32 g = 0; g < groups; ++g) {
            const qsizetype group = best + 16 + 12 * qsizetype(g);
            // Clamped to the highest code point, so a group's loop never runs past 0x10FFFF.
            const quint32 first = fontU32(cmap, group), last = std::min<quint32>(fontU32(cmap, group + 4), 0x10FFFF);
            const quint32 glyph = fontU32(cmap, group + 8);
            for (quint32 c = first; c <= last; ++c)
                map(c, glyph + (c - first));
        }
    }
}

int ReportPdfFontProgram::advance(quint32 glyph) const
{
    // Glyphs past the long metrics share the last advance: with 50 long metrics, glyph 80 uses
    // entry 49.
    const quint32 index = std::min<quint32>(glyph, quint32(m_longMetrics - 1));
    return int(fontU16(m_hmtx, 4 * qsizetype(index)));
}

char32_t ReportPdfFontProgram::character(quint32 glyph) const
{
    return glyph < m_characters.size() ? m_characters[glyph] : 0;
}

qsizetype ReportPdfFontProgram::outlineOffset(quint32 glyph) const
{
    const qsizetype entry = qsizetype(glyph);
    // Short offsets store half the byte offset, hence the doubling.
    return m_longOffsets ? qsizetype(fontU32(m_loca, 4 * entry)) : 2 * qsizetype(fontU16(m_loca, 2 * entry));
}

QByteArray ReportPdfFontProgram::outline(quint32 glyph) const
{
    // Glyphs past the count and empty glyphs, whose next offset equals their own, both give no
    // data.
    if (glyph >= quint32(m_glyphCount))
        return {};
    const qsizetype from = outlineOffset(glyph), to = outlineOffset(glyph + 1);
    if (to <= from || to > m_glyf.size())
        return {};
    return m_glyf.sliced(from, to - from);
}

quint32 ReportPdfFontProgram::leftSideBearing(quint32 glyph) const
{
    // Past the glyphs with an advance of their own, bearings stand alone.
    const qsizetype longMetrics = m_longMetrics;
    // With 50 long metrics, glyph 10's bearing is at 42 and glyph 60's at 200 + 20 = 220.
    const qsizetype at = glyph < quint32(longMetrics) ? 4 * qsizetype(glyph) + 2
                                                      : 4 * longMetrics + 2 * (qsizetype(glyph) - longMetrics);
    return fontU16(m_hmtx, at);
}

// The caller's vector sets the new numbering and is extended in place with composite parts, so
// afterwards it lists every glyph of the subset by new number.
QByteArray ReportPdfFontProgram::subset(std::vector<quint32> &glyphs) const
{
    // Numbers in the subset, by glyph of the font; -1 for glyphs left out.
    std::vector<int> numbers(std::size_t(m_glyphCount), -1);
    // A glyph listed twice takes its later number; numbers past the font's glyphs get none.
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i] < numbers.size())
            numbers[glyphs[i]] = int(i);
    }
    QByteArray glyf, loca, hmtx;
    // glyphs.size() is read on every turn, so parts pushed below get their own outlines later in
    // this loop.
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // Each entry is the glyph's start in the new glyf, in the 32-bit form that head is
        // switched to below.
        appendFontU32(loca, quint32(glyf.size()));
        QByteArray data = withoutInstructions(outline(glyphs[i]));
        // A negative contour count marks a composite; empty data reads 0 and is copied as it is.
        if (fontI16(data, 0) < 0) {
            // A composite glyph: its parts join the subset, renumbered.
            forEachComponent(data, [&](qsizetype flags) {
                const qsizetype at = flags + 2;
                const quint32 part = fontU16(data, at);
                // Part numbers past the font's glyphs are left as they are.
                if (part >= numbers.size())
                    return;
                if (numbers[part] < 0) {
                    numbers[part] = int(glyphs.size());
                    glyphs.push_back(part);
                }
                putFontU16(data, at, quint32(numbers[part]));
            });
        }
        glyf += data;
        // Pads each outline to 4 bytes, so every offset in the new loca is a multiple of 4.
        glyf.append((4 - glyf.size() % 4) % 4, '\0');
        // Every subset glyph gets a full advance and bearing pair, matching the long metrics count
        // set to the glyph count below.
        appendFontU16(hmtx, quint32(advance(glyphs[i])));
        appendFontU16(hmtx, leftSideBearing(glyphs[i]));
    }
    appendFontU32(loca, quint32(glyf.size()));

    QByteArray head = m_head, hhea = m_hhea, maxp = m_maxp;
    const quint32 count = quint32(glyphs.size());
    // Zeroed so the table and file checksums below are taken with the adjustment at 0.
    putFontU16(head, 8, 0);  // the whole file's checksum adjustment, set last
    putFontU16(head, 10, 0);
    putFontU16(head, 50, 1);  // long offsets in loca
    putFontU16(hhea, 34, count);
    putFontU16(maxp, 4, count);

    // In the order of their tags, as the table directory lists them.
    const std::array<std::pair<const char *, const QByteArray *>, 6> tables{{{"glyf", &glyf},
                                                                             {"head", &head},
                                                                             {"hhea", &hhea},
                                                                             {"hmtx", &hmtx},
                                                                             {"loca", &loca},
                                                                             {"maxp", &maxp}}};
    // Empty tables stay out of the directory; glyf, for instance, is empty when no chosen glyph
    // has an outline.
    quint32 present = 0;
    for (const auto &table : tables)
        present += table.second->isEmpty() ? 0 : 1;
    // searchRange becomes the largest power of two not above the table count and selector its
    // log2: 6 tables give 4 and 2, written as 64, 2 and 96 - 64 = 32.
    quint32 searchRange = 1, selector = 0;
    while (searchRange * 2 <= present) {
        searchRange *= 2;
        ++selector;
    }
    QByteArray font;
    appendFontU32(font, 0x00010000);
    appendFontU16(font, present);
    appendFontU16(font, searchRange * 16);
    appendFontU16(font, selector);
    appendFontU16(font, present * 16 - searchRange * 16);
    // Data starts after the 12-byte header and 16 bytes per directory entry: 12 + 96 = 108 for 6
    // tables.
    quint32 offset = 12 + 16 * present;
    qsizetype headAt = 0;
    for (const auto &[tag, data] : tables) {
        if (data->isEmpty())
            continue;
        font.append(tag, 4);
        appendFontU32(font, fontChecksum(*data));
        appendFontU32(font, offset);
        appendFontU32(font, quint32(data->size()));
        // Offsets advance by the padded size, matching the padding the second pass appends.
        offset += quint32((data->size() + 3) / 4 * 4);
    }
    for (const auto &[tag, data] : tables) {
        if (data->isEmpty())
            continue;
        if (data == &head)
            headAt = font.size();
        font += *data;
        font.append((4 - font.size() % 4) % 4, '\0');
    }
    // Taken over the whole assembled font while head's adjustment field is still 0, then written
    // into head's copy inside the font at headAt.
    const quint32 adjustment = 0xB1B0AFBA - fontChecksum(font);
    putFontU16(font, headAt + 8, adjustment >> 16);
    putFontU16(font, headAt + 10, adjustment & 0xFFFF);
    return font;
}
