#pragma once

#include "fiscal/dfe/uRecepcaoDFe.h"
#include "fiscal/mdfe/uMDFeWebService.h"

namespace mdfe {

class TManifestos;
class TRetConsSitMDFe;
class TretEnvMDFe;

// Sends the component's manifests for authorisation: asynchronously (an
// enviMDFe batch; the answer is a receipt that TMDFeRetRecepcao polls, true
// for cStat 103) or synchronously (one manifest, always sent as its gzip
// stream in base64; true when the answer is 100 and its protocol processed,
// the protocol then attached to the manifest and saved).
class TMDFeRecepcao : public TRecepcaoDFe<TMDFeWebService, TretEnvMDFe, TRetConsSitMDFe> {
public:
    TMDFeRecepcao(TFiscalMDFe &AOwner, TManifestos &AManifestos);
    ~TMDFeRecepcao() override;

    void Clear() override;

    // The synchronous request before compression.
    const QString &TextoSincrono() const { return m_textoSincrono; }

protected:
    void Inicializar() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;

private:
    bool TratarRespostaSincrona();

    TManifestos &m_manifestos;
    QString m_textoSincrono;
    TVersaoMDFe m_versao = TVersaoMDFe::ve300;
};

} // namespace mdfe
