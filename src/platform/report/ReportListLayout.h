#pragma once

#include "platform/report/ReportAlignment.h"

#include <QString>

#include <vector>

class ReportBand;
class ReportGroup;
class ReportLayout;

// A list report from a table of columns: the standard bands that most
// management reports share, so that a report is its column table plus what
// is its own.
//
//   ReportListDefinition definition;
//   definition.title = "Relatório de Pedidos de Venda";
//   definition.columns = {
//       {"Emissão", "DT_PEDIDO", "", 0, 22},
//       {"Cliente", "TX_CLIENTE", "", 24, 110},
//       {"Vlr. Total", "VL_TOTAL", "#,0.00;-#,0.00", 136, 30, ReportHAlign::Right, true},
//   };
//   definition.groups = {{"ID_CLIENTE", "Cliente:", "TX_CLIENTE", "Total por Cliente:"}};
//   ReportListBands bands = buildReportListLayout(report.layout, definition);
//
// What it builds in the layout (replacing its page setup, page headers and
// footers and body bands; the body's pipeline is left as the caller set it):
// - page header "bndCabecalho": `headerTop` mm left free at the top for the
//   caller's own items (a company name), then the title label "lblTitulo"
//   (bold, 12 pt); then `headerLines` lines of 5 mm left free for the
//   caller (filter and period texts, from `bands.infoTop`, `bands.infoWidth`
//   wide); a rule at its foot.
// - page footer "bndRodape": below a rule, the print date and time
//   ("sysData", "dd/mm/yyyy hh:nn:ss") at the left and "Página n de m"
//   ("sysPagina") at the right.
// - column header "bndColunas" (printed at the top of every page): each
//   column's caption "lbl" + field, aligned as its column, between rules.
//   Left out when every group repeats the captions in its header.
// - per group, outermost first, "grp" + field: a header "bndGrupoCabecalhoN"
//   (N from 1) with `headerCaption` and the data text "dbtGrupoN" of
//   `headerField` when either is set, followed by the column captions when
//   `captionsInHeader` ("lblGrupoN" + field); a footer "bndGrupoRodapeN"
//   when `footerCaption` is set or `footerField` is: the caption
//   ("lblGrupoRodapeN"), the data text of `footerField` ("dbtGrupoRodapeN")
//   and the sum of each summed column ("sumGrupoN" + field) under its column;
//   with `footerColumns` (the one line per group of a summary list) the
//   footer prints instead the group's value of every other column
//   ("dbtGrupoN_" + field) beside the sums.
// - detail "bndDetalhe" (unless `detail` is false, for summary lists that
//   print group footers only): the data text "dbt" + field of each column.
// - summary "bndTotal" when `totalCaption` is not empty: the caption
//   ("lblTotal") and the sum of each summed column ("sumTotal" + field),
//   over a rule.
//
// Positions are millimetres from the printable area's left edge; a column's
// mask formats its detail and its sums (see formatReportValue). Band and
// item names stay fixed, so handlers and tests can find them and a stored
// layout keeps them.
struct ReportListColumn {
    QString caption;
    QString field;
    QString mask;
    double x = 0;
    double width = 20;
    ReportHAlign align = ReportHAlign::Left;
    bool summed = false;
};

struct ReportListGroup {
    QString field;            // the break field
    QString headerCaption;    // "Cliente:" (empty: none)
    QString headerField;      // printed after the caption (empty: none)
    QString footerCaption;    // "Total por Cliente:" (empty with no footerField: no footer)
    QString footerField = {};      // printed after the footer caption (the synthetic lists' name)
    bool captionsInHeader = false;
    bool keepTogether = false;
    bool footerColumns = false;
};

struct ReportListDefinition {
    QString title;
    std::vector<ReportListColumn> columns;
    std::vector<ReportListGroup> groups;
    QString totalCaption = QStringLiteral("Total Geral");
    bool landscape = false;
    double margin = 6;
    double headerTop = 0;
    int headerLines = 2;
    double rowHeight = 5;
    double fontSize = 8;
    bool detail = true;
};

struct ReportListBands {
    ReportBand *pageHeader = nullptr;
    ReportBand *pageFooter = nullptr;
    ReportBand *columnHeader = nullptr;  // null when the groups repeat the captions
    ReportBand *detail = nullptr;        // null without detail
    ReportBand *summary = nullptr;       // null without total
    std::vector<ReportGroup *> groups;
    double infoTop = 0;                  // where the caller's lines of the page header start
    double infoWidth = 0;
    double width = 0;                    // the printable width
};

ReportListBands buildReportListLayout(ReportLayout &layout, const ReportListDefinition &definition);
