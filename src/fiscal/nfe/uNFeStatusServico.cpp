#include "fiscal/nfe/uNFeStatusServico.h"

#include "fiscal/dfe/fscEstados.h"
#include "fiscal/dfe/fscFusoHorario.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uConsStatServ.h"
#include "fiscal/dfe/uRetConsStatServ.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/NFeConstantes.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"

namespace {

// The host of the shared virtual authority, whose clock some states read an
// hour off.
const QString kHostSVRS = QStringLiteral("svrs.rs.gov.br");

} // namespace

TNFeStatusServico::TNFeStatusServico(TFiscalNFe &AOwner) : TNFeWebService(AOwner)
{
    TNFeStatusServico::Clear();
}

void TNFeStatusServico::Clear()
{
    TNFeWebService::Clear();
    CodigoStatus = TStatusFiscalNFe::stNFeStatusServico;
    CodigoLayout = TLayOut::LayNfeStatusServico;
    SufixoEnvio = QStringLiteral("ped-sta");
    SufixoResposta = QStringLiteral("sta");
    LimparRetorno(AmbienteConfigurado(), UFConfigurada());
    dhRecbto = QDateTime();
    tMed = 0;
    dhRetorno = QDateTime();
    xObs.clear();
}

void TNFeStatusServico::DefinirServicoEAction()
{
    const TGeralConfNFe &geral = ConfiguracoesNFe().Geral();
    if (geral.VersaoDF() == TfscVersaoDF::ve400) {
        DefinirServico40(QStringLiteral("NFeStatusServico4"), QStringLiteral("nfeStatusServicoNF"));
    } else if (ConfiguracoesNFe().WebServices().UFCodigo() == 29 && geral.ModeloDF() == TfscModeloDF::moNFe
               && geral.VersaoDF() == TfscVersaoDF::ve310 && geral.FormaEmissao == TfscTipoEmissao::teNormal) {
        DefinirServicoEAcao(QStringLiteral("NfeStatusServico"), QStringLiteral("NfeStatusServicoNF"));
    } else {
        DefinirServicoEAcao(QStringLiteral("NfeStatusServico2"));
    }
}

void TNFeStatusServico::DefinirDadosMsg()
{
    TConsStatServ pedido(VersaoDados, AtributoNamespaceNFe(), QString(), true);
    pedido.tpAmb = AmbienteConfigurado();
    pedido.cUF = UFConfigurada();
    ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
    pedido.GerarXML();
    MensagemDados = pedido.Gerador.ArquivoFormatoXML;
}

void TNFeStatusServico::DefinirParamsIntegrador()
{
    TNFeWebService::DefinirParamsIntegrador();
    DefinirMetodoIntegrador(QStringLiteral("NfeStatusServico2Soap12"));
}

bool TNFeStatusServico::TratarResposta()
{
    ExtrairResposta({"nfeStatusServicoNF2Result", "NfeStatusServicoNFResult", "nfeResultMsg"});
    TRetConsStatServ resposta{QString()};
    resposta.Leitor.Arquivo = RespostaXml;
    resposta.LerXml();
    CopiarRetorno(resposta);
    tMed = resposta.tMed;
    dhRetorno = resposta.dhRetorno;
    xObs = resposta.xObs;

    dhRecbto = resposta.dhRecbto;
    if (UrlServico.contains(kHostSVRS, Qt::CaseInsensitive) && dhRecbto.isValid()) {
        const QDateTime agora = DataHoraFiscal(QDate::currentDate(), QTime::currentTime());
        const qint64 minutos = qAbs(agora.secsTo(dhRecbto)) / 60;
        if (minutos > 50 && !EhHorarioDeVerao(CodigoParaUF(cUF), dhRecbto))
            dhRecbto = dhRecbto.addSecs(-3600);
    }

    Mensagem = xMotivo + kQuebraDFe + xObs;
    TWebServicesConf &ws = ConfiguracoesNFe().WebServices();
    if (ws.AjustaAguardaConsultaRet)
        ws.AguardarConsultaRet = unsigned(qMax(0, tMed)) * 1000;
    return cStat == 107;
}

QString TNFeStatusServico::GerarMsgLog()
{
    return FormatarLog("Versão Layout: %s \r\nAmbiente: %s\r\nVersão Aplicativo: %s \r\nStatus Código: %s\r\n"
                       "Status Descrição: %s\r\nUF: %s\r\nRecebimento: %s\r\nTempo Médio: %s\r\nRetorno: %s\r\n"
                       "Observação: %s\r\n",
                       {versao, TipoAmbienteToStr(tpAmb), verAplic, QString::number(cStat), xMotivo, CodigoParaUF(cUF),
                        FormatarDataHoraLog(dhRecbto), QString::number(tMed), FormatarDataHoraLog(dhRetorno), xObs});
}

QString TNFeStatusServico::GerarMsgErro(const std::exception &)
{
    return QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.");
}
