/*
 * Adds the NF-e rules to the generic DFe web-service call. Executar takes a TFiscalNFe::TChamada
 * hold and then runs ExecutarServico, which runs the base step order. Inicializar remembers the
 * TLS type and the SOAP header element, clears the header for layout 4.00 and publishes
 * CodigoStatus. Finalizar puts both back through RestaurarTransporte and sets the component idle.
 * DefinirURL and DefinirURLDasNotas turn model, state section, environment, layout and version
 * into a LerEndpoint lookup that fills UrlServico, NamespaceServico, SoapAction and VersaoDados.
 * For model NF-e, EnviarDados detaches the Integrador for the send.
 */
#include "fiscal/nfe/uNFeWebService.h"

#include "fiscal/dfe/DFeRespostaSoap.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uFiscalIntegrador.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/EFiscalNFeException.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscNumero.h"

TNFeWebService::TNFeWebService(TFiscalNFe &AOwner) : TDFeWebService(&AOwner), m_fiscalNFe(AOwner)
{
    CodigoLayout = TLayOut::LayNfeStatusServico;
}

TConfiguracoesNFe &TNFeWebService::ConfiguracoesNFe() const
{
    return m_fiscalNFe.Configuracoes();
}

bool TNFeWebService::Executar()
{
    // The hold lasts until the function returns or throws, when chamada goes out of scope.
    TFiscalNFe::TChamada chamada(m_fiscalNFe);
    return ExecutarServico();
}

bool TNFeWebService::Executar(const TFiscalNFe::TChamada &)
{
    // The parameter only shows that the caller already holds the component; no second hold is
    // taken, so composite operations do not block themselves.
    return ExecutarServico();
}

bool TNFeWebService::ExecutarServico()
{
    return TDFeWebService::Executar();
}

void TNFeWebService::Clear()
{
    TDFeWebService::Clear();
    CodigoStatus = TStatusFiscalNFe::stIdle;
    m_fiscalNFe.SSL().SetUseCertificateHTTP(true);
}

void TNFeWebService::Inicializar()
{
    TDFeWebService::Inicializar();
    // Both values are saved before the 4.00 clear below; saving afterwards would lose the header
    // that RestaurarTransporte and CabecalhoDaVersao bring back.
    m_sslTypeAnterior = m_fiscalNFe.SSL().SSLType();
    m_cabecalhoAnterior = ElementoCabecalho;
    if (ConfiguracoesNFe().Geral().VersaoDF() == TfscVersaoDF::ve400)
        ElementoCabecalho.clear();
    // CodigoStatus is the value a derived service set for itself; Finalizar resets the component
    // to stIdle.
    m_fiscalNFe.SetStatus(CodigoStatus);
}

void TNFeWebService::Finalizar()
{
    TDFeWebService::Finalizar();
    // Runs after the base step, so the next call starts from the transport settings this call
    // found.
    RestaurarTransporte();
    m_fiscalNFe.SetStatus(TStatusFiscalNFe::stIdle);
}

void TNFeWebService::RestaurarTransporte()
{
    m_fiscalNFe.SSL().SetSSLType(m_sslTypeAnterior);
    ElementoCabecalho = m_cabecalhoAnterior;
}

TfscTipoAmbiente TNFeWebService::AmbienteConfigurado() const
{
    return ConfiguracoesNFe().WebServices().Ambiente;
}

int TNFeWebService::UFConfigurada() const
{
    return ConfiguracoesNFe().WebServices().UFCodigo();
}

QString TNFeWebService::UFDaSecao(const QString &UF) const
{
    switch (ConfiguracoesNFe().Geral().FormaEmissao) {
    // In these contingency emission forms the endpoint section is the virtual authority, whatever
    // the configured state.
    case TfscTipoEmissao::teSVCAN: return QStringLiteral("SVC-AN");
    case TfscTipoEmissao::teSVCRS: return QStringLiteral("SVC-RS");
    default: return UF;
    }
}

void TNFeWebService::LerEndpoint(const QString &Modelo, const QString &UF, TfscTipoAmbiente Ambiente, TLayOut LayOut,
                                 double Versao)
{
    // All four are cleared first so an entry the table lacks stays empty; DefinirServico40 and
    // GerarVersaoDadosSoap fill only empty values.
    VersaoDados.clear();
    UrlServico.clear();
    NamespaceServico.clear();
    SoapAction.clear();
    // A local copy is passed so the lookup can give back the version it found, which is then
    // formatted into VersaoDados.
    double versao = Versao;
    m_fiscalNFe.LerServicoDeParamsCompleto(Modelo, UF, Ambiente, LayOutToServico(LayOut), versao, UrlServico,
                                           NamespaceServico, SoapAction);
    VersaoDados = m_fiscalNFe.FormatarVersao(versao);
}

void TNFeWebService::DefinirURL()
{
    const TGeralConfNFe &geral = ConfiguracoesNFe().Geral();
    const TWebServicesConf &ws = ConfiguracoesNFe().WebServices();
    LerEndpoint(ModeloDFToPrefixo(geral.ModeloDF()), UFDaSecao(ws.UF()), ws.Ambiente, CodigoLayout,
                VersaoDFToDbl(geral.VersaoDF()));
}

TfscVersaoDF TNFeWebService::VersaoDasNotas(TNotasFiscais &Notas) const
{
    // An empty batch falls back on the configured layout version.
    return Notas.Count() > 0 ? VersaoDoDocumento(Notas[0].NFe().infNFe.versao) : ConfiguracoesNFe().Geral().VersaoDF();
}

void TNFeWebService::CabecalhoDaVersao(TfscVersaoDF Versao)
{
    // For example, 3.10 restores the remembered element and 4.00 leaves the header empty.
    ElementoCabecalho = VersaoDFToDbl(Versao) < 4.0 ? m_cabecalhoAnterior : QString();
}

void TNFeWebService::DefinirURLDasNotas(TNotasFiscais &Notas, TfscVersaoDF Versao, TLayOut LayOutAutorizacao,
                                        TLayOut LayOutAntigo)
{
    // Settings give the defaults, which stay in use when the batch is empty.
    int modelo = ConfiguracoesNFe().Geral().ModeloDFCodigo();
    int codigoUF = ConfiguracoesNFe().WebServices().UFCodigo();
    const TfscTipoAmbiente ambiente = ConfiguracoesNFe().WebServices().Ambiente;
    if (Notas.Count() > 0) {
        const TNFe &primeira = Notas[0].NFe();
        modelo = primeira.ide.mod;
        codigoUF = primeira.ide.cUF;
        // A mismatch throws before CodigoLayout or any endpoint field changes.
        if (primeira.ide.tpAmb != ambiente)
            throw EFiscalNFeException(QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                                     "(Configuracoes.WebServices.Ambiente)"));
    }
    CodigoLayout = m_fiscalNFe.EhAutorizacao(Versao, modelo, codigoUF) ? LayOutAutorizacao : LayOutAntigo;
    // Code 65 names the NFC-e section of the table; any other model code uses NFe.
    const QString nomeModelo = modelo == 65 ? QStringLiteral("NFCe") : QStringLiteral("NFe");
    // The numeric state code becomes its abbreviation, which UFDaSecao may then replace by a
    // contingency section.
    LerEndpoint(nomeModelo, UFDaSecao(CodigoParaUF(codigoUF)), ambiente, CodigoLayout, VersaoDFToDbl(Versao));
}

void TNFeWebService::DefinirServico40(const QString &Servico, const QString &Operacao)
{
    // For example, if the table gave a namespace but no action, only the action is built, as that
    // namespace plus "/" plus Operacao.
    if (NamespaceServico.isEmpty())
        NamespaceServico = GerarPrefixoWSDL() + Servico;
    if (SoapAction.isEmpty())
        SoapAction = NamespaceServico + u'/' + Operacao;
}

void TNFeWebService::DefinirServicoEAcao(const QString &Servico, const QString &Operacao)
{
    NamespaceServico = GerarPrefixoWSDL() + Servico;
    // Unlike DefinirServico40, both values are overwritten even when the table gave some.
    SoapAction = Operacao.isEmpty() ? NamespaceServico : NamespaceServico + u'/' + Operacao;
}

QString TNFeWebService::GerarVersaoDadosSoap()
{
    // Used only when the endpoint lookup left no version.
    if (VersaoDados.isEmpty())
        VersaoDados = m_fiscalNFe.LerVersaoDeParams(CodigoLayout);
    return QStringLiteral("<versaoDados>") + VersaoDados + QStringLiteral("</versaoDados>");
}

void TNFeWebService::DefinirParamsIntegrador()
{
    TDFeWebService::DefinirParamsIntegrador();
    if (TFiscalIntegrador *integrador = m_fiscalNFe.Integrador())
        integrador->NomeComponente =
            ConfiguracoesNFe().Geral().ModeloDF() == TfscModeloDF::moNFCe ? QStringLiteral("NFCE") : QStringLiteral("NFE");
}

void TNFeWebService::AdicionarParamsIntegradorNFCe(const TNFe &NFe)
{
    TFiscalIntegrador *integrador = m_fiscalNFe.Integrador();
    if (!integrador)
        return;
    // Earlier versaoDados= entries are removed so that only this invoice's version stays; the
    // other entries are appended without removal.
    integrador->Parametros.removeIf([](const QString &p) { return p.startsWith(QLatin1String("versaoDados=")); });
    // The key keeps digits only, the date uses yyyyMMddhhmmss and the total uses two decimal
    // places.
    integrador->Parametros << QStringLiteral("versaoDados=") + m_fiscalNFe.FormatarVersao(NFe.infNFe.VersaoDocumento())
                           << QStringLiteral("NumeroNFCe=") + SomenteNumeros(NFe.infNFe.Id)
                           << QStringLiteral("DataHoraNFCeGerado=") + NFe.ide.dEmi.toString(QStringLiteral("yyyyMMddhhmmss"))
                           << QStringLiteral("ValorNFCe=") + FormatarDecimal(NFe.total.ICMSTot.vNF, 2);
}

void TNFeWebService::DefinirMetodoIntegrador(const QString &Metodo)
{
    if (TFiscalIntegrador *integrador = m_fiscalNFe.Integrador())
        integrador->NomeMetodo(Metodo, ConfiguracoesNFe().WebServices().Ambiente == TfscTipoAmbiente::taHomologacao);
}

void TNFeWebService::EnviarDados()
{
    TFiscalIntegrador *integrador = m_fiscalNFe.Integrador();
    // With no Integrador, or for an NFC-e, the base send runs unchanged.
    if (!integrador || ConfiguracoesNFe().Geral().ModeloDF() != TfscModeloDF::moNFe) {
        TDFeWebService::EnviarDados();
        return;
    }
    // The Integrador carries NFC-e calls only: an NF-e goes straight out.
    m_fiscalNFe.SetIntegrador(nullptr);
    try {
        TDFeWebService::EnviarDados();
    } catch (...) {
        // The Integrador is restored on both the failure path and the success path, so the
        // component never stays without it.
        m_fiscalNFe.SetIntegrador(integrador);
        throw;
    }
    m_fiscalNFe.SetIntegrador(integrador);
}

void TNFeWebService::ExtrairResposta(std::initializer_list<const char *> Elementos)
{
    // VerificarSemResposta runs on the extracted XML, so an answer missing every listed element is
    // caught here.
    RespostaXml = XmlDoResultadoSoap(RespostaSoap, Elementos);
    VerificarSemResposta();
}

QString TNFeWebService::FormatarLog(const char *Formato, const QStringList &Valores)
{
    return FormatarLogServico(Formato, Valores);
}

QString TNFeWebService::FormatarDataHoraLog(const QDateTime &DataHora)
{
    return FormatarDataHoraLogServico(DataHora);
}

TfscVersaoDF TNFeWebService::VersaoDoDocumento(double Versao)
{
    bool ok = false;
    // The ok flag is ignored; an unknown number gives whatever VersaoDFFromNumero returns for it.
    return VersaoDFFromNumero(ok, Versao);
}
