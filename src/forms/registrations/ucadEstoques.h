#pragma once

#include "core/umstLista.h"

// "Estoques": the stock places (OVN_ESTOQUES), each in a cost centre chosen among the
// active ones.
class TcadEstoques : public TmstLista {
    Q_OBJECT
public:
    explicit TcadEstoques(QWidget *owner = nullptr);
};
