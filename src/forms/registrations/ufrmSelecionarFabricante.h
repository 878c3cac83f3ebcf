#pragma once

#include "core/umstMaster.h"

class DBGrid;
class QPushButton;

// "Selecionar Fabricante": the choice of the manufacturer whose
// representation the orders and sales windows work for, among the rows the
// manufacturers show. "Con&firmar" or a double click chooses the current
// row; "&Cancelar" chooses none.
class TfrmSelecionarFabricante : public TmstMaster {
    Q_OBJECT
public:
    explicit TfrmSelecionarFabricante(QWidget *owner = nullptr);

    DBGrid *grdLista;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;
};

// The step before the orders and sales windows in representation mode (the
// settings' TP_APLICACAO "R"): the active manufacturers; none: `mensagem`
// and no window; several: the picker, whose "&Cancelar" gives no window.
// True when the window may open, the chosen manufacturer being the current
// row of the manufacturers. Outside representation mode, true at once.
bool EscolherFabricanteRepresentado(QWidget *dono, const QString &mensagem);
