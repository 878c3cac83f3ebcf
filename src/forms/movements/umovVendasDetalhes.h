#pragma once

#include "core/umstMaster.h"

class DBGrid;

// "Notas de Venda - Detalhes": the lot and serial number of each item of
// the sale being edited, typed in place; a lot is kept in six characters.
class TmovVendasDetalhes : public TmstMaster {
    Q_OBJECT
public:
    explicit TmovVendasDetalhes(QWidget *owner = nullptr);

    DBGrid *grdItens;
};
