/*
 * Derives the consignment box's tick and lock from the current sale's status "C" and its edit
 * state.
 */
#include "data/vendas/ConsignacaoVenda.h"

#include "data/comercial/udtmOvani.h"

MarcaConsignacaoVenda MarcaConsignacaoVendaAtual(bool outraVenda)
{
    TdtmOvani &ovani = *dtmOvani();
    const bool consignada = ovani.tblVendasTP_SITUACAO.AsString() == u"C";
    const bool editando = ovani.Venda.Editando();
    MarcaConsignacaoVenda marca;
    if (outraVenda || editando)
        marca.marcada = consignada;
    marca.livre = !(editando && consignada);
    return marca;
}
