#pragma once

#include "platform/base/Currency.h"

#include <QDateTime>
#include <QString>

#include <vector>

// One item of an order as its history snapshot lists it.
struct LinhaHistoricoPedido {
    double quantidade = 0;
    QString codigo;
    QString descricao;
    Currency unitario;
    Currency total;
};

// The snapshot that confirming an order puts in front of its history: the
// date and user, a column header and one line of 79 characters per item
// (quantity, code, description, unit price, total), between lines of 79
// dashes, every line ended by CR LF.
QString BlocoHistoricoPedido(const QDateTime &quando, const QString &usuario,
                             const std::vector<LinhaHistoricoPedido> &itens);

// The history with the newest snapshot first: the block, one CR, the
// previous history.
QString HistoricoPedidoComBloco(const QString &bloco, const QString &anterior);
