/*
 * Builds page setups for common papers and label sheets, works out where columns fall, and
 * converts setups to and from JSON. Every factory goes through the local sheet helper, which sets
 * the size and one equal margin on all four sides and leaves the columns at their defaults.
 * effectiveColumnWidth feeds columnLeft. toJson writes the column fields only for more than one
 * column, and fromJson rejects non-positive paper sizes and column counts outside 1 to 50.
 */
#include "platform/report/ReportPageSetup.h"

#include "platform/report/ReportJson.h"

#include <algorithm>

namespace {

// Listed in the order of ColumnOrder's values, Down then Across, for the name conversions in
// toJson and fromJson.
const char *const columnOrderNames[] = {"down", "across"};

ReportPageSetup sheet(double width, double height, double margin)
{
    ReportPageSetup setup;
    setup.width = width;
    setup.height = height;
    setup.margins = QMarginsF(margin, margin, margin, margin);
    return setup;
}

}  // namespace

ReportPageSetup ReportPageSetup::a4Portrait(double margin)
{
    return sheet(210, 297, margin);
}

ReportPageSetup ReportPageSetup::a4Landscape(double margin)
{
    return sheet(297, 210, margin);
}

ReportPageSetup ReportPageSetup::letterPortrait(double margin)
{
    return sheet(215.9, 279.4, margin);
}

ReportPageSetup ReportPageSetup::custom(double width, double height, double margin)
{
    return sheet(width, height, margin);
}

ReportPageSetup ReportPageSetup::labelSheet(double width, double height, int columns, double columnWidth)
{
    // Margins of 0 let the first label start at the sheet's left edge, since columnLeft adds
    // margins.left().
    ReportPageSetup setup = sheet(width, height, 0);
    setup.columns = columns;
    setup.columnWidth = columnWidth;
    setup.columnOrder = ColumnOrder::Across;
    return setup;
}

double ReportPageSetup::effectiveColumnWidth() const
{
    // A count below 1 acts as one column, so the division below never divides by zero.
    const int count = std::max(columns, 1);
    if (columnWidth > 0)
        return columnWidth;
    // A4 portrait with 6 mm margins leaves 198 mm; with 3 columns and 3 mm spacing each column is
    // (198 - 2 * 3) / 3 = 64 mm.
    return (printableWidth() - (count - 1) * columnSpacing) / count;
}

double ReportPageSetup::columnLeft(int index) const
{
    // In that example, column 2 starts at 6 + 2 * (64 + 3) = 140 mm.
    return margins.left() + index * (effectiveColumnWidth() + columnSpacing);
}

QJsonObject ReportPageSetup::toJson() const
{
    QJsonObject json{
        {"width", width},
        {"height", height},
        {"margins", QJsonArray{margins.left(), margins.top(), margins.right(), margins.bottom()}},
    };
    if (columns > 1) {
        json.insert("columns", columns);
        json.insert("columnWidth", columnWidth);
        json.insert("columnSpacing", columnSpacing);
        json.insert("columnOrder", ReportJson::enumName(columnOrder, columnOrderNames));
    }
    return json;
}

ReportPageSetup ReportPageSetup::fromJson(const QJsonObject &json)
{
    ReportPageSetup setup;
    // Missing keys keep the struct's defaults, so an empty object gives an A4 portrait sheet with
    // 6 mm margins and one column.
    setup.width = ReportJson::number(json, "width", setup.width);
    setup.height = ReportJson::number(json, "height", setup.height);
    if (setup.width <= 0 || setup.height <= 0)
        throw ReportLayoutError(QStringLiteral("Tamanho de papel inválido"));
    // Without a margins entry the default margins stay; with one, exactly four numbers are read in
    // left, top, right, bottom order.
    if (json.contains("margins")) {
        const QList<double> m = ReportJson::numbers(json, "margins", 4);
        setup.margins = QMarginsF(m[0], m[1], m[2], m[3]);
    }
    setup.columns = ReportJson::integer(json, "columns", 1);
    if (setup.columns < 1 || setup.columns > 50)
        throw ReportLayoutError(QStringLiteral("Número de colunas inválido"));
    setup.columnWidth = ReportJson::number(json, "columnWidth", 0);
    setup.columnSpacing = ReportJson::number(json, "columnSpacing", 0);
    setup.columnOrder = ReportJson::enumeration(json, "columnOrder", columnOrderNames, ColumnOrder::Down);
    return setup;
}
