#pragma once

#include "fiscal/nfe/uNFeWebService.h"

#include <memory>

class TEventoNFe;
class TRetEventoNFe;

// Sends the component's batch of events (correction letter, cancellation,
// manifestations, EPEC, deadline requests, cancellation by substitution):
// each event is signed alone, the batch validated against the envelope and
// detail schemas, and every event the authority registered (135, 136, 155)
// gets its procEventoNFe document. True when the batch was processed (128);
// the events it did not register are listed in NaoRegistrados.
class TNFeEnvEvento : public TNFeWebService {
public:
    TNFeEnvEvento(TFiscalNFe &AOwner, TEventoNFe &AEvento);
    ~TNFeEnvEvento() override;

    void Clear() override;

    int idLote = 0;
    int cStat = 0;
    QString xMotivo;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;
    TDocumentosNaoConfirmados NaoRegistrados;

    TEventoNFe &EventoNFe() { return m_evento; }
    TRetEventoNFe &EventoRetorno() { return *m_retorno; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    void SalvarEnvio() override;
    bool TratarResposta() override;
    void SalvarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;

private:
    QString PastaEventos();
    void SalvarNaPastaDeEventos(const QString &Sufixo, const QString &Texto);
    void ValidarEventos(const QString &SemAssinatura, TSchemaNFe SchemaDetalhe);
    QString ProcEventoNFe(int Evento, int Resposta, const QString &Versao) const;

    TEventoNFe &m_evento;
    std::unique_ptr<TRetEventoNFe> m_retorno;
    // The author of the first event, for the event folder.
    QString m_cnpj;
};
