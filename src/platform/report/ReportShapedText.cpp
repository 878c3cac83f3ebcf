/*
 * Shapes single lines of text with QTextLayout and caches the results in a process-wide hash. The
 * hash key is the font, the device's vertical logical dpi and the text, so repeated texts are
 * shaped once.
 */
#include "platform/report/ReportShapedText.h"

#include "platform/report/ReportFont.h"

#include <QHash>
#include <QPaintDevice>
#include <QTextLayout>

namespace {

struct ShapedKey {
    ReportFont font;
    int dpi;
    QString text;

    friend bool operator==(const ShapedKey &, const ShapedKey &) = default;
};

size_t qHash(const ShapedKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font.family, key.font.size, key.font.bold, key.font.italic, key.font.underline,
                      key.dpi, key.text);
}

}  // namespace

const ReportShapedLine &reportShapedLine(const ReportFont &font, QPaintDevice *device, const QString &text)
{
    constexpr qsizetype limit = 8192;
    // Allocated on first use and never freed.
    static auto *cache = new QHash<ShapedKey, ReportShapedLine>;
    ShapedKey key{font, device->logicalDpiY(), text};
    // Colour is cleared and left out of the hash, so texts that differ only in colour share one
    // entry.
    key.font.color = QColor();
    auto it = cache->find(key);
    if (it != cache->end())
        return *it;
    // At 8192 entries the whole cache is dropped, which invalidates references returned earlier.
    if (cache->size() >= limit)
        cache->clear();
    QTextLayout layout(text, font.toQFont(), device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // Only the first line is laid out. The ascent is 0 when no valid line was created.
    ReportShapedLine shaped{layout.glyphRuns(), line.isValid() ? line.ascent() : 0.0};
    return *cache->insert(key, std::move(shaped));
}
