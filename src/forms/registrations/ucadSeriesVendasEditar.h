#pragma once

#include "core/umstMaster.h"

class DBComboBox;
class DBEdit;
class DataSource;
class QGroupBox;
class QPushButton;

// "Séries de Notas de Venda" (details): the issuer of the current series in
// multi-company mode (company, address, registrations) and its NF-e
// certificate and environment. It edits the series its opener put in edit:
// "OK" posts it when the window closes, any other close ("Cancelar", Esc,
// the frame) drops every change, a chosen certificate included. F2 fills
// the address from the postal-code service.
class TcadSeriesVendasEditar : public TmstMaster {
    Q_OBJECT
public:
    explicit TcadSeriesVendasEditar(QWidget *owner = nullptr);

    DataSource *dtsSeries;
    QGroupBox *grpEmpresa;
    DBEdit *edtDescricao;
    DBEdit *edtFantasia;
    DBEdit *edtCNPJ;
    DBEdit *edtIE;
    DBEdit *edtEndereco;
    DBEdit *edtNumero;
    DBEdit *edtComplemento;
    DBEdit *edtBairro;
    DBEdit *edtCidade;
    DBEdit *edtCodigoCidade;
    DBEdit *edtEstado;
    DBEdit *edtCEP;
    DBEdit *edtTelefone;
    QGroupBox *grpNFe;
    DBEdit *edtCertificado;
    QPushButton *btnCertificado;
    DBComboBox *cmbAmbiente;
    QPushButton *btnOK;
    QPushButton *btnCancelar;

    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;
    // "OK" posts the series first: a post the data module refuses keeps the
    // window open with what was typed.
    void done(int resultado) override;
    void FormClose() override;
    // The address of a postal code asked for, from the postal-code service.
    void BuscarEndereco();
    // The series' certificate: its serial number, its holder as the series'
    // name and CNPJ, and the series marked as an NF-e one; nothing changes
    // when no certificate is chosen.
    void btnCertificadoClick();
};
