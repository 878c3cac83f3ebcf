#pragma once

#include "fiscal/dfe/uEnvEventoDFe.h"
#include "fiscal/nfe/uNFeWebService.h"

class TEventoNFe;
class TRetEventoNFe;

// Sends the component's batch of events (correction letter, cancellation,
// manifestations, EPEC, deadline requests, cancellation by substitution):
// each event is signed alone, the batch validated against the envelope and
// detail schemas, and every event the authority registered (135, 136, 155)
// gets its procEventoNFe document. True when the batch was processed (128);
// the events it did not register are listed in NaoRegistrados.
class TNFeEnvEvento : public TEnvEventoDFe<TNFeWebService, TEventoNFe, TRetEventoNFe> {
public:
    TNFeEnvEvento(TFiscalNFe &AOwner, TEventoNFe &AEvento);
    ~TNFeEnvEvento() override;

    void Clear() override;

    TDocumentosNaoConfirmados NaoRegistrados;

    TEventoNFe &EventoNFe() { return m_evento; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString PastaEventos() override;

private:
    void ValidarEventos(const QString &SemAssinatura, TSchemaNFe SchemaDetalhe);
    QString ProcEventoNFe(int Evento, int Resposta, const QString &Versao) const;
};
