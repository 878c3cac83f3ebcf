// PDF files and printing checked by content: pdftotext, pdfinfo, and
// barcodes read back by zbarimg from the rendered page.

#include "ReportTestSupport.h"
#include "support/TempDir.h"

#include "platform/base/Exception.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItemBarcode.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemSystemField.h"
#include "platform/report/ReportJob.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPrinter.h"

#include <QFile>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

// 120 sales of three clients, 40 each at 1,00 to 40,00: three pages.
std::unique_ptr<ReportTablePipeline> manySales()
{
    // Rows are appended one client after another, so the pipeline already comes sorted by
    // TX_CLIENTE for the grouped layout. Each i is passed to moneyValue as a decimal string, and
    // the rendered text reads 1,00 to 40,00.
    auto rows = std::make_unique<ReportTablePipeline>(QStringList{"TX_CLIENTE", "TX_PRODUTO", "VL_TOTAL"});
    for (const char *client : {"Ana", "Bruno", "Carla"}) {
        for (int i = 1; i <= 40; ++i)
            rows->appendRow({client, QStringLiteral("%1 produto %2").arg(client).arg(i), moneyValue(QByteArray::number(i))});
    }
    return rows;
}

// Adds an 8-tall page footer with one right-aligned page-set field. Its box starts at 100 and is
// 90 wide, so the text ends at 190. The tests below read this field back as "Página N de M" on
// each page.
void addPageFooter(Report &report)
{
    auto &footer = report.layout.addPageFooter("bndRodape", 8);
    auto &page = footer.add<ReportItemSystemField>("sysPagina", {100, 0, 90, 6});
    page.kind = ReportItemSystemField::Kind::PageSet;
    page.hAlign = ReportHAlign::Right;
}

// Returns the added item by reference so callers can set more on it after this call, such as the
// rotation of the Code39 label or the checkDigit read on the slip barcode.
ReportItemBarcode &addBarcode(ReportBand &band, const QString &name, ReportBarcodeType type, const QString &data,
                              const QRectF &rect)
{
    auto &barcode = band.add<ReportItemBarcode>(name, rect);
    barcode.type = type;
    barcode.text = data;
    return barcode;
}

}  // namespace

TEST(ReportPdf, AThreePageGroupedReportHasItsTextsPagesAndSumsInOrder)
{
    auto rows = manySales();
    Report report("Vendas por Cliente");
    buildGroupedReport(report);
    addPageFooter(report);
    report.setPipeline("Vendas", rows.get());
    TempDir dir;
    const QString file = dir.file("vendas.pdf");
    // The writer works on the rendered ReportDocument, not on the Report itself, so render() must
    // run after setPipeline for the rows to appear.
    ReportPdfWriter::write(report.render(), file);

    EXPECT_EQ(pdfInfo(file, "Pages"), "3");
    EXPECT_EQ(pdfInfo(file, "Page size"), "595 x 842 pts (A4)");
    // 1 + ... + 40 = 820,00 per client, 2.460,00 in all.
    const QString all = pdfText(file);
    // The trailing newline in "produto 1\n" stops that fragment from matching the start of
    // "produto 10" to "produto 19". Without it, the check could pass on the wrong row.
    EXPECT_TRUE(containsInOrder(all, {"Ana", "Ana produto 1\n", "1,00", "Ana produto 40", "40,00", "820,00", "Bruno",
                                      "Bruno produto 1\n", "820,00", "Carla", "Carla produto 40", "40,00", "820,00",
                                      "Total Geral", "2.460,00"}))
        << all.toStdString();
    // Each page must hold its own "Página N de 3" and the word "Página" exactly once. This shows
    // the footer prints once per page and no other text on the page contains that word.
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdfText(file, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de 3").arg(page))) << page;
        EXPECT_EQ(text.count("Página"), 1) << page;
    }
    EXPECT_TRUE(pdfText(file, 3).contains("Total Geral"));
}

// The first report fills three pages and the second fills one, so the file has four pages. The
// footer counts restart per report: page 4 of the file reads "Página 1 de 1", not "Página 4 de 4".
TEST(ReportPdf, AChainedJobNumbersEachReportFromOne)
{
    auto first = manySales();
    auto second = sales();
    Report grouped("Vendas por Cliente");
    buildGroupedReport(grouped);
    addPageFooter(grouped);
    grouped.setPipeline("Vendas", first.get());
    Report small("Vendas do Dia");
    buildGroupedReport(small);
    addPageFooter(small);
    small.setPipeline("Vendas", second.get());
    ReportJob job;
    job.add(grouped);
    job.add(small);
    TempDir dir;
    const QString file = dir.file("lote.pdf");
    ReportPdfWriter::write(job.render(), file);

    EXPECT_EQ(pdfInfo(file, "Pages"), "4");
    EXPECT_TRUE(pdfText(file, 3).contains("Página 3 de 3"));
    const QString last = pdfText(file, 4);
    EXPECT_TRUE(last.contains("Página 1 de 1"));
    // The grand total 71,00 is the sum of the three group totals checked before it: 60,00 + 10,00
    // + 1,00.
    EXPECT_TRUE(containsInOrder(last, {"Ana", "60,00", "Bruno", "10,00", "Carla", "1,00", "Total Geral", "71,00"}));
}

// Each documentInfo field must come back from pdfinfo unchanged, including non-ASCII characters
// such as "nº" and "ã". The writer must also create the folders in the target path that do not
// exist yet.
TEST(ReportPdf, DocumentInformationAndAFolderMadeForTheFile)
{
    auto rows = sales();
    Report report("DANFE");
    buildGroupedReport(report);
    report.setPipeline("Vendas", rows.get());
    report.documentInfo.title = "DANFE - Nota fiscal nº 000.001.234";
    report.documentInfo.keywords = "Número:000.001.234; Data de emissão: 31/03/2024; Destinatário: João Ção; CNPJ: "
                                   "12345678000190; Valor total: 1.234,56";
    report.documentInfo.author = "Velquora Sistemas";
    report.documentInfo.creator = "Ovani";
    report.documentInfo.subject = "Documento Auxiliar da Nota Fiscal Eletrônica";
    TempDir dir;
    // Neither the "pdf" folder nor the long numeric folder inside it exists in the fresh TempDir,
    // so write has to make both before it creates the file.
    const QString file = dir.file("pdf/35240112345678000190550010000012341000012345/nota-nfe.pdf");
    ReportPdfWriter::write(report.render(), file);

    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(pdfInfo(file, "Title"), report.documentInfo.title);
    EXPECT_EQ(pdfInfo(file, "Keywords"), report.documentInfo.keywords);
    EXPECT_EQ(pdfInfo(file, "Author"), report.documentInfo.author);
    EXPECT_EQ(pdfInfo(file, "Creator"), report.documentInfo.creator);
    EXPECT_EQ(pdfInfo(file, "Subject"), report.documentInfo.subject);
    EXPECT_TRUE(pdfText(file).contains("Total Geral"));

    // Written again over the same file, as "relatorio.pdf" is for each e-mail.
    report.documentInfo.title = "Segunda versão";
    // Writing again to an existing path replaces the file; the title read back proves the second
    // write took effect.
    ReportPdfWriter::write(report.render(), file);
    EXPECT_EQ(pdfInfo(file, "Title"), "Segunda versão");
}

// A plain file named "arquivo" takes the place where the folder must go, so the folders cannot be
// made. Write must throw Exception and leave no PDF behind.
TEST(ReportPdf, AFolderThatCannotBeMadeRaises)
{
    TempDir dir;
    QFile blocker(dir.file("arquivo"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Report report("Vazio");
    // A Report with no bands still renders, so the failure comes only from the path.
    EXPECT_THROW(ReportPdfWriter::write(report.render(), dir.file("arquivo/sub/relatorio.pdf")), Exception);
    EXPECT_FALSE(QFile::exists(dir.file("arquivo/sub/relatorio.pdf")));
}

TEST(ReportPdf, BarcodesDrawnByTheEngineDecodeBackToTheirData)
{
    const QString key = "35240112345678000190550010000012341000012345";
    const QString slip = "00193373700000001000500940144816060680935031";
    Report report("Códigos");
    auto &title = report.layout.body->addTitle("bndTitulo", 200);
    addBarcode(title, "bcdChave", ReportBarcodeType::Code128, key, {10, 0, 90, 12});
    auto &boleto = addBarcode(title, "bcdBoleto", ReportBarcodeType::Interleaved2of5, slip, {10, 30, 128.6, 13.5});
    auto &label = addBarcode(title, "bcdEtiqueta", ReportBarcodeType::Code39, "000123", {10, 60, 12, 50});
    // Turned a quarter turn inside a box taller than wide (12 by 50), so the bars run across the
    // height.
    label.rotation = 90;
    addBarcode(title, "bcdQr", ReportBarcodeType::QrCode, "https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx?p=" + key,
               {60, 70, 40, 40});
    const ReportDocument document = report.render();

    // The slip's barcode has no human-readable digits and no check digit of its own.
    EXPECT_TRUE(document.pages[0].texts().isEmpty());
    EXPECT_FALSE(boleto.checkDigit);
    TempDir dir;
    const QString file = dir.file("codigos.pdf");
    ReportPdfWriter::write(document, file);
    // The expected list is sorted by symbology name, not by the order of the items on the page:
    // the Code39 label sits below the slip but comes before it here.
    EXPECT_EQ(decodeBarcodes(file, 1),
              (QStringList{"CODE-128:" + key, "CODE-39:000123", "I2/5:" + slip,
                           "QR-Code:https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx?p=" + key}));
}

TEST(ReportPdf, LabelSheetsKeepTheirCustomSize)
{
    auto rows = makeTable({"CD_PRODUTO", "VL_VENDA"}, {{"000123", moneyValue("12.34")}, {"000456", moneyValue("5.00")}});
    Report report("Etiquetas de Produtos");
    // Two rows fit on one page of this sheet, as the single page checked below shows.
    report.layout.page = ReportPageSetup::labelSheet(105, 60, 3, 35);
    report.layout.body->pipeline = "Etiquetas";
    auto &label = report.layout.body->addDetail("bndEtiqueta", 60);
    auto &price = label.add<ReportItemDataText>("dbtPreco", {2, 2, 6, 40});
    price.bind("", "VL_VENDA");
    // With this mask, 12.34 reads back as "12,34" and 5.00 as "5,00".
    price.mask = "#,0.00";
    price.rotation = 90;
    auto &code = label.add<ReportItemBarcode>("bcdCodigo", {14, 2, 16, 54});
    code.type = ReportBarcodeType::Code39;
    // The barcode takes its data from the CD_PRODUTO field of each row instead of a fixed text.
    code.data.field = "CD_PRODUTO";
    code.rotation = 90;
    report.setPipeline("Etiquetas", rows.get());
    TempDir dir;
    const QString file = dir.file("etiquetas.pdf");
    ReportPdfWriter::write(report.render(), file);

    EXPECT_EQ(pdfInfo(file, "Pages"), "1");
    // 105 mm × 72 / 25.4 = 297.6, rounded to 298 points; 60 mm gives 170.1, rounded to 170.
    EXPECT_EQ(pdfInfo(file, "Page size"), "298 x 170 pts");
    // Turned text: pdftotext reads it, in an order of its own.
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains("12,34") && text.contains("5,00")) << text.toStdString();
    EXPECT_EQ(decodeBarcodes(file, 1), (QStringList{"CODE-39:000123", "CODE-39:000456"}));
}

TEST(ReportPdf, PrintingGoesThroughThePrinterWithCopiesAndTheDialog)
{
    auto rows = sales();
    Report report("Vendas");
    buildGroupedReport(report);
    report.setPipeline("Vendas", rows.get());
    const ReportDocument document = report.render();
    TempDir dir;

    ReportPrintOptions options;
    options.outputFileName = dir.file("impresso.pdf");
    options.copies = 2;
    options.showDialog = true;
    int copiesSeen = 0;
    // The spy starts at DuplexAuto, so the later check proves the printer was set to DuplexNone
    // rather than left at this value.
    QPrinter::DuplexMode duplexSeen = QPrinter::DuplexAuto;
    const auto accept = [&](QPrinter &printer) {
        copiesSeen = printer.copyCount();
        duplexSeen = printer.duplex();
        return true;
    };
    EXPECT_EQ(printReport(document, options, accept), ReportPrintResult::Printed);
    EXPECT_EQ(copiesSeen, 2);
    EXPECT_EQ(duplexSeen, QPrinter::DuplexNone);
    // Two copies of the one-page report are written into the output file as two pages, each with
    // its own "Total Geral".
    EXPECT_EQ(pdfInfo(options.outputFileName, "Pages"), "2");
    EXPECT_EQ(pdfText(options.outputFileName).count("Total Geral"), 2);

    options.outputFileName = dir.file("cancelado.pdf");
    // A dialog callback that returns false ends with Cancelled, and nothing is written to the
    // output file.
    EXPECT_EQ(printReport(document, options, [](QPrinter &) { return false; }), ReportPrintResult::Cancelled);
    EXPECT_FALSE(QFile::exists(options.outputFileName));

    // With no outputFileName, the options name a printer; a name that matches no installed printer
    // throws Exception.
    ReportPrintOptions missing;
    missing.printerName = "Impressora Que Não Existe";
    EXPECT_THROW(printReport(document, missing), Exception);
}

TEST(ReportPdf, EachReportOfAJobKeepsItsSheet)
{
    const struct {
        ReportPageSetup sheet;
        const char *pdfSize;
    } sheets[] = {
        {ReportPageSetup::a4Landscape(), "842 x 595 pts (A4)"},
        {ReportPageSetup::letterPortrait(), "612 x 792 pts (letter)"},
        {ReportPageSetup::custom(90, 180), "255 x 510 pts"},
        {ReportPageSetup::custom(172, 102), "488 x 289 pts"},
    };
    std::vector<std::unique_ptr<Report>> reports;
    ReportJob job;
    for (const auto &entry : sheets) {
        // Each Report is kept in reports so it still exists when job.render() runs after the loop.
        auto report = std::make_unique<Report>("Folha");
        report->layout.page = entry.sheet;
        // The caption repeats the expected size, so the text check on page N also proves that page
        // N holds report N.
        report->layout.body->addTitle("bndTitulo", 10).add<ReportItemLabel>("lblFolha", {0, 0, 80, 5}).caption =
            entry.pdfSize;
        job.add(*report);
        reports.push_back(std::move(report));
    }
    TempDir dir;
    const QString file = dir.file("folhas.pdf");
    ReportPdfWriter::write(job.render(), file);

    // With -f and -l, pdfinfo prints a "Page N size" line for each page. simplified() collapses
    // its runs of spaces so the expected strings match exactly.
    const QString info = runTool("pdfinfo", {"-f", "1", "-l", "4", file}).simplified();
    for (int page = 1; page <= 4; ++page) {
        const QString expected = QStringLiteral("Page %1 size: %2").arg(page).arg(sheets[page - 1].pdfSize);
        EXPECT_TRUE(info.contains(expected)) << expected.toStdString() << "\n" << info.toStdString();
        EXPECT_TRUE(pdfText(file, page).contains(sheets[page - 1].pdfSize)) << page;
    }
}

// reportFontFamily maps the three Windows families to their Liberation equivalents, matching the
// name regardless of case ("times new roman"). Any other family passes through unchanged.
TEST(ReportPdf, WindowsFontFamiliesPrintInTheirMetricCompatibleStandIns)
{
    const struct {
        const char *layoutFamily;
        const char *drawnFamily;
        const char *pdfFont;
    } fonts[] = {
        {"Arial", "Liberation Sans", "LiberationSans"},
        {"times new roman", "Liberation Serif", "LiberationSerif"},
        {"Courier New", "Liberation Mono", "LiberationMono"},
    };
    Report report("Fontes");
    auto &title = report.layout.body->addTitle("bndTitulo", 30);
    for (const auto &font : fonts) {
        EXPECT_EQ(reportFontFamily(font.layoutFamily), font.drawnFamily);
        // All three labels share one box; only their fonts differ, and pdffonts must then list
        // each mapped font as embedded.
        auto &label = title.add<ReportItemLabel>(font.layoutFamily, {0, 0, 100, 6});
        label.caption = font.layoutFamily;
        label.font.family = font.layoutFamily;
    }
    EXPECT_EQ(reportFontFamily("DejaVu Sans"), "DejaVu Sans");
    TempDir dir;
    const QString file = dir.file("fontes.pdf");
    ReportPdfWriter::write(report.render(), file);
    const QString embedded = runTool("pdffonts", {file});
    for (const auto &font : fonts)
        EXPECT_TRUE(embedded.contains(font.pdfFont)) << font.pdfFont << "\n" << embedded.toStdString();
}
