#pragma once

#include "core/umstMaster.h"

class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupCombo;
class DBRadioGroup;
class DataSource;
class QGroupBox;
class QPushButton;

// "Plano de Contas" (an account): edits the chart's account that its opener
// put in insert or edit. "Confirmar" checks and posts it and closes;
// "Cancelar", Esc and the frame drop every change. The type and the
// apportionment enable what applies to them: a synthetic account has no
// apportionment; an apportioned account its apportionment account, a
// calculated one its calculation account and percentage.
class TcadPlanoContasEditar : public TmstMaster {
    Q_OBJECT
public:
    explicit TcadPlanoContasEditar(QWidget *owner = nullptr);

    DataSource *dtsPlanoContas;
    DBEdit *edtClassificacao;
    DBEdit *edtTitulo;
    DBEdit *edtCodigo;
    DBComboBox *cmbSituacao;
    DBRadioGroup *rgpTipo;
    DBRadioGroup *rgpOrigem;
    DBCheckBox *chkContabilizar;
    DBComboBox *cmbExportacao;
    DBCheckBox *chkCusto;
    DBRadioGroup *rgpApropriacao;
    QGroupBox *grpRateio;
    DBLookupCombo *cmbContaRateio;
    QGroupBox *grpCalculo;
    DBLookupCombo *cmbContaCalculo;
    DBEdit *edtPercentual;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;

    void FormShow() override;
    void FormClose() override;
    void rgpTipoClick();
    void rgpApropriacaoClick();
    void btnConfirmarClick();
};
