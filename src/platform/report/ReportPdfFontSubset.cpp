/*
 * Collects the glyphs one font draws in a PDF and writes the objects that embed them. code()
 * numbers each glyph by first use, with glyph 0 always taking code 0. Since the subset program
 * numbers its glyphs in the same order, a code is also the glyph's index in the embedded font, so
 * the CID font can use an identity CID-to-glyph map. write() must run after every page has asked
 * for its codes, because only then is the glyph list complete.
 */
#include "platform/report/ReportPdfFontSubset.h"

#include "platform/report/ReportPdfFile.h"
#include "platform/report/ReportPdfFontProgram.h"

#include <QHash>

namespace {

// Appends the low 16 bits as four upper-case hex digits (0x41 gives "0041"); any higher bits are
// dropped.
void appendHex4(QByteArray &out, quint32 value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out.append(digits[(value >> shift) & 0xF]);
}

// The subset's tag before its name ("ABCDEF+"): six capitals that differ
// from one subset of the font to another.
QByteArray subsetTag(const std::vector<quint32> &glyphs)
{
    // The tag depends only on the glyph list, so the same glyphs in the same order always give the
    // same tag.
    size_t hash = qHashBits(glyphs.data(), glyphs.size() * sizeof(quint32), 0);
    QByteArray tag;
    // Each step takes the hash modulo 26 as a letter, then divides by 26, so the letters are
    // successive base-26 digits of the hash.
    for (int i = 0; i < 6; ++i, hash /= 26)
        tag.append(char('A' + hash % 26));
    return tag + '+';
}

// The CMap from codes to characters, in UTF-16 (as PDF readers take it).
QByteArray toUnicodeMap(const ReportPdfFontProgram &program, const std::vector<quint32> &glyphs)
{
    QList<QByteArray> entries;
    for (std::size_t code = 0; code < glyphs.size(); ++code) {
        const char32_t character = program.character(glyphs[code]);
        // Glyphs with no known character get no entry, so text extraction skips them.
        if (character == 0)
            continue;
        QByteArray entry = "<";
        appendHex4(entry, quint32(code));
        entry += "> <";
        char16_t units[2];
        // Characters above U+FFFF become a surrogate pair: U+1F600 is written as <D83DDE00>.
        const int count = QChar::requiresSurrogates(character) ? 2 : 1;
        if (count == 2) {
            units[0] = QChar::highSurrogate(character);
            units[1] = QChar::lowSurrogate(character);
        } else {
            units[0] = char16_t(character);
        }
        for (int i = 0; i < count; ++i)
            appendHex4(entry, units[i]);
        entry += ">\n";
        entries.append(entry);
    }
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // At most 100 entries in a block.
    for (qsizetype from = 0; from < entries.size(); from += 100) {
        // The count before beginbfchar must equal the entries in its block; 250 entries give
        // blocks of 100, 100 and 50.
        const qsizetype count = std::min<qsizetype>(100, entries.size() - from);
        map += QByteArray::number(count) + " beginbfchar\n";
        for (qsizetype i = from; i < from + count; ++i)
            map += entries[i];
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

}  // namespace

ReportPdfFontSubset::ReportPdfFontSubset(const ReportPdfFontProgram &program)
    : m_program(program), m_codes(std::size_t(program.glyphCount()), -1)
{
    // Runs first so that glyph 0 always gets code 0.
    code(0);  // the missing-glyph shape comes first in every TrueType font
}

quint32 ReportPdfFontSubset::code(quint32 glyph)
{
    // A glyph number beyond the font's glyph count falls back to glyph 0, the missing-glyph shape.
    if (glyph >= m_codes.size())
        glyph = 0;
    int &known = m_codes[glyph];
    if (known < 0) {
        // A new code is the next index in m_glyphs, so codes are dense and follow the order of
        // first use.
        known = int(m_glyphs.size());
        m_glyphs.push_back(glyph);
    }
    return quint32(known);
}

double ReportPdfFontSubset::width(quint32 code) const
{
    // Scales font units to thousandths of an em. For example, advance 1024 at 2048 units per em
    // gives 500. The code must come from code().
    return m_program.advance(m_glyphs[code]) * 1000.0 / m_program.unitsPerEm();
}

void ReportPdfFontSubset::write(ReportPdfFile &file, int fontObject) const
{
    // Works on a copy because subset() appends component glyphs and this method is const. The
    // widths, the tag and the ToUnicode map all use the extended list.
    std::vector<quint32> glyphs = m_glyphs;
    const QByteArray fontFile = m_program.subset(glyphs);
    const QByteArray name = '/' + subsetTag(glyphs) + m_program.postScriptName();
    const double scale = 1000.0 / m_program.unitsPerEm();
    const int cidFont = file.reserve(), descriptor = file.reserve(), program = file.reserve(),
              characters = file.reserve();

    file.write(fontObject, "<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                               " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cidFont) +
                               " 0 R] /ToUnicode " + QByteArray::number(characters) + " 0 R >>");

    // The widths start at CID 0 and run in code order, one per glyph of the extended list,
    // including appended component glyphs.
    QByteArray widths = "[0 [";
    for (const quint32 glyph : glyphs) {
        appendPdfNumber(widths, m_program.advance(glyph) * scale);
        widths += ' ';
    }
    widths += "]]";
    file.write(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                            " /FontDescriptor " +
                            QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /W " + widths + " >>");

    // Symbolic (its own glyph set), fixed pitch and italic as the font says.
    const int flags = 4 | (m_program.fixedPitch() ? 1 : 0) | (m_program.italicAngle() != 0 ? 64 : 0);
    // The box is y-up, so QRect's top() holds the lowest y; left, top, right, bottom therefore
    // give the lower-left corner, then the upper-right.
    const QRect box = m_program.boundingBox();
    file.write(descriptor, "<< /Type /FontDescriptor /FontName " + name + " /Flags " + QByteArray::number(flags) +
                               " /FontBBox [" + pdfNumber(box.left() * scale) + ' ' + pdfNumber(box.top() * scale) +
                               ' ' + pdfNumber(box.right() * scale) + ' ' + pdfNumber(box.bottom() * scale) +
                               "] /ItalicAngle " + pdfNumber(m_program.italicAngle()) + " /Ascent " +
                               pdfNumber(m_program.ascent() * scale) + " /Descent " +
                               pdfNumber(m_program.descent() * scale) + " /CapHeight " +
                               pdfNumber(m_program.capHeight() * scale) + " /StemV 80 /FontFile2 " +
                               QByteArray::number(program) + " 0 R >>");
    // /Length1 gives the font program's size in bytes.
    file.writeStream(program, "/Length1 " + QByteArray::number(fontFile.size()), fontFile);
    file.writeStream(characters, QByteArray(), toUnicodeMap(m_program, glyphs));
}
