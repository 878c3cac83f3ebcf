#pragma once

#include <QtGlobal>

#include <vector>

class ReportPdfFile;
class ReportPdfFontProgram;

// The glyphs of one font that a PDF document draws, each with its code in
// the document's text (two bytes, in the order first drawn), and the font's
// objects written at the end: a Type 0 font over a TrueType CID font, its
// widths, the embedded subset and the map from codes back to characters
// (text extraction, search, copying).
class ReportPdfFontSubset {
public:
    explicit ReportPdfFontSubset(const ReportPdfFontProgram &program);

    const ReportPdfFontProgram &program() const { return m_program; }

    // The glyph's code, given on its first use.
    quint32 code(quint32 glyph);
    // A code's advance in thousandths of the font size.
    double width(quint32 code) const;

    // Writes the font as object `fontObject` and the objects it refers to.
    void write(ReportPdfFile &file, int fontObject) const;

private:
    const ReportPdfFontProgram &m_program;
    std::vector<quint32> m_glyphs;  // by code
    std::vector<int> m_codes;       // by glyph of the font; -1 when not drawn
};
