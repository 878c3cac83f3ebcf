#pragma once

#include <QByteArray>
#include <QRect>

#include <vector>

class QRawFont;

// A TrueType font as PDF files embed it, read once per process from the
// font's own tables: its metrics, the Unicode character of each glyph, and
// subsets holding only the glyphs a document uses.
class ReportPdfFontProgram {
public:
    // The program of a font (shared, kept for the life of the program);
    // nullptr when the font has no TrueType outlines to embed.
    static const ReportPdfFontProgram *of(const QRawFont &font);

    const QByteArray &postScriptName() const { return m_postScriptName; }
    int unitsPerEm() const { return m_unitsPerEm; }
    int glyphCount() const { return m_glyphCount; }
    // Font units, y up.
    QRect boundingBox() const { return m_box; }
    int ascent() const { return m_ascent; }
    int descent() const { return m_descent; }  // negative: below the baseline
    int capHeight() const { return m_capHeight; }
    double italicAngle() const { return m_italicAngle; }
    bool fixedPitch() const { return m_fixedPitch; }

    // The glyph's advance in font units.
    int advance(quint32 glyph) const;
    // The lowest character the font maps to the glyph; 0 when none.
    char32_t character(quint32 glyph) const;

    // A TrueType font of the glyphs given, numbered in that order (glyph 0,
    // the missing-glyph shape, first), their outlines without hinting. The
    // glyphs that composite glyphs are built from are appended to `glyphs`.
    QByteArray subset(std::vector<quint32> &glyphs) const;

private:
    ReportPdfFontProgram() = default;
    bool read(const QRawFont &font);
    void readCharacters(const QByteArray &cmap);
    qsizetype outlineOffset(quint32 glyph) const;
    QByteArray outline(quint32 glyph) const;
    quint32 leftSideBearing(quint32 glyph) const;

    QByteArray m_head, m_hhea, m_maxp, m_loca, m_glyf, m_hmtx;
    QByteArray m_postScriptName;
    std::vector<char32_t> m_characters;  // by glyph
    int m_unitsPerEm = 1000;
    int m_glyphCount = 0;
    int m_longMetrics = 0;  // glyphs with their own advance in hmtx
    bool m_longOffsets = false;
    QRect m_box;
    int m_ascent = 0;
    int m_descent = 0;
    int m_capHeight = 0;
    double m_italicAngle = 0;
    bool m_fixedPitch = false;
};
