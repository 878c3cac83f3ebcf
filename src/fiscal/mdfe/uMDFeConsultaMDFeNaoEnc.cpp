/*
 * Queries the authority for the issuer's manifests that are not yet closed. Clear resets the
 * status, layout and file suffixes and creates a new answer object. DefinirURL fixes the layout
 * before the base chooses the endpoint, and DefinirDadosMsg builds the request from the configured
 * environment and the CNPJ. TratarResposta parses the answer into a new object and copies its
 * status fields. Quantidade and InfMDFe then read what the latest call parsed.
 */
#include "fiscal/mdfe/uMDFeConsultaMDFeNaoEnc.h"

#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uConsMDFeNaoEnc.h"
#include "fiscal/mdfe/uRetConsMDFeNaoEnc.h"

namespace mdfe {

TMDFeConsultaMDFeNaoEnc::TMDFeConsultaMDFeNaoEnc(TFiscalMDFe &AOwner) : TMDFeWebService(AOwner)
{
    // The qualified call runs this class's Clear during construction, which creates m_retorno, so
    // Quantidade and InfMDFe have an object to read even before any call.
    TMDFeConsultaMDFeNaoEnc::Clear();
}

TMDFeConsultaMDFeNaoEnc::~TMDFeConsultaMDFeNaoEnc() = default;

void TMDFeConsultaMDFeNaoEnc::Clear()
{
    TMDFeWebService::Clear();
    CodigoStatus = TStatusFiscalMDFe::stMDFeConsulta;
    CodigoLayout = TServicoMDFe::srvConsNaoEnc;
    SufixoEnvio = QStringLiteral("ped-cons");
    SufixoResposta = QStringLiteral("cons");
    LimparRetorno(AmbienteConfigurado(), UFConfigurada());
    Msg.clear();
    // After Clear, Quantidade reports 0.
    m_retorno = std::make_unique<TRetConsMDFeNaoEnc>();
}

int TMDFeConsultaMDFeNaoEnc::Quantidade() const
{
    return m_retorno->InfMDFe.Count();
}

const TRetInfMDFeCollectionItem &TMDFeConsultaMDFeNaoEnc::InfMDFe(int Indice) const
{
    // Indice goes straight to the collection, so it must lie in 0..Quantidade()-1.
    return m_retorno->InfMDFe[Indice];
}

void TMDFeConsultaMDFeNaoEnc::DefinirURL()
{
    // The base DefinirURL picks the endpoint by CodigoLayout, so the layout is set again in case
    // it was changed after Clear.
    CodigoLayout = TServicoMDFe::srvConsNaoEnc;
    TMDFeWebService::DefinirURL();
}

void TMDFeConsultaMDFeNaoEnc::DefinirServicoEAction()
{
    DefinirServicoEAcao(QStringLiteral("MDFeConsNaoEnc"), QStringLiteral("mdfeConsNaoEnc"));
}

void TMDFeConsultaMDFeNaoEnc::DefinirDadosMsg()
{
    TConsMDFeNaoEnc pedido;
    pedido.tpAmb = AmbienteConfigurado();
    // Only the digits are sent: "12.345.678/0001-90" becomes "12345678000190".
    pedido.CNPJCPF = SomenteNumeros(CNPJ);
    pedido.Versao = VersaoDados;
    ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
    // The request's service text carries its accent.
    pedido.Gerador.Opcoes.RetirarAcentos = false;
    pedido.GerarXML();
    MensagemDados = pedido.Gerador.ArquivoFormatoXML;
}

bool TMDFeConsultaMDFeNaoEnc::TratarResposta()
{
    ExtrairResposta({"mdfeConsNaoEncResult"});
    // Each answer is read into a new object, so items from an earlier call do not mix with this
    // one.
    m_retorno = std::make_unique<TRetConsMDFeNaoEnc>();
    m_retorno->Leitor.Arquivo = RespostaXml;
    m_retorno->LerXml();
    CopiarRetorno(*m_retorno);
    Msg = xMotivo;
    // 111 (manifests found) and 112 (none found) both count as success. Any other cStat returns
    // false, with Msg still holding the reason text.
    return cStat == 111 || cStat == 112;
}

QString TMDFeConsultaMDFeNaoEnc::GerarMsgLog()
{
    return FormatarLog("Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nStatus Código: %s \r\n"
                       "Status Descrição: %s \r\nUF: %s \r\n",
                       {versao, TipoAmbienteToStr(tpAmb), verAplic, QString::number(cStat), xMotivo, CodigoParaUF(cUF)});
}

QString TMDFeConsultaMDFeNaoEnc::GerarMsgErro(const std::exception &)
{
    // Every exception gives this same fixed text; the exception's own message is not used.
    return QStringLiteral("WebService Consulta MDF-e nao Encerradas:\r\n- Inativo ou Inoperante tente novamente.");
}

} // namespace mdfe
