#pragma once

// The lots of the items of the sales to deliver: the items of a period's
// deliveries, one row per sale item, and the lot written on one of them.

#include <QDate>
#include <QVariant>

class Connection;
class Query;

// The deliveries of a period (by delivery date, both bounds; cancelled
// sales never), of one route and one driver when given.
struct FiltroEntregasLotes {
    QDate inicio;
    QDate fim;
    QVariant rota;       // invalid: every route
    QVariant motorista;  // invalid: every driver
};

// Gives `itens` the statement of the items of those sales (not opened):
// ID_ITEM, CD_PRODUTO, TX_PRODUTO (description), TX_UNIDADE (stock unit),
// CD_LOTE and NR_QUANTIDADE, one row per sale item, by description; every
// value a bound parameter.
void SelecionarItensEntregas(Query &itens, const FiltroEntregasLotes &filtro);

// Writes the lot, as typed (an empty text too), on the sale item, in one
// transaction; a database error reaches the caller.
void LancarLoteEntrega(Connection &conexao, int item, const QString &lote);
