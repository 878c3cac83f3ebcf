#pragma once

#include "core/umstMaster.h"

class Dataset;
class DBGrid;
class QPushButton;

// "Selecione o Produto": a product chosen among the rows of a list (by
// description); "&OK" or a double click chooses the current row,
// "&Cancelar" none.
class TfrmSelecionarProduto : public TmstMaster {
    Q_OBJECT
public:
    TfrmSelecionarProduto(Dataset *lista, QWidget *owner = nullptr);

    DBGrid *grdLista;
    QPushButton *btnOK;
    QPushButton *btnCancelar;
};
