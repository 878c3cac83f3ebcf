#pragma once

#include "core/umstMaster.h"

class DBComboBox;
class DBEdit;
class DataSource;
class QPushButton;

// "Configuração": the NF-e settings of the single-company mode in
// OVN_CONFIGURACAO (environment, state, certificate serial number) and the
// folder every workstation keeps the NF-e files in. "OK" stores them,
// "Cancelar" (or closing) leaves the row as it was.
class TmovVendasConfiguracao : public TmstMaster {
    Q_OBJECT
public:
    explicit TmovVendasConfiguracao(QWidget *parent = nullptr);

    DataSource *dtsConfiguracao;
    DBComboBox *cmbAmbiente;
    DBEdit *edtEstado;
    DBEdit *edtCertificado;
    QPushButton *sbtnGetCert;
    DBEdit *edtPastaNFe;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;

    void FormActivate() override;
    void FormClose() override;
    void done(int resultado) override;
    void sbtnGetCertClick();
};
