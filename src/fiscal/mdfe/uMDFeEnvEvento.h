#pragma once

#include "fiscal/dfe/uEnvEventoDFe.h"
#include "fiscal/mdfe/uMDFeWebService.h"

namespace mdfe {

class TEventoMDFe;
class TRetEventoMDFe;

// Sends the event of the component's event request (cancellation, closing,
// inclusion of a driver or of a DF-e): signed, validated against the event
// schema and its detail's schema, sent alone (the authority takes one event
// per call). A request holding more than one event is refused before
// anything is signed. True when the event was registered (135, 136); its
// procEventoMDFe document is then built and saved in the event folder.
class TMDFeEnvEvento : public TEnvEventoDFe<TMDFeWebService, TEventoMDFe, TRetEventoMDFe> {
public:
    TMDFeEnvEvento(TFiscalMDFe &AOwner, TEventoMDFe &AEvento);
    ~TMDFeEnvEvento() override;

    void Clear() override;

    TEventoMDFe &EventoMDFe() { return m_evento; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString PastaEventos() override;

private:
    void ValidarEvento(TSchemaMDFe SchemaDetalhe, const QString &ElementoDetalhe);
    QString ProcEventoMDFe(const QString &RespostaEvento, const QString &Versao) const;
};

} // namespace mdfe
