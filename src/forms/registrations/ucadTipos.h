#pragma once

#include "core/umstLista.h"

// "Tipos de Produtos": the product types (OVN_TIPOS) with what a product of each type does.
class TcadTipos : public TmstLista {
    Q_OBJECT
public:
    explicit TcadTipos(QWidget *owner = nullptr);
};
