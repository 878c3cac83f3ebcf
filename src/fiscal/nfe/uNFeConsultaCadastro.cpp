/*
 * Queries the taxpayer registration of a CNPJ, CPF or state registration in one state. Clear
 * resets the answer fields and the reply object, and it defaults cUF to the configured state.
 * Inicializar and Finalizar must bracket each request, because Mato Grosso on layout 4.00 needs a
 * different SOAP body element that has to be restored afterwards. That state also gets a fixed
 * data version and an extra nfeDadosMsg wrapper. TratarResposta copies the answer's header into
 * the public fields.
 */
#include "fiscal/nfe/uNFeConsultaCadastro.h"

#include "platform/base/fscEstados.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uConsCad.h"
#include "fiscal/nfe/uRetConsCad.h"

TNFeConsultaCadastro::TNFeConsultaCadastro(TFiscalNFe &AOwner) : TNFeWebService(AOwner)
{
    TNFeConsultaCadastro::Clear();
}

TNFeConsultaCadastro::~TNFeConsultaCadastro() = default;

void TNFeConsultaCadastro::Clear()
{
    TNFeWebService::Clear();
    CodigoStatus = TStatusFiscalNFe::stNFeCadastro;
    CodigoLayout = TLayOut::LayNfeCadastro;
    // These suffixes tag the sent and received messages of this service.
    SufixoEnvio = QStringLiteral("ped-cad");
    SufixoResposta = QStringLiteral("cad");
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhCons = QDateTime();
    cUF = ConfiguracoesNFe().WebServices().UFCodigo();
    // Each Clear discards the previous answer's registrations.
    m_retorno = std::make_unique<TRetConsCad>();
}

bool TNFeConsultaCadastro::MatoGrosso40() const
{
    // The state initials are compared without regard to case, so "mt" also matches.
    return ConfiguracoesNFe().Geral().VersaoDF() == TfscVersaoDF::ve400 && UF.compare(QLatin1String("MT"), Qt::CaseInsensitive) == 0;
}

void TNFeConsultaCadastro::Inicializar()
{
    TNFeWebService::Inicializar();
    // The current element is saved so that Finalizar can put it back after Mato Grosso's
    // replacement.
    m_corpoAnterior = ElementoCorpo;
    // Mato Grosso's service names its body element after the operation.
    if (MatoGrosso40())
        ElementoCorpo = QStringLiteral("consultaCadastro");
}

void TNFeConsultaCadastro::Finalizar()
{
    TNFeWebService::Finalizar();
    // An empty saved value leaves the element unchanged.
    if (!m_corpoAnterior.isEmpty())
        ElementoCorpo = m_corpoAnterior;
}

void TNFeConsultaCadastro::DefinirURL()
{
    // The configured state is written into UF, so later calls keep using it until UF is changed.
    if (UF.isEmpty())
        UF = ConfiguracoesNFe().WebServices().UF();
    LerEndpoint(FiscalNFe().GetNomeModeloDFe(), UF.toUpper(), ConfiguracoesNFe().WebServices().Ambiente, CodigoLayout,
                VersaoDFToDbl(ConfiguracoesNFe().Geral().VersaoDF()));
}

void TNFeConsultaCadastro::DefinirServicoEAction()
{
    if (ConfiguracoesNFe().Geral().VersaoDF() == TfscVersaoDF::ve400)
        DefinirServico40(QStringLiteral("CadConsultaCadastro4"), QStringLiteral("consultaCadastro"));
    else
        DefinirServicoEAcao(QStringLiteral("CadConsultaCadastro2"));
}

void TNFeConsultaCadastro::DefinirDadosMsg()
{
    TConsCad pedido;
    pedido.UF = UF;
    pedido.IE = IE;
    pedido.CNPJ = CNPJ;
    pedido.CPF = CPF;
    const bool mt = UF.compare(QLatin1String("MT"), Qt::CaseInsensitive) == 0;
    // Mato Grosso always gets data version 2.00, whatever the layout.
    pedido.Versao = mt ? QStringLiteral("2.00") : VersaoDados;
    ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
    pedido.GerarXML();
    MensagemDados = pedido.Gerador.ArquivoFormatoXML;
    // The wrapper is added only for Mato Grosso on 4.00, after the message has been generated.
    if (MatoGrosso40())
        MensagemDados = QStringLiteral("<nfeDadosMsg>") + MensagemDados + QStringLiteral("</nfeDadosMsg>");
}

void TNFeConsultaCadastro::DefinirParamsIntegrador()
{
    TNFeWebService::DefinirParamsIntegrador();
    DefinirMetodoIntegrador(QStringLiteral("CadConsultaCadastro2Soap12"));
}

QString TNFeConsultaCadastro::GerarUFSoap()
{
    // The numeric state code is derived from the initials, which are upper-cased first.
    return QStringLiteral("<cUF>") + QString::number(UFParaCodigo(UF.toUpper())) + QStringLiteral("</cUF>");
}

bool TNFeConsultaCadastro::TratarResposta()
{
    ExtrairResposta({"consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"});
    TRetConsCad &r = *m_retorno;
    r.Leitor.Arquivo = RespostaXml;
    r.LerXml();
    versao = r.versao;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    dhCons = r.dhCons;
    cUF = r.cUF;
    Mensagem = xMotivo;
    // The answer's fields are copied even when the result is false, so xMotivo and Mensagem
    // explain a failed query.
    return cStat == 111 || cStat == 112;
}

QString TNFeConsultaCadastro::GerarMsgLog()
{
    return FormatarLog("Versão Layout: %s \r\nVersão Aplicativo: %s \r\nStatus Código: %s \r\nStatus Descrição: %s \r\n"
                       "UF: %s \r\nConsulta: %s \r\n",
                       {versao, verAplic, QString::number(cStat), xMotivo, CodigoParaUF(cUF),
                        FormatarDataHoraLog(dhCons)});
}
