#pragma once

#include "core/umstCadastro.h"
#include "fiscal/dfe/uFiscalMail.h"
#include "forms/movements/MontagemManifesto.h"
#include "fiscal/mdfe/uFiscalMDFe.h"
#include "fiscal/printing/uFiscalMDFeDAMDFeRL.h"
#include "platform/db/Query.h"

class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBLookupCombo;
class QPushButton;

// "Manifestos": the cargo manifests (OVN_MANIFESTOS) with their vehicle,
// driver and the sales each one carries (page "&Notas"). The generate
// button builds the MDF-e XML of the current manifest in memory, in the MDF-e
// component, from the rows the manifest names: its vehicle and driver by
// their ids, every one of its sales (the NF-e keys, values and gross
// weights) with their clients' municipalities, and the issuer (the company,
// or the sales' series in multi-company mode). A manifest that cannot make
// a valid document is refused with the reason. Nothing is signed, saved,
// sent or printed.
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

    mdfe::TFiscalMDFe FiscalMDFe;
    TFiscalMDFeDAMDFeRL DAMDFE;
    TFiscalMail Mail;

    void SpeedButton1Click();

private:
    void FormCreate();
    void ConfigurarEmitente(const TEmitenteManifesto &Emitente);

    // The vehicles as the lookup shows them: make and model.
    Query qryVeiculos;
    bool m_multiEmpresa = false;
    TEmitenteManifesto m_emitente;
};
