#pragma once

#include <QStringList>

class Connection;

// The serial numbers of a product still free: every non-blank serial
// bought (OVN_COMPRAS_PRODUTOS), each use on an order item (cancelled
// orders included) or a sale item taking away one equal entry; a serial
// bought twice and used once stays once. In the order of the serials.
QStringList SeriesLivres(Connection &conexao, int produto);

// The description of a product, as the serial picker shows it (empty when
// the product does not exist).
QString DescricaoProdutoSerie(Connection &conexao, int produto);
