#pragma once

#include "core/umstLista.h"

// "Motoristas": the drivers (OVN_MOTORISTAS) of the deliveries and cargo manifests.
class TcadMotoristas : public TmstLista {
    Q_OBJECT
public:
    explicit TcadMotoristas(QWidget *owner = nullptr);
};
