#pragma once

#include "core/umstMaster.h"

class DBGrid;
class QPushButton;

// "Selecionar Tipo": the product type whose products the products window
// shows, among the rows of the product types (OVN_TIPOS). "Con&firmar" or
// a double click chooses the current row; "&Cancelar" chooses none.
class TfrmSelecionarTipo : public TmstMaster {
    Q_OBJECT
public:
    explicit TfrmSelecionarTipo(QWidget *owner = nullptr);

    DBGrid *grdLista;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;
};

// The step before the products window: with more than one product type the
// picker, whose "&Cancelar" gives no window; then the active products of
// the chosen type (the current row of the types) loaded into the products
// dataset. With one type or none the products dataset is left as it is.
// True when the window may open.
bool EscolherTipoProduto(QWidget *dono);
