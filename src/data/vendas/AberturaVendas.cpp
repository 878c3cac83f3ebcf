/*
 * Opens the datasets of the Ovani and Quistavell modules that the sales window reads, and undoes
 * the order and filter it set. abrir opens only closed datasets, so repeating a call leaves open
 * ones as they are. Both modules must exist, since each function dereferences their current
 * instances.
 */
#include "data/vendas/AberturaVendas.h"

#include "data/comercial/OvaniDatasets.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/vendas/SelecaoVendas.h"
#include "platform/db/Query.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

void abrir(std::initializer_list<Dataset *> datasets)
{
    for (Dataset *dataset : datasets)
        if (!dataset->Active())
            dataset->Open();
}

} // namespace

void AbrirListasVendas()
{
    TdtmOvani &o = *dtmOvani();
    TdtmQuistavell &q = *dtmQuistavell();
    // The clients go through AbrirClientesAtivosVenda instead of the plain open.
    AbrirClientesAtivosVenda(q.tblClientes);
    abrir({&q.tblTiposDocumentos, &q.tblCentrosCusto, &q.tblFormasRecebimento, &q.tblPrazosRecebimento,
           &q.tblContasCorrente, &q.tblContasReceitas, &o.tblConfiguracao, &o.tblVendedores, &o.tblEstoques,
           &o.tblCFOP, &o.tblProdutos, &o.tblTransportadoras, &o.tblMotoristas, &o.tblRotas});
}

void AbrirVendasVazias()
{
    TdtmOvani &o = *dtmOvani();
    EsvaziarVendas(o.tblVendas);
    abrir({&o.tblVendasProdutos, &o.tblVendasComponentes, &o.tblVendasRecebimentos, &o.tblVendasPedidos,
           &o.tblVendasOrdens});
    const QString ordem = OrdemItensConfigurada(o.tblConfiguracao);
    // A sort field is set only when the configured order differs from ID_ITEM.
    if (ordem != u"ID_ITEM")
        o.tblVendasProdutos.SetSortField(ordem);
}

void RestaurarOrdemItensVenda()
{
    Query &itens = dtmOvani()->tblVendasProdutos;
    const bool editando = itens.State() == DatasetState::Edit || itens.State() == DatasetState::Insert;
    // The sort is cleared only when one is set and the items are neither in edit nor in insert.
    if (!itens.SortField().isEmpty() && !editando)
        itens.SetSortField(QString());
}

void RestaurarListasVendas()
{
    TdtmOvani &o = *dtmOvani();
    o.tblPedidos.SetFiltered(false);
    AbrirProdutosAtivosVenda(o.tblProdutos);
}
