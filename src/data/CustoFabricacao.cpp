/*
 * Recomputes a manufactured product's cost from its composition. Each component's current VL_CUSTO
 * is written into its composition row together with that row's total, and the sum sets the
 * product's manufacturing cost, unit cost and VL_CUSTO before the sale prices are recalculated. It
 * works on the composition and product datasets current in the Gorvash and Ovani data modules,
 * inside one transaction on the products' connection that is committed at each exit.
 */
#include "data/CustoFabricacao.h"

#include "core/FuncoesMoeda.h"
#include "core/udtmSistema.h"
#include "data/udtmGorvash.h"
#include "data/udtmOvani.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"

using namespace Qt::StringLiterals;

namespace {

// One query is reused for every component: it is closed, rebound and reopened each time. A
// component with no product row costs zero.
Currency custoDoComponente(Query &consulta, int idComponente)
{
    consulta.Close();
    consulta.ParamByName(u"PRODUTO"_s).SetAsInteger(idComponente);
    consulta.Open();
    return consulta.IsEmpty() ? Currency() : consulta.FieldByName(u"VL_CUSTO"_s).AsCurrency();
}

} // namespace

Currency CalcularPrecoFabricacao()
{
    TdtmOvani *ovani = dtmOvani();
    Query &produtos = ovani->tblProdutos;
    Query &composicao = dtmGorvash()->tblProdutosComposicao;
    TransactionScope escopo(produtos.connection());
    Query custo(produtos.connection());
    custo.SetSQL(u"SELECT VL_CUSTO FROM OVN_PRODUTOS WHERE ID_PRODUTO = :PRODUTO"_s);
    if (!composicao.Active())
        composicao.Open();
    Currency total;
    // Rows without a component are skipped and add nothing to the sum.
    for (composicao.First(); !composicao.Eof(); composicao.Next()) {
        const Field &componente = composicao.FieldByName(u"ID_COMPONENTE"_s);
        if (componente.IsNull())
            continue;
        const Currency unitario = custoDoComponente(custo, componente.AsInteger());
        composicao.Edit();
        composicao.FieldByName(u"VL_UNITARIO"_s).SetAsCurrency(Arredondar(unitario));
        // The line uses the unrounded unit cost and rounds after multiplying: 3.333 x 2.5 gives
        // 8.33.
        const Currency linha = Arredondar(unitario * composicao.FieldByName(u"NR_QUANTIDADE"_s).AsFloat());
        composicao.FieldByName(u"VL_TOTAL"_s).SetAsCurrency(linha);
        composicao.Post();
        total = total + linha;
    }
    composicao.First();
    // A zero sum commits the composition edits and leaves the product row untouched.
    if (total == Currency()) {
        escopo.Commit();
        return total;
    }
    const double quantidade = produtos.FieldByName(u"NR_FABRICACAO_QUANTIDADE"_s).AsFloat();
    // The unit cost is the sum over the quantity made: 100.00 over 3 gives 33.33, and no quantity
    // gives zero.
    const Currency unidade = quantidade > 0 ? Arredondar(total / quantidade) : Currency();
    // A product already in edit or insert keeps its state.
    if (produtos.State() == DatasetState::Browse)
        produtos.Edit();
    produtos.FieldByName(u"VL_FABRICACAO_CUSTO"_s).SetAsCurrency(Arredondar(total));
    produtos.FieldByName(u"VL_FABRICACAO_UNITARIO"_s).SetAsCurrency(unidade);
    produtos.FieldByName(u"VL_CUSTO"_s).SetAsCurrency(unidade);
    // The prices are recalculated from the new VL_CUSTO while the row is still in edit, before it
    // is posted.
    ovani->CalcularPrecos();
    produtos.Post();
    escopo.Commit();
    return total;
}
