// The portrait DANFE of an authorised invoice of 1, 41 and 500 items written
// to a PDF file, as the issuing window's print step does, with the peak
// memory of the process; beside it, its two halves: laying the DANFE out,
// and writing the pages already laid out to PDF (the reference: what any
// PDF of these pages costs).

#include "NFeFabrica.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"
#include "fiscal/printing/ufrlDANFeRL.h"
#include "platform/report/ReportPdfWriter.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>

namespace {

// An authorised sale of `Itens` items, each with a line of additional
// information, two instalments and a carrier.
void MontarNFe(TNFe &NFe, int Itens)
{
    NFeBase(NFe);
    NFe.det.Clear();
    for (int i = 0; i < Itens; ++i) {
        TDetCollectionItem &item = NovoItem(NFe, QStringLiteral("5102"), Currency(3), 12.5, Currency::fromDouble(37.5));
        item.prod.cEAN = QStringLiteral("7897846901683");
        item.infAdProd = QStringLiteral("Lote %1").arg(item.prod.nItem);
        NFe.total.ICMSTot.vProd += item.prod.vProd;
    }
    NFe.total.ICMSTot.vNF = NFe.total.ICMSTot.vProd;
    NFe.infNFe.Id = QStringLiteral("NFe") + ChaveDoModelo(NFe);
    for (int i = 1; i <= 2; ++i) {
        TDupCollectionItem &dup = NFe.cobr.dup.Add();
        dup.nDup = QStringLiteral("00%1").arg(i);
        dup.dVenc = DataHoraFiscal(QDate(2026, 12, 20).addMonths(i - 1));
        dup.vDup = NFe.total.ICMSTot.vNF / 2;
    }
    NFe.cobr.fat.nFat = QStringLiteral("1234");
    NFe.transp.transporta.xNome = QStringLiteral("Transportadora Rápida Ltda");
    NFe.transp.transporta.CNPJCPF = QStringLiteral("25663791000160");
    NFe.procNFe.cStat = 100;
    NFe.procNFe.nProt = QStringLiteral("135260000012345");
    NFe.procNFe.dhRecbto = DataHoraFiscal(QDate(2026, 11, 20), QTime(10, 31, 5));
}

// A folder in memory when the system has one: the figures then measure the
// DANFE and its PDF, not the disk's flush of the file (the PDF writer syncs
// every file it writes; on this machine's disk that alone costs 10 to 20 ms).
QString PastaDosArquivos()
{
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/ovani-danfe-XXXXXX")
                                                              : QString();
}

double picoMemoriaMB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

void BM_DANFeRetratoPDF(benchmark::State &state)
{
    TNFe nfe;
    MontarNFe(nfe, int(state.range(0)));
    TFiscalNFeDANFeRL danfe;
    QTemporaryDir pasta(PastaDosArquivos());
    const QString arquivo = pasta.filePath("danfe.pdf");
    for (auto _ : state)
        TfrlDANFeRL::SalvarPDF(danfe, nfe, arquivo);
    state.counters["paginas"] = TfrlDANFeRL::Gerar(danfe, {&nfe}).pageCount();
    state.counters["pdf_KB"] = double(QFileInfo(arquivo).size()) / 1024.0;
    state.counters["pico_RSS_MB"] = picoMemoriaMB();
}

void BM_DANFeRetratoLayout(benchmark::State &state)
{
    TNFe nfe;
    MontarNFe(nfe, int(state.range(0)));
    TFiscalNFeDANFeRL danfe;
    for (auto _ : state)
        benchmark::DoNotOptimize(TfrlDANFeRL::Gerar(danfe, {&nfe}).pageCount());
}

void BM_ReferenciaPDFDasPaginas(benchmark::State &state)
{
    TNFe nfe;
    MontarNFe(nfe, int(state.range(0)));
    TFiscalNFeDANFeRL danfe;
    const ReportDocument documento = TfrlDANFeRL::Gerar(danfe, {&nfe});
    QTemporaryDir pasta(PastaDosArquivos());
    const QString arquivo = pasta.filePath("referencia.pdf");
    for (auto _ : state)
        ReportPdfWriter::write(documento, arquivo);
}

}  // namespace

// In this order, so that the peak of each size counts the smaller ones only.
BENCHMARK(BM_DANFeRetratoPDF)->Arg(1)->Arg(41)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DANFeRetratoLayout)->Arg(1)->Arg(41)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenciaPDFDasPaginas)->Arg(1)->Arg(41)->Arg(500)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication aplicacao(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
