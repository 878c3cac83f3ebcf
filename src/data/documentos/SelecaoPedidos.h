#pragma once

#include "core/SelecaoFiltrada.h"

#include <QDate>

class Query;

// The orders' "Selecionar" page: number, client, date range, status (A, X,
// P, T) and, in representation mode, the manufacturer; each filled box one
// condition with its value bound, ordered by number.
struct FiltroPedidos {
    QString codigo;
    int cliente = 0;
    QDate inicio, fim;
    QString situacao;
    int fabricante = 0;
};
// With `comCliente`, each order also brings its client's name (TX_CLIENTE),
// as the orders listing prints it.
SelecaoFiltrada SelecaoPedidos(const FiltroPedidos &filtro, bool comCliente = false);

// The orders dataset reopened empty (no order until a selection or a new
// one), or, with a manufacturer (representation mode), with its orders.
void AbrirPedidosIniciais(Query &pedidos, int fabricante);

// What the orders window shows and reads, opened as it opens: the lists its
// boxes name (settings, clients, sellers, carriers, stock places,
// commissions, CFOP, payment forms and terms, document kinds, revenue
// accounts, products) when closed, the quotes offered to any client (the
// data module's qryOrcamentosPedido), no order yet, and the orders' items,
// components, instalments and sales when closed.
void AbrirListasPedidos();

// The orders window of a representative's manufacturer (`fabricante`
// above 0, the settings' TP_APLICACAO "R"): the manufacturer's orders in
// the data module's orders dataset, and the window's title naming it
// ("Pedidos - Fabricante: " and its name; empty for a manufacturer not
// found). Any other window: nothing opened, and no title (empty).
QString AbrirPedidosFabricante(int fabricante);

// The title of the orders listing: "Situação: " and the chosen status's
// text, trimmed; empty when no status was chosen.
QString LegendaSelecaoPedidos(const QString &textoSituacao);

// The quotes an order may import: waiting or approved, of the order's
// client when it has one (0: every client), by number.
void AbrirOrcamentosOferecidos(Query &orcamentos, int cliente);
