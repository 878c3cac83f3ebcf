#include "fiscal/nfe/uNFeEnvioWebService.h"

#include "fiscal/dfe/uLeitor.h"

TNFeEnvioWebService::TNFeEnvioWebService(TFiscalNFe &AOwner) : TNFeWebService(AOwner)
{
    TNFeEnvioWebService::Clear();
}

void TNFeEnvioWebService::Clear()
{
    TNFeWebService::Clear();
    CodigoStatus = TStatusFiscalNFe::stEnvioWebService;
    m_versao.clear();
}

void TNFeEnvioWebService::DefinirURL()
{
    UrlServico = UrlEnvio;
}

void TNFeEnvioWebService::DefinirServicoEAction()
{
    // The action names the service: it is the namespace of the body (and
    // header) element.
    NamespaceServico = SoapAction;
}

void TNFeEnvioWebService::DefinirDadosMsg()
{
    TLeitor leitor;
    leitor.Arquivo = XmlEnvio;
    leitor.Grupo = XmlEnvio;
    m_versao = leitor.LerAtributo(QStringLiteral("versao"));
    MensagemDados = XmlEnvio;
}

QString TNFeEnvioWebService::GerarVersaoDadosSoap()
{
    return QStringLiteral("<versaoDados>") + m_versao + QStringLiteral("</versaoDados>");
}

bool TNFeEnvioWebService::TratarResposta()
{
    ExtrairResposta({"Body"});
    return true;
}

QString TNFeEnvioWebService::GerarMsgErro(const std::exception &)
{
    return QStringLiteral("WebService: ") + NamespaceServico + QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.");
}
