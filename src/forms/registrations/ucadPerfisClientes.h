#pragma once

#include "core/umstLista.h"

// "Perfis de Clientes": the client profiles (PLK_PERFISCLIENTES) of the prospects module.
class TcadPerfisClientes : public TmstLista {
    Q_OBJECT
public:
    explicit TcadPerfisClientes(QWidget *owner = nullptr);
};
