#pragma once

#include "data/relatorios/ConsultaRelatorio.h"

// The sales marked for the dispatch minute (TP_IMPRESSAO_MINUTA 'S') or for
// the address labels (TP_IMPRESSAO_ETIQUETA 'S'), all of them whatever row
// a grid shows, by sale date and code: CD_VENDA, DT_VENDA, NR_VOLUMES, the
// client's code (CD_CLIENTE), name (TX_CLIENTE), address, documents and
// phones, and the carrier's name (TX_TRANSPORTADORA, empty without one).
ConsultaRelatorio SqlMinutaDespacho();
ConsultaRelatorio SqlEtiquetasDespacho();
