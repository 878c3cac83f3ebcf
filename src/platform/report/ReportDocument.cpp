/*
 * Works out where rotated text sits. A primitive's box swaps width and height at odd quarter
 * turns, and each line's baseline origin follows the font's measured spacing and the alignments.
 */
#include "platform/report/ReportDocument.h"

#include "platform/report/ReportTextMeasure.h"

#include <cmath>

QSizeF reportTextBox(const QSizeF &size, double rotation)
{
    // 90 or 270 degrees (within 0.01) swaps the sides, while 45 and 180 keep them. For example, a
    // 20×5 box at 90 becomes 5×20.
    const long quarter = std::lround(rotation / 90.0);
    const bool upright = std::abs(rotation - quarter * 90.0) < 0.01;
    return upright && quarter % 2 != 0 ? size.transposed() : size;
}

QSizeF ReportTextPrimitive::textBox() const
{
    return reportTextBox(rect.size(), rotation);
}

QPointF ReportTextPrimitive::lineOrigin(qsizetype index) const
{
    const ReportTextMeasure &measure = ReportTextMeasure::of(font);
    const QSizeF box = textBox();
    double top = 0;
    if (vAlign != ReportVAlign::Top) {
        // Free space is negative when the lines overflow, which pushes bottom- or centre-aligned
        // text above the box.
        const double free = box.height() - lines.size() * measure.lineSpacing();
        top = vAlign == ReportVAlign::Center ? free / 2 : free;
    }
    double x = 0;
    if (hAlign != ReportHAlign::Left) {
        const double free = box.width() - measure.width(lines[index]);
        x = hAlign == ReportHAlign::Center ? free / 2 : free;
    }
    return QPointF(x, top + index * measure.lineSpacing() + measure.ascent());
}

QStringList ReportPage::texts() const
{
    QStringList result;
    for (const auto &primitive : items) {
        if (const auto *text = std::get_if<ReportTextPrimitive>(&primitive))
            result.append(text->text());
    }
    return result;
}
