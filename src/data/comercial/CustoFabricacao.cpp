/*
 * Computes the manufacturing cost of the commercial module's current product from the product's
 * composition rows in the production module, and repeats that for every listed product.
 * CalcularPrecoFabricacao rewrites each composition row through one reusable cost query, then
 * writes the sum onto the product and recomputes its prices before posting.
 * AtualizarPrecosFabricacao moves tblProdutos from bookmark to bookmark, so that each call works
 * on a different current product; tblProdutosComposicao is read as that product's rows.
 */
#include "data/comercial/CustoFabricacao.h"

#include "core/FuncoesMoeda.h"
#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/producao/udtmGorvash.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The same query is re-bound and reopened for each component. A component id that no product has
// costs 0.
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
    for (composicao.First(); !composicao.Eof(); composicao.Next()) {
        const Field &componente = composicao.FieldByName(u"ID_COMPONENTE"_s);
        // A row without a component is left unchanged and adds nothing to the total.
        if (componente.IsNull())
            continue;
        const Currency unitario = custoDoComponente(custo, componente.AsInteger());
        composicao.Edit();
        composicao.FieldByName(u"VL_UNITARIO"_s).SetAsCurrency(Arredondar(unitario));
        // The row total multiplies the unrounded unit cost and rounds only the product. Example: a
        // cost of 2.50 and a quantity of 3 give a VL_TOTAL of 7.50, which is added to the total.
        const Currency linha = Arredondar(unitario * composicao.FieldByName(u"NR_QUANTIDADE"_s).AsFloat());
        composicao.FieldByName(u"VL_TOTAL"_s).SetAsCurrency(linha);
        composicao.Post();
        total = total + linha;
    }
    // The composition is moved back to its first row, so that the grid shows it from the top.
    composicao.First();
    if (total == Currency()) {
        escopo.Commit();
        return total;
    }
    const double quantidade = produtos.FieldByName(u"NR_FABRICACAO_QUANTIDADE"_s).AsFloat();
    // Example: a total of 100.00 and a quantity of 8 give 12.50 per unit. A quantity of 0 or less
    // gives a unit cost of 0.
    const Currency unidade = quantidade > 0 ? Arredondar(total / quantidade) : Currency();
    // Edit is called only from Browse. A product already in insert or edit keeps its pending
    // changes, and they are posted together with these values.
    if (produtos.State() == DatasetState::Browse)
        produtos.Edit();
    produtos.FieldByName(u"VL_FABRICACAO_CUSTO"_s).SetAsCurrency(Arredondar(total));
    produtos.FieldByName(u"VL_FABRICACAO_UNITARIO"_s).SetAsCurrency(unidade);
    produtos.FieldByName(u"VL_CUSTO"_s).SetAsCurrency(unidade);
    // CalcularPrecos runs after VL_CUSTO is set and before Post, so the sale prices follow the new
    // cost.
    ovani->CalcularPrecos();
    produtos.Post();
    escopo.Commit();
    return total;
}

void AtualizarPrecosFabricacao(const std::function<void()> &entreProdutos)
{
    Query &produtos = dtmOvani()->tblProdutos;
    if (!produtos.Active() || produtos.IsEmpty())
        return;
    // The rows are marked first and visited by their marks, so that a
    // refresh of the list while the interface catches up between products
    // neither skips a product nor visits one twice.
    const Bookmark atual = produtos.GetBookmark();
    std::vector<Bookmark> marcas;
    produtos.DisableControls();
    try {
        for (produtos.First(); !produtos.Eof(); produtos.Next())
            marcas.push_back(produtos.GetBookmark());
    } catch (...) {
        produtos.EnableControls();
        throw;
    }
    produtos.EnableControls();
    for (const Bookmark &marca : marcas) {
        // GotoBookmark is skipped when the product is already current. A mark that can no longer
        // be reached is passed over.
        if (produtos.GetBookmark().rowId != marca.rowId && !produtos.GotoBookmark(marca))
            continue;
        CalcularPrecoFabricacao();
        if (entreProdutos)
            entreProdutos();
    }
    produtos.GotoBookmark(atual);
}
