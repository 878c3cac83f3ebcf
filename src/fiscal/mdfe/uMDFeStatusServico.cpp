#include "fiscal/mdfe/uMDFeStatusServico.h"

#include "fiscal/dfe/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uConsStatServ.h"
#include "fiscal/dfe/uRetConsStatServ.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/mdfe/MDFeConstantes.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"

namespace mdfe {

TMDFeStatusServico::TMDFeStatusServico(TFiscalMDFe &AOwner) : TMDFeWebService(AOwner)
{
    TMDFeStatusServico::Clear();
}

void TMDFeStatusServico::Clear()
{
    TMDFeWebService::Clear();
    CodigoStatus = TStatusFiscalMDFe::stMDFeStatusServico;
    CodigoLayout = TServicoMDFe::srvStatusServico;
    SufixoEnvio = QStringLiteral("ped-sta");
    SufixoResposta = QStringLiteral("sta");
    LimparRetorno(AmbienteConfigurado(), UFConfigurada());
    dhRecbto = QDateTime();
    tMed = 0;
    dhRetorno = QDateTime();
    xObs.clear();
}

void TMDFeStatusServico::DefinirServicoEAction()
{
    DefinirServicoEAcao(QStringLiteral("MDFeStatusServico"), QStringLiteral("mdfeStatusServicoMDF"));
}

void TMDFeStatusServico::DefinirDadosMsg()
{
    TConsStatServ pedido(VersaoDados, AtributoNamespaceMDFe(), QStringLiteral("MDFe"), false);
    pedido.tpAmb = AmbienteConfigurado();
    pedido.cUF = UFConfigurada();
    ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
    pedido.GerarXML();
    MensagemDados = pedido.Gerador.ArquivoFormatoXML;
}

bool TMDFeStatusServico::TratarResposta()
{
    ExtrairResposta({"mdfeStatusServicoMDFResult"});
    TRetConsStatServ resposta{QStringLiteral("MDFe")};
    resposta.Leitor.Arquivo = RespostaXml;
    resposta.LerXml();
    CopiarRetorno(resposta);
    dhRecbto = resposta.dhRecbto;
    tMed = resposta.tMed;
    dhRetorno = resposta.dhRetorno;
    xObs = resposta.xObs;
    Mensagem = xMotivo + kQuebraDFe + xObs;
    TWebServicesConf &ws = ConfiguracoesMDFe().WebServices();
    if (ws.AjustaAguardaConsultaRet)
        ws.AguardarConsultaRet = unsigned(qMax(0, tMed)) * 1000;
    return cStat == 107;
}

QString TMDFeStatusServico::GerarMsgLog()
{
    return FormatarLog("Versão Layout: %s \r\nAmbiente: %s\r\nVersão Aplicativo: %s \r\nStatus Código: %s\r\n"
                       "Status Descrição: %s\r\nUF: %s\r\nRecebimento: %s\r\nTempo Médio: %s\r\nRetorno: %s\r\n"
                       "Observação: %s\r\n",
                       {versao, TipoAmbienteToStr(tpAmb), verAplic, QString::number(cStat), xMotivo, CodigoParaUF(cUF),
                        FormatarDataHoraLog(dhRecbto), QString::number(tMed), FormatarDataHoraLog(dhRetorno), xObs});
}

QString TMDFeStatusServico::GerarMsgErro(const std::exception &)
{
    return QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.");
}

} // namespace mdfe
