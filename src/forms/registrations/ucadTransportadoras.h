#pragma once

#include "core/umstCadastro.h"

class DBComboBox;
class DBEdit;
class DBGrid;
class DBNavigator;
class QGroupBox;
class QLabel;

// "Transportadoras": the carriers (OVN_TRANSPORTADORAS) with their address,
// documents (CNPJ and state registration for a company, CPF and identity
// card for a person), vehicle plate and contacts. F2 ("Buscar pelo CEP")
// fills the address from the postal-code service.
class TcadTransportadoras : public TmstCadastro {
    Q_OBJECT
public:
    explicit TcadTransportadoras(QWidget *owner = nullptr);

    DBEdit *edtNome;
    DBComboBox *cmbSituacao;
    DBEdit *edtFantasia;
    DBEdit *edtEndereco;
    DBEdit *edtBairro;
    DBEdit *edtCidade;
    DBComboBox *cmbEstado;
    DBEdit *edtCEP;
    DBComboBox *cmbTipo;
    QLabel *lblDocumento;
    DBEdit *edtDocumento;
    QLabel *lblIdentidade;
    DBEdit *edtIdentidade;
    DBEdit *edtEmail;
    DBEdit *edtSite;
    DBEdit *edtTelefones;
    DBEdit *edtPlaca;
    DBComboBox *cmbPlacaEstado;
    QGroupBox *grpContatos;
    DBGrid *grdContatos;
    DBNavigator *navContatos;

    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;
    void dtsDBDataChange() override;
    // "Buscar pelo CEP": the address of a postal code asked for.
    void BuscarEndereco();
};
