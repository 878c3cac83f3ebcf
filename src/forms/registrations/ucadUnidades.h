#pragma once

#include "core/umstLista.h"

// "Unidades": the units of measure (OVN_UNIDADES) with the decimal places of their
// quantities.
class TcadUnidades : public TmstLista {
    Q_OBJECT
public:
    explicit TcadUnidades(QWidget *owner = nullptr);
};
