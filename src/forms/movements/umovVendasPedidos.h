#pragma once

#include "forms/movements/umovVendasFaturar.h"

// "Notas de Vendas - Pedidos": the client's pending sales orders, billed into
// the sale or removed from it.
class TmovVendasPedidos : public TmovVendasFaturar {
    Q_OBJECT
public:
    explicit TmovVendasPedidos(QWidget *owner = nullptr);
};
