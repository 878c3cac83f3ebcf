#pragma once

#include "core/umstMaster.h"

class DBGrid;
class DBNavigator;
class DataSource;
class QPushButton;

// "Formas de Recebimento" (details): the accounts, administration fee and
// options of the current form of receipt, its fee per cost centre and the
// terms allowed with it. The form is edited from the moment the editor is
// shown: "Confirmar" posts it and closes, "Cancelar" (and Esc, and the
// window's frame) drops what was changed in it and closes. The fee and
// term rows are confirmed or cancelled by their own buttons.
class TcadFormasRecebimentoEditar : public TmstMaster {
    Q_OBJECT
public:
    explicit TcadFormasRecebimentoEditar(QWidget *owner = nullptr);

    DataSource *dtsFormas;
    DBGrid *grdTaxas;
    DBNavigator *navTaxas;
    DBGrid *grdPrazos;
    DBNavigator *navPrazos;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;

    void FormShow() override;
    void FormClose() override;
    void btnConfirmarClick();
    void btnCancelarClick();
};
