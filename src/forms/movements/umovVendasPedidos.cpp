/*
 * Sets up the generic billing window for sales orders. It supplies the window name, the title, the
 * grid columns (field, width, caption), the record caption, the code and id fields, the not-found
 * message and the button captions. It also supplies the data functions that list pending orders,
 * bill one and remove one.
 */
#include "forms/movements/umovVendasPedidos.h"

#include "data/vendas/FaturamentoVenda.h"

using namespace Qt::StringLiterals;

// Orders are dated by DT_PEDIDO and keyed by CD_PEDIDO for display and ID_PEDIDO internally.
TmovVendasPedidos::TmovVendasPedidos(QWidget *owner)
    : TmovVendasFaturar({u"movVendasPedidos"_s,
                         u"Notas de Vendas - Pedidos"_s,
                         {{u"DT_PEDIDO"_s, 10, u"Data"_s},
                          {u"CD_PEDIDO"_s, 10, u"Pedido"_s},
                          {u"VL_TOTAL"_s, 12, u"Valor Total"_s},
                          {u"TX_SITUACAO"_s, 14, u"Situação"_s}},
                         u"Pedido de Venda"_s,
                         u"CD_PEDIDO"_s,
                         u"ID_PEDIDO"_s,
                         u"Pedido de Venda não encontrado."_s,
                         u"Faturar Pedido"_s,
                         u"Remover Pedido"_s,
                         SelecionarPedidosPendentesVenda,
                         FaturarPedidoVenda,
                         RemoverPedidoVenda},
                        owner)
{
}
