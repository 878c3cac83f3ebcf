#pragma once

#include "fiscal/mdfe/uMDFeWebService.h"

namespace mdfe {

// Sends any XML the caller gives (XmlEnvio) to any URL (UrlEnvio) with the
// SOAP action in SoapAction, and hands back the SOAP body in RespostaXml.
// Nothing is saved. True whenever an answer with a body came back.
class TMDFeEnvioWebService : public TMDFeWebService {
public:
    explicit TMDFeEnvioWebService(TFiscalMDFe &AOwner);

    void Clear() override;

    QString UrlEnvio;
    QString XmlEnvio;
    // The versao attribute of XmlEnvio's root, read when the call is built.
    const QString &Versao() const { return m_versao; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgErro(const std::exception &E) override;
    QString GerarVersaoDadosSoap() override;

private:
    QString m_versao;
};

} // namespace mdfe
