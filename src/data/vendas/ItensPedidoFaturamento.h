#pragma once

#include "platform/base/Currency.h"

#include <QString>

#include <vector>

class Connection;

// What the sales window needs of an order to bill it: the order lines still
// unbilled and the order status they give.

// An order line not yet invoiced (ID_VENDA null or 0), as a sale item
// takes it.
struct ItemPedidoAFaturar {
    int item = 0;
    int produto = 0;
    QString unidade;
    double quantidade = 0;
    Currency unitario;
    double desconto = 0;
    double ipi = 0;
    Currency total;
    QString lote;
    QString serie;
    QString complemento;
};
// The unbilled lines of an order, in the order they were entered.
std::vector<ItemPedidoAFaturar> ItensPedidoNaoFaturados(Connection &conexao, int pedido);

// An order's status from its lines: 'A' none invoiced (or no lines), 'P'
// some, 'T' all.
QString SituacaoPedidoPorItens(int itens, int faturados);

// Marks an order line as invoiced by a sale (0: pending again).
void FaturarItemPedido(Connection &conexao, int item, int venda);

// Stores an order's status as its lines give it; a cancelled order ('X')
// stays cancelled. Returns the status the order has afterwards.
QString AtualizarSituacaoPedidoPorItens(Connection &conexao, int pedido);
