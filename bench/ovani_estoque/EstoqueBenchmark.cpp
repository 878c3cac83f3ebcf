// Stock at a date over a long movement history. TdtmOvani.EstoqueData for a
// product with 200 000 movement rows in one stock place, spread over every
// movement table, half of them before the place's last processed inventory;
// TdtmOvani.EstoqueTotal over 10 stock places (the other nine with 10 000
// rows each, half before their inventory). Each is measured against one
// hand-written aggregate statement that returns the same balance. Then the
// same with ten times as many rows before the inventories.
//
// Targets: at most 2 times the statement, and a cost that follows the
// movements since the inventory: the second data set costs about what the
// first one does.

#include "AmbienteOvani.h"
#include "TimesReporter.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "platform/base/DateTime.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Script.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>

namespace {

constexpr int Locais = 10;
constexpr int ProdutoMedido = 1;
constexpr int Kit = 2;

// One movement table: the rows of one place in one period, a header and an
// item of the measured product each. {N} rows, ids from {ID}, place {E},
// another place {OUTRO}, dates from {INICIO} over {DIAS} days. The family
// names the id counter the statement's tables share.
struct Movimento {
    const char *familia;
    const char *corpo;
};

const Movimento Movimentos[] = {
    {"COMPRAS",
     "INSERT INTO OVN_COMPRAS (ID_COMPRA, ID_ESTOQUE, DT_LANCAMENTO, TP_SITUACAO) VALUES (:K, {E}, :D, 'A'); "
     "INSERT INTO OVN_COMPRAS_PRODUTOS (ID_ITEM, ID_COMPRA, ID_PRODUTO, NR_QUANTIDADE, TX_UNIDADE) "
     "VALUES (:K, :K, 1, MOD(:I, 7) + 1, IIF(MOD(:I, 2) = 0, 'CX', 'UN'));"},
    {"VENDAS", "INSERT INTO OVN_VENDAS (ID_VENDA, ID_ESTOQUE, DT_VENDA, TP_SITUACAO) "
               "VALUES (:K, {E}, :D, IIF(MOD(:I, 10) = 0, 'X', 'E')); "
               "INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, TP_PRODUTO) "
               "VALUES (:K, :K, 1, MOD(:I, 3) + 1, IIF(MOD(:I, 20) = 1, 'E', 'V'));"},
    {"VENDAS", "INSERT INTO OVN_VENDAS (ID_VENDA, ID_ESTOQUE, DT_VENDA, TP_SITUACAO) VALUES (:K, {E}, :D, 'E'); "
               "INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, TP_PRODUTO) "
               "VALUES (:K, :K, 2, 2, 'V'); "
               "INSERT INTO OVN_VENDAS_COMPONENTES (ID_ITEM_COMPONENTE, ID_ITEM, ID_COMPONENTE, NR_QUANTIDADE) "
               "VALUES (:K, :K, 1, 3);"},
    {"TRANSFERENCIAS",
     "INSERT INTO OVN_TRANSFERENCIAS (ID_TRANSFERENCIA, ID_ESTOQUE_ENTRADA, DT_ENTRADA, ID_ESTOQUE_SAIDA, "
     "DT_TRANSFERENCIA, TP_SITUACAO) VALUES (:K, {E}, :D, {OUTRO}, :D - 1, 'A'); "
     "INSERT INTO OVN_TRANSFERENCIAS_PRODUTOS (ID_ITEM, ID_TRANSFERENCIA, ID_PRODUTO, NR_QUANTIDADE) "
     "VALUES (:K, :K, 1, 4);"},
    {"TRANSFERENCIAS",
     "INSERT INTO OVN_TRANSFERENCIAS (ID_TRANSFERENCIA, ID_ESTOQUE_ENTRADA, DT_ENTRADA, ID_ESTOQUE_SAIDA, "
     "DT_TRANSFERENCIA, TP_SITUACAO) VALUES (:K, {OUTRO}, :D + 1, {E}, :D, 'A'); "
     "INSERT INTO OVN_TRANSFERENCIAS_PRODUTOS (ID_ITEM, ID_TRANSFERENCIA, ID_PRODUTO, NR_QUANTIDADE) "
     "VALUES (:K, :K, 1, 2);"},
    {"ENTRADAS",
     "INSERT INTO OVN_ENTRADAS (ID_ENTRADA, ID_ESTOQUE, DT_ENTRADA, TP_SITUACAO) VALUES (:K, {E}, :D, 'A'); "
     "INSERT INTO OVN_ENTRADAS_PRODUTOS (ID_ITEM, ID_ENTRADA, ID_PRODUTO, NR_QUANTIDADE) VALUES (:K, :K, 1, 2);"},
    {"SAIDAS", "INSERT INTO OVN_SAIDAS (ID_SAIDA, ID_ESTOQUE, DT_SAIDA, TP_SITUACAO) VALUES (:K, {E}, :D, 'A'); "
               "INSERT INTO OVN_SAIDAS_PRODUTOS (ID_ITEM, ID_SAIDA, ID_PRODUTO, NR_QUANTIDADE) VALUES (:K, :K, 1, 1);"},
    {"DEVOLUCOES",
     "INSERT INTO OVN_DEVOLUCOES (ID_DEVOLUCAO, ID_ESTOQUE, DT_DEVOLUCAO, TP_SITUACAO) VALUES (:K, {E}, :D, 'A'); "
     "INSERT INTO OVN_DEVOLUCOES_PRODUTOS (ID_ITEM, ID_DEVOLUCAO, ID_PRODUTO, NR_QUANTIDADE) VALUES (:K, :K, 1, 1);"},
    {"ORDENS", "INSERT INTO GRV_ORDENS (ID_ORDEM, ID_PRODUTO, ID_ESTOQUE_ENTRADA, TP_SITUACAO, DT_ENCERRAMENTO) "
               "VALUES (:K, 2, {E}, 'E', :D); "
               "INSERT INTO GRV_ORDENS_COMPOSICAO (ID_ITEM, ID_ORDEM, ID_COMPONENTE, NR_TOTAL) VALUES (:K, :K, 1, 5);"},
    {"ORDENS",
     "INSERT INTO GRV_ORDENS (ID_ORDEM, ID_PRODUTO, ID_ESTOQUE_ENTRADA, TP_SITUACAO, DT_ENCERRAMENTO, NR_FABRICADA) "
     "VALUES (:K, 1, {E}, 'E', :D, 6);"},
    {"ORDENS",
     "INSERT INTO GRV_ORDENS (ID_ORDEM, ID_PRODUTO, ID_ESTOQUE_ENTRADA, TP_SITUACAO) VALUES (:K, 1, {E}, 'A'); "
     "INSERT INTO GRV_ORDENS_PARCIAIS (ID_ITEM, ID_ORDEM, DT_FABRICACAO, NR_QUANTIDADE) VALUES (:K, :K, :D, 1);"},
};
constexpr int TiposMovimento = int(std::size(Movimentos));

// The inventories of every place: the last processed one on 01/01/2023, an
// older one and an unprocessed later one. Movements before 2023 come
// before it, the others after it; the balance is taken on 01/01/2025.
const char *const Data = "2025-01-01";

QByteArray bloco(const Movimento &movimento, int linhas, int primeiroId, int local, bool antes)
{
    QString corpo = QString::fromLatin1(movimento.corpo);
    corpo.replace(QStringLiteral("{E}"), QString::number(local))
        .replace(QStringLiteral("{OUTRO}"), QString::number(local % Locais + 1));
    return QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE K INTEGER; DECLARE D DATE; BEGIN "
                          "WHILE (I < %1) DO BEGIN K = %2 + I; D = CAST('%3' AS DATE) + MOD(I, %4); %5 "
                          "I = I + 1; END END")
        .arg(linhas)
        .arg(primeiroId)
        .arg(QLatin1String(antes ? "2015-01-01" : "2023-01-02"))
        .arg(antes ? 2900 : 700)
        .arg(corpo)
        .toLatin1();
}

// A database with the program's schema and the movements of the measured
// product: `linhasLocal1` rows after the inventory in place 1 and
// `linhasLocal1 * fatorAntes` before it; a tenth of that in each other place.
void carregar(Connection &conexao, int linhasLocal1, int fatorAntes)
{
    // A script runs the blocks as they are (a query would take their local
    // variables for parameters).
    auto executar = [&conexao](const QByteArray &sql) {
        Script comando(conexao);
        comando.SetStatements({QString::fromLatin1(sql)});
        comando.Execute();
    };
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, NR_FATOR_COMPRA, TP_FATOR_COMPRA, "
             "TX_UNIDADE_COMPRA) VALUES (1, '1', 'PARAFUSO', 12, 'X', 'CX')");
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (2, '2', 'KIT')");
    std::map<std::string, int> proximo;
    for (int local = 1; local <= Locais; ++local)
        executar(QStringLiteral("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO, TP_SITUACAO) "
                                "VALUES (%1, 'LOCAL %1', 'A')")
                     .arg(local)
                     .toLatin1());
    for (int local = 1; local <= Locais; ++local) {
        int inventario = local * 10;
        for (const auto &[data, situacao, contagem] :
             {std::tuple{"2019-01-01", "P", 50}, std::tuple{"2023-01-01", "P", 1000},
              std::tuple{"2024-06-01", "A", 7}}) {
            ++inventario;
            executar(QStringLiteral("INSERT INTO OVN_INVENTARIO (ID_INVENTARIO, ID_ESTOQUE, DT_INVENTARIO, "
                                    "TP_SITUACAO) VALUES (%1, %2, '%3', '%4')")
                         .arg(inventario)
                         .arg(local)
                         .arg(QLatin1String(data), QLatin1String(situacao))
                         .toLatin1());
            executar(QStringLiteral("INSERT INTO OVN_INVENTARIO_PRODUTOS (ID_ITEM, ID_INVENTARIO, ID_PRODUTO, "
                                    "NR_CONTAGEM) VALUES (%1, %1, 1, %2)")
                         .arg(inventario)
                         .arg(contagem)
                         .toLatin1());
        }
        const int depois = (local == 1 ? linhasLocal1 : linhasLocal1 / 20) / TiposMovimento;
        for (const Movimento &movimento : Movimentos)
            for (const bool antes : {true, false}) {
                const int linhas = antes ? depois * fatorAntes : depois;
                int &id = proximo[movimento.familia];
                executar(bloco(movimento, linhas, id + 1, local, antes));
                id += linhas;
            }
    }
}

// The index statistics of a database in use (a restore, or its
// administrator, computes them), so that the hand-written statement gets the
// plans it would get there; the module's statements do not depend on them.
void atualizarEstatisticas(Connection &conexao)
{
    Query indices(conexao);
    indices.SetSQL(
        QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    indices.Open();
    QStringList comandos;
    for (indices.First(); !indices.Eof(); indices.Next())
        comandos << QStringLiteral("SET STATISTICS INDEX ") + indices.Fields().front()->AsString();
    indices.Close();
    Script script(conexao);
    script.SetStatements(comandos);
    script.Execute();
}

// The balance of the measured product in one place, in one statement.
const char *const ReferenciaLocal = R"SQL(
WITH BASE AS (SELECT COALESCE(MAX(DT_INVENTARIO), CAST('1899-12-30' AS DATE)) AS DT FROM OVN_INVENTARIO
              WHERE TP_SITUACAO = 'P' AND ID_ESTOQUE = :ESTOQUE AND DT_INVENTARIO <= :DATA)
SELECT SUM(Q) FROM (
 SELECT IP.NR_CONTAGEM AS Q FROM BASE B
  JOIN OVN_INVENTARIO I ON I.DT_INVENTARIO = B.DT AND I.ID_ESTOQUE = :ESTOQUE AND I.TP_SITUACAO = 'P'
  JOIN OVN_INVENTARIO_PRODUTOS IP ON IP.ID_INVENTARIO = I.ID_INVENTARIO AND IP.ID_PRODUTO = :PRODUTO
 UNION ALL
 SELECT IIF(P.NR_FATOR_COMPRA <> 0 AND TRIM(P.TX_UNIDADE_COMPRA) = TRIM(CP.TX_UNIDADE),
            TRUNC(IIF(P.TP_FATOR_COMPRA = 'X', CP.NR_QUANTIDADE * P.NR_FATOR_COMPRA,
                      CP.NR_QUANTIDADE / P.NR_FATOR_COMPRA) * 100) / 100, CP.NR_QUANTIDADE)
  FROM BASE B JOIN OVN_COMPRAS C ON C.ID_ESTOQUE = :ESTOQUE AND C.DT_LANCAMENTO BETWEEN B.DT AND :DATA
  JOIN OVN_COMPRAS_PRODUTOS CP ON CP.ID_COMPRA = C.ID_COMPRA AND CP.ID_PRODUTO = :PRODUTO
  JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = CP.ID_PRODUTO WHERE C.TP_SITUACAO <> 'X'
 UNION ALL
 SELECT IIF(VP.TP_PRODUTO = 'E', VP.NR_QUANTIDADE, -VP.NR_QUANTIDADE)
  FROM BASE B JOIN OVN_VENDAS V ON V.ID_ESTOQUE = :ESTOQUE AND V.DT_VENDA BETWEEN B.DT AND :DATA
  JOIN OVN_VENDAS_PRODUTOS VP ON VP.ID_VENDA = V.ID_VENDA AND VP.ID_PRODUTO = :PRODUTO WHERE V.TP_SITUACAO <> 'X'
 UNION ALL
 SELECT -VC.NR_QUANTIDADE * VP.NR_QUANTIDADE
  FROM BASE B JOIN OVN_VENDAS V ON V.ID_ESTOQUE = :ESTOQUE AND V.DT_VENDA BETWEEN B.DT AND :DATA
  JOIN OVN_VENDAS_PRODUTOS VP ON VP.ID_VENDA = V.ID_VENDA
  JOIN OVN_VENDAS_COMPONENTES VC ON VC.ID_ITEM = VP.ID_ITEM AND VC.ID_COMPONENTE = :PRODUTO
  WHERE V.TP_SITUACAO <> 'X'
 UNION ALL
 SELECT TP.NR_QUANTIDADE FROM BASE B
  JOIN OVN_TRANSFERENCIAS T ON T.ID_ESTOQUE_ENTRADA = :ESTOQUE AND T.DT_ENTRADA BETWEEN B.DT AND :DATA
  JOIN OVN_TRANSFERENCIAS_PRODUTOS TP ON TP.ID_TRANSFERENCIA = T.ID_TRANSFERENCIA AND TP.ID_PRODUTO = :PRODUTO
  WHERE T.TP_SITUACAO <> 'X'
 UNION ALL
 SELECT -TP.NR_QUANTIDADE FROM BASE B
  JOIN OVN_TRANSFERENCIAS T ON T.ID_ESTOQUE_SAIDA = :ESTOQUE AND T.DT_TRANSFERENCIA BETWEEN B.DT AND :DATA
  JOIN OVN_TRANSFERENCIAS_PRODUTOS TP ON TP.ID_TRANSFERENCIA = T.ID_TRANSFERENCIA AND TP.ID_PRODUTO = :PRODUTO
  WHERE T.TP_SITUACAO <> 'X'
 UNION ALL
 SELECT EP.NR_QUANTIDADE FROM BASE B
  JOIN OVN_ENTRADAS E ON E.ID_ESTOQUE = :ESTOQUE AND E.DT_ENTRADA BETWEEN B.DT AND :DATA
  JOIN OVN_ENTRADAS_PRODUTOS EP ON EP.ID_ENTRADA = E.ID_ENTRADA AND EP.ID_PRODUTO = :PRODUTO
  WHERE E.TP_SITUACAO <> 'X'
 UNION ALL
 SELECT -SP.NR_QUANTIDADE FROM BASE B
  JOIN OVN_SAIDAS S ON S.ID_ESTOQUE = :ESTOQUE AND S.DT_SAIDA BETWEEN B.DT AND :DATA
  JOIN OVN_SAIDAS_PRODUTOS SP ON SP.ID_SAIDA = S.ID_SAIDA AND SP.ID_PRODUTO = :PRODUTO
  WHERE S.TP_SITUACAO <> 'X'
 UNION ALL
 SELECT DP.NR_QUANTIDADE FROM BASE B
  JOIN OVN_DEVOLUCOES D ON D.ID_ESTOQUE = :ESTOQUE AND D.DT_DEVOLUCAO BETWEEN B.DT AND :DATA
  JOIN OVN_DEVOLUCOES_PRODUTOS DP ON DP.ID_DEVOLUCAO = D.ID_DEVOLUCAO AND DP.ID_PRODUTO = :PRODUTO
  WHERE D.TP_SITUACAO <> 'X'
 UNION ALL
 SELECT -GC.NR_TOTAL FROM BASE B
  JOIN GRV_ORDENS G ON G.ID_ESTOQUE_ENTRADA = :ESTOQUE AND G.DT_ENCERRAMENTO BETWEEN B.DT AND :DATA
  JOIN GRV_ORDENS_COMPOSICAO GC ON GC.ID_ORDEM = G.ID_ORDEM AND GC.ID_COMPONENTE = :PRODUTO
  WHERE G.TP_SITUACAO IN ('E', 'P')
 UNION ALL
 SELECT G.NR_FABRICADA FROM BASE B
  JOIN GRV_ORDENS G ON G.ID_ESTOQUE_ENTRADA = :ESTOQUE AND G.DT_ENCERRAMENTO BETWEEN B.DT AND :DATA
  WHERE G.ID_PRODUTO = :PRODUTO AND G.TP_SITUACAO = 'E'
 UNION ALL
 SELECT GP.NR_QUANTIDADE FROM BASE B
  JOIN GRV_ORDENS_PARCIAIS GP ON GP.DT_FABRICACAO BETWEEN B.DT AND :DATA
  JOIN GRV_ORDENS G ON G.ID_ORDEM = GP.ID_ORDEM AND G.ID_ESTOQUE_ENTRADA = :ESTOQUE AND G.ID_PRODUTO = :PRODUTO
) AS MOVIMENTOS
)SQL";

// The sum over every place, in one statement: the same movements, each
// place from its own inventory.
QString referenciaTotal()
{
    QString sql = QString::fromLatin1(ReferenciaLocal);
    sql.replace(
        QStringLiteral("WITH BASE AS (SELECT COALESCE(MAX(DT_INVENTARIO), CAST('1899-12-30' AS DATE)) AS DT FROM "
                       "OVN_INVENTARIO\n              WHERE TP_SITUACAO = 'P' AND ID_ESTOQUE = :ESTOQUE AND "
                       "DT_INVENTARIO <= :DATA)"),
        QStringLiteral("WITH BASE AS (SELECT L.ID_ESTOQUE AS ESTOQUE, COALESCE((SELECT MAX(DT_INVENTARIO) "
                       "FROM OVN_INVENTARIO WHERE TP_SITUACAO = 'P' AND ID_ESTOQUE = L.ID_ESTOQUE AND "
                       "DT_INVENTARIO <= :DATA), CAST('1899-12-30' AS DATE)) AS DT FROM OVN_ESTOQUES L)"));
    return sql.replace(QStringLiteral(":ESTOQUE"), QStringLiteral("B.ESTOQUE"));
}

// The program's surroundings for one data set: its folders, sistema.ini and
// database, and the system, financial and commercial data modules.
struct Ambiente : AmbienteOvani {
    QString sqlTotal = referenciaTotal();

    explicit Ambiente(int fatorAntes)
        : AmbienteOvani(QStringLiteral(OVANI_SCHEMA_DIR), [fatorAntes](Connection &conexao) {
              QElapsedTimer tempo;
              tempo.start();
              carregar(conexao, 200000, fatorAntes);
              atualizarEstatisticas(conexao);
              std::cerr << "dados (" << fatorAntes << "x antes do inventario): " << tempo.elapsed() / 1000.0 << " s"
                        << std::endl;
          })
    {
    }

    double referencia(const QString &sql, bool porLocal)
    {
        Query consulta(sistema->IBODatabase);
        consulta.SetSQL(sql);
        consulta.ParamByName(QStringLiteral("PRODUTO")).SetAsInteger(ProdutoMedido);
        if (porLocal)
            consulta.ParamByName(QStringLiteral("ESTOQUE")).SetAsInteger(1);
        consulta.ParamByName(QStringLiteral("DATA")).SetAsDateTime(dataSaldo().toQDateTime());
        consulta.Open();
        return consulta.Fields().front()->AsFloat();
    }

    static TDateTime dataSaldo() { return EncodeDate(2025, 1, 1); }
};

std::unique_ptr<Ambiente> ambiente;
int fatorAtual = 0;

Ambiente &ambientePara(int fatorAntes)
{
    if (fatorAtual != fatorAntes) {
        ambiente.reset();
        ambiente = std::make_unique<Ambiente>(fatorAntes);
        fatorAtual = fatorAntes;
    }
    return *ambiente;
}

// The module's balance must be the statement's.
void conferir(benchmark::State &state, double modulo, double referencia)
{
    if (std::fabs(modulo - referencia) > 1e-6)
        state.SkipWithError(
            QStringLiteral("saldos diferentes: %1 e %2").arg(modulo).arg(referencia).toStdString().c_str());
    state.counters["saldo"] = modulo;
}

void BM_EstoqueData(benchmark::State &state)
{
    Ambiente &a = ambientePara(int(state.range(0)));
    double saldo = 0;
    for (auto _ : state)
        saldo = a.ovani->EstoqueData(ProdutoMedido, 1, Ambiente::dataSaldo(), QString());
    conferir(state, saldo, a.referencia(QString::fromLatin1(ReferenciaLocal), true));
}

void BM_EstoqueDataReferencia(benchmark::State &state)
{
    Ambiente &a = ambientePara(int(state.range(0)));
    double saldo = 0;
    for (auto _ : state)
        saldo = a.referencia(QString::fromLatin1(ReferenciaLocal), true);
    conferir(state, saldo, a.ovani->EstoqueData(ProdutoMedido, 1, Ambiente::dataSaldo(), QString()));
}

void BM_EstoqueTotal(benchmark::State &state)
{
    Ambiente &a = ambientePara(int(state.range(0)));
    double saldo = 0;
    for (auto _ : state)
        saldo = a.ovani->EstoqueTotal(ProdutoMedido, Ambiente::dataSaldo());
    conferir(state, saldo, a.referencia(a.sqlTotal, false));
}

void BM_EstoqueTotalReferencia(benchmark::State &state)
{
    Ambiente &a = ambientePara(int(state.range(0)));
    double saldo = 0;
    for (auto _ : state)
        saldo = a.referencia(a.sqlTotal, false);
    conferir(state, saldo, a.ovani->EstoqueTotal(ProdutoMedido, Ambiente::dataSaldo()));
}

// Each measure against its statement, and the larger data set against the
// first.
void resumo(const TimesReporter::Times &medidos)
{
    // "BM_EstoqueData/1/min_time:3.000" is "BM_EstoqueData/1" here; the
    // counters ("...#saldo") are not times.
    TimesReporter::Times tempos;
    for (const auto &[nome, tempo] : medidos)
        if (nome.find('#') == std::string::npos)
            tempos[nome.substr(0, nome.find("/min_time"))] = tempo;
    auto tempo = [&tempos](const std::string &nome) {
        auto achado = tempos.find(nome);
        return achado == tempos.end() ? 0.0 : achado->second;
    };
    for (const char *medida : {"BM_EstoqueData", "BM_EstoqueTotal"})
        for (const char *fator : {"/1", "/10"}) {
            const double modulo = tempo(std::string(medida) + fator);
            const double referencia = tempo(std::string(medida) + "Referencia" + fator);
            if (referencia > 0)
                std::cout << medida << fator << ": modulo / instrucao unica = " << modulo / referencia << std::endl;
        }
    for (const char *medida :
         {"BM_EstoqueData", "BM_EstoqueDataReferencia", "BM_EstoqueTotal", "BM_EstoqueTotalReferencia"}) {
        const double pequeno = tempo(std::string(medida) + "/1");
        if (pequeno > 0)
            std::cout << medida << ": 10x antes do inventario / 1x = " << tempo(std::string(medida) + "/10") / pequeno
                      << std::endl;
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // One data set after the other: the rows before the inventory, then ten
    // times as many.
    for (const int fator : {1, 10}) {
        benchmark::RegisterBenchmark("BM_EstoqueData", BM_EstoqueData)
            ->Arg(fator)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(3);
        benchmark::RegisterBenchmark("BM_EstoqueDataReferencia", BM_EstoqueDataReferencia)
            ->Arg(fator)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(3);
        benchmark::RegisterBenchmark("BM_EstoqueTotal", BM_EstoqueTotal)
            ->Arg(fator)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(3);
        benchmark::RegisterBenchmark("BM_EstoqueTotalReferencia", BM_EstoqueTotalReferencia)
            ->Arg(fator)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(3);
    }
    TimesReporter reporter(resumo);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ambiente.reset();
    return 0;
}
