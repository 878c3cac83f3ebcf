// The long reports over a year of movements: the product movement sheet of
// 5 000 products with 1 000 000 movement rows (sales items, entries and
// exits, in two stock places), its stock computed at the year's end for
// every product; and the weekly income statement of that year.
//
// The stock runs from each place's last processed inventory. A shop counts
// its stock now and then: the data holds a monthly inventory of every
// product in both places (the 1st of each month), run processed (the last
// one, 1 December, starts the stock) and, as the case without inventory
// where the whole history is read, left unprocessed.
//
// Target: each under 3 s, with a cost that follows the movements of the
// period: the stock of every product comes from one pass over each place's
// movements (EstoquesNaData), not from one stock call per product, and the
// sheet reads each document of its period once, for its sums and the stock.
// Their statements, one per kind of document, run at the same time
// (ParallelReads): the time is about that of the longest, the instructions
// those of all of them.
//
// Instruction counts, repeatable on a shared machine where times are not:
//   valgrind --tool=callgrind --instr-atstart=no bench_relatorios_movimento
//       --benchmark_filter=BM_MovimentacaoProdutosAno
// counts only the measured work of each case (the loading runs
// uninstrumented) and writes one callgrind.out dump per case, its trigger
// line naming the case (callgrind_annotate shows the total, every thread's).

#include "AmbienteOvani.h"

#include "data/relatorios/DemonstrativoResultados.h"
#include "data/relatorios/EstoquesData.h"
#include "data/relatorios/MovimentacaoProdutos.h"
#include "platform/base/DateTime.h"
#include "platform/db/Script.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <iostream>
#include <memory>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(nome)
#endif

namespace {

constexpr int Produtos = 5000;
constexpr int Vendas = 200000;   // each with two items: 400 000 rows
constexpr int Entradas = 150000; // each with two items: 300 000 rows
constexpr int Saidas = 150000;   // each with two items: 300 000 rows
constexpr int Inventarios = 24;  // a month of 2025 and a place each: 120 000 counts

void executarBloco(Connection &conexao, const QString &sql)
{
    Script comando(conexao);
    comando.SetStatements({sql});
    comando.Execute();
}

// WHILE loop of `n` rows: K the id, D a day of 2025, P and Q two products.
QString laco(int n, const QString &corpo)
{
    return QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; DECLARE D DATE; "
                          "DECLARE P INTEGER; DECLARE Q INTEGER; BEGIN WHILE (I <= %1) DO BEGIN K = I; "
                          "D = CAST('2025-01-01' AS DATE) + MOD(I, 365); P = MOD(I, %2) + 1; "
                          "Q = MOD(I * 7, %2) + 1; %3 I = I + 1; END END")
        .arg(n)
        .arg(Produtos)
        .arg(corpo);
}

void carregar(Connection &conexao)
{
    executarBloco(conexao, QStringLiteral("INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (1, 'GERAL')"));
    executarBloco(conexao, QStringLiteral("INSERT INTO QSV_CENTROSCUSTO (ID_CENTROCUSTO, TX_TITULO, TP_SITUACAO) "
                                          "VALUES (1, 'LOJA', 'A')"));
    for (int local : {1, 2})
        executarBloco(conexao, QStringLiteral("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO, TP_SITUACAO) "
                                              "VALUES (%1, 'LOCAL %1', 'A')")
                                   .arg(local));
    executarBloco(conexao, laco(Produtos, QStringLiteral(
                                              "INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, ID_CLASSE, "
                                              "TP_SITUACAO, VL_CUSTO, VL_VENDA_A) VALUES (:K, :K, 'PRODUTO ' || :K, 1, 'A', 2, 3);")));
    // The sales carry their series, as the program's do: a sale without one
    // would be given it by the program's start (its fix-up of older
    // databases), leaving every sale an old version to clean up on its
    // first read, in whichever case ran first.
    executarBloco(conexao, QStringLiteral("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_SITUACAO) VALUES (1, 'A-1', 'A')"));
    executarBloco(conexao, laco(Vendas, QStringLiteral(
        "INSERT INTO OVN_VENDAS (ID_VENDA, ID_ESTOQUE, ID_CENTROCUSTO, ID_CONTA_RECEITA, ID_SERIE, DT_VENDA, TP_SITUACAO, "
        "TP_TABELA, VL_VENDA, VL_TOTAL) VALUES (:K, MOD(:K, 2) + 1, 1, 10, 1, :D, 'E', 'A', 6, 6); "
        "INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, VL_TOTAL, VL_VENDA) "
        "VALUES (2 * :K, :K, :P, 1, 3, 3); "
        "INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, VL_TOTAL, VL_VENDA) "
        "VALUES (2 * :K + 1, :K, :Q, 1, 3, 3);")));
    for (const auto &[tabela, chave, data, n] :
         {std::tuple{"ENTRADAS", "ID_ENTRADA", "DT_ENTRADA", Entradas}, std::tuple{"SAIDAS", "ID_SAIDA", "DT_SAIDA", Saidas}})
        executarBloco(conexao, laco(n, QStringLiteral("INSERT INTO OVN_%1 (%2, ID_ESTOQUE, %3, TP_SITUACAO) "
                                                      "VALUES (:K, MOD(:K, 2) + 1, :D, 'E'); "
                                                      "INSERT INTO OVN_%1_PRODUTOS (ID_ITEM, %2, ID_PRODUTO, NR_QUANTIDADE, "
                                                      "VL_TOTAL) VALUES (2 * :K, :K, :P, 2, 4); "
                                                      "INSERT INTO OVN_%1_PRODUTOS (ID_ITEM, %2, ID_PRODUTO, NR_QUANTIDADE, "
                                                      "VL_TOTAL) VALUES (2 * :K + 1, :K, :Q, 1, 2);")
                                           .arg(QLatin1String(tabela), QLatin1String(chave), QLatin1String(data))));
    // Inventory N: month (N - 1) / 2 + 1, place MOD(N, 2) + 1; left unprocessed
    // here ('A'), processed by the cases that start from it.
    executarBloco(conexao, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE I INTEGER; BEGIN WHILE (N <= %1) DO BEGIN "
        "INSERT INTO OVN_INVENTARIO (ID_INVENTARIO, CD_INVENTARIO, DT_INVENTARIO, TP_SITUACAO, ID_ESTOQUE) "
        "VALUES (:N, :N, DATEADD(MONTH, (:N - 1) / 2, CAST('2025-01-01' AS DATE)), 'A', MOD(:N, 2) + 1); "
        "I = 1; WHILE (I <= %2) DO BEGIN "
        "INSERT INTO OVN_INVENTARIO_PRODUTOS (ID_ITEM, ID_INVENTARIO, ID_PRODUTO, NR_CONTAGEM) "
        "VALUES (:N * %2 + :I, :N, :I, MOD(:I * :N, 50)); I = I + 1; END N = N + 1; END END")
                               .arg(Inventarios)
                               .arg(Produtos));
    // A chart of accounts: sales, the cost of the goods sold, one expense.
    executarBloco(conexao, QStringLiteral(
        "INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_GRUPO, TP_CONTA, TP_ORIGEM, "
        "TP_APROPRIACAO, TP_SITUACAO) VALUES (1, '3', 'RECEITAS', 'R', 'S', NULL, NULL, 'A')"));
    executarBloco(conexao, QStringLiteral(
        "INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_GRUPO, TP_CONTA, TP_ORIGEM, "
        "TP_APROPRIACAO, TP_SITUACAO) VALUES (10, '3.1', 'VENDAS', 'R', 'A', 'C', 'D', 'A')"));
    executarBloco(conexao, QStringLiteral(
        "INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_GRUPO, TP_CONTA, TP_ORIGEM, "
        "TP_APROPRIACAO, TP_SITUACAO) VALUES (11, '3.2', 'CUSTO', 'R', 'A', 'D', 'D', 'A')"));
    executarBloco(conexao, QStringLiteral(
        "INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_GRUPO, TP_CONTA, TP_ORIGEM, "
        "TP_APROPRIACAO, TP_SITUACAO) VALUES (20, '4.1', 'ALUGUEL', 'D', 'A', NULL, 'D', 'A')"));
}

struct Ambiente : AmbienteOvani {
    Ambiente() : AmbienteOvani(QStringLiteral(OVANI_SCHEMA_DIR), carregar) {}
};

std::unique_ptr<Ambiente> ambiente;

Ambiente &ambienteAtual()
{
    if (!ambiente)
        ambiente = std::make_unique<Ambiente>();
    return *ambiente;
}

// Under callgrind, the instructions of the case's measured work alone,
// dumped under the case's name; nothing otherwise.
class InstrucoesDoCaso {
public:
    InstrucoesDoCaso(const char *caso, const benchmark::State &state)
        : m_nome(std::string(caso) + "/inventario:" + std::to_string(state.range(0)))
    {
        CALLGRIND_START_INSTRUMENTATION;
    }
    ~InstrucoesDoCaso()
    {
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT(m_nome.c_str());
    }
    InstrucoesDoCaso(const InstrucoesDoCaso &) = delete;
    InstrucoesDoCaso &operator=(const InstrucoesDoCaso &) = delete;

private:
    std::string m_nome;
};

// The inventories processed (argument 1) or not (0): the stock starts from
// the last one or reads the whole history.
void processarInventarios(Ambiente &a, bool processados)
{
    executarBloco(a.sistema->IBODatabase, QStringLiteral("UPDATE OVN_INVENTARIO SET TP_SITUACAO = '%1'")
                                              .arg(QChar(processados ? u'P' : u'A')));
}

void BM_MovimentacaoProdutosAno(benchmark::State &state)
{
    Ambiente &a = ambienteAtual();
    processarInventarios(a, state.range(0) != 0);
    FiltroMovimentacaoProdutos filtro;
    filtro.inicio = QDate(2025, 1, 1);
    filtro.fim = QDate(2025, 12, 31);
    filtro.dataEstoque = filtro.fim;
    std::size_t linhas = 0;
    const InstrucoesDoCaso instrucoes("BM_MovimentacaoProdutosAno", state);
    for (auto _ : state)
        linhas = CalcularMovimentacaoProdutos(a.sistema->IBODatabase, filtro, [](const QString &) {}).size();
    state.counters["linhas"] = double(linhas);
}

// The stock of every product at the year's end, all places: at once, and
// (the reference) through the per-product routine for a few products, whose
// time per product times 5 000 is what the sheet would cost that way.
void BM_EstoqueTodosProdutos(benchmark::State &state)
{
    Ambiente &a = ambienteAtual();
    processarInventarios(a, state.range(0) != 0);
    std::size_t produtos = 0;
    const InstrucoesDoCaso instrucoes("BM_EstoqueTodosProdutos", state);
    for (auto _ : state)
        produtos = EstoquesNaData(a.sistema->IBODatabase, QDate(2025, 12, 31), std::nullopt).size();
    state.counters["produtos"] = double(produtos);
}

void BM_EstoquePorProduto(benchmark::State &state)
{
    Ambiente &a = ambienteAtual();
    processarInventarios(a, false);
    const TDateTime data = TDateTime::fromQDate(QDate(2025, 12, 31));
    for (auto _ : state)
        for (int produto = 1; produto <= state.range(0); ++produto)
            benchmark::DoNotOptimize(a.ovani->EstoqueTotal(produto, data));
    state.counters["produtos"] = double(state.range(0));
}

void BM_DemonstrativoSemanalAno(benchmark::State &state)
{
    Ambiente &a = ambienteAtual();
    FiltroDemonstrativo filtro;
    filtro.inicio = QDate(2025, 1, 1);
    filtro.fim = QDate(2025, 12, 31);
    filtro.formato = FiltroDemonstrativo::Semanal;
    filtro.analitico = true;
    std::size_t linhas = 0;
    for (auto _ : state)
        linhas = CalcularDemonstrativo(a.sistema->IBODatabase, filtro).linhas.size();
    state.counters["linhas"] = double(linhas);
}

BENCHMARK(BM_MovimentacaoProdutosAno)->Unit(benchmark::kMillisecond)->Iterations(1)->ArgName("inventario")->Arg(0)->Arg(1);
BENCHMARK(BM_EstoqueTodosProdutos)->Unit(benchmark::kMillisecond)->Iterations(1)->ArgName("inventario")->Arg(0)->Arg(1);
BENCHMARK(BM_EstoquePorProduto)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(2);
BENCHMARK(BM_DemonstrativoSemanalAno)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ambiente.reset();
    benchmark::Shutdown();
    return 0;
}
