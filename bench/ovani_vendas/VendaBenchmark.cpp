// A sale entered as the sales window enters it: 100 items read by code with
// their quantity (the code looked up, the item's price and figures, the
// header totals), then confirmed (item checks, instalment codes, client's
// purchase date, the value spread) — on a database of 50 000 products, first
// with 20 000 past sales, then with 200 000 (the times must not grow).
//
// Targets: under 2 ms per item, under 100 ms for the confirmation.

#include "AmbienteProgramaBench.h"

#include "core/udtmSistema.h"
#include "data/comercial/ProdutoPorCodigo.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/vendas/CalculoItemVenda.h"
#include "platform/db/Connection.h"
#include "platform/db/Script.h"
#include "support/DialogosRelatados.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int Produtos = 50000;
constexpr int ItensPorVenda = 100;

struct AmbienteVendas {
    QTemporaryDir pasta;
    QString arquivo;
    int vendasPassadas = 0;
    std::unique_ptr<TdtmSistema> sistema;
    std::unique_ptr<TdtmQuistavell> quistavell;
    std::unique_ptr<TdtmOvani> ovani;

    AmbienteVendas()
    {
        arquivo = PrepararPastasPrograma(pasta);
        {
            Connection conexao;
            CriarBancoPrograma(arquivo, QStringLiteral(OVANI_SCHEMA_DIR), conexao);
            Script carga(conexao);
            carga.SetStatements(
                {QStringLiteral("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (1, '1', 'N', 'A')"),
                 QStringLiteral("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')"),
                 QStringLiteral("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TP_SITUACAO) VALUES (1, 'ANA', 'A')"),
                 QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                "INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_EAN, TX_DESCRICAO, VL_VENDA_A, "
                                "TX_UNIDADE_ESTOQUE, TP_SITUACAO, NR_PESO_BRUTO) VALUES (:I, :I, '789' || LPAD(:I, 10, '0'), "
                                "'PRODUTO ' || :I, 1 + MOD(:I, 97), 'UN', 'A', 0.5); I = I + 1; END END")
                     .arg(Produtos)});
            carga.Execute();
            conexao.Disconnect();
        }
        EscreverSistemaIni(pasta, arquivo);
        sistema = std::make_unique<TdtmSistema>(QStringList{QStringLiteral("ovani")});
        sistema->Modulo = QStringLiteral("OVANI");
        sistema->IdUsuario = 1;
        quistavell = std::make_unique<TdtmQuistavell>();
        ovani = std::make_unique<TdtmOvani>();
        ovani->tblSeries.Open();
        ovani->tblSeries.Locate(QStringLiteral("ID_SERIE"), 1);
        ovani->tblProdutos.Open();
        ovani->tblVendas.SetSQL(QStringLiteral("SELECT * FROM OVN_VENDAS WHERE 1=2"));
        ovani->tblVendas.Open();
        ovani->tblVendasProdutos.Open();
        ovani->tblVendasComponentes.Open();
        ovani->tblVendasRecebimentos.Open();
        // What the sales window does with a product read: price and unit,
        // the item's figures, the header sums.
        ovani->Venda.AoLancarProduto = [] { LancarProdutoItemVenda(false); };
    }

    // Past sales of the series up to `total`, each with one item.
    void vendasAte(int total)
    {
        if (total <= vendasPassadas)
            return;
        Script carga(sistema->IBODatabase);
        carga.SetStatements(
            {QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = %1; BEGIN WHILE (I <= %2) DO BEGIN "
                            "INSERT INTO OVN_VENDAS (ID_VENDA, ID_SERIE, CD_VENDA, TP_SITUACAO, DT_VENDA, ID_CLIENTE, "
                            "ID_ESTOQUE, VL_TOTAL) VALUES (1000000 + :I, 1, 'P' || :I, 'E', '2025-06-01', "
                            "1, 1, 10); "
                            "INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, VL_UNITARIO, "
                            "VL_TOTAL) VALUES (1000000 + :I, 1000000 + :I, 1 + MOD(:I, %3), 1, 10, 10); "
                            "I = I + 1; END END")
                 .arg(vendasPassadas + 1)
                 .arg(total)
                 .arg(Produtos)});
        carga.Execute();
        vendasPassadas = total;
    }

    // A new sale of ANA in the store, its items read by code.
    void novaVenda(int itens)
    {
        Query &venda = ovani->tblVendas;
        venda.Append();
        venda.FieldByName(QStringLiteral("ID_CLIENTE")).SetAsInteger(1);
        venda.FieldByName(QStringLiteral("ID_ESTOQUE")).SetAsInteger(1);
        for (int i = 0; i < itens; ++i)
            lancar(i);
    }
    void lancar(int i)
    {
        // Codes spread over the whole list, read by EAN.
        const int produto = 1 + (i * 487) % Produtos;
        const std::optional<int> lido = ProdutoPorCodigo(QString::number(7890000000000LL + produto), true);
        if (lido)
            ovani->Venda.LancarProduto(*lido);
    }

    ~AmbienteVendas()
    {
        ovani.reset();
        quistavell.reset();
        sistema.reset();
    }
};

std::unique_ptr<AmbienteVendas> ambiente;

void BM_LancarItem(benchmark::State &state)
{
    ambiente->vendasAte(static_cast<int>(state.range(0)));
    Query &venda = ambiente->ovani->tblVendas;
    int item = 0;
    ambiente->novaVenda(0);
    for (auto _ : state) {
        ambiente->lancar(item++);
        if (item == ItensPorVenda) {
            state.PauseTiming();
            venda.Cancel();
            ambiente->novaVenda(0);
            item = 0;
            state.ResumeTiming();
        }
    }
    if (ambiente->ovani->tblVendasProdutos.RecordCount() != item)
        state.SkipWithError("itens não lançados");
    venda.Cancel();
}

void BM_ConfirmarVenda100Itens(benchmark::State &state)
{
    ambiente->vendasAte(static_cast<int>(state.range(0)));
    TdtmOvani &o = *ambiente->ovani;
    for (auto _ : state) {
        state.PauseTiming();
        ambiente->novaVenda(ItensPorVenda);
        state.ResumeTiming();
        if (o.tblVendasProdutos.RecordCount() != ItensPorVenda || !o.ConfirmarVenda(false).Feito()) {
            state.SkipWithError("venda recusada");
            break;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // A box that would wait for a user is written out instead.
    SetDialogService(std::make_unique<DialogosRelatados>(false));
    benchmark::Initialize(&argc, argv);
    ambiente = std::make_unique<AmbienteVendas>();
    for (int passadas : {20000, 200000}) {
        benchmark::RegisterBenchmark("BM_LancarItem", BM_LancarItem)->Arg(passadas)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ConfirmarVenda100Itens", BM_ConfirmarVenda100Itens)
            ->Arg(passadas)
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    ambiente.reset();
    return 0;
}
