#pragma once

#include "core/umstMaster.h"

class DBGrid;
class DBNavigator;

// "Números de Séries": the serial numbers (OVN_PRODUTOS_SERIES) of the
// current lot of the current product, typed in a grid with its confirm and
// cancel buttons.
class TcadProdutosSeries : public TmstMaster {
    Q_OBJECT
public:
    explicit TcadProdutosSeries(QWidget *owner = nullptr);

    DBGrid *grdSeries;
    DBNavigator *navSeries;
};
