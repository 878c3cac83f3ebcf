#pragma once

#include "data/documentos/ProdutosItemGrade.h"

#include <QString>

// What the quotes' and orders' windows read of the module settings
// (OVN_CONFIGURACAO, opened by the window).

// The kind of business (TP_APLICACAO, trimmed): "R" a manufacturer's
// representative, "M" a lumber yard, otherwise a shop.
QString AplicacaoDocumentos();

// The most items an order takes (NR_LINHAS_PEDIDO) and a quote (a sale's,
// NR_LINHAS_VENDA); 0: no limit.
int LimiteLinhasPedido();
int LimiteLinhasOrcamento();

// The products an order's item is chosen from: the active ones the shop
// sells; for a representative, only those of the manufacturer `fabricante`
// the window works for.
ProdutosOferecidos ProdutosOferecidosPedido(int fabricante);
