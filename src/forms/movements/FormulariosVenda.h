#pragma once

#include <QList>
#include <QString>

class Dataset;
struct FiltroPedidos;

// The printouts of the document windows, previewed through the system data
// module (the quotes' and orders' with the layout kept under their names).

// "Formulário de Orçamento de Venda" and "Formulário de Pedido de Venda":
// the stored document (header, client, conditions) and `itens`, the rows of
// its items dataset (code, description, quantity, unit, unit price, total).
void ImprimirOrcamentoVenda(int orcamento, Dataset &itens);
void ImprimirPedidoVenda(int pedido, Dataset &itens);

// "Formulário de Devoluções de Produtos": "DEVOLUÇÃO DE PRODUTOS" with the
// client, number, issue date, address and observations of the stored return
// `devolucao` above `itens`, the rows of its items dataset, and their total.
void ImprimirDevolucao(int devolucao, Dataset &itens);

// The sales note of the series `serie` (its layout kept per series): of the
// current sale, or, given `vendas`, of those sales one after the other.
void ImprimirNotasVenda(int serie, const QList<int> &vendas);

// "Relação de Pedidos de Venda": the orders of the selection, one line each
// (number, client, total, status, date), the sum of their totals, under the
// caption of the status selected (LegendaSelecaoPedidos).
void ImprimirRelacaoPedidos(const FiltroPedidos &filtro);

// "Formulário de Componentes": the order's items with the codes,
// descriptions, quantities and lots of their components.
void ImprimirComponentesPedido(int pedido);
