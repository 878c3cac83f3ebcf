/*
 * Base of the MDF-e web service calls. It ties each call to its owning TFiscalMDFe component for
 * settings, SSL and status. Inicializar and Finalizar bracket a call: the first pushes
 * CodigoStatus to the component, the second returns it to idle. DefinirURL looks up the endpoint
 * and version of CodigoLayout from the configured state, environment and layout.
 * GerarVersaoDadosSoap puts that version in the SOAP header, and ExtrairResposta cuts the
 * service's result out of the raw answer.
 */
#include "fiscal/mdfe/uMDFeWebService.h"

#include "fiscal/dfe/DFeRespostaSoap.h"
#include "fiscal/dfe/DFeSSL.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/mdfe/EFiscalMDFeException.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uManifestos.h"

namespace mdfe {

TMDFeWebService::TMDFeWebService(TFiscalMDFe &AOwner) : TDFeWebService(&AOwner), m_fiscalMDFe(AOwner)
{
    // The status service is the default until a derived call sets its own CodigoLayout.
    CodigoLayout = TServicoMDFe::srvStatusServico;
    ElementoCabecalho = QStringLiteral("mdfeCabecMsg");
    ElementoCorpo = QStringLiteral("mdfeDadosMsg");
}

TConfiguracoesMDFe &TMDFeWebService::ConfiguracoesMDFe() const
{
    return m_fiscalMDFe.Configuracoes();
}

void TMDFeWebService::Clear()
{
    TDFeWebService::Clear();
    CodigoStatus = TStatusFiscalMDFe::stMDFeIdle;
    // Clear turns certificate use over HTTP back on, so a setting changed by one call does not
    // carry into the next.
    m_fiscalMDFe.SSL().SetUseCertificateHTTP(true);
}

void TMDFeWebService::Inicializar()
{
    TDFeWebService::Inicializar();
    m_fiscalMDFe.SetStatus(CodigoStatus);
}

void TMDFeWebService::Finalizar()
{
    TDFeWebService::Finalizar();
    m_fiscalMDFe.SetStatus(TStatusFiscalMDFe::stMDFeIdle);
}

TfscTipoAmbiente TMDFeWebService::AmbienteConfigurado() const
{
    return ConfiguracoesMDFe().WebServices().Ambiente;
}

int TMDFeWebService::UFConfigurada() const
{
    return ConfiguracoesMDFe().WebServices().UFCodigo();
}

void TMDFeWebService::LerEndpoint(const QString &UF, TfscTipoAmbiente Ambiente, TVersaoMDFe Versao)
{
    // Both values are cleared first, so a failed lookup never leaves the previous call's endpoint
    // or version behind.
    VersaoDados.clear();
    UrlServico.clear();
    double versao = VersaoMDFeToDbl(Versao);
    m_fiscalMDFe.LerServicoDeParams(m_fiscalMDFe.GetNomeModeloDFe(), UF, Ambiente, ServicoMDFeToStr(CodigoLayout),
                                    versao, UrlServico);
    // The version is formatted after the lookup, from the same variable that was handed to
    // LerServicoDeParams.
    VersaoDados = m_fiscalMDFe.FormatarVersao(versao);
}

void TMDFeWebService::DefinirURL()
{
    const TWebServicesConf &ws = ConfiguracoesMDFe().WebServices();
    LerEndpoint(ws.UF(), ws.Ambiente, ConfiguracoesMDFe().Geral().VersaoDF);
}

void TMDFeWebService::DefinirServicoEAcao(const QString &Servico, const QString &Operacao)
{
    NamespaceServico = GerarPrefixoWSDL() + Servico;
    SoapAction = NamespaceServico + u'/' + Operacao;
}

QString TMDFeWebService::GerarVersaoDadosSoap()
{
    // With no version from the endpoint table, the component's version for CodigoLayout is used.
    if (VersaoDados.isEmpty())
        VersaoDados = m_fiscalMDFe.VersaoServicoMDFe(CodigoLayout);
    return QStringLiteral("<versaoDados>") + VersaoDados + QStringLiteral("</versaoDados>");
}

void TMDFeWebService::ExtrairResposta(std::initializer_list<const char *> Elementos)
{
    RespostaXml = XmlDoResultadoSoap(RespostaSoap, Elementos);
    // The message is only prepared here; VerificarSemResposta decides whether the call fails.
    if (RespostaXml.isEmpty()) {
        Mensagem = QStringLiteral("Erro ao obter resposta do webservice.");
        if (!RespostaSoap.isEmpty())
            Mensagem += kQuebraDFe + RespostaSoap;
    }
    VerificarSemResposta();
}

TVersaoMDFe TMDFeWebService::VersaoDosManifestos(TManifestos &Manifestos) const
{
    if (Manifestos.Count() == 0)
        return ConfiguracoesMDFe().Geral().VersaoDF;
    bool ok = false;
    // Only the first manifest is consulted. An unreadable version falls back to the configured
    // one.
    const TVersaoMDFe versao = DblToVersaoMDFe(ok, Manifestos[0].MDFe().infMDFe.versao);
    return ok ? versao : ConfiguracoesMDFe().Geral().VersaoDF;
}

int TMDFeWebService::UFDosManifestos(TManifestos &Manifestos) const
{
    if (Manifestos.Count() == 0)
        return UFConfigurada();
    const TMDFe &primeiro = Manifestos[0].MDFe();
    // The environment is checked before the state code is returned, so a manifest from the other
    // environment is never sent with this call.
    if (primeiro.ide.tpAmb != AmbienteConfigurado())
        throw EFiscalMDFeException(QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                                  "(Configuracoes.WebServices.Ambiente)"));
    return primeiro.ide.cUF;
}

QString TMDFeWebService::FormatarLog(const char *Formato, const QStringList &Valores)
{
    return FormatarLogServico(Formato, Valores);
}

QString TMDFeWebService::FormatarDataHoraLog(const QDateTime &DataHora)
{
    return FormatarDataHoraLogServico(DataHora);
}

} // namespace mdfe
