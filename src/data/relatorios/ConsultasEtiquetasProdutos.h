#pragma once

#include "data/relatorios/ConsultaRelatorio.h"

// What the product labels print: the active products marked for printing
// (TP_IMPRIMIR 'S') with their manufacturer's code and name
// (CD_FABRICANTE, TX_FABRICANTE), by description; a product's batches
// by batch code; a batch's serial numbers by CD_SERIE.
ConsultaRelatorio SqlProdutosEtiquetas();
ConsultaRelatorio SqlLotesEtiquetas(const QVariant &idProduto);
ConsultaRelatorio SqlSeriesEtiquetas(const QVariant &idLote);
