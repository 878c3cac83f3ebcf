#include "fiscal/nfe/uNFeRecibo.h"

#include "fiscal/dfe/fscEstados.h"
#include "fiscal/dfe/uConsReciDFe.h"
#include "fiscal/dfe/uRetConsReciDFe.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/NFeConstantes.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"

TNFeRecibo::TNFeRecibo(TFiscalNFe &AOwner, TNotasFiscais &ANotasFiscais)
    : TNFeWebService(AOwner), m_notasFiscais(ANotasFiscais)
{
    TNFeRecibo::Clear();
}

TNFeRecibo::~TNFeRecibo() = default;

void TNFeRecibo::Clear()
{
    TNFeWebService::Clear();
    CodigoStatus = TStatusFiscalNFe::stNFeRecibo;
    CodigoLayout = TLayOut::LayNfeRetRecepcao;
    SufixoEnvio = QStringLiteral("ped-rec");
    SufixoResposta = QStringLiteral("pro-rec");
    LimparRetorno(AmbienteConfigurado(), UFConfigurada());
    cMsg = 0;
    xMsg.clear();
    m_retorno = std::make_unique<TRetConsReciDFe>(QStringLiteral("NFe"));
}

void TNFeRecibo::Inicializar()
{
    m_versaoDF = VersaoDasNotas(m_notasFiscais);
    TNFeWebService::Inicializar();
    CabecalhoDaVersao(m_versaoDF);
}

void TNFeRecibo::DefinirURL()
{
    tpAmb = AmbienteConfigurado();
    DefinirURLDasNotas(m_notasFiscais, m_versaoDF, TLayOut::LayNfeRetAutorizacao, TLayOut::LayNfeRetRecepcao);
}

void TNFeRecibo::DefinirServicoEAction()
{
    if (CodigoLayout == TLayOut::LayNfeRetRecepcao)
        DefinirServicoEAcao(QStringLiteral("NfeRetRecepcao2"));
    else if (m_versaoDF != TfscVersaoDF::ve400)
        DefinirServicoEAcao(QStringLiteral("NfeRetAutorizacao"));
    else
        DefinirServico40(QStringLiteral("NFeRetAutorizacao4"), QStringLiteral("nfeRetAutorizacaoLote"));
}

void TNFeRecibo::DefinirDadosMsg()
{
    TConsReciDFe pedido(VersaoDados, AtributoNamespaceNFe(), QStringLiteral("NFe"));
    pedido.tpAmb = tpAmb;
    pedido.nRec = nRec();
    ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
    pedido.GerarXML();
    MensagemDados = pedido.Gerador.ArquivoFormatoXML;
}

void TNFeRecibo::DefinirParamsIntegrador()
{
    TNFeWebService::DefinirParamsIntegrador();
    DefinirMetodoIntegrador(QStringLiteral("NfeRetAutorizacaoLote12"));
}

bool TNFeRecibo::TratarResposta()
{
    ExtrairResposta({"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"});
    TRetConsReciDFe &retorno = *m_retorno;
    retorno.Leitor.Arquivo = RespostaXml;
    retorno.LerXml();
    CopiarRetorno(retorno);
    cMsg = retorno.cMsg;
    xMsg = retorno.xMsg;
    Mensagem = xMotivo;
    return ResultadoDaResposta();
}

QString TNFeRecibo::GerarMsgLog()
{
    return FormatarLog("Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nRecibo: %s \r\n"
                       "Status Código: %s \r\nStatus Descrição: %s \r\nUF: %s \r\n",
                       {versao, TipoAmbienteToStr(tpAmb), verAplic, nRec(), QString::number(cStat), xMotivo,
                        CodigoParaUF(cUF)});
}
