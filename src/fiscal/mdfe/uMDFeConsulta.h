#pragma once

#include "fiscal/dfe/uConsultaDFe.h"
#include "fiscal/mdfe/uMDFeWebService.h"

namespace mdfe {

class Manifesto;
class TManifestos;
class TRetConsSitMDFe;

// The situation of one manifest's key at the authority: its protocol and
// the events registered for it. A manifest of the component with that key
// is brought up to date (protocol data, mdfeProc, saved files). True when
// the key is authorised, denied, cancelled or closed (132).
class TMDFeConsulta : public TConsultaDFe<TMDFeWebService, TRetConsSitMDFe> {
public:
    TMDFeConsulta(TFiscalMDFe &AOwner, TManifestos &AManifestos);
    ~TMDFeConsulta() override;

    void Clear() override;

    // The key asked for; taken as given.
    QString chMDFe;

    // nProt and dhRecbto: the last cancellation's or closing's when the
    // answer carries one, else the authorisation's.

    // The manifest with its events (MDFeDFe), when the answer carries events.
    QString TextoMDFeDFe;

    // The answer read (protocol and events), valid until the next call.
    TRetConsSitMDFe &Retorno() { return *m_retorno; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString Chave() const override;

private:
    void AtualizarManifesto(Manifesto &Item, bool Resultado);
    void MontarTextoMDFeDFe(const Manifesto &Item);

    TManifestos &m_manifestos;
};

} // namespace mdfe
