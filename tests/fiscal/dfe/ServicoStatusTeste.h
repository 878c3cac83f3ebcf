/*
 * Defines TServicoTeste, a status service of the NF-e 4.00 layout built on TDFeWebService by
 * overriding its hooks. It sets the namespace and SOAP action, looks up the URL and version from
 * the component's service parameters, and supplies kPedido as the message. It also names the
 * integrator component and method. TratarResposta cuts the retConsStatServ group out of the SOAP
 * answer, reads its three-digit cStat, and reports success only for 107. Acao and Payload are
 * public so a test can change the action or the message before a call.
 */
#pragma once

#include "fiscal/dfe/uConfiguracoes.h"
#include "fiscal/dfe/uDFeWebService.h"
#include "fiscal/dfe/uFiscalDFe.h"
#include "fiscal/dfe/uFiscalIntegrador.h"
#include "fiscal/dfe/uWebServicesConf.h"

#include <QString>

// A status call of the NF-e layout 4.00 written the way a document kind
// writes its services, for the tests of the operation base.
namespace ServicoStatus {

inline const QString kNamespace = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
inline const QString kPedido = QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                       "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");
inline const QByteArray kRespostaOk = QByteArrayLiteral(
    "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
    "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
    "<retConsStatServ versao=\"4.00\"><tpAmb>2</tpAmb><cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo>"
    "</retConsStatServ></nfeResultMsg></soap:Body></soap:Envelope>");

class TServicoTeste : public TDFeWebService {
public:
    using TDFeWebService::TDFeWebService;

    // Changing this before the call changes the SoapAction the service sends.
    QString Acao = kNamespace + QStringLiteral("/nfeStatusServicoNF");
    QString Payload = kPedido;
    QString cStat;

protected:
    void DefinirServicoEAction() override
    {
        NamespaceServico = kNamespace;
        SoapAction = Acao;
    }
    void DefinirURL() override
    {
        // Starts at 4.00 and is passed to the lookup. The value held after the lookup is what
        // FormatarVersao turns into VersaoDados.
        double versao = 4.00;
        ComponenteDFe->LerServicoDeParams(QStringLiteral("NFe"), Configuracoes->WebServices().UF(),
                                          Configuracoes->WebServices().Ambiente, QStringLiteral("NfeStatusServico"),
                                          versao, UrlServico);
        VersaoDados = ComponenteDFe->FormatarVersao(versao);
    }
    void DefinirDadosMsg() override { MensagemDados = Payload; }
    void DefinirParamsIntegrador() override
    {
        // The base parameters are set first, then the component name and method are overwritten
        // for this service.
        TDFeWebService::DefinirParamsIntegrador();
        TFiscalIntegrador &integrador = *ComponenteDFe->Integrador();
        integrador.NomeComponente = QStringLiteral("NFCE");
        // The second argument is true only in the homologation environment.
        integrador.NomeMetodo(QStringLiteral("NfeStatusServico2Soap12"),
                              Configuracoes->WebServices().Ambiente == TfscTipoAmbiente::taHomologacao);
    }
    QString GerarVersaoDadosSoap() override { return QStringLiteral("<versaoDados>") + VersaoDados + QStringLiteral("</versaoDados>"); }
    bool TratarResposta() override
    {
        const qsizetype inicio = RespostaSoap.indexOf(QLatin1String("<retConsStatServ"));
        const qsizetype fim = RespostaSoap.indexOf(QLatin1String("</nfeResultMsg>"));
        // Keeps the text from "<retConsStatServ" up to just before "</nfeResultMsg>". For
        // kRespostaOk that is the whole retConsStatServ group. If either mark is missing or they
        // are out of order, the result is empty.
        RespostaXml = inicio >= 0 && fim > inicio ? RespostaSoap.mid(inicio, fim - inicio) : QString();
        VerificarSemResposta();
        const qsizetype c = RespostaXml.indexOf(QLatin1String("<cStat>"));
        // Takes the three characters after the seven-character "<cStat>" tag, which gives "107"
        // for kRespostaOk.
        cStat = RespostaXml.mid(c + 7, 3);
        Mensagem = QStringLiteral("cStat ") + cStat;
        return cStat == QLatin1String("107");
    }
    QString GerarMsgLog() override { return QStringLiteral("Status Código: ") + cStat; }

public:
    // Resets the base state, then sets the file suffixes for the request ("ped-sta") and the
    // answer ("sta").
    void Clear() override
    {
        TDFeWebService::Clear();
        SufixoEnvio = QStringLiteral("ped-sta");
        SufixoResposta = QStringLiteral("sta");
    }
};

} // namespace ServicoStatus
