#include "fiscal/mdfe/uMDFeRecibo.h"

#include "fiscal/dfe/fscEstados.h"
#include "fiscal/dfe/uConsReciDFe.h"
#include "fiscal/dfe/uRetConsReciDFe.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/mdfe/EFiscalMDFeException.h"
#include "fiscal/mdfe/MDFeConstantes.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uManifestos.h"

namespace mdfe {

TMDFeRecibo::TMDFeRecibo(TFiscalMDFe &AOwner, TManifestos &AManifestos)
    : TMDFeWebService(AOwner), m_manifestos(AManifestos)
{
    TMDFeRecibo::Clear();
}

TMDFeRecibo::~TMDFeRecibo() = default;

void TMDFeRecibo::Clear()
{
    TMDFeWebService::Clear();
    CodigoStatus = TStatusFiscalMDFe::stMDFeRecibo;
    CodigoLayout = TServicoMDFe::srvRetRecepcao;
    SufixoEnvio = QStringLiteral("ped-rec");
    SufixoResposta = QStringLiteral("pro-rec");
    LimparRetorno(AmbienteConfigurado(), UFConfigurada());
    cMsg = 0;
    xMsg.clear();
    m_retorno = std::make_unique<TRetConsReciDFe>(QStringLiteral("MDFe"));
}

void TMDFeRecibo::Inicializar()
{
    m_versao = VersaoDosManifestos(m_manifestos);
    TMDFeWebService::Inicializar();
}

void TMDFeRecibo::DefinirURL()
{
    const int codigoUF = UFDosManifestos(m_manifestos);
    CodigoLayout = TServicoMDFe::srvRetRecepcao;
    LerEndpoint(CodigoParaUF(codigoUF), AmbienteConfigurado(), m_versao);
}

void TMDFeRecibo::DefinirServicoEAction()
{
    DefinirServicoEAcao(QStringLiteral("MDFeRetRecepcao"), QStringLiteral("mdfeRetRecepcao"));
}

void TMDFeRecibo::DefinirDadosMsg()
{
    TConsReciDFe pedido(VersaoDados, AtributoNamespaceMDFe(), QStringLiteral("MDFe"));
    pedido.tpAmb = tpAmb;
    pedido.nRec = nRec();
    ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
    pedido.GerarXML();
    MensagemDados = pedido.Gerador.ArquivoFormatoXML;
}

bool TMDFeRecibo::TratarResposta()
{
    ExtrairResposta({"mdfeRetRecepcaoResult"});
    TRetConsReciDFe &retorno = *m_retorno;
    retorno.Leitor.Arquivo = RespostaXml;
    retorno.LerXml();
    CopiarRetorno(retorno);
    cMsg = retorno.cMsg;
    xMsg = retorno.xMsg;
    Mensagem = xMotivo;
    return ResultadoDaResposta();
}

QString TMDFeRecibo::GerarMsgLog()
{
    return FormatarLog("Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nRecibo: %s \r\n"
                       "Status Código: %s \r\nStatus Descrição: %s \r\nUF: %s \r\n",
                       {versao, TipoAmbienteToStr(tpAmb), verAplic, nRec(), QString::number(cStat), xMotivo,
                        CodigoParaUF(cUF)});
}

} // namespace mdfe
