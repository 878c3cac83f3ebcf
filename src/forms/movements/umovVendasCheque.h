#pragma once

#include "core/umstMaster.h"

class DataSource;
class QPushButton;

// "Informações do Cheque": the cheque of the current instalment of the sale,
// edited from the moment the dialog shows; "Confirmar" posts it, "Cancelar"
// drops what was typed.
class TmovVendasCheque : public TmstMaster {
    Q_OBJECT
public:
    explicit TmovVendasCheque(QWidget *owner = nullptr);

    DataSource *dtsParcela;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;

    void FormShow() override;
    void FormClose() override;
};
