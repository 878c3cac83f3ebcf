#pragma once

#include "forms/movements/umovVendasFaturar.h"

// "Notas de Vendas - Beneficiamento": the client's closed manufacturing
// orders not yet billed; billing one closes the dialog.
class TmovVendasFabricacao : public TmovVendasFaturar {
    Q_OBJECT
public:
    explicit TmovVendasFabricacao(QWidget *owner = nullptr);
};
