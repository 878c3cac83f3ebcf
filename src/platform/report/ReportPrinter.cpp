/*
 * Prints a ReportDocument through QPrinter. `printReport` sets the printer up from the options,
 * gives it the first page's sheet, optionally runs a dialog, narrows the pages to the range chosen
 * there, and paints each page with ReportPainter, changing the sheet before every new page.
 * `onProgress` can stop the run between sheets.
 */
#include "platform/report/ReportPrinter.h"

#include "platform/base/Exception.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPainter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

void setSheet(QPrinter &printer, const QSizeF &size)
{
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    // FuzzyMatch lets a size close to a standard paper be taken as that paper, where the PDF
    // writer keeps the exact size.
    printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
}

bool showQtDialog(QPrinter &printer)
{
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

ReportPrintResult printReport(const ReportDocument &document, const ReportPrintOptions &options,
                              const ReportPrintDialog &dialog)
{
    QPrinter printer(QPrinter::HighResolution);
    // An output file wins over a printer name.
    if (!options.outputFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(options.outputFileName);
    } else if (!options.printerName.isEmpty() && printer.printerName() != options.printerName) {
        if (QPrinterInfo::printerInfo(options.printerName).isNull())
            throw Exception(QStringLiteral("A impressora \"%1\" não está disponível.").arg(options.printerName));
        printer.setPrinterName(options.printerName);
    }
    printer.setDuplex(QPrinter::DuplexNone);
    if (options.copies > 0)
        printer.setCopyCount(options.copies);
    printer.setDocName(options.jobName.isEmpty() ? document.info.title : options.jobName);
    printer.setFullPage(true);
    // An empty document returns Printed before any dialog, without printing anything.
    if (document.pages.empty())
        return ReportPrintResult::Printed;
    setSheet(printer, document.pages.front().size);

    if (options.showDialog) {
        // No page range is preset for the dialog.
        printer.setFromTo(0, 0);
        const bool accepted = dialog ? dialog(printer) : showQtDialog(printer);
        if (!accepted)
            return ReportPrintResult::Cancelled;
    }
    if (!printer.isValid())
        throw Exception(QStringLiteral("Nenhuma impressora disponível."));

    int first = 1;
    int last = int(document.pages.size());
    // Example: 5 pages and a range of 2 to 9 print pages 2 to 5; a `toPage` of 0 runs to the last
    // page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    // A range starting past the end, such as from 7 on 5 pages, prints nothing yet still returns
    // Printed.
    if (first > last)
        return ReportPrintResult::Printed;
    // The first printed page's sheet is set before `begin`, because `begin` starts that page.
    setSheet(printer, document.pages[std::size_t(first - 1)].size);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception(QStringLiteral("Não foi possível iniciar a impressão."));
    const double dpi = printer.resolution();
    // A device that cannot make copies itself (a PDF file) gets each copy in turn.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    bool firstSheet = true;
    // Total for `onProgress`: 2 copies of pages 2 to 5 make 8 sheets.
    const int sheets = copies * (last - first + 1);
    int sheet = 0;
    for (int copy = 0; copy < copies; ++copy) {
        for (int number = first; number <= last; ++number) {
            // A stop is asked for before the sheet is painted; the job is aborted and the painter
            // ended.
            if (options.onProgress && !options.onProgress(++sheet, sheets)) {
                printer.abort();
                painter.end();
                return ReportPrintResult::Cancelled;
            }
            const ReportPage &page = document.pages[std::size_t(number - 1)];
            // The first sheet was started by `begin`; each later one gets its size and then a new
            // page.
            if (!firstSheet) {
                setSheet(printer, page.size);
                printer.newPage();
            }
            firstSheet = false;
            ReportPainter::paintPage(painter, page, dpi);
        }
    }
    painter.end();
    return ReportPrintResult::Printed;
}
