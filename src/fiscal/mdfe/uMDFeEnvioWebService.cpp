#include "fiscal/mdfe/uMDFeEnvioWebService.h"

#include "fiscal/dfe/uLeitor.h"

namespace mdfe {

TMDFeEnvioWebService::TMDFeEnvioWebService(TFiscalMDFe &AOwner) : TMDFeWebService(AOwner)
{
    TMDFeEnvioWebService::Clear();
}

void TMDFeEnvioWebService::Clear()
{
    TMDFeWebService::Clear();
    CodigoStatus = TStatusFiscalMDFe::stMDFeEnvioWebService;
    m_versao.clear();
}

void TMDFeEnvioWebService::DefinirURL()
{
    UrlServico = UrlEnvio;
}

void TMDFeEnvioWebService::DefinirServicoEAction()
{
    // The action names the service: it is the namespace of the body and
    // header elements.
    NamespaceServico = SoapAction;
}

void TMDFeEnvioWebService::DefinirDadosMsg()
{
    TLeitor leitor;
    leitor.Arquivo = XmlEnvio;
    leitor.Grupo = XmlEnvio;
    m_versao = leitor.LerAtributo(QStringLiteral("versao"));
    MensagemDados = XmlEnvio;
}

QString TMDFeEnvioWebService::GerarVersaoDadosSoap()
{
    return QStringLiteral("<versaoDados>") + m_versao + QStringLiteral("</versaoDados>");
}

bool TMDFeEnvioWebService::TratarResposta()
{
    ExtrairResposta({"Body"});
    return true;
}

QString TMDFeEnvioWebService::GerarMsgErro(const std::exception &)
{
    return QStringLiteral("WebService: ") + NamespaceServico + QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.");
}

} // namespace mdfe
