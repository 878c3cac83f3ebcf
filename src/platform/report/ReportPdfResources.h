#pragma once

#include <QByteArray>
#include <QHash>
#include <QRawFont>

#include <memory>
#include <vector>

class QImage;
class ReportPdfFile;
class ReportPdfFontSubset;

// What the pages of one PDF document draw with, shared by all its pages:
// fonts, images and opacities, each named once ("/F1", "/Im1", "/GS1") in
// one resource dictionary. Images are written when first drawn, fonts and
// the dictionary at the end.
class ReportPdfResources {
public:
    explicit ReportPdfResources(ReportPdfFile &file);
    ~ReportPdfResources();
    ReportPdfResources(const ReportPdfResources &) = delete;
    ReportPdfResources &operator=(const ReportPdfResources &) = delete;

    struct Font {
        QByteArray name;
        ReportPdfFontSubset *subset;
    };
    // The font a glyph run is drawn in; nullptr when it has no TrueType
    // outlines to embed.
    const Font *font(const QRawFont &font);
    // The name of an image (the same picture on several pages is written
    // once).
    QByteArray image(const QImage &image);
    // The name of the graphics state that paints with `alpha` (0 to 255).
    QByteArray opacity(int alpha);

    // The object number of the resource dictionary.
    int dictionary() const { return m_dictionary; }
    // Writes the fonts and the resource dictionary.
    void finish();

private:
    int writeImage(const QImage &image);

    ReportPdfFile &m_file;
    int m_dictionary;
    QHash<QRawFont, const Font *> m_fontsByRawFont;
    QHash<const void *, const Font *> m_fontsByProgram;
    std::vector<std::unique_ptr<ReportPdfFontSubset>> m_subsets;
    std::vector<std::unique_ptr<Font>> m_fonts;
    std::vector<int> m_fontObjects;
    QHash<qint64, QByteArray> m_imageNames;
    QByteArray m_images;  // the dictionary's entries
    QHash<int, QByteArray> m_opacityNames;
    QByteArray m_opacities;
};
