#pragma once

#include "core/umstRelatorioItens.h"

// The item filter set of the sales reports (ordered products, sold
// products) on the commercial data modules: the shared pairs, the lists of
// clients, classes, groups, products and CFOPs, the clients' places, each
// box filling its member of FiltroItensDocumento (the lists first, so an
// empty one refuses the run before anything else is read).
FonteFiltrosItens FonteItensDocumento();

// TX_TITULO (class, group, manufacturer, point of sale, consignee, seller,
// product) and TX_PERIODO of an item report's run.
void DefinirTextosItens(TmstRelatorioItens &janela);
