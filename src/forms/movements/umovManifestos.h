#pragma once

#include "core/umstCadastro.h"
#include "data/fiscal/EmissaoManifesto.h"
#include "platform/db/Query.h"

class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBLookupCombo;
class QPushButton;

// "Manifestos": the cargo manifests (OVN_MANIFESTOS) with their vehicle,
// driver and the sales each one carries (page "&Notas"). The generate
// button has the MDF-e service (data/fiscal/EmissaoManifesto.h) build the MDF-e XML
// of the current manifest in memory; a manifest that cannot make a valid
// document is refused with the reason.
class TmovManifestos : public TmstCadastro {
    Q_OBJECT
public:
    explicit TmovManifestos(QWidget *parent = nullptr);
    ~TmovManifestos() override;

    DBEdit *edtCodigo;
    DBDateEdit *edtData;
    DBComboBox *cmbSituacao;
    DBComboBox *cmbTransporte;
    DBEdit *edtRNTRC;
    DBEdit *edtCIOT;
    DBLookupCombo *edtMotorista;
    DBLookupCombo *edtVeiculo;
    PageControl *pcNotas;
    TabSheet *tsNotas;
    DBGrid *grdNotas;
    QPushButton *SpeedButton1;

    void SpeedButton1Click();

private:
    void FormCreate();

    EmissaoManifesto m_emissao;
    // The vehicles as the lookup shows them: make and model.
    Query qryVeiculos;

public:
    // The service's components, under the window's component names.
    mdfe::TFiscalMDFe &FiscalMDFe = m_emissao.FiscalMDFe;
    TFiscalMDFeDAMDFeRL &DAMDFE = m_emissao.DAMDFE;
    TFiscalMail &Mail = m_emissao.Mail;
};
