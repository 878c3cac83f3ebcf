#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Query;

// Billing earlier documents into the sale being edited in the Ovani data
// module: sales orders, service orders and manufacturing orders. Each line
// is taken by one conditional update (only while it is still unbilled), so
// a line another workstation billed meanwhile is skipped and reported; each
// billing or removal runs in one transaction.

// What a billing did: the lines that became items, the lines another
// workstation took first ("code - description"), whether the sale's line
// limit stopped it, and the refusal that stopped it before anything was
// written (empty when none).
struct FaturamentoVenda {
    int faturadas = 0;
    QStringList tomadas;
    bool limite = false;
    QString recusa;
};

// The pending sales orders ('A' or 'P') of the sale's client (all clients'
// without one) and manufacturer, opened in `pedidos`.
void SelecionarPedidosPendentesVenda(Query &pedidos);
// The order's header values go into the sale and each of its pending lines
// becomes an item linked to it (with its components and the ICMS of the
// client's state); the order's status follows its lines.
FaturamentoVenda FaturarPedidoVenda(int pedido);
// The sale's items billed from the order go; their lines are pending again.
void RemoverPedidoVenda(int pedido);

// The client's service orders issued ('E') with products pending ('A').
void SelecionarOrdensServicoPendentesVenda(Query &ordens);
FaturamentoVenda FaturarOrdemServicoVenda(int ordem);
void RemoverOrdemServicoVenda(int ordem);

// The client's closed ('E') manufacturing orders not yet billed, and those
// billed into this sale (which "Remover Ordem" takes out again).
void SelecionarOrdensFabricacaoPendentesVenda(Query &ordens);
// One item of the order's product, its made quantity at table A's price.
FaturamentoVenda FaturarOrdemFabricacaoVenda(int ordem);
// The item billed from the manufacturing order goes and the order is
// pending again.
void RemoverOrdemFabricacaoVenda(int ordem);

// The order line an item was billed from is pending again and the order's
// status follows (an item deleted from the sale).
void LiberarLinhaPedidoVenda(int pedido, int linha);

// The quantity of the current item, billed from an order line, changed to
// q: when the line holds more (Q), it keeps q (its total with it) and a new
// unbilled line of the same order, product and unit takes Q - q at the
// item's unit price and discount; the order's status follows, all in one
// transaction. Gives the line's quantity when it holds less than q (the
// item cannot bill more than its line; nothing is written), none otherwise
// (also for an item billed from no order, or whose line is gone).
std::optional<double> DividirLinhaPedidoVenda();
