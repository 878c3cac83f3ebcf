// The preview widget: pages, zoom modes, print and PDF from the shown document.

#include "ReportTestSupport.h"
#include "support/TempDir.h"

#include "platform/report/Report.h"
#include "platform/report/ReportPreviewWidget.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QScrollArea>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

ReportDocument threePages()
{
    // One hundred rows make the three pages that pageCount confirms below.
    auto rows = numberedRows(100);
    Report report("Lista");
    buildListReport(report, "Itens", "Lista", {"TX_ITEM"});
    report.setPipeline("Itens", rows.get());
    return report.render();
}

}  // namespace

TEST(ReportPreviewWidget, PagesMoveFirstPriorNextLastAndByNumber)
{
    ReportPreviewWidget preview;
    QSignalSpy pages(&preview, &ReportPreviewWidget::pageChanged);
    QSignalSpy status(&preview, &ReportPreviewWidget::statusChanged);
    // With no document set, currentPage is 0; setDocument then moves to page 1.
    EXPECT_EQ(preview.currentPage(), 0);
    preview.setDocument(threePages());
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.statusText(), "Página 1 de 3");

    // Moving past either end keeps the page: nextPage on page 3 stays at 3, and priorPage on page
    // 1 stays at 1.
    const struct {
        void (ReportPreviewWidget::*move)();
        int expected;
    } moves[] = {
        {&ReportPreviewWidget::nextPage, 2},  {&ReportPreviewWidget::nextPage, 3},
        {&ReportPreviewWidget::nextPage, 3},  {&ReportPreviewWidget::priorPage, 2},
        {&ReportPreviewWidget::firstPage, 1}, {&ReportPreviewWidget::priorPage, 1},
        {&ReportPreviewWidget::lastPage, 3},
    };
    for (const auto &move : moves) {
        (preview.*move.move)();
        EXPECT_EQ(preview.currentPage(), move.expected);
    }
    preview.goToPage(2);
    EXPECT_EQ(preview.currentPage(), 2);
    // Out-of-range numbers are clamped: 99999 goes to the last page, 0 to the first.
    preview.goToPage(99999);
    EXPECT_EQ(preview.currentPage(), 3);
    preview.goToPage(0);
    EXPECT_EQ(preview.currentPage(), 1);
    // The spies hold the values emitted by the last move, so the signals match the state after
    // clamping.
    EXPECT_EQ(pages.last().at(0).toInt(), 1);
    EXPECT_EQ(status.last().at(0).toString(), "Página 1 de 3");
}

TEST(ReportPreviewWidget, ZoomToWholePagePageWidthOrAPercentage)
{
    ReportPreviewWidget preview;
    preview.resize(900, 700);
    preview.setDocument(threePages());  // before the window has its size
    preview.show();
    // processEvents lets show's resize and layout events run, so the widget refits after the
    // document was set before the window had its size.
    QCoreApplication::processEvents();
    QSignalSpy zoom(&preview, &ReportPreviewWidget::zoomChanged);
    auto *scroll = preview.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    const int viewport = scroll->viewport()->width();

    // PageWidth is the starting mode and fits the page to within 10 pixels of the viewport's
    // width.
    EXPECT_EQ(preview.zoomMode(), ReportPreviewWidget::ZoomMode::PageWidth);
    const int pageWidth = preview.zoomPercent();
    EXPECT_LE(scroll->widget()->width(), viewport);
    EXPECT_GT(scroll->widget()->width(), viewport - 10);

    preview.setZoomMode(ReportPreviewWidget::ZoomMode::WholePage);
    const int wholePage = preview.zoomPercent();
    EXPECT_LT(wholePage, pageWidth);
    EXPECT_LE(scroll->widget()->height(), scroll->viewport()->height());

    // Setting a percentage switches the mode to Percent and emits zoomChanged with the new value.
    preview.setZoomPercent(250);
    EXPECT_EQ(preview.zoomMode(), ReportPreviewWidget::ZoomMode::Percent);
    EXPECT_EQ(preview.zoomPercent(), 250);
    EXPECT_EQ(zoom.last().at(0).toInt(), 250);
    const int at250 = scroll->widget()->width();
    preview.setZoomPercent(100);
    // 100 % is the sheet's size on the screen: 210 mm at the screen's resolution.
    const int expected =
        int(std::ceil(210 / 25.4 * scroll->widget()->logicalDpiX())) + 2 * ReportPreviewWidget::DeadSpace;
    EXPECT_EQ(scroll->widget()->width(), expected);
    EXPECT_GT(at250, 2 * scroll->widget()->width());

    // Percentages are clamped at 400.
    preview.setZoomPercent(100000);
    EXPECT_EQ(preview.zoomPercent(), 400);
    preview.resize(600, 700);
    // PageWidth recomputes its percentage for the narrower window, so it now falls below the first
    // value.
    EXPECT_EQ(preview.zoomPercent(), 400);  // a percentage stays when the window changes
    preview.setZoomMode(ReportPreviewWidget::ZoomMode::PageWidth);
    EXPECT_LT(preview.zoomPercent(), pageWidth);
}

TEST(ReportPreviewWidget, PrintsAndWritesThePdfOfTheShownDocument)
{
    ReportPreviewWidget preview;
    preview.setDocument(threePages());
    TempDir dir;
    // exportPdf and print both work from the document given to setDocument; neither needs a
    // Report.
    preview.exportPdf(dir.file("relatorio.pdf"));
    EXPECT_EQ(pdfInfo(dir.file("relatorio.pdf"), "Pages"), "3");

    ReportPrintOptions options;
    options.outputFileName = dir.file("impressao.pdf");
    options.showDialog = true;
    bool asked = false;
    // The lambda records the call and returns true, which lets printing go on.
    EXPECT_EQ(preview.print(options, [&](QPrinter &) { return asked = true; }), ReportPrintResult::Printed);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(
        containsInOrder(pdfText(options.outputFileName), {"Item 1\n", "Página 1 de 3", "Item 100", "Página 3 de 3"}));
}

TEST(ReportPreviewWidget, PrintingTellsEachSheetAndStopsWhenAsked)
{
    ReportPreviewWidget preview;
    preview.setDocument(threePages());
    TempDir dir;
    ReportPrintOptions options;
    options.outputFileName = dir.file("impressao.pdf");
    QList<QPair<int, int>> sheets;
    // onProgress is called once per sheet, with the sheet number counted from 1 and the total.
    options.onProgress = [&](int sheet, int count) {
        sheets.append({sheet, count});
        return true;
    };
    EXPECT_EQ(preview.print(options), ReportPrintResult::Printed);
    EXPECT_EQ(sheets, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));

    sheets.clear();
    options.onProgress = [&](int sheet, int count) {
        sheets.append({sheet, count});
        // Returning false at sheet 2 stops printing with Cancelled, and sheet 3 is never reported.
        return sheet < 2;
    };
    EXPECT_EQ(preview.print(options), ReportPrintResult::Cancelled);
    EXPECT_EQ(sheets, (QList<QPair<int, int>>{{1, 3}, {2, 3}}));
}
