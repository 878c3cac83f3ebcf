/*
 * Runs the CSC administration service through the common NF-e web service steps. Clear sets the
 * status, layout, file suffixes and a fresh reply object. DefinirDadosMsg copies the public fields
 * and the configured environment into a request and keeps its XML. TratarResposta parses the reply
 * into that object, whose contents also feed the log text.
 */
#include "fiscal/nfe/uAdministrarCSCNFCe.h"

#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/uAdmCSCNFCe.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uRetAdmCSCNFCe.h"

TAdministrarCSCNFCe::TAdministrarCSCNFCe(TFiscalNFe &AOwner) : TNFeWebService(AOwner)
{
    // The call is qualified to make plain that this class's Clear runs, setting the fields before
    // first use.
    TAdministrarCSCNFCe::Clear();
}

TAdministrarCSCNFCe::~TAdministrarCSCNFCe() = default;

void TAdministrarCSCNFCe::Clear()
{
    TNFeWebService::Clear();
    CodigoStatus = TStatusFiscalNFe::stAdmCSCNFCe;
    CodigoLayout = TLayOut::LayAdministrarCSCNFCe;
    SufixoEnvio = QStringLiteral("ped-csc");
    SufixoResposta = QStringLiteral("csc");
    // The reply object is replaced, so a reference got from RetAdmCSC before Clear no longer
    // refers to the current reply.
    m_retorno = std::make_unique<TRetAdmCSCNFCe>();
}

void TAdministrarCSCNFCe::DefinirServicoEAction()
{
    DefinirServicoEAcao(QStringLiteral("CscNFCe"), QStringLiteral("admCscNFCe"));
}

void TAdministrarCSCNFCe::DefinirDadosMsg()
{
    TAdmCSCNFCe pedido;
    pedido.tpAmb = ConfiguracoesNFe().WebServices().Ambiente;
    pedido.raizCNPJ = raizCNPJ;
    pedido.indOp = indOp;
    pedido.idCsc = idCsc;
    pedido.codigoCsc = codigoCsc;
    pedido.Versao = VersaoDados;
    ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
    pedido.GerarXML();
    MensagemDados = pedido.Gerador.ArquivoFormatoXML;
}

bool TAdministrarCSCNFCe::TratarResposta()
{
    ExtrairResposta({"cscNFCeResult", "nfeResultMsg"});
    m_retorno->Leitor.Arquivo = RespostaXml;
    m_retorno->LerXml();
    Mensagem = m_retorno->xMotivo;
    // Codes 150 to 153 count as success; Mensagem gets the reason text in every case.
    return m_retorno->cStat >= 150 && m_retorno->cStat <= 153;
}

QString TAdministrarCSCNFCe::GerarMsgLog()
{
    return FormatarLog("Versão Layout: %s \r\nAmbiente: %s \r\nStatus Código: %s \r\nStatus Descrição: %s \r\n",
                       {m_retorno->versao, TipoAmbienteToStr(m_retorno->tpAmb), QString::number(m_retorno->cStat),
                        m_retorno->xMotivo});
}

QString TAdministrarCSCNFCe::GerarMsgErro(const std::exception &)
{
    return QStringLiteral("WebService Administrar CSC da NFC-e:\r\n- Inativo ou Inoperante tente novamente.");
}
