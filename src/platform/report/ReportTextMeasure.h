#pragma once

#include <QHash>
#include <QStringList>

#include <memory>

struct ReportFont;
class QFontMetricsF;
class QPaintDevice;

// The resolution at which report text is measured and laid out, and a
// device of that resolution.
constexpr double ReportReferenceDpi = 720;
QPaintDevice *reportReferenceDevice();

// Text measures in millimetres, taken once at a high reference resolution so
// that layout does not depend on the device that later draws it (screen,
// printer or PDF place each line where the layout put it).
class ReportTextMeasure {
public:
    explicit ReportTextMeasure(const ReportFont &font);
    ~ReportTextMeasure();
    ReportTextMeasure(const ReportTextMeasure &) = delete;
    ReportTextMeasure &operator=(const ReportTextMeasure &) = delete;

    // A shared measure for the font (kept for the life of the program).
    static const ReportTextMeasure &of(const ReportFont &font);

    double width(const QString &text) const;
    double ascent() const { return m_ascent; }
    double descent() const { return m_descent; }
    double lineSpacing() const { return m_lineSpacing; }

    // The text broken into lines no wider than `width`: at line breaks of
    // the text (CR LF, LF or CR), then between words; a word wider than the
    // line is cut between characters.
    QStringList wrap(const QString &text, double width) const;

private:
    void wrapParagraph(const QString &paragraph, double width, QStringList &lines) const;

    std::unique_ptr<QFontMetricsF> m_metrics;
    mutable QHash<QString, double> m_widths;
    double m_scale;  // millimetres per reference pixel
    double m_ascent;
    double m_descent;
    double m_lineSpacing;
};

// The text's lines without wrapping (CR LF, LF or CR break them).
QStringList reportTextLines(const QString &text);
