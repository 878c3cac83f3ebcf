// A list report of 1 000 records on 30 A4 pages: laid out, and written to
// PDF, against a reference that paints the same texts straight onto Qt's
// QPdfWriter (what a PDF of these pages costs through Qt's own writer).

#include "platform/base/Currency.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemSystemField.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportTablePipeline.h"

#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <functional>

namespace {

// Every count in this file follows from it: at 34 rows a page the reference fills 30 pages, 29
// full ones and 14 rows on the last.
constexpr int Records = 1000;

std::unique_ptr<ReportTablePipeline> products()
{
    auto rows = std::make_unique<ReportTablePipeline>(
        QStringList{"CD_PRODUTO", "TX_DESCRICAO", "DT_CADASTRO", "NR_ESTOQUE", "VL_VENDA"});
    for (int i = 1; i <= Records; ++i) {
        // Codes are zero-padded to six digits (7 becomes "000007"), and dates cycle through 2024,
        // so day i is January 1 plus i mod 365. The currency raw value is multiplied in 64 bits.
        rows->appendRow({QStringLiteral("%1").arg(i, 6, 10, QChar('0')),
                         QStringLiteral("Produto de teste número %1").arg(i), QDate(2024, 1, 1).addDays(i % 365),
                         i * 1.5, QVariant::fromValue(Currency::fromRaw(std::int64_t(i) * 12345))});
    }
    return rows;
}

void buildReport(Report &report)
{
    report.layout.page = ReportPageSetup::a4Portrait(10);
    // This name must match the one given to setPipeline in ListReport, or the body has no rows to
    // repeat.
    report.layout.body->pipeline = "Produtos";
    auto &header = report.layout.addPageHeader("bndCabecalho", 12);
    header.add<ReportItemLabel>("lblTitulo", {0, 0, 190, 8}).caption = "Relação de Produtos";
    auto &detail = report.layout.body->addDetail("bndDetalhe", 7.5);
    const struct {
        const char *field;
        double x, width;
        const char *mask;
    } columns[] = {{"CD_PRODUTO", 0, 20, ""},
                   {"TX_DESCRICAO", 22, 80, ""},
                   {"DT_CADASTRO", 104, 22, "dd/mm/yyyy"},
                   {"NR_ESTOQUE", 128, 25, ",0.000"},
                   {"VL_VENDA", 155, 35, "#,0.00;-#,0.00"}};
    // Each column is a data text bound by field name, with the column's x, width and display mask;
    // an empty mask leaves the value unformatted.
    for (const auto &column : columns) {
        auto &text =
            detail.add<ReportItemDataText>(QStringLiteral("dbt") + column.field, {column.x, 0, column.width, 5});
        text.bind("", column.field);
        text.mask = column.mask;
    }
    auto &footer = report.layout.addPageFooter("bndRodape", 8);
    auto &page = footer.add<ReportItemSystemField>("sysPagina", {100, 0, 90, 6});
    // The footer field shows the page number with the page count, right-aligned within its 90 wide
    // box.
    page.kind = ReportItemSystemField::Kind::PageSet;
    page.hAlign = ReportHAlign::Right;
}

// The report over its 1 000 records.
struct ListReport {
    // Declared before the report so it is built first and destroyed last; the report holds only
    // the raw pointer passed in the constructor.
    std::unique_ptr<ReportTablePipeline> rows = products();
    Report report{"Relação de Produtos"};

    ListReport()
    {
        buildReport(report);
        report.setPipeline("Produtos", rows.get());
    }
};

// Heap memory in use now, in megabytes.
double heapMegabytes()
{
    // The glibc heap bytes now allocated, so a difference between two calls gives the memory taken
    // by what was built between them.
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in kilobytes on Linux and is the peak over the whole process, so it includes
    // any benchmarks run earlier.
    return double(usage.ru_maxrss) / 1024.0;
}

// The floor: the same 5 000 texts, 30 headers and footers painted straight onto a PDF.
void writeReferencePdf(const QString &file)
{
    QPdfWriter writer(file);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    QFont font("Liberation Sans");
    font.setPointSizeF(10);
    painter.setFont(font);
    // Device units per millimetre at 300 dpi, about 11.81, so positions can be written in
    // millimetres like the report's layout.
    const double mm = 300 / 25.4;
    for (int i = 0; i < Records; ++i) {
        const int row = i % 34;
        // A new page starts every 34 rows: a page break before every page but the first, then the
        // header and the "Página n de 30" footer, where n = i / 34 + 1.
        if (row == 0) {
            if (i > 0)
                writer.newPage();
            painter.drawText(QPointF(10 * mm, 14 * mm), "Relação de Produtos");
            painter.drawText(QPointF(170 * mm, 284 * mm), QStringLiteral("Página %1 de 30").arg(i / 34 + 1));
        }
        // Rows are 7.5 mm apart from 26 mm down, so row 33 lands at 273.5 mm, above the footer at
        // 284 mm.
        const double y = (26 + row * 7.5) * mm;
        painter.drawText(QPointF(10 * mm, y), QString::number(i + 1).rightJustified(6, '0'));
        painter.drawText(QPointF(32 * mm, y), QStringLiteral("Produto de teste número %1").arg(i + 1));
        painter.drawText(QPointF(114 * mm, y), "31/03/2024");
        painter.drawText(QPointF(140 * mm, y), QString::number(i * 1.5, 'f', 3));
        painter.drawText(QPointF(180 * mm, y), QString::number(i * 1.2345, 'f', 2));
    }
}

double secondsOf(const std::function<void()> &work, int repeats)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        work();
    // Wall time per repeat, averaged over all repeats.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repeats;
}

void BM_ReferencePdf(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state)
        writeReferencePdf(dir.filePath("referencia.pdf"));
}
BENCHMARK(BM_ReferencePdf)->Unit(benchmark::kMillisecond);

void BM_ListReportLayout(benchmark::State &state)
{
    ListReport list;
    Report &report = list.report;
    int pages = 0;
    for (auto _ : state) {
        // Only layout is timed here; pages keeps the last render's count for the counter.
        const ReportDocument document = report.render();
        pages = document.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ListReportLayout)->Unit(benchmark::kMillisecond);

void BM_ListReportPdf(benchmark::State &state)
{
    ListReport list;
    Report &report = list.report;
    QTemporaryDir dir;
    const QString file = dir.filePath("relatorio.pdf");

    // Rendering once first keeps one-time loading out of both the heap difference and the timing.
    report.render();  // fonts and caches loaded once, outside the measure
    const double before = heapMegabytes();
    // Held alive while the heap is read again, so the difference is the rendered document's
    // memory.
    ReportDocument held = report.render();
    const double documentMegabytes = heapMegabytes() - before;
    const double reference = secondsOf([&] { writeReferencePdf(dir.filePath("referencia.pdf")); }, 3);

    int iterations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ReportPdfWriter::write(report.render(), file);
        ++iterations;
    }
    // Timed separately from the library so each iteration's render plus write can be divided by
    // the reference's per-file time; vs_reference above 1 means the engine is slower.
    const double engine = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / iterations;
    state.counters["pages"] = held.pageCount();
    state.counters["vs_reference"] = engine / reference;
    state.counters["document_MB"] = documentMegabytes;
    state.counters["peak_RSS_MB"] = peakMegabytes();
    state.counters["pdf_KB"] = double(QFileInfo(file).size()) / 1024.0;
}
BENCHMARK(BM_ListReportPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Offscreen only when the caller chose no platform, and set before the application object,
    // which picks the platform when built.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
