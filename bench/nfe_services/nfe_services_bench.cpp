// The cost of talking to the tax authority, per invoice: batches of 1, 10 and
// 50 invoices of 6 items generated, signed, validated and sent to the
// loopback test authority, asynchronously (one batch, the receipt answered
// with 104 at its first query) and synchronously (each invoice alone), with
// the protocols attached and the nfeProc files saved; against generating,
// signing and validating the same invoices alone.
//
// The sends are timed as the program's own time: the wall-clock time less
// the authority's time on its answers (a real authority works on its own
// machine; this one, with its checks off, still shares the processor with
// the program). "s/nota+autoridade" gives the whole wall-clock time and
// "cpu/nota" the program's processor time. The files go to a folder in
// memory when the system has one (/dev/shm): every nfeProc is saved durably
// (flushed to the disk before the call returns), and on this machine's disk
// that flush alone costs several milliseconds, which measures the disk, not
// the program. Compare the "s/nota" counters of the same batch size.

#include "NFeFabrica.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/uCertificadosConf.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uFiscalNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"

#include "support/FiscalFixtures.h"
#include "support/TestCertificates.h"
#include "support/TestTaxAuthorityNFe.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>

namespace {

// A folder in memory when the system has one.
QString PastaDoPrograma()
{
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/ovani-nfe-XXXXXX") : QString();
}

struct Ambiente {
    QTemporaryDir programa{PastaDoPrograma()};
    TestTaxAuthorityNFe sefaz;

    Ambiente()
    {
        qputenv("OVANI_PROGRAM_DIR", QFile::encodeName(programa.path()));
        sefaz.GravarTabelaServicos(programa.path());
        sefaz.DefinirConferencia(false);
        sefaz.DefinirConsultasEmProcessamento(0);
    }
};

Ambiente &AmbienteDeTeste()
{
    static Ambiente ambiente;
    return ambiente;
}

// By default the transport of the program's own windows (httpWinHttp: the
// loaded certificate is handed to the connection); httpOpenSSL is the
// OpenSSL preset's own, which presents the PFX bytes with their password.
std::unique_ptr<TFiscalNFe> NovoComponente(TSSLHttpLib Transporte = httpWinHttp)
{
    Ambiente &ambiente = AmbienteDeTeste();
    auto fiscal = std::make_unique<TFiscalNFe>();
    TConfiguracoesNFe &conf = fiscal->Configuracoes();
    conf.Geral().SetSSLLib(libOpenSSL);
    conf.Geral().SetSSLHttpLib(Transporte);
    conf.Geral().Salvar = false;
    conf.Certificados().SetDadosPFX(TestCertificates::Instancia().clientePfx);
    conf.Certificados().SetSenha(QString::fromUtf8(TestCertificates::kSenha));
    conf.WebServices().SetUF(QStringLiteral("SP"));
    conf.WebServices().Ambiente = TfscTipoAmbiente::taHomologacao;
    conf.Arquivos().SetPathSchemas(FiscalFixtures::PastaSchemas());
    conf.Arquivos().PathNFe = ambiente.programa.filePath(QStringLiteral("NFe"));
    conf.Arquivos().SalvarApenasNFeProcessadas = true;
    fiscal->SSL().SetArquivoCA(ambiente.sefaz.ArquivoCA());
    return fiscal;
}

// Numbers never repeat across runs of one process: every batch is new to
// the authority.
int ProximoNumero()
{
    static int numero = 0;
    return ++numero;
}

void CarregarNotas(TFiscalNFe &Fiscal, int Quantidade)
{
    Fiscal.NotasFiscais().Clear();
    for (int i = 0; i < Quantidade; ++i) {
        TNFe &nfe = Fiscal.NotasFiscais().Add().NFe();
        NFeBase(nfe);
        for (int item = 1; item < 6; ++item)
            NovoItem(nfe, QStringLiteral("5102"), Moeda(item), 12.5, Moeda(12.5 * item));
        nfe.emit.CNPJCPF = QString::fromLatin1(TestCertificates::kCNPJ);
        nfe.ide.nNF = ProximoNumero();
        nfe.ide.cNF = 20000000 + nfe.ide.nNF;
        nfe.ide.dEmi = DataHoraFiscal(QDate::currentDate(), QTime(10, 0));
        nfe.ide.dSaiEnt = nfe.ide.dEmi;
    }
}

using Segundos = std::chrono::duration<double>;

// Processor time of the calling thread, where the program does all its work.
Segundos TempoDeProcessador()
{
    timespec agora{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &agora);
    return Segundos(double(agora.tv_sec) + double(agora.tv_nsec) / 1e9);
}

// "s/nota": the iteration's time per invoice; "cpu/nota": the program's
// processor time per invoice (without the waits for the other side).
void PorNota(benchmark::State &Estado, int Quantidade, Segundos Processador)
{
    Estado.counters["s/nota"] =
        benchmark::Counter(double(Quantidade), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Estado.counters["cpu/nota"] =
        benchmark::Counter(Processador.count() / Quantidade, benchmark::Counter::kAvgIterations);
}

void GerarAssinarValidar(benchmark::State &Estado)
{
    const int quantidade = int(Estado.range(0));
    auto fiscal = NovoComponente();
    Segundos processador{0};
    for (auto _ : Estado) {
        Estado.PauseTiming();
        CarregarNotas(*fiscal, quantidade);
        Estado.ResumeTiming();
        const Segundos inicio = TempoDeProcessador();
        fiscal->NotasFiscais().Assinar();
        fiscal->NotasFiscais().Validar();
        processador += TempoDeProcessador() - inicio;
    }
    PorNota(Estado, quantidade, processador);
}

// Sends Quantidade invoices a batch at a time: one batch of them all
// (asynchronous), or each invoice alone (synchronous). The time of an
// iteration is the program's: the wall-clock time of the sends less the
// authority's own time on them (a real authority works on its own machine;
// this one shares the processor with the program). "s/nota+autoridade" is
// the whole wall-clock time per invoice.
void Enviar(benchmark::State &Estado, bool Sincrono, TSSLHttpLib Transporte = httpWinHttp)
{
    const int quantidade = int(Estado.range(0));
    const int porLote = Sincrono ? 1 : quantidade;
    const TestTaxAuthorityNFe &sefaz = AmbienteDeTeste().sefaz;
    auto fiscal = NovoComponente(Transporte);
    Segundos comAutoridade{0};
    Segundos processador{0};
    for (auto _ : Estado) {
        Segundos programa{0};
        for (int enviadas = 0; enviadas < quantidade; enviadas += porLote) {
            CarregarNotas(*fiscal, porLote);
            const auto autoridade = sefaz.TempoDeAtendimento();
            const Segundos processadorAntes = TempoDeProcessador();
            const auto inicio = std::chrono::steady_clock::now();
            if (!fiscal->Enviar(1, false, Sincrono) || !fiscal->NaoConfirmadas().isEmpty())
                throw std::runtime_error("nota não autorizada");
            const Segundos decorrido = std::chrono::steady_clock::now() - inicio;
            processador += TempoDeProcessador() - processadorAntes;
            comAutoridade += decorrido;
            programa += decorrido - (sefaz.TempoDeAtendimento() - autoridade);
        }
        Estado.SetIterationTime(programa.count());
    }
    PorNota(Estado, quantidade, processador);
    Estado.counters["s/nota+autoridade"] =
        benchmark::Counter(comAutoridade.count() / quantidade, benchmark::Counter::kAvgIterations);
}

void EnviarAssincrono(benchmark::State &Estado)
{
    Enviar(Estado, false);
}

void EnviarSincrono(benchmark::State &Estado)
{
    Enviar(Estado, true);
}

void EnviarSincronoPresetOpenSSL(benchmark::State &Estado)
{
    Enviar(Estado, true, httpOpenSSL);
}

} // namespace

// Wall-clock time (of the program alone in the sends).
BENCHMARK(GerarAssinarValidar)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EnviarAssincrono)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(EnviarSincrono)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(EnviarSincronoPresetOpenSSL)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime();

BENCHMARK_MAIN();
