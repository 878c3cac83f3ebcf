#pragma once

#include "forms/movements/umovVendasFaturar.h"

// "Notas de Vendas - Ordens de Serviço": the client's service orders with
// products pending, billed into the sale or removed from it.
class TmovVendasOrdens : public TmovVendasFaturar {
    Q_OBJECT
public:
    explicit TmovVendasOrdens(QWidget *owner = nullptr);
};
