#pragma once

#include <QString>

class Dataset;
struct FiltroPedidos;

// The printouts of the quotes and orders windows, previewed through the
// system data module with the layout kept under their names.

// "Formulário de Orçamento de Venda" and "Formulário de Pedido de Venda":
// the stored document (header, client, conditions) and `itens`, the rows of
// its items dataset (code, description, quantity, unit, unit price, total).
void ImprimirOrcamentoVenda(int orcamento, Dataset &itens);
void ImprimirPedidoVenda(int pedido, Dataset &itens);

// "Relação de Pedidos de Venda": the orders of the selection, one line each
// (number, client, total, status, date), the sum of their totals, under the
// selection caption.
void ImprimirRelacaoPedidos(const FiltroPedidos &filtro, const QString &legenda);

// "Formulário de Componentes": the order's items with the codes,
// descriptions, quantities and lots of their components.
void ImprimirComponentesPedido(int pedido);
