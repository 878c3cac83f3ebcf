#pragma once

#include "core/umstMaster.h"
#include "platform/db/Query.h"

class DBGrid;
class FiltroPar;
class FiltroPeriodo;
class QLineEdit;
class QPushButton;

// "Atribuição de Lotes por Entrega": the sales to deliver in a period (by
// route and driver, or all), with the items of all of them, one row per
// sale item; "Lançar" writes the lot typed on the current item.
class TfrmEntregasLotes : public TmstMaster {
    Q_OBJECT
public:
    explicit TfrmEntregasLotes(QWidget *owner = nullptr);
    ~TfrmEntregasLotes() override;

    Query qryEntregas;
    Query qryProdutos;

    FiltroPeriodo *periodo;
    FiltroPar *rota;
    FiltroPar *motorista;
    QPushButton *btnVisualizar;
    DBGrid *grdEntregas;
    DBGrid *grdProdutos;
    QLineEdit *edtLote;
    QPushButton *btnLancar;

    void btnVisualizarClick();
    void btnLancarClick();
};
