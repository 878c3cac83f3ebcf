#pragma once

#include "forms/movements/DialogosItensDocumento.h"

// "Pedidos  - Detalhes": the current order's items (code, description,
// unit, quantity, lot, serial, invoiced flag), where the lot and serial of
// each item are typed.
class TmovPedidosDetalhes : public TmstItensDocumento {
    Q_OBJECT
public:
    explicit TmovPedidosDetalhes(QWidget *parent = nullptr);
};
