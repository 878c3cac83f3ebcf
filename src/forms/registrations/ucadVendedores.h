#pragma once

#include "core/umstCadastro.h"

class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupCombo;
class DBMemo;
class QGroupBox;

// "Vendedores": the sellers (OVN_VENDEDORES): code, situation and kind in
// the header, with the name typed for a seller ("Vendedor") or an employee
// of the people module chosen for a shop employee ("Funcionário");
// commission and discount limits, the authorisation password of discounts
// (typed masked; the point-of-sale program reads it as kept), the points
// of sale where a seller works ("Vendedor Específico por PDV") and the
// commission per manufacturer.
class TcadVendedores : public TmstCadastro {
    Q_OBJECT
public:
    explicit TcadVendedores(QWidget *owner = nullptr);

    DBEdit *edtCodigo;
    DBComboBox *cmbSituacao;
    DBComboBox *cmbTipo;
    DBEdit *edtNome;
    DBLookupCombo *cmbFuncionario;
    DBEdit *edtComissao;
    DBEdit *edtDesconto;
    DBEdit *edtAutorizacao;
    DBEdit *edtDescontoAutorizado;
    DBComboBox *cmbComissao;
    DBCheckBox *chkPDV;
    QGroupBox *grpPontosVenda;
    DBGrid *grdPontosVenda;
    QGroupBox *grpFabricantes;
    DBGrid *grdFabricantes;
    TabSheet *tsObservacoes;
    DBMemo *edtObservacoes;

    void dtsDBDataChange() override;
};
