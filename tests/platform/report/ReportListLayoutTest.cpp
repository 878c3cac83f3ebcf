// The list report built from a column table: page header, captions on
// every page, group footers and the grand total, checked in the PDF text.

#include "ReportTestSupport.h"
#include "support/TempDir.h"

#include "platform/base/DateTime.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItemDataSum.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemSystemField.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportLayoutText.h"
#include "platform/report/ReportListLayout.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportSection.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Sales by client (the support's Vendas: Ana 10 + 20 + 30, Bruno 5,50 +
// 4,50, Carla 1,00): the client in the group header, its total in the
// footer.
ReportListDefinition vendasPorCliente()
{
    ReportListDefinition definition;
    definition.title = QStringLiteral("Vendas por Cliente");
    // Each column gives caption, field, mask, left and width, then optionally alignment and a
    // flag; the Valor column sets the flag, and the group and grand totals below are sums of that
    // column.
    definition.columns = {
        {QStringLiteral("Produto"), QStringLiteral("TX_PRODUTO"), QString(), 0, 100},
        {QStringLiteral("Valor"), QStringLiteral("VL_TOTAL"), QStringLiteral("#,0.00;-#,0.00"), 150, 40,
         ReportHAlign::Right, true},
    };
    // Group on TX_CLIENTE with a "Cliente:" caption, the client field in the header and a "Total
    // do Cliente" caption in the footer.
    definition.groups = {{QStringLiteral("TX_CLIENTE"), QStringLiteral("Cliente:"), QStringLiteral("TX_CLIENTE"),
                    QStringLiteral("Total do Cliente")}};
    return definition;
}

QString renderPdf(Report &report, const TempDir &folder)
{
    // A fixed print date and time, so the footer's date text can be matched.
    report.printDateTime = TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 31), QTime(10, 15)));
    const QString file = folder.file(QStringLiteral("lista.pdf"));
    ReportPdfWriter::write(report.render(), file);
    return file;
}

}  // namespace

TEST(ReportListLayout, GroupsPrintTheirFootersAndTheReportItsGrandTotal)
{
    auto rows = sales();
    Report report(QStringLiteral("Vendas por Cliente"));
    report.layout.body->pipeline = QStringLiteral("Vendas");
    // The body's pipeline is set before the layout is built, and the report is told where that
    // pipeline's rows come from afterwards.
    const ReportListBands bands = buildReportListLayout(report.layout, vendasPorCliente());
    report.setPipeline(QStringLiteral("Vendas"), rows.get());
    TempDir folder;
    const QString text = pdfText(renderPdf(report, folder));

    ASSERT_NE(bands.columnHeader, nullptr);
    ASSERT_EQ(bands.groups.size(), 1u);
    for (const char *header : {"Vendas por Cliente", "Página 1 de 1", "31/03/2024", "Produto", "Valor"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(header))) << header;
    // The totals follow the sales rows: Ana 10 + 20 + 30 = 60,00, Bruno 5,50 + 4,50 = 10,00, Carla
    // 1,00, and the grand total 60 + 10 + 1 = 71,00, with a comma for decimals.
    EXPECT_TRUE(containsInOrder(text, {"Produto", "Cliente:", "Ana", "Arroz", "10,00", "Feijão", "20,00", "Óleo",
                                       "30,00", "Total do Cliente", "60,00", "Cliente:", "Bruno", "5,50", "4,50",
                                       "Total do Cliente", "10,00", "Cliente:", "Carla", "1,00", "Total do Cliente",
                                       "1,00", "Total Geral", "71,00"}))
        << text.toStdString();
}

TEST(ReportListLayout, EveryPageHasTheHeaderAndTheCaptions)
{
    // 150 rows, enough to need at least two pages.
    auto rows = numberedRows(150);
    ReportListDefinition definition;
    definition.title = QStringLiteral("Itens");
    definition.columns = {{QStringLiteral("Número"), QStringLiteral("NR_ITEM"), QStringLiteral("#,0"), 0, 20,
                     ReportHAlign::Right, true},
                    {QStringLiteral("Item"), QStringLiteral("TX_ITEM"), QString(), 25, 80}};
    Report report(QStringLiteral("Itens"));
    report.layout.body->pipeline = QStringLiteral("Itens");
    buildReportListLayout(report.layout, definition);
    report.setPipeline(QStringLiteral("Itens"), rows.get());
    TempDir folder;
    const QString file = renderPdf(report, folder);

    const int pages = pdfInfo(file, QStringLiteral("Pages")).toInt();
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        // The title and captions above the rows; below them the print date
        // and time, then the page of the page count.
        const QString text = pdfText(file, page);
        const QString pageSet = QStringLiteral("Página %1 de %2").arg(page).arg(pages);
        EXPECT_TRUE(containsInOrder(text, {"Itens", "31/03/2024 10:15:00", pageSet})) << page << ": " << text.toStdString();
        EXPECT_TRUE(text.trimmed().endsWith(pageSet)) << page << ": " << text.toStdString();
        // page * 50 - 40 picks a row number, 10 on page 1 and 60 on page 2, that must print after
        // the captions on that page, showing they repeat on every page except the last.
        if (page < pages)
            EXPECT_TRUE(containsInOrder(text, {"Itens", "Número", "Item", QString::number(page * 50 - 40),
                                               "31/03/2024 10:15:00"}))
                << page << ": " << text.toStdString();
    }
    const auto *date = report.layout.item<ReportItemSystemField>(QStringLiteral("sysData"));
    const auto *pageSet = report.layout.item<ReportItemSystemField>(QStringLiteral("sysPagina"));
    ASSERT_TRUE(date && pageSet);
    ASSERT_EQ(report.layout.pageFooters.size(), 1u);
    EXPECT_EQ(report.layout.pageFooters[0]->items.size(), 3u) << "a rule, the date and time, the page";
    EXPECT_LT(date->rect.right(), pageSet->rect.left()) << "date at the left, page at the right";
    // 1 + 2 + ... + 150
    EXPECT_TRUE(pdfText(file, pages).contains(QStringLiteral("11.325")));
}

TEST(ReportListLayout, ASummaryListPrintsOnlyItsGroupFootersAndAStoredCopyPrintsTheSame)
{
    auto rows = sales();
    ReportListDefinition definition = vendasPorCliente();
    // With no detail band, buildReportListLayout returns a null detail band, and only group
    // footers carry rows.
    definition.detail = false;
    definition.columns[0] = {QStringLiteral("Cliente"), QStringLiteral("TX_CLIENTE"), QString(), 0, 100};
    ReportListGroup porCliente{QStringLiteral("TX_CLIENTE")};
    // footerColumns puts the columns into the group footer; the client column's item there is
    // named dbtGrupo1_TX_CLIENTE.
    porCliente.footerColumns = true;
    definition.groups = {porCliente};
    definition.totalCaption = QStringLiteral("Total");
    Report report(QStringLiteral("Vendas Sintético"));
    report.layout.body->pipeline = QStringLiteral("Vendas");
    const ReportListBands bands = buildReportListLayout(report.layout, definition);
    EXPECT_EQ(bands.detail, nullptr);
    EXPECT_NE(report.layout.findItem(QStringLiteral("dbtGrupo1_TX_CLIENTE")), nullptr);
    // The layout as the layout store keeps it, read back.
    ReportLayoutText::ReadResult stored = ReportLayoutText::read(ReportLayoutText::write(report.layout));
    ASSERT_TRUE(stored.ok()) << stored.error.toStdString();
    report.layout = std::move(*stored.layout);
    report.setPipeline(QStringLiteral("Vendas"), rows.get());
    TempDir folder;
    const QString text = pdfText(renderPdf(report, folder));

    EXPECT_TRUE(containsInOrder(text, {"Ana", "60,00", "Bruno", "10,00", "Carla", "1,00", "Total", "71,00"}))
        << text.toStdString();
    // 20,00 is a detail value that matches neither a client total nor the grand total, so its
    // absence shows that no detail lines printed.
    EXPECT_FALSE(text.contains(QStringLiteral("20,00"))) << "no detail lines";
}
