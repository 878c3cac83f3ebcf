/*
 * Implements the MDF-e component. The constructor creates the manifest list, the event request and
 * the web-service set, and the destructor cuts the printout link before releasing them in reverse
 * order. The printout link is kept two-way by SetDAMDFE and watched through free notifications, so
 * either side may go first. The rest answers framework queries for this document kind (schema
 * names and files, endpoint and version lookups, the QR-code text) and sorts protocol status codes
 * into sets.
 */
#include "fiscal/mdfe/uFiscalMDFe.h"

#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uStatusDuranteChamada.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/mdfe/MDFeConstantes.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uDAMDFeMDFe.h"
#include "fiscal/mdfe/uEventoMDFe.h"
#include "fiscal/mdfe/uManifestos.h"
#include "fiscal/mdfe/uWebServicesMDFe.h"

#include <algorithm>
#include <initializer_list>

namespace mdfe {

namespace {

// True when Valor is one of the listed codes; an empty list gives false.
bool CodigoEntre(int Valor, std::initializer_list<int> Codigos)
{
    return std::find(Codigos.begin(), Codigos.end(), Valor) != Codigos.end();
}

} // namespace

TFiscalMDFe::TFiscalMDFe() : TFiscalDFeStatus(TStatusFiscalMDFe::stMDFeIdle)
{
    m_manifestos = std::make_unique<TManifestos>(this);
    m_eventoMDFe = std::make_unique<TEventoMDFe>();
    m_webServices = std::make_unique<TWebServices>(*this);
}

TFiscalMDFe::~TFiscalMDFe()
{
    // The printout is unlinked while the owned objects still exist, so it no longer holds a
    // pointer to this component.
    SetDAMDFE(nullptr);
    m_webServices.reset();
    m_eventoMDFe.reset();
    m_manifestos.reset();
}

TConfiguracoesMDFe &TFiscalMDFe::Configuracoes()
{
    return static_cast<TConfiguracoesMDFe &>(TFiscalDFe::Configuracoes());
}

std::unique_ptr<TConfiguracoes> TFiscalMDFe::CreateConfiguracoes()
{
    return std::make_unique<TConfiguracoesMDFe>(this);
}

void TFiscalMDFe::SetDAMDFE(TDAMDFeMDFe *AValue)
{
    // Setting the printout already linked does nothing.
    if (AValue == m_damdfe)
        return;
    if (m_damdfe) {
        // The fields are cleared before the old printout is told. If it calls SetDAMDFE(nullptr)
        // from there, that call finds no link and returns at once.
        TDAMDFeMDFe *anterior = m_damdfe;
        m_damdfeComponente->RemoveFreeNotification(this);
        m_damdfe = nullptr;
        m_damdfeComponente = nullptr;
        anterior->SetFiscalMDFe(nullptr);
    }
    if (AValue) {
        m_damdfe = AValue;
        m_damdfeComponente = &AValue->ComponenteDAMDFe();
        m_damdfeComponente->FreeNotification(this);
        AValue->SetFiscalMDFe(this);
    }
}

void TFiscalMDFe::Notification(TFiscalComponent *AComponent, TOperation Operation)
{
    TFiscalDFe::Notification(AComponent, Operation);
    // Only the pointers are dropped: the printout is going away, so SetFiscalMDFe is not called on
    // it.
    if (Operation == TOperation::opRemove && m_damdfeComponente && AComponent == m_damdfeComponente) {
        m_damdfe = nullptr;
        m_damdfeComponente = nullptr;
    }
}

QString TFiscalMDFe::GetNomeModeloDFe()
{
    return QStringLiteral("MDFe");
}

QString TFiscalMDFe::GetNameSpaceURI()
{
    return NamespaceMDFe();
}

QString TFiscalMDFe::GetNomeSchema(const QString &NomeServico)
{
    return NomeSchemaServico(NomeServico);
}

void TFiscalMDFe::EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem,
                              const QStringList &sCC, const QStringList &Anexos, QIODevice *StreamAnexo,
                              const QString &NomeAnexo, const QStringList &sReplyTo)
{
    // The status reads as email for the span of the base call and goes back to idle afterwards.
    const TStatusDuranteChamada status(*this, TStatusFiscalMDFe::stMDFeEmail, TStatusFiscalMDFe::stMDFeIdle);
    TFiscalDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamAnexo, NomeAnexo, sReplyTo);
}

// Two lookups: name to service, then service to schema. An unknown name and a service whose schema
// is schErro both give an empty name.
QString TFiscalMDFe::NomeSchemaServico(const QString &NomeServico)
{
    bool ok = false;
    const TServicoMDFe servico = StrToServicoMDFe(ok, NomeServico);
    if (!ok)
        return QString();
    const TSchemaMDFe schema = ServicoToSchemaMDFe(servico);
    return schema == TSchemaMDFe::schErro ? QString() : SchemaMDFeToStr(schema);
}

QString TFiscalMDFe::LocalizarSchemaServico(TServicoMDFe Servico, double Versao)
{
    const QString nome = NomeSchemaServico(ServicoMDFeToStr(Servico));
    if (nome.isEmpty())
        return QString();
    // The version is passed through a local, so the lookup may change it without touching the
    // parameter.
    double versao = Versao;
    return LocalizarSchema(nome, versao);
}

QString TFiscalMDFe::NomeArquivoSchema(TSchemaMDFe Schema, double Versao)
{
    // A zero version means none is known, so no search is made.
    if (Versao == 0)
        return QString();
    // The official package keeps its files in a folder of the schema
    // folder: the lookup finds them there.
    double versao = Versao;
    return LocalizarSchema(SchemaMDFeToStr(Schema), versao);
}

void TFiscalMDFe::LerServicoMDFe(TServicoMDFe Servico, double &Versao, QString &URL)
{
    const TConfiguracoesMDFe &conf = Configuracoes();
    // Versao starts as the settings' layout version, and the lookup may replace it with the
    // version found. URL is emptied first, so a lookup that finds nothing leaves it empty.
    Versao = VersaoMDFeToDbl(conf.Geral().VersaoDF);
    URL.clear();
    LerServicoDeParams(GetNomeModeloDFe(), conf.WebServices().UF(), conf.WebServices().Ambiente,
                       ServicoMDFeToStr(Servico), Versao, URL);
}

QString TFiscalMDFe::VersaoServicoMDFe(TServicoMDFe Servico)
{
    const TConfiguracoesMDFe &conf = Configuracoes();
    return FormatarVersao(VersaoServico(GetNomeModeloDFe(), conf.WebServices().UF(), conf.WebServices().Ambiente,
                                        ServicoMDFeToStr(Servico), VersaoMDFeToDbl(conf.Geral().VersaoDF)));
}

QString TFiscalMDFe::GetURLQRCode(int CUF, TfscTipoAmbiente ATipoAmbiente, TfscTipoEmissao ATipoEmissao,
                                  const QString &AChave, double Versao)
{
    (void)Versao;
    // The address comes from the endpoint table under the service name URL-QRCode, version 0; the
    // Versao argument plays no part.
    QString url = URLServico(GetNomeModeloDFe(), CodigoParaUF(CUF), ATipoAmbiente, QStringLiteral("URL-QRCode"), 0);
    // A "?" is added only when the address has none. An address without one becomes
    // address?chMDFe=<key digits>&tpAmb=<environment code>.
    if (!url.contains(u'?'))
        url += u'?';
    const QString chave = SomenteNumeros(AChave);
    url += QStringLiteral("chMDFe=") + chave + QStringLiteral("&tpAmb=") + TipoAmbienteToStr(ATipoAmbiente);
    if (ATipoEmissao == TfscTipoEmissao::teContingencia) {
        // Contingency needs the certificate loaded, to sign the key digits with SHA-1; the result
        // is appended as Latin-1 text.
        SSL().CarregarCertificadoSeNecessario();
        url += QStringLiteral("&sign=") + QString::fromLatin1(SSL().CalcHash(chave.toUtf8(), dgstSHA1, 1, true));
    }
    return url;
}

bool TFiscalMDFe::cStatConfirmado(int AValue)
{
    // Confirmed means 100 or 150. The processed set adds 110, 301 and 302, and the cancelled set
    // is 101, 151 and 155.
    return CodigoEntre(AValue, {100, 150});
}

bool TFiscalMDFe::cStatProcessado(int AValue)
{
    return CodigoEntre(AValue, {100, 110, 150, 301, 302});
}

bool TFiscalMDFe::cStatCancelado(int AValue)
{
    return CodigoEntre(AValue, {101, 151, 155});
}

} // namespace mdfe
