#pragma once

#include "fiscal/mdfe/uMDFeWebService.h"

#include <QDateTime>

#include <memory>

namespace mdfe {

class Manifesto;
class TManifestos;
class TRetConsSitMDFe;

// The situation of one manifest's key at the authority: its protocol and
// the events registered for it. A manifest of the component with that key
// is brought up to date (protocol data, mdfeProc, saved files). True when
// the key is authorised, denied, cancelled or closed (132).
class TMDFeConsulta : public TMDFeWebService, public TRetornoServico {
public:
    TMDFeConsulta(TFiscalMDFe &AOwner, TManifestos &AManifestos);
    ~TMDFeConsulta() override;

    void Clear() override;

    // The key asked for; taken as given.
    QString chMDFe;

    // The protocol in force: the last cancellation's or closing's when the
    // answer carries one, else the authorisation's.
    QString nProt;
    QDateTime dhRecbto;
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
    QString GerarUFSoap() override;
    QString GerarPrefixoArquivo() override;

private:
    QString Chave() const;
    void AtualizarManifesto(Manifesto &Item, bool Resultado);
    void MontarTextoMDFeDFe(const Manifesto &Item);

    TManifestos &m_manifestos;
    std::unique_ptr<TRetConsSitMDFe> m_retorno;
};

} // namespace mdfe
