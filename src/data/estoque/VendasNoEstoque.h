#pragma once

#include <QString>

// Whether a sale's items count in the stock at a date (`venda` the alias of
// OVN_VENDAS in the caller's statement, `data` the date's SQL, a bound
// parameter): a consigned sale ('C') counts until its goods are counted by
// the final sale that settled it (its ID_VENDA_DEFINITIVA), from that
// sale's day on, unless that sale is cancelled. A condition to AND into the
// statement.
QString CondicaoVendaNoEstoque(const QString &venda, const QString &data = QStringLiteral(":DATA"));
