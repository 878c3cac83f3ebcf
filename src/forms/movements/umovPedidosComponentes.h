#pragma once

#include "forms/movements/DialogosItensDocumento.h"

class QPushButton;

// "Pedidos  - Componentes": the components of the current order item, and
// "Imprimir", the order's items with their components ("Formulário de
// Componentes").
class TmovPedidosComponentes : public TmstComponentesDocumento {
    Q_OBJECT
public:
    explicit TmovPedidosComponentes(QWidget *parent = nullptr);

    QPushButton *btnImprimir;
};
