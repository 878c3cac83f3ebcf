#pragma once

#include "core/umstMaster.h"

class DBGrid;
class QPushButton;

// "Selecionar Série de Notas de Vendas": the choice of the series the sales
// window works on, among the rows the sales series show (the caller
// filters them to the active ones). "OK" or a double click chooses the
// current row; "&Fechar" chooses none.
class TfrmSelecionarSerieVendas : public TmstMaster {
    Q_OBJECT
public:
    explicit TfrmSelecionarSerieVendas(QWidget *owner = nullptr);

    DBGrid *grdLista;
    QPushButton *btnOK;
    QPushButton *btnFechar;
};

// The step before the sales window: the active series; none: "VOCÊ DEVE
// CADASTRAR UMA SÉRIE PARA AS NOTAS DE VENDA." and no window; several: the
// picker, whose "&Fechar" gives no window. True when the window may open,
// the chosen series being the current row of the sales series (which show
// every series again afterwards).
bool EscolherSerieVendas(QWidget *dono);
