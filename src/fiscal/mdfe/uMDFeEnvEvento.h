#pragma once

#include "fiscal/mdfe/uMDFeWebService.h"

#include <memory>

namespace mdfe {

class TEventoMDFe;
class TRetEventoMDFe;

// Sends the event of the component's event request (cancellation, closing,
// inclusion of a driver or of a DF-e): signed, validated against the event
// schema and its detail's schema, sent alone (the authority takes one event
// per call). A request holding more than one event is refused before
// anything is signed. True when the event was registered (135, 136); its
// procEventoMDFe document is then built and saved in the event folder.
class TMDFeEnvEvento : public TMDFeWebService {
public:
    TMDFeEnvEvento(TFiscalMDFe &AOwner, TEventoMDFe &AEvento);
    ~TMDFeEnvEvento() override;

    void Clear() override;

    int idLote = 0;
    int cStat = 0;
    QString xMotivo;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taHomologacao;

    TEventoMDFe &EventoMDFe() { return m_evento; }
    TRetEventoMDFe &EventoRetorno() { return *m_retorno; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void SalvarEnvio() override;
    bool TratarResposta() override;
    void SalvarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;

private:
    QString PastaEventos();
    void SalvarNaPastaDeEventos(const QString &Sufixo, const QString &Texto);
    void ValidarEvento(TSchemaMDFe SchemaDetalhe, const QString &ElementoDetalhe);
    QString ProcEventoMDFe(const QString &RespostaEvento, const QString &Versao) const;

    TEventoMDFe &m_evento;
    std::unique_ptr<TRetEventoMDFe> m_retorno;
    // The author of the first event, for the event folder.
    QString m_cnpj;
};

} // namespace mdfe
