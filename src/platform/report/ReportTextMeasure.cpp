#include "platform/report/ReportTextMeasure.h"

#include "platform/report/ReportFont.h"
#include "platform/report/ReportUnits.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>

QPaintDevice *reportReferenceDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = int(ReportReferenceDpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

namespace {

// What the measures of a font depend on (its colour does not count).
struct MeasureKey {
    QString family;
    double size;
    bool bold;
    bool italic;
    bool underline;

    friend bool operator==(const MeasureKey &, const MeasureKey &) = default;
};

size_t qHash(const MeasureKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.family, key.size, key.bold, key.italic, key.underline);
}

// Widths remembered per font: report texts repeat (units, codes, rates),
// and each is measured when laid out and again when drawn. Forgotten all at
// once when the list grows long.
constexpr qsizetype widthCacheLimit = 4096;

}  // namespace

QStringList reportTextLines(const QString &text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return {text};
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return text.split(breaks);
}

ReportTextMeasure::ReportTextMeasure(const ReportFont &font)
    : m_metrics(std::make_unique<QFontMetricsF>(font.toQFont(), reportReferenceDevice())),
      m_scale(ReportUnits::MillimetresPerInch / ReportReferenceDpi),
      m_ascent(m_metrics->ascent() * m_scale),
      m_descent(m_metrics->descent() * m_scale),
      m_lineSpacing(m_metrics->lineSpacing() * m_scale)
{
}

ReportTextMeasure::~ReportTextMeasure() = default;

const ReportTextMeasure &ReportTextMeasure::of(const ReportFont &font)
{
    // Kept to the end of the program and never destroyed: font metrics must
    // not outlive the application object at exit.
    static auto *cache = new QHash<MeasureKey, ReportTextMeasure *>;
    const MeasureKey key{font.family, font.size, font.bold, font.italic, font.underline};
    auto it = cache->find(key);
    if (it == cache->end())
        it = cache->insert(key, new ReportTextMeasure(font));
    return **it;
}

double ReportTextMeasure::width(const QString &text) const
{
    const auto known = m_widths.constFind(text);
    if (known != m_widths.cend())
        return *known;
    if (m_widths.size() >= widthCacheLimit)
        m_widths.clear();
    const double width = m_metrics->horizontalAdvance(text) * m_scale;
    m_widths.insert(text, width);
    return width;
}

QStringList ReportTextMeasure::wrap(const QString &text, double width) const
{
    QStringList lines;
    for (const QString &paragraph : reportTextLines(text))
        wrapParagraph(paragraph, width, lines);
    return lines;
}

void ReportTextMeasure::wrapParagraph(const QString &paragraph, double width, QStringList &lines) const
{
    if (this->width(paragraph) <= width) {
        lines.append(paragraph);
        return;
    }
    QString line;
    qsizetype pos = 0;
    while (pos < paragraph.size()) {
        // The next word with the blanks before it.
        qsizetype end = pos;
        while (end < paragraph.size() && paragraph[end].isSpace())
            ++end;
        while (end < paragraph.size() && !paragraph[end].isSpace())
            ++end;
        const QString word = paragraph.mid(pos, end - pos);
        if (this->width(line + word) <= width) {
            line += word;
            pos = end;
            continue;
        }
        if (!line.isEmpty()) {
            lines.append(line);
            line.clear();
            while (pos < paragraph.size() && paragraph[pos].isSpace())
                ++pos;
            continue;
        }
        // A word wider than the line: as many characters as fit (one at least).
        qsizetype count = 1;
        while (pos + count < end && this->width(paragraph.mid(pos, count + 1)) <= width)
            ++count;
        lines.append(paragraph.mid(pos, count));
        pos += count;
    }
    if (!line.isEmpty())
        lines.append(line);
}
