#pragma once

#include "support/QtGTest.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTablePipeline.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class Report;
class ReportBand;
class ReportItemDataSum;

// Runs a command-line tool and returns what it wrote; the test fails when it
// cannot run or ends with an error.
QString runTool(const QString &program, const QStringList &arguments);

// pdftotext's text of a PDF file (or of one page of it).
QString pdfText(const QString &pdfPath, int page = 0);
// The box, in points, of the first word of a PDF file that reads `word`
// (pdftotext -bbox; a word is a run of glyphs without a gap, so two texts
// printed touching read as one word); fails the test when there is none.
QRectF pdfWordBox(const QString &pdfPath, const QString &word);
// pdfinfo's value of a key ("Pages", "Title", "Author", "Keywords" ...).
QString pdfInfo(const QString &pdfPath, const QString &key);
// The barcodes zbarimg reads on a page rendered at `dpi` ("CODE-128:123...").
QStringList decodeBarcodes(const QString &pdfPath, int page, int dpi = 300);

// True when `needles` appear in `haystack` in this order.
bool containsInOrder(const QString &haystack, const QStringList &needles);

// Every text of every page of the document, page after page.
QStringList documentTexts(const ReportDocument &document);
// The text primitives of a page whose text is `text`.
std::vector<ReportTextPrimitive> findTexts(const ReportPage &page, const QString &text);

// A list report over `pipeline`: a page header "bndCabecalho" with the
// label "lblTitulo" holding `title`, a detail "bndDetalhe" of
// `detailHeight` with one data text per field side by side (named "dbt" +
// field), and a page footer "bndRodape" with "Página n de m".
void buildListReport(Report &report, const QString &pipeline, const QString &title, const QStringList &fields,
                     double detailHeight = 6);

// Money from text with a decimal point ("10.50"), as a field value.
QVariant moneyValue(const char *text);

// A sum item of `field` in a band, at `x`, masked "#,0.00;-#,0.00".
ReportItemDataSum &addSum(ReportBand &band, const QString &name, const QString &field, double x = 100);

// Sales grouped by client over the pipeline "Vendas" (TX_CLIENTE,
// TX_PRODUTO, VL_TOTAL): the client in the group header, product and value
// per detail, the client's total in the group footer, "Total Geral" and the
// sum of all in the summary. A4 with 10 mm margins, 6 mm bands.
void buildGroupedReport(Report &report);
// Three clients: Ana 10,00 + 20,00 + 30,00, Bruno 5,50 + 4,50, Carla 1,00.
std::unique_ptr<ReportTablePipeline> sales();

// Records NR_ITEM 1, 2 ... and TX_ITEM "Item 1", "Item 2" ...
std::unique_ptr<ReportTablePipeline> numberedRows(int count);

// A table pipeline of `rows` with the given columns.
std::unique_ptr<ReportTablePipeline> makeTable(const QStringList &fields, const QList<QVariantList> &rows);
