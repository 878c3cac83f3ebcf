#pragma once

#include "data/fiscal/EmitenteFiscal.h"
#include "fiscal/dfe/uFiscalMail.h"
#include "fiscal/mdfe/uFiscalMDFe.h"
#include "fiscal/printing/uFiscalMDFeDAMDFeRL.h"

#include <QString>

// The MDF-e of the cargo manifests (OVN_MANIFESTOS): the service that the
// manifests window calls, usable without it. It configures its MDF-e,
// DAMDFE and mail components from the database (the company, or in
// multi-company mode the series of the manifest's sales, known when a
// manifest is generated) and builds the MDF-e XML of a manifest in memory
// from the rows the manifest names: its vehicle and driver, every one of its
// sales (the NF-e keys, values and gross weights) with their clients'
// municipalities, and the issuer. Nothing is signed, saved, sent or printed.
class EmissaoManifesto {
public:
    EmissaoManifesto();
    ~EmissaoManifesto();
    EmissaoManifesto(const EmissaoManifesto &) = delete;
    EmissaoManifesto &operator=(const EmissaoManifesto &) = delete;

    mdfe::TFiscalMDFe FiscalMDFe;
    TFiscalMDFeDAMDFeRL DAMDFE;
    TFiscalMail Mail;

    // Reads the issuer and the settings again and configures the components.
    void Configurar();
    const TEmitenteFiscal &Emitente() const { return m_emitente; }

    // Generates the MDF-e of the manifest, the only one in the component's
    // list afterwards. Gives why it cannot (a manifest without sales,
    // vehicle or driver, sales without NF-e, to several states or of several
    // issuers, an issuer without its municipality), the list then empty;
    // empty when generated.
    QString Gerar(int IdManifesto);

private:
    void ConfigurarEmitente(const TEmitenteFiscal &Emitente);

    TEmitenteFiscal m_emitente;
};
