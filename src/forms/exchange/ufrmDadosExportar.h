#pragma once

#include "core/umstMaster.h"

class DBLookupCombo;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

// "Enviar Dados para o PDV": writes the registrations a point-of-sale
// installation needs as the exchange files and delivers them into a folder
// the user picks ("Manual"), into the network exchange folder ("Rede") or by
// mail as "dados_ovani.zip" to the point of sale's account ("Internet").
// The memo reports each step.
class TfrmDadosExportar : public TmstMaster {
    Q_OBJECT
public:
    explicit TfrmDadosExportar(QWidget *parent = nullptr);

    void FormShow() override;
    void chkConfiguracaoClick();
    void btnEnviarClick();

    QCheckBox *chkConfiguracao;
    DBLookupCombo *cboPontoVenda;
    QCheckBox *chkProdutos;
    QCheckBox *chkVendedores;
    QCheckBox *chkClientes;
    QCheckBox *chkFormas;
    QCheckBox *chkVendas;
    QGroupBox *rdgTipo;
    QButtonGroup *grpTipo;
    QPushButton *btnEnviar;
    QPlainTextEdit *memOutput;

private:
    void informar(const QString &linha);
    // The mail step; true when the message was sent.
    bool enviarEmail(const QString &arquivo);
};
