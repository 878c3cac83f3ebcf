#pragma once

#include "core/umstLista.h"

// "Fabricantes": the manufacturers (OVN_FABRICANTES); in representation mode the represented
// companies, with the representation commission.
class TcadFabricantes : public TmstLista {
    Q_OBJECT
public:
    explicit TcadFabricantes(QWidget *owner = nullptr);
};
