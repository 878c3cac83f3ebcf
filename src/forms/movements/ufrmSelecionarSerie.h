#pragma once

#include "core/umstMaster.h"
#include "platform/db/MemTable.h"

class DBGrid;
class QLabel;
class QPushButton;

// "Selecionar Número de Série": the serial numbers of a product bought and
// not yet on an order or a sale. The caller sets IdProduto and shows it
// modally; accepted, the current row of tblSeries holds the chosen serial
// (Serie()). Without a free serial the grid and "Con&firmar" hide and the
// message shows.
class TfrmSelecionarSerie : public TmstMaster {
    Q_OBJECT
public:
    explicit TfrmSelecionarSerie(QWidget *owner = nullptr);

    int IdProduto = 0;
    MemTable tblSeries;

    QLabel *lblProduto;
    QLabel *lblMensagem;
    DBGrid *grdSeries;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;

    // The serial of the current row (empty when none).
    QString Serie() const;

    void FormShow() override;
};

// The picker for a product: the serial chosen, empty when none was.
QString SelecionarSerieProduto(QWidget *dono, int produto);
