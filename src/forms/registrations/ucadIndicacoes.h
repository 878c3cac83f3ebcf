#pragma once

#include "core/umstCadastro.h"

class DBComboBox;
class DBEdit;
class DBLookupCombo;

// "Indicações": the referrers (OVN_INDICACOES) who bring clients, with
// their commission, the shop (cost centre) they belong to and their
// address. In the point-of-sale edition the shop cannot be changed.
class TcadIndicacoes : public TmstCadastro {
    Q_OBJECT
public:
    explicit TcadIndicacoes(QWidget *owner = nullptr);

    DBComboBox *cmbSituacao;
    DBEdit *edtNome;
    DBEdit *edtComissao;
    DBLookupCombo *cmbLoja;
    DBEdit *edtEndereco;
    DBEdit *edtBairro;
    DBEdit *edtCidade;
    DBComboBox *cmbEstado;
    DBEdit *edtCEP;
    DBEdit *edtTelefone;
    DBEdit *edtCelular;

    void FormShow() override;
};
