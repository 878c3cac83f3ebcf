#pragma once

#include <QMarginsF>
#include <QSizeF>

class QJsonObject;

// Paper, margins and columns of a report, in millimetres. `width` and
// `height` are the sheet as it prints (a landscape A4 is 297 x 210).
struct ReportPageSetup {
    enum class ColumnOrder { Down, Across };

    double width = 210;
    double height = 297;
    QMarginsF margins{6, 6, 6, 6};  // left, top, right, bottom
    // Detail, group and column bands flow in this many columns; a column
    // width of 0 divides the printable width evenly.
    int columns = 1;
    double columnWidth = 0;
    double columnSpacing = 0;
    ColumnOrder columnOrder = ColumnOrder::Down;

    static ReportPageSetup a4Portrait(double margin = 6);
    static ReportPageSetup a4Landscape(double margin = 6);
    static ReportPageSetup letterPortrait(double margin = 6);
    static ReportPageSetup custom(double width, double height, double margin = 0);
    // A sheet of labels without margins: `columns` labels of `columnWidth`
    // side by side, filled row by row.
    static ReportPageSetup labelSheet(double width, double height, int columns, double columnWidth);

    bool isLandscape() const { return width > height; }
    QSizeF size() const { return {width, height}; }
    double printableWidth() const { return width - margins.left() - margins.right(); }
    // Width of one column and the left edge of column `index`.
    double effectiveColumnWidth() const;
    double columnLeft(int index) const;

    QJsonObject toJson() const;
    static ReportPageSetup fromJson(const QJsonObject &json);

    friend bool operator==(const ReportPageSetup &, const ReportPageSetup &) = default;
};
