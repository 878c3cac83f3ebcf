// The standard list report: page header, column captions, groups, detail
// and grand total from a column table.

#include "platform/report/ReportListLayout.h"

#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataSum.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemLine.h"
#include "platform/report/ReportItemSystemField.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportSection.h"

#include <algorithm>

namespace {

// Millimetre sizes: the height of the title row in the page header, and the widths of the page-set
// and print-time fields in the page footer.
constexpr double ListTitleHeight = 7;
constexpr double ListPageInfoWidth = 50;
constexpr double ListPrintTimeWidth = 60;

void listRule(ReportBand &band, const QString &name, double y, double width)
{
    band.add<ReportItemLine>(name, {0, y, width, 0});
}

// Adds an item of any text type in Arial at `definition.fontSize`, with the given alignment and
// weight, and returns it so the caller can set its caption, binding or kind.
template <class Item>
Item &listText(ReportBand &band, const QString &name, const QRectF &rect, const ReportListDefinition &definition,
               ReportHAlign align = ReportHAlign::Left, bool bold = false)
{
    auto &item = band.add<Item>(name, rect);
    item.font = ReportFont(QStringLiteral("Arial"), definition.fontSize, bold);
    item.hAlign = align;
    return item;
}

// The captions of the columns in a row at `y`.
void listCaptions(ReportBand &band, const QString &prefix, double y, const ReportListDefinition &definition)
{
    // Captions are bold and take each column's x, width and alignment, so they line up with the
    // detail texts below. The item name is prefix plus field, e.g. "lbl" + "VL_TOTAL".
    for (const ReportListColumn &column : definition.columns)
        listText<ReportItemLabel>(band, prefix + column.field, {column.x, y, column.width, definition.rowHeight}, definition,
                                  column.align, true)
            .caption = column.caption;
}

// A caption, an optional data text after it, and the sums of the summed
// columns, in one row.
void listSums(ReportBand &band, const QString &sumPrefix, const ReportListDefinition &definition)
{
    for (const ReportListColumn &column : definition.columns) {
        // Only summed columns get an item: a bold sum at y = 1 under its column, bound to the
        // column's field and formatted with the column's mask.
        if (!column.summed)
            continue;
        auto &sum = listText<ReportItemDataSum>(band, sumPrefix + column.field,
                                                {column.x, 1, column.width, definition.rowHeight}, definition, column.align, true);
        sum.bind(QString(), column.field);
        sum.mask = column.mask;
    }
}

// The data text of a column at `y`.
void listField(ReportBand &band, const QString &prefix, const ReportListColumn &column, double y,
               const ReportListDefinition &definition)
{
    auto &text = listText<ReportItemDataText>(band, prefix + column.field, {column.x, y, column.width, definition.rowHeight},
                                              definition, column.align);
    text.bind(QString(), column.field);
    text.mask = column.mask;
}

// The data texts of the columns that are not summed.
void listFields(ReportBand &band, const QString &prefix, double y, const ReportListDefinition &definition)
{
    for (const ReportListColumn &column : definition.columns) {
        // Summed columns are skipped here because listSums fills those places with their sums.
        if (!column.summed)
            listField(band, prefix, column, y, definition);
    }
}

// Where the first summed column starts: captions of footers end there.
double listCaptionWidth(const ReportListDefinition &definition, double width)
{
    // Footer captions stop 1 mm before the first summed column in table order, but are never
    // narrower than 20 mm. A first summed column at x = 136 gives 135, and with no summed column
    // the whole width is free.
    for (const ReportListColumn &column : definition.columns) {
        if (column.summed)
            return std::max(20.0, column.x - 1);
    }
    return width;
}

void listCaptionAndField(ReportBand &band, const QString &labelName, const QString &caption, const QString &fieldName,
                         const QString &field, double y, double width, const ReportListDefinition &definition)
{
    double x = 0;
    if (!caption.isEmpty()) {
        // The caption's width is estimated from its length and font size and capped at `width`.
        // "Cliente:" (8 characters) at 8 pt gives 6 + 8 × 8 × 0.25 = 22 mm, so the data text
        // starts at 23 mm and is at least 10 mm wide.
        const double captionWidth = std::min(width, 6.0 + caption.size() * definition.fontSize * 0.25);
        listText<ReportItemLabel>(band, labelName, {0, y, captionWidth, definition.rowHeight}, definition, ReportHAlign::Left, true)
            .caption = caption;
        x = captionWidth + 1;
    }
    // Either part may be empty: with no caption the data text starts at x = 0, and with no field
    // only the caption is added.
    if (!field.isEmpty())
        listText<ReportItemDataText>(band, fieldName, {x, y, std::max(10.0, width - x), definition.rowHeight}, definition,
                                     ReportHAlign::Left, true)
            .bind(QString(), field);
}

}  // namespace

ReportListBands buildReportListLayout(ReportLayout &layout, const ReportListDefinition &definition)
{
    // The page setup is replaced first because the printable width read below depends on it. Every
    // page and body band list is cleared, so a second call rebuilds rather than appends, and the
    // body's pipeline is not touched.
    layout.page = definition.landscape ? ReportPageSetup::a4Landscape(definition.margin) : ReportPageSetup::a4Portrait(definition.margin);
    layout.pageHeaders.clear();
    layout.pageFooters.clear();
    ReportSection &body = *layout.body;
    body.titles.clear();
    body.columnHeaders.clear();
    body.groups.clear();
    body.details.clear();
    body.columnFooters.clear();
    body.summaries.clear();

    ReportListBands bands;
    const double width = layout.page.printableWidth();
    bands.width = width;
    const double rowHeight = definition.rowHeight;
    bands.infoTop = definition.headerTop + ListTitleHeight;
    bands.infoWidth = width;
    // With the defaults (headerTop 0, two header lines, 5 mm rows) the header is 0 + 7 + 2 × 5 + 1
    // = 18 mm tall. The caller's lines start at 7 mm and the rule lies at 17.5 mm.
    const double headerHeight = bands.infoTop + definition.headerLines * rowHeight + 1;

    ReportBand &header = layout.addPageHeader(QStringLiteral("bndCabecalho"), headerHeight);
    bands.pageHeader = &header;
    auto &title = header.add<ReportItemLabel>(QStringLiteral("lblTitulo"), {0, definition.headerTop, width, ListTitleHeight});
    title.font = ReportFont(QStringLiteral("Arial"), 12, true);
    title.caption = definition.title;
    listRule(header, QStringLiteral("linCabecalho"), headerHeight - 0.5, width);

    // The footer is one row plus 2 mm. The rule is at 0.5 mm and both system fields are at 1 mm:
    // the date at the left, the page set right-aligned against the right edge.
    ReportBand &footer = layout.addPageFooter(QStringLiteral("bndRodape"), rowHeight + 2);
    bands.pageFooter = &footer;
    listRule(footer, QStringLiteral("linRodape"), 0.5, width);
    listText<ReportItemSystemField>(footer, QStringLiteral("sysData"), {0, 1, ListPrintTimeWidth, rowHeight}, definition)
        .kind = ReportItemSystemField::Kind::DateTime;
    listText<ReportItemSystemField>(footer, QStringLiteral("sysPagina"),
                                    {width - ListPageInfoWidth, 1, ListPageInfoWidth, rowHeight}, definition,
                                    ReportHAlign::Right)
        .kind = ReportItemSystemField::Kind::PageSet;

    // The shared column header is left out only when there is at least one group and every group
    // repeats the captions. With no groups captionsInGroups starts false, so the header is built.
    bool captionsInGroups = !definition.groups.empty();
    for (const ReportListGroup &group : definition.groups)
        captionsInGroups = captionsInGroups && group.captionsInHeader;
    if (!captionsInGroups) {
        ReportBand &columns = body.addColumnHeader(QStringLiteral("bndColunas"), rowHeight + 2);
        bands.columnHeader = &columns;
        listCaptions(columns, QStringLiteral("lbl"), 1, definition);
        listRule(columns, QStringLiteral("linColunas"), rowHeight + 1.5, width);
    }

    const double captionWidth = listCaptionWidth(definition, width);
    int number = 0;
    for (const ReportListGroup &listGroup : definition.groups) {
        // N counts groups from 1 in definition order and suffixes every name in that group's
        // bands, keeping the names of different groups apart.
        const QString n = QString::number(++number);
        ReportGroup &group = body.addGroup(QStringLiteral("grp") + listGroup.field, listGroup.field);
        group.keepTogether = listGroup.keepTogether;
        bands.groups.push_back(&group);
        const bool named = !listGroup.headerCaption.isEmpty() || !listGroup.headerField.isEmpty();
        if (named || listGroup.captionsInHeader) {
            // A named header has its caption row at 1 mm and the column captions below it at
            // rowHeight + 1. With 5 mm rows, a named header with captions is 6 + 6 = 12 mm tall,
            // and one with captions only is 1 + 6 = 7 mm tall.
            const double captionsTop = named ? rowHeight + 1 : 1;
            ReportBand &groupHeader = group.addHeader(QStringLiteral("bndGrupoCabecalho") + n,
                                                      captionsTop + (listGroup.captionsInHeader ? rowHeight + 1 : 0));
            if (named)
                listCaptionAndField(groupHeader, QStringLiteral("lblGrupo") + n, listGroup.headerCaption,
                                    QStringLiteral("dbtGrupo") + n, listGroup.headerField, 1, width, definition);
            if (listGroup.captionsInHeader) {
                listCaptions(groupHeader, QStringLiteral("lblGrupo") + n + u'_', captionsTop, definition);
                listRule(groupHeader, QStringLiteral("linGrupo") + n, captionsTop + rowHeight + 0.5, width);
            }
        }
        // footerColumns takes precedence, so footerCaption and footerField are then ignored. That
        // footer is one row plus 1 mm, with each column's value or sum at y = 1.
        if (listGroup.footerColumns) {
            ReportBand &groupFooter = group.addFooter(QStringLiteral("bndGrupoRodape") + n, rowHeight + 1);
            listFields(groupFooter, QStringLiteral("dbtGrupo") + n + u'_', 1, definition);
            listSums(groupFooter, QStringLiteral("sumGrupo") + n + u'_', definition);
        } else if (!listGroup.footerCaption.isEmpty() || !listGroup.footerField.isEmpty()) {
            ReportBand &groupFooter = group.addFooter(QStringLiteral("bndGrupoRodape") + n, rowHeight + 2);
            listCaptionAndField(groupFooter, QStringLiteral("lblGrupoRodape") + n, listGroup.footerCaption,
                                QStringLiteral("dbtGrupoRodape") + n, listGroup.footerField, 1, captionWidth, definition);
            listSums(groupFooter, QStringLiteral("sumGrupo") + n + u'_', definition);
        }
    }

    // Detail texts are not bold and sit at y = 0 in a band exactly one row high; every column gets
    // one, summed or not.
    if (definition.detail) {
        ReportBand &detail = body.addDetail(QStringLiteral("bndDetalhe"), rowHeight);
        bands.detail = &detail;
        for (const ReportListColumn &column : definition.columns)
            listField(detail, QStringLiteral("dbt"), column, 0, definition);
    }

    // An empty totalCaption means no summary band, so bands.summary stays null even when columns
    // are summed.
    if (!definition.totalCaption.isEmpty()) {
        ReportBand &summary = body.addSummary(QStringLiteral("bndTotal"), rowHeight + 2);
        bands.summary = &summary;
        listRule(summary, QStringLiteral("linTotal"), 0.5, width);
        listText<ReportItemLabel>(summary, QStringLiteral("lblTotal"), {0, 1, captionWidth, rowHeight}, definition,
                                  ReportHAlign::Left, true)
            .caption = definition.totalCaption;
        listSums(summary, QStringLiteral("sumTotal"), definition);
    }
    return bands;
}
