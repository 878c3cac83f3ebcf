/*
 * Collects the resources that a document's pages share and writes them into one resource
 * dictionary. The dictionary's object number is reserved at construction, so pages can refer to it
 * before it exists. Images and opacity states are registered when first used. Each font gets a
 * subset that grows as pages draw glyphs, so finish() writes the subsets and the dictionary and
 * must come after all page content. Every lookup is cached, so a repeated request returns the name
 * it was first given.
 */
#include "platform/report/ReportPdfResources.h"

#include "platform/report/ReportPdfFile.h"
#include "platform/report/ReportPdfFontProgram.h"
#include "platform/report/ReportPdfFontSubset.h"

#include <QImage>

namespace {

QByteArray reference(int object)
{
    return QByteArray::number(object) + " 0 R";
}

}  // namespace

ReportPdfResources::ReportPdfResources(ReportPdfFile &file) : m_file(file), m_dictionary(file.reserve())
{
}

ReportPdfResources::~ReportPdfResources() = default;

const ReportPdfResources::Font *ReportPdfResources::font(const QRawFont &rawFont)
{
    // Each size of a font is a raw font of its own; they share one subset.
    const auto known = m_fontsByRawFont.constFind(rawFont);
    // Failures are cached too: a raw font without a program maps to nullptr and is not looked up
    // again.
    if (known != m_fontsByRawFont.cend())
        return *known;
    const ReportPdfFontProgram *program = ReportPdfFontProgram::of(rawFont);
    const Font *found = nullptr;
    if (program) {
        found = m_fontsByProgram.value(program);
        if (!found) {
            m_subsets.push_back(std::make_unique<ReportPdfFontSubset>(*program));
            m_fonts.push_back(std::make_unique<Font>(
                Font{"/F" + QByteArray::number(qsizetype(m_fonts.size() + 1)), m_subsets.back().get()}));
            m_fontObjects.push_back(m_file.reserve());
            found = m_fonts.back().get();
            m_fontsByProgram.insert(program, found);
        }
    }
    m_fontsByRawFont.insert(rawFont, found);
    return found;
}

QByteArray ReportPdfResources::image(const QImage &image)
{
    // Images with the same cache key share one name, and their image object is written once.
    auto known = m_imageNames.constFind(image.cacheKey());
    if (known != m_imageNames.cend())
        return *known;
    const QByteArray name = "/Im" + QByteArray::number(m_imageNames.size() + 1);
    // Image objects are written at once; only their names and references wait for finish().
    m_images += name + ' ' + reference(writeImage(image)) + ' ';
    m_imageNames.insert(image.cacheKey(), name);
    return name;
}

// Colour samples in RGB, and the transparency as a soft mask of its own
// when the picture has any.
int ReportPdfResources::writeImage(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray samples;
    samples.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        samples.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    const QByteArray size = " /Width " + QByteArray::number(image.width()) + " /Height " +
                            QByteArray::number(image.height()) + " /BitsPerComponent 8 /Interpolate true";
    QByteArray mask;
    if (image.hasAlphaChannel()) {
        const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
        QByteArray levels;
        levels.reserve(qsizetype(alpha.width()) * alpha.height());
        for (int y = 0; y < alpha.height(); ++y)
            levels.append(reinterpret_cast<const char *>(alpha.constScanLine(y)), alpha.width());
        // A mask is written only when some pixel is below full opacity. Fully opaque images get no
        // /SMask.
        if (levels.count('\xFF') != levels.size()) {
            // The mask is written before the colour image so the colour image can refer to its
            // object.
            const int object = m_file.reserve();
            m_file.writeStream(object, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size, levels);
            mask = " /SMask " + reference(object);
        }
    }
    const int object = m_file.reserve();
    m_file.writeStream(object, "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + size + mask, samples);
    return object;
}

QByteArray ReportPdfResources::opacity(int alpha)
{
    auto known = m_opacityNames.constFind(alpha);
    if (known != m_opacityNames.cend())
        return *known;
    const QByteArray name = "/GS" + QByteArray::number(m_opacityNames.size() + 1);
    const QByteArray level = pdfNumber(alpha / 255.0);
    // Sets both stroke (CA) and fill (ca) opacity. Alpha 128 gives about 0.502.
    m_opacities += name + " << /Type /ExtGState /CA " + level + " /ca " + level + " >> ";
    m_opacityNames.insert(alpha, name);
    return name;
}

void ReportPdfResources::finish()
{
    QByteArray fonts;
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        // Writes each subset now that all pages have drawn their glyphs; index i pairs each font
        // with the object reserved for it.
        m_fonts[i]->subset->write(m_file, m_fontObjects[i]);
        fonts += m_fonts[i]->name + ' ' + reference(m_fontObjects[i]) + ' ';
    }
    QByteArray dictionary = "<< /ProcSet [/PDF /Text /ImageB /ImageC]";
    if (!fonts.isEmpty())
        dictionary += " /Font << " + fonts + ">>";
    if (!m_images.isEmpty())
        dictionary += " /XObject << " + m_images + ">>";
    if (!m_opacities.isEmpty())
        dictionary += " /ExtGState << " + m_opacities + ">>";
    dictionary += " >>";
    m_file.write(m_dictionary, dictionary);
}
