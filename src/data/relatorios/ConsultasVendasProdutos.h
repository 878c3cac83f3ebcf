#pragma once

#include "data/relatorios/ConsultasItens.h"

// The statements of the sold-products report: the items of the sales of a
// period with the item-report filters, plus the sales series, the sale type
// (revenue account) and the consigned choice, and the batch contained in
// the item's batch.
//
// Every format reads the items of sales not cancelled with a quantity above
// 0, with their sale (ID_VENDA, CD_VENDA, DT_VENDA, TP_VENDA, ID_PEDIDO and
// the order's CD_PEDIDO, TX_PEDIDOS, TX_ORDENS, PR_DESCONTO, ID_VENDEDOR),
// NR_QUANTIDADE, VL_UNITARIO, VL_TOTAL (the item's value after discounts)
// and the columns of ColunasItens; "Venda Consignada" ticked keeps only the
// consigned sales (status C), unticked leaves them out.
// - "por Produto" by code: one row per product summed by the server
//   (ID_PRODUTO, CD_PRODUTO, TX_PRODUTO, QTDTOT, VL_TOTAL), by code (the
//   id among equal codes; ordered once read, see OrdemCliente), over
//   every item of the sales the filters and the consigned choice keep,
//   cancelled ones too (a cancelled sale keeps no items): returned lines
//   (negative quantities) are netted and sales without a client count (a
//   filter on the client's columns leaves them out).
// - "por Número de Série": each sold unit matched to the purchase item of
//   the same product and serial number (DT_COMPRA, CD_COMPRA, VL_COMPRA,
//   TX_FORNECEDOR, VL_VENDA the item's unit value), by supplier, client,
//   product and serial; a unit without such a purchase is left out.
// - the others: the items, ordered by the format and the order option.
struct FiltroVendasProdutos : FiltroItensDocumento {
    QVariant serie;
    QVariant tipoVenda;  // the sale's revenue account
    bool consignado = false;
};
ConsultaRelatorio SqlVendasProdutos(const FiltroVendasProdutos &filtro);
