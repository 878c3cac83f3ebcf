#pragma once

#include "core/umstLista.h"

// "Rotas": the delivery routes (OVN_ROTAS).
class TcadRotas : public TmstLista {
    Q_OBJECT
public:
    explicit TcadRotas(QWidget *owner = nullptr);
};
