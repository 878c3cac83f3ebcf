#pragma once

#include "core/umstLista.h"

// "Atividades": the clients' lines of business (PLK_ATIVIDADES) of the prospects module.
class TcadAtividades : public TmstLista {
    Q_OBJECT
public:
    explicit TcadAtividades(QWidget *owner = nullptr);
};
