// A sale of 500 items with one item being edited: the header totals
// refreshed with the Part's formulas (TdtmOvani.SomarProdutos, which also
// runs the total). Measured against the old way of summing one column of a
// document: moving the items' cursor over every row (ModulosIrmaos'
// SomarColuna).
//
// Target: the refresh under 1 ms on the development machine.

#include "AmbienteProgramaBench.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/comum/ModulosIrmaos.h"
#include "data/financeiro/udtmQuistavell.h"
#include "platform/db/Connection.h"
#include "platform/db/Script.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int Itens = 500;

// Fixture built once in main before the benchmarks are registered and destroyed after they run. It
// owns the temporary folder and the three data modules through unique_ptr, so the destructor can
// cancel the edit and release the modules in a chosen order.
struct AmbienteDocumento {
    QTemporaryDir pasta;
    std::unique_ptr<TdtmSistema> sistema;
    std::unique_ptr<TdtmQuistavell> quistavell;
    std::unique_ptr<TdtmOvani> ovani;

    AmbienteDocumento()
    {
        const QString arquivo = PrepararPastasPrograma(pasta);
        {
            Connection conexao;
            CriarBancoPrograma(arquivo, QStringLiteral(OVANI_SCHEMA_DIR), conexao);
            Script carga(conexao);
            carga.SetStatements(
                {QStringLiteral("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (1, '1', 'N', 'A')"),
                 QStringLiteral("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, NR_PESO_BRUTO, "
                                "NR_PESO_LIQUIDO) VALUES (1, '1', 'PARAFUSO', 0.2, 0.15)"),
                 QStringLiteral("INSERT INTO OVN_VENDAS (ID_VENDA, ID_SERIE, CD_VENDA, TP_SITUACAO) "
                                "VALUES (1, 1, '00001', 'A')"),
                 QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                "INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, "
                                "VL_UNITARIO, VL_SUBTOTAL, VL_DESCONTO, VL_TOTAL, PR_ICMS, VL_ICMS_BC, VL_ICMS, "
                                "PR_COMISSAO, TP_IPI_CALCULO, PR_IPI, VL_IPI_BC, PR_FCP) VALUES (:I + 1, 1, 1, "
                                "MOD(:I, 7) + 1, 3.33, (MOD(:I, 7) + 1) * 3.33, 0.1, (MOD(:I, 7) + 1) * 3.33 - 0.1, "
                                "IIF(MOD(:I, 2) = 0, 18, 0), 10, 1.8, 5, 'P', 10, 10, 2); I = I + 1; END END")
                     .arg(Itens)});
            // The load runs on its own connection, which is disconnected at the end of the scope,
            // before the data modules below are created.
            carga.Execute();
            conexao.Disconnect();
        }
        // The ini is written after the database exists and before TdtmSistema is constructed.
        EscreverSistemaIni(pasta, arquivo);
        sistema = std::make_unique<TdtmSistema>(QStringList{QStringLiteral("ovani")});
        sistema->Modulo = QStringLiteral("OVANI");
        quistavell = std::make_unique<TdtmQuistavell>();
        ovani = std::make_unique<TdtmOvani>();
        // The series, sales and items tables are opened before the sale is put in edit.
        ovani->tblSeries.Open();
        ovani->tblVendas.Open();
        ovani->tblVendasProdutos.Open();
        // The sale being modified.
        ovani->tblVendas.Edit();
    }
    ~AmbienteDocumento()
    {
        // The edit begun in the constructor is discarded first. The modules are then released in
        // the reverse order of their creation.
        ovani->tblVendas.Cancel();
        ovani.reset();
        quistavell.reset();
        sistema.reset();
    }
};

// This is global because a benchmark function receives only its State. It is created in main after
// benchmark::Initialize and reset before main returns.
std::unique_ptr<AmbienteDocumento> ambiente;

void BM_TotaisVenda500Itens(benchmark::State &state)
{
    TdtmOvani &o = *ambiente->ovani;
    // The field references are looked up once, outside the timed loop, so the search by name is
    // not part of the measurement.
    Field &quantidade = o.tblVendasProdutos.FieldByName(QStringLiteral("NR_QUANTIDADE"));
    Field &total = o.tblVendasProdutos.FieldByName(QStringLiteral("VL_TOTAL"));
    // One of the items being edited.
    o.tblVendasProdutos.Last();
    // The last item stays in edit for the whole run. Each iteration changes the same unposted row
    // and then refreshes the header.
    o.tblVendasProdutos.Edit();
    int n = 0;
    for (auto _ : state) {
        ++n;
        // n % 9 + 1 cycles through 1 to 9, so every iteration changes the values. For example, n =
        // 1 gives quantity 2 and total 6.66.
        quantidade.SetAsFloat(n % 9 + 1);
        total.SetAsFloat((n % 9 + 1) * 3.33);
        o.SomarProdutos();
    }
    // This check runs after the loop. A header VL_TOTAL of zero or less marks the run as an error
    // instead of reporting a time.
    if (o.tblVendas.FieldByName(QStringLiteral("VL_TOTAL")).AsCurrency() <= Currency())
        state.SkipWithError("total da venda não calculado");
    // The item edit is cancelled, so the next benchmark sums the stored rows.
    o.tblVendasProdutos.Cancel();
}

void BM_SomarColunaPeloCursor(benchmark::State &state)
{
    TdtmOvani &o = *ambiente->ovani;
    Currency soma;
    // DoNotOptimize over the assignment keeps the sum from being discarded as unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(soma = ModulosIrmaos::SomarColuna(o.tblVendasProdutos, QStringLiteral("VL_TOTAL")));
}

} // namespace

int main(int argc, char **argv)
{
    // The caller's QT_QPA_PLATFORM is kept when it is set; otherwise the offscreen platform is
    // used.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ambiente = std::make_unique<AmbienteDocumento>();
    benchmark::RegisterBenchmark("BM_TotaisVenda500Itens", BM_TotaisVenda500Itens)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SomarColunaPeloCursor", BM_SomarColunaPeloCursor)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    // The fixture is released while the QApplication still exists.
    ambiente.reset();
    return 0;
}
