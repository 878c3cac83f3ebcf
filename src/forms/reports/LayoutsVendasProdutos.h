#pragma once

#include "data/relatorios/ConsultasItens.h"

#include <QString>

class Report;

// The layouts of the sold-products report over the pipeline `pipeline` of
// sale items (SqlVendasProdutos), one per format (the kits format has
// none), and the summary by code. Each ends with "Total Geral" and the sums
// of quantity and value (the serial-number format: of the sale value).
void MontarLayoutVendasProdutos(Report &relatorio, FiltroItensDocumento::Formato formato, const QString &pipeline);
void MontarLayoutVendasProdutosCodigo(Report &relatorio, const QString &pipeline);
