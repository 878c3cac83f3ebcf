#pragma once

#include "data/relatorios/ConsultaRelatorio.h"

// The products flagged for the shop scales (TP_BALANCA 'S'): CD_PRODUTO,
// TX_DESCRICAO, VL_VENDA_A and CD_ATALHO, by description.
ConsultaRelatorio SqlProdutosBalanca();
