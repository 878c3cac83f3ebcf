// Issuing the NF-e of a sale through the issuing service, as a press of
// "Emitir NFe" does: the sale read, the invoice filled, signed, validated
// and written, its key recorded, the invoice sent to the loopback test
// authority and its receipt polled, the authorisation recorded on the sale
// and the DANFE written as a PDF. Sales of 1, 6 and 41 items, each a new
// sale issued by a new service (the window is made for each sale, so what
// it loads on its first issue counts); the first issue of the process,
// which also compiles the schemas, reads the system's trusted roots and
// finds the fonts, comes before them and is not counted.
//
// The time is the program's own: the wall-clock time of the press less the
// authority's time on its answers and its processor time in the TLS
// handshake (a real authority works on its own machine; this one, with its
// checks off, shares the processor with the program). "cpu" is the program thread's processor time, "+autoridade"
// the whole wall-clock time; the other counters split the program's time
// by step (the send less the authority's time). The files go to a folder on
// the disk, as the program's do; the database is made with forced writes
// off, as in the other benchmarks.
//
// Target: at most 30 ms for 41 items.

#include "AmbienteProgramaBench.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/fiscal/EmissaoNFeVenda.h"
#include "fiscal/dfe/DFeCertStore.h"
#include "fiscal/dfe/DFeCertificado.h"
#include "fiscal/dfe/DFeSSL.h"
#include "platform/db/Script.h"
#include "support/DialogosRelatados.h"
#include "support/FiscalFixtures.h"
#include "support/TestCertificates.h"
#include "support/TestTaxAuthorityNFe.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <chrono>
#include <ctime>
#include <memory>

namespace {

using Fase = EmissaoNFeVenda::Fase;
using Segundos = std::chrono::duration<double>;
using Relogio = std::chrono::steady_clock;

constexpr std::array<const char *, 9> kNomesFases{"ler", "preencher", "assinar", "validar", "gravar",
                                                  "chave", "enviar", "registrar", "danfe"};

Segundos TempoDeProcessador()
{
    timespec agora{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &agora);
    return Segundos(double(agora.tv_sec) + double(agora.tv_nsec) / 1e9);
}

struct AmbienteEmissao {
    QTemporaryDir pasta;
    QString programa;
    TestTaxAuthorityNFe sefaz;
    std::unique_ptr<TdtmSistema> sistema;
    std::unique_ptr<TdtmQuistavell> quistavell;
    std::unique_ptr<TdtmOvani> ovani;
    int proximaVenda = 0;

    AmbienteEmissao()
    {
        const QString arquivo = PrepararPastasPrograma(pasta);
        programa = pasta.filePath(QStringLiteral("programa")) + u'/';
        {
            Connection conexao;
            CriarBancoPrograma(arquivo, QStringLiteral(OVANI_SCHEMA_DIR), conexao);
            Script carga(conexao);
            carga.SetStatements(
                {QStringLiteral("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (8, '1', 'S', 'A')"),
                 QStringLiteral("INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP, TX_TITULO, TP_NF) VALUES (1, '5.102', "
                                "'Venda de mercadoria adquirida de terceiros', 'S')"),
                 QStringLiteral("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TP_CLIENTE, TX_CPF, TX_CEP, "
                                "CD_CIDADE, TX_CIDADE, TX_ESTADO, TX_ENDERECO, NR_NUMERO, TX_BAIRRO, TX_PAIS, TP_SITUACAO) "
                                "VALUES (30, '00030', 'ANA LIMA', 'F', '529.982.247-25', '01310-100', '3550308', "
                                "'São Paulo', 'SP', 'Avenida Paulista', 900, 'Bela Vista', 'BRASIL', 'A')"),
                 QStringLiteral("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_EAN, TX_DESCRICAO, "
                                "CD_CLASSIFICACAO_FISCAL, CD_CEST, TX_UNIDADE_ESTOQUE, TP_SITUACAO) VALUES (10, '10', "
                                "'7891234567895', 'PARAFUSO SEXTAVADO', '73181500', '0100300', 'UN', 'A')"),
                 QStringLiteral("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, "
                                "CD_CLASSIFICACAO_FISCAL, TX_UNIDADE_ESTOQUE, TP_SITUACAO) VALUES (11, '11', 'PORCA', "
                                "'73181600', 'UN', 'A')"),
                 QStringLiteral("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, CD_FORMARECEBIMENTO, "
                                "TX_DESCRICAO) VALUES (1, '15', 'BOLETO')"),
                 QStringLiteral("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, NR_PARCELAS, "
                                "NR_PRAZO_1, NR_PRAZO_2) VALUES (1, '30/60', 2, 30, 60)")});
            carga.Execute();
            conexao.Disconnect();
        }
        EscreverSistemaIni(pasta, arquivo);
        QFile::link(FiscalFixtures::PastaSchemas(), programa + QStringLiteral("Schemas"));
        sefaz.GravarTabelaServicos(programa);
        sefaz.DefinirConferencia(false);
        sefaz.DefinirConsultasEmProcessamento(0);

        // The company's certificate in the user's store, as a shop installs it.
        DFeCertStore::DefinirPastaRaiz(pasta.filePath(QStringLiteral("store")));
        DFeCertStore certificados;
        certificados.Abrir();
        TDadosCertificado dados;
        certificados.Importar(TestCertificates::Instancia().clientePfx, QString::fromUtf8(TestCertificates::kSenha), dados);

        sistema = std::make_unique<TdtmSistema>(QStringList{QStringLiteral("ovani")});
        sistema->Modulo = QStringLiteral("OVANI");
        sistema->IdUsuario = 1;
        quistavell = std::make_unique<TdtmQuistavell>();
        ovani = std::make_unique<TdtmOvani>();
        Script configuracao(sistema->IBODatabase);
        // The rows the system and Ovani data modules seed when they first
        // open the database.
        configuracao.SetStatements({QStringLiteral("UPDATE SIS_EMPRESA SET TX_NOME = 'EMPRESA TESTE LTDA', "
                                                   "TX_FANTASIA = 'TESTE', TX_CNPJ = '11.222.333/0001-81', "
                                                   "TX_IE = '803.879.214.167', TX_ENDERECO = 'Rua Augusta', "
                                                   "NR_NUMERO = 100, TX_BAIRRO = 'Consolação', CD_CIDADE = '3550308', "
                                                   "TX_CIDADE = 'São Paulo', TX_ESTADO = 'SP', TX_CEP = '01305-000', "
                                                   "TX_TELEFONE = '1133334444'"),
                                    QStringLiteral("UPDATE OVN_CONFIGURACAO SET TX_NFE_CERTIFICADO = '%1', "
                                                   "TX_NFE_ESTADO = 'SP', TP_NFE_AMBIENTE = 'T', TP_MULTI_EMPRESA = 'N', "
                                                   "TP_NFE_CRT = '3'")
                                        .arg(TestCertificates::Instancia().clienteSerie)});
        configuracao.Execute();

        // What a process pays once, at its first issue, is paid here: the
        // schemas compiled, the system's trusted roots read, the fonts
        // found. The presses measured are the ones after it.
        EmissaoNFeVenda primeira(novaVenda(1));
        primeira.FiscalNFe.SSL().SetArquivoCA(sefaz.ArquivoCA());
        primeira.ImprimirAposAutorizar = false;
        primeira.Emitir(TOpcoesNFeVenda());
    }

    // A new sale of `itens` items (screws and nuts in turn) paid in two
    // open instalments; its id.
    int novaVenda(int itens)
    {
        const int id = ++proximaVenda;
        const int total = (itens + 1) / 2 * 100 + itens / 2 * 50;
        QStringList comandos{
            QStringLiteral("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_SERIE, ID_CLIENTE, ID_CFOP, DT_VENDA, "
                           "TP_SITUACAO, VL_SUBTOTAL, VL_TOTAL, VL_BASE_CALCULO, VL_ICMS, ID_PRAZORECEBIMENTO, TP_FRETE, "
                           "NR_VOLUMES, TX_ESPECIE) VALUES (%1, '%2', 8, 30, 1, CURRENT_TIMESTAMP, 'A', %3, %3, %3, %4, "
                           "1, '2', 1, 'CAIXA')")
                .arg(id)
                .arg(id, 6, 10, QLatin1Char('0'))
                .arg(total)
                .arg(total * 0.18)};
        for (int i = 0; i < itens; ++i) {
            const bool parafuso = i % 2 == 0;
            const int quantidade = parafuso ? 2 : 5;
            const int unitario = parafuso ? 50 : 10;
            comandos << QStringLiteral("INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, "
                                       "VL_UNITARIO, VL_SUBTOTAL, VL_TOTAL, CD_CST, CD_ORIGEM, PR_ICMS, VL_ICMS_BC, "
                                       "VL_ICMS, CD_PIS_CST, CD_COFINS_CST, CD_IPI_CST, CD_IPI_CENQ) VALUES (%1, %2, %3, "
                                       "%4, %5, %6, %6, '000', '0', 18, %6, %7, '07', '07', '53', '999')")
                            .arg(id * 100 + i)
                            .arg(id)
                            .arg(parafuso ? 10 : 11)
                            .arg(quantidade)
                            .arg(unitario)
                            .arg(quantidade * unitario)
                            .arg(quantidade * unitario * 0.18);
        }
        for (int parcela : {1, 2})
            comandos << QStringLiteral("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_LANCAMENTO, TP_LANCAMENTO, "
                                       "TP_RECEBIMENTO, DT_VENCIMENTO, VL_DOCUMENTO, TP_SITUACAO, ID_FORMA_DEBITO) VALUES "
                                       "(%1, %2, 'OVN', 'R', CURRENT_TIMESTAMP + %3, %4, 'A', 1)")
                            .arg(id * 10 + parcela)
                            .arg(id)
                            .arg(30 * parcela)
                            .arg(total / 2.0);
        Script carga(sistema->IBODatabase);
        carga.SetStatements(comandos);
        carga.Execute();
        return id;
    }

    ~AmbienteEmissao()
    {
        ovani.reset();
        quistavell.reset();
        sistema.reset();
        DFeCertStore::DefinirPastaRaiz(QString());
    }
};

std::unique_ptr<AmbienteEmissao> ambiente;

void BM_EmitirNFe(benchmark::State &Estado)
{
    const int itens = int(Estado.range(0));
    TestTaxAuthorityNFe &sefaz = ambiente->sefaz;
    std::array<Segundos, kNomesFases.size()> fases{};
    Segundos processador{0};
    Segundos comAutoridade{0};
    for (auto _ : Estado) {
        Estado.PauseTiming();
        const int venda = ambiente->novaVenda(itens);
        EmissaoNFeVenda emissao(venda);
        emissao.FiscalNFe.SSL().SetArquivoCA(sefaz.ArquivoCA());
        emissao.ImprimirAposAutorizar = false;
        // Each step's start, and the authority's time when it started.
        Relogio::time_point inicioFase;
        std::chrono::nanoseconds autoridadeFase{};
        int faseAtual = -1;
        emissao.AoMudarFase = [&](Fase F) {
            const auto agora = Relogio::now();
            const auto autoridade = sefaz.TempoDeAtendimento();
            if (faseAtual >= 0)
                fases[std::size_t(faseAtual)] += (agora - inicioFase) - (autoridade - autoridadeFase);
            faseAtual = F == Fase::Fim ? -1 : int(F);
            inicioFase = agora;
            autoridadeFase = autoridade;
        };
        Estado.ResumeTiming();

        const auto autoridade = sefaz.TempoDeAtendimento();
        const Segundos processadorAntes = TempoDeProcessador();
        const auto inicio = Relogio::now();
        try {
            emissao.Emitir(TOpcoesNFeVenda());
        } catch (const std::exception &erro) {
            Estado.SkipWithError(erro.what());
            break;
        }
        const Segundos decorrido = Relogio::now() - inicio;
        processador += TempoDeProcessador() - processadorAntes;
        comAutoridade += decorrido;
        Estado.SetIterationTime(Segundos(decorrido - (sefaz.TempoDeAtendimento() - autoridade)).count());
    }
    const auto media = [&](Segundos Tempo) {
        return benchmark::Counter(Tempo.count() * 1000, benchmark::Counter::kAvgIterations);
    };
    Estado.counters["cpu_ms"] = media(processador);
    Estado.counters["+autoridade_ms"] = media(comAutoridade);
    for (std::size_t i = 0; i < kNomesFases.size(); ++i)
        Estado.counters[kNomesFases[i]] = media(fases[i]);
}

} // namespace

int main(int argc, char **argv)
{
    PlataformaSemTelaBench();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // A box that would wait for a user is written out instead.
    SetDialogService(std::make_unique<DialogosRelatados>(false));
    ambiente = std::make_unique<AmbienteEmissao>();
    for (int itens : {1, 6, 41})
        benchmark::RegisterBenchmark("BM_EmitirNFe", BM_EmitirNFe)
            ->Arg(itens)
            ->UseManualTime()
            ->Iterations(30)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    ambiente.reset();
    return 0;
}
