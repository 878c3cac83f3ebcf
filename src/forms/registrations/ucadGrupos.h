#pragma once

#include "core/umstLista.h"

// "Grupos": the product groups (OVN_GRUPOS), each in a class chosen among the classes.
class TcadGrupos : public TmstLista {
    Q_OBJECT
public:
    explicit TcadGrupos(QWidget *owner = nullptr);
};
