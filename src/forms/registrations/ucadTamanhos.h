#pragma once

#include "core/umstLista.h"

// "Tamanhos": the size grids (OVN_TAMANHOS), a description and up to ten
// size codes, used by the product grids.
class TcadTamanhos : public TmstLista {
    Q_OBJECT
public:
    explicit TcadTamanhos(QWidget *owner = nullptr);
};
