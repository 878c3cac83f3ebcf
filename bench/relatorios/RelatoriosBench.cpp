// The sales statistics of a year and the ordered-products report, each from
// the window's filters to a PDF file, as a user runs them: the program's
// data modules over an embedded database filled by the server itself. Sizes
// are a tenth of the target's, so that a run stays short: 20 000 sales with
// 100 000 items and 40 000 receivables of 10 payment forms over a year;
// 10 000 orders with 50 000 items. Target: each under 2 s at ten times these
// sizes; the server does the sums (the statistics' aggregates, the
// products' lines), so the time grows with the rows the server reads, and
// the PDF stays a few pages. BM_EstatisticaVendasConsultas is the
// database's share of the statistics.

#include "support/DbTestDatabase.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/prospeccao/udtmPalinkor.h"
#include "data/relatorios/EstatisticaVendas.h"
#include "core/FiltrosRelatorio.h"
#include "forms/reports/urelEstatisticaVendas.h"
#include "forms/reports/urelPedidosProdutos.h"
#include "platform/base/Win1252.h"
#include "platform/db/Script.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/ui/DBRadioGroup.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <iostream>
#include <memory>

namespace {

constexpr int Vendas = 20000;
constexpr int ItensPorVenda = 5;
constexpr int Pedidos = 10000;
constexpr int ItensPorPedido = 5;

const char *Preenchimento[] = {
    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 10) DO BEGIN "
    "INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO) VALUES (1000 + :I, 'FORMA ' || :I); "
    "I = I + 1; END END",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 4) DO BEGIN "
    "INSERT INTO QSV_CENTROSCUSTO (ID_CENTROCUSTO, TX_TITULO, TP_SITUACAO) VALUES (1000 + :I, 'LOJA ' || :I, 'A'); "
    "I = I + 1; END END",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 500) DO BEGIN "
    "INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (1000 + :I, LPAD(:I, 6, '0'), "
    "'PRODUTO ' || :I); I = I + 1; END END",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
    "INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TX_CIDADE) VALUES (1000 + :I, 'CLIENTE ' || :I, 'CIDADE'); "
    "I = I + 1; END END",
};

QString preencherVendas()
{
    return QStringLiteral(
               "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; BEGIN WHILE (I <= %1) DO BEGIN "
               "INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, DT_VENDA, VL_VENDA, VL_TOTAL, TP_SITUACAO, "
               "ID_CENTROCUSTO, NR_ITENS, ID_CLIENTE) VALUES (:I, :I, CAST('2024-01-01' AS DATE) + MOD(:I, 366), "
               "100, 100, 'E', 1001 + MOD(:I, 4), %2, 1001 + MOD(:I, 1000)); "
               "INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_LANCAMENTO, TP_LANCAMENTO, ID_FORMA_DEBITO, "
               "ID_CENTROCUSTO, VL_DOCUMENTO) VALUES (2 * :I, :I, 'OVN', 1001 + MOD(:I, 10), 1001 + MOD(:I, 4), 60); "
               "INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_LANCAMENTO, TP_LANCAMENTO, ID_FORMA_DEBITO, "
               "ID_CENTROCUSTO, VL_DOCUMENTO) VALUES (2 * :I + 1, :I, 'OVN', 1001 + MOD(:I + 5, 10), "
               "1001 + MOD(:I, 4), 40); "
               "J = 1; WHILE (J <= %2) DO BEGIN "
               "INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, VL_TOTAL) "
               "VALUES (:I * 10 + :J, :I, 1001 + MOD(:I * 7 + :J, 500), 1, 20); J = J + 1; END "
               "I = I + 1; END END")
        .arg(Vendas)
        .arg(ItensPorVenda);
}

QString preencherPedidos()
{
    return QStringLiteral(
               "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; BEGIN WHILE (I <= %1) DO BEGIN "
               "INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, DT_PEDIDO, TP_SITUACAO, ID_CLIENTE) "
               "VALUES (:I, LPAD(:I, 6, '0'), CAST('2024-01-01' AS DATE) + MOD(:I, 366), 'A', 1001 + MOD(:I, 1000)); "
               "J = 1; WHILE (J <= %2) DO BEGIN "
               "INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, NR_QUANTIDADE, VL_UNITARIO, VL_TOTAL) "
               "VALUES (:I * 10 + :J, :I, 1001 + MOD(:I * 7 + :J, 500), 2, 10, 20); J = J + 1; END "
               "I = I + 1; END END")
        .arg(Pedidos)
        .arg(ItensPorPedido);
}

// The program around the windows: its folder with sistema.ini naming the
// database, the system data module and the modules the windows read; the
// preview replaced by a PDF file.
struct Programa {
    TempDir pasta;
    TempDir casa;
    std::unique_ptr<DbTestDatabase> banco;
    std::unique_ptr<ScopedEnvironmentVariable> programa, home, configuracao;
    std::unique_ptr<TdtmSistema> sistema;
    std::unique_ptr<TdtmPalinkor> palinkor;
    std::unique_ptr<TdtmQuistavell> quistavell;
    std::unique_ptr<TdtmOvani> ovani;
    QString pdf;

    Programa()
    {
        banco = std::make_unique<DbTestDatabase>();
        for (const char *sql : Preenchimento)
            executar(QString::fromLatin1(sql));
        executar(preencherVendas());
        executar(preencherPedidos());
        programa = std::make_unique<ScopedEnvironmentVariable>("OVANI_PROGRAM_DIR", pasta.path().toUtf8());
        home = std::make_unique<ScopedEnvironmentVariable>("HOME", casa.path().toUtf8());
        configuracao = std::make_unique<ScopedEnvironmentVariable>("OVANI_CONFIG_HOME", casa.path().toUtf8());
        QFile ini(pasta.file(QStringLiteral("sistema.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write(Win1252::encode(
            QStringLiteral("[Dados]\r\nDir=%1\r\n[Sistema]\r\nAjustarDataHora=0\r\n").arg(banco->path())));
        ini.close();
        sistema = std::make_unique<TdtmSistema>(QStringList{QStringLiteral("ovani")});
        sistema->GravarOcultarNotas(true);
        palinkor = std::make_unique<TdtmPalinkor>();
        quistavell = std::make_unique<TdtmQuistavell>();
        ovani = std::make_unique<TdtmOvani>();
        pdf = pasta.file(QStringLiteral("relatorio.pdf"));
        sistema->JanelaVisualizacao = [this](Report &relatorio) {
            sistema->CarregarLayoutRelatorio(relatorio);
            sistema->LigarPipelinesSistema(relatorio);
            ReportPdfWriter::write(relatorio.render(), pdf);
        };
    }
    ~Programa()
    {
        ovani.reset();
        quistavell.reset();
        palinkor.reset();
        sistema.reset();
    }
    // Blocks with their own variables run as a script (no parameters).
    void executar(const QString &sql)
    {
        Script script(banco->connection());
        script.SetStatements({sql});
        script.Execute();
    }
};

Programa *programa;

void BM_EstatisticaVendasAno(benchmark::State &state)
{
    TrelEstatisticaVendas janela;
    janela.periodo->Definir({2024, 1, 1}, {2024, 12, 31});
    for (auto _ : state) {
        if (!janela.Executar())
            state.SkipWithError("the statistics did not run");
    }
}
BENCHMARK(BM_EstatisticaVendasAno)->Unit(benchmark::kMillisecond)->Iterations(3);

// The database's share of it: the two aggregate statements and the spreading.
void BM_EstatisticaVendasConsultas(benchmark::State &state)
{
    FiltroEstatisticaVendas filtro;
    filtro.inicio = {2024, 1, 1};
    filtro.fim = {2024, 12, 31};
    for (auto _ : state)
        benchmark::DoNotOptimize(CalcularEstatisticaVendas(programa->sistema->IBODatabase, filtro));
}
BENCHMARK(BM_EstatisticaVendasConsultas)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProdutosPedidosPorProduto(benchmark::State &state)
{
    TrelPedidosProdutos janela;
    janela.rdgFormato->SetItemIndex(0);
    for (auto _ : state) {
        if (!janela.Executar())
            state.SkipWithError("the ordered products did not run");
    }
}
BENCHMARK(BM_ProdutosPedidosPorProduto)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    benchmark::Initialize(&argc, argv);
    programa = new Programa;
    benchmark::RunSpecifiedBenchmarks();
    delete programa;
    benchmark::Shutdown();
    return 0;
}
