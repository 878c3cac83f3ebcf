#include "platform/report/ReportDocument.h"

#include <cmath>

QSizeF reportTextBox(const QSizeF &size, double rotation)
{
    const long quarter = std::lround(rotation / 90.0);
    const bool upright = std::abs(rotation - quarter * 90.0) < 0.01;
    return upright && quarter % 2 != 0 ? size.transposed() : size;
}

QSizeF ReportTextPrimitive::textBox() const
{
    return reportTextBox(rect.size(), rotation);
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
