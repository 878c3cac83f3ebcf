#pragma once

#include <QString>

class Report;

// The nine layouts of the ordered-products report, one per format, over the
// pipeline `pipeline` of order items (SqlPedidosProdutos): by product
// (summary lines), by order, by batch, by client and order, by
// manufacturer, by serial number (landscape), by order as a kit, by seller,
// and by class and group. Each ends with "Total Geral" and the sums of
// quantity and value.
void MontarLayoutPedidosProdutos(Report &relatorio, int formato, const QString &pipeline);

// The layout names of the formats, in the order of the " Formato " options.
QString NomeLayoutPedidosProdutos(int formato);
