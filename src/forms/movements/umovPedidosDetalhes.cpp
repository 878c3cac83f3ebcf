/*
 * Builds the order-items dialog on the order items dataset, with a grid of seven product columns
 * and a 940 by 420 start size.
 */
#include "forms/movements/umovPedidosDetalhes.h"

#include "data/comercial/udtmOvani.h"
#include "platform/ui/DBGrid.h"

using namespace Qt::StringLiterals;

TmovPedidosDetalhes::TmovPedidosDetalhes(QWidget *parent)
    : TmstItensDocumento(u"movPedidosDetalhes"_s, u"Pedidos  - Detalhes"_s, dtmOvani()->tblPedidosProdutos, parent)
{
    grdItens->AddColumn(u"CD_PRODUTO"_s, 12, u"Código"_s, true);
    grdItens->AddColumn(u"TX_PRODUTO"_s, 40, u"Descrição"_s, true);
    grdItens->AddColumn(u"TX_UNIDADE"_s, 4, u"Un."_s, true);
    grdItens->AddColumn(u"NR_QUANTIDADE"_s, 8, u"Quantidade"_s, true);
    // Lot and serial are the only columns without the trailing true flag, so they are the ones
    // typed.
    grdItens->AddColumn(u"CD_LOTE"_s, 10, u"Lote"_s);
    grdItens->AddColumn(u"CD_SERIE"_s, 20, u"Série"_s);
    grdItens->AddColumn(u"TP_FATURADO"_s, 3, u"Fat"_s, true);
    resize(940, 420);
}
