#pragma once

#include "platform/base/Currency.h"

#include <QDate>
#include <QString>

#include <vector>

// A provisional instalment of a sales order: its code (the order's number,
// "-" and the letter of its position), its position and count, its amount
// and due date.
struct ParcelaPedido {
    QString codigo;
    int numero = 0;
    int parcelas = 0;
    Currency valor;
    QDate vencimento;
};

// The most instalments a payment term has day offsets for (NR_PRAZO_1 to 12).
inline constexpr int MaximoParcelasPedido = 12;

// The instalments of `total` over a term whose day offsets from `data` are
// `prazos` (one per instalment): each in cents, the remainder on the last,
// so that they sum exactly to the total. Empty for no offsets or more than
// MaximoParcelasPedido.
std::vector<ParcelaPedido> ParcelasPedido(const QString &codigoPedido, const QDate &data, Currency total,
                                          const std::vector<int> &prazos);
