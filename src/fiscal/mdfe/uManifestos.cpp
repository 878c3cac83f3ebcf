/*
 * Keeps the manifests of an MDF-e component and runs each one through generation, signing and file
 * naming. TManifestos::Add creates each Manifesto with its own model plus a writer and reader
 * bound to that model, preset from the component's settings. GerarXML copies the current options
 * into the writer each time, then stores the text and alerts. Assinar depends on GerarXML: it
 * signs the fresh text, reads the signature back into the model and may write the document again
 * with the QR code. File name and folder come from the key and the settings.
 */
#include "fiscal/mdfe/uManifestos.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uLeitor.h"
#include "fiscal/dfe/uRespTecConf.h"
#include "fiscal/dfe/uTimeZoneConf.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/mdfe/EFiscalMDFeException.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uFiscalMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uMDFeW.h"

namespace mdfe {

namespace {

TFiscalMDFe &ComponenteMDFe(TFiscalComponent *AOwner)
{
    auto *fiscal = dynamic_cast<TFiscalMDFe *>(AOwner);
    // A null owner also ends here, because dynamic_cast of a null pointer gives null.
    if (!fiscal)
        throw EFiscalMDFeException(QStringLiteral("AOwner deve ser do tipo TFiscalMDFe"));
    return *fiscal;
}

// Whether the settings want the QR-code group in this environment.
bool GerarSuplemento(TForcarGeracaoTag Regra, TfscTipoAmbiente Ambiente)
{
    switch (Regra) {
    case TForcarGeracaoTag::fgtSempre: return true;
    case TForcarGeracaoTag::fgtSomenteProducao: return Ambiente == TfscTipoAmbiente::taProducao;
    case TForcarGeracaoTag::fgtSomenteHomologacao: return Ambiente == TfscTipoAmbiente::taHomologacao;
    case TForcarGeracaoTag::fgtNunca: return false;
    }
    // Reached only for a value outside the four cases; no group is generated then.
    return false;
}

} // namespace

Manifesto::Manifesto(TFiscalMDFe &AOwner)
    : TDocumentoDFe(AOwner), m_owner(AOwner), m_mdfe(std::make_unique<TMDFe>()),
      m_mdfeW(std::make_unique<TMDFeW>(*m_mdfe)), m_mdfeR(std::make_unique<TMDFeR>(*m_mdfe))
{
    const TConfiguracoesMDFe &conf = Configuracoes();
    TMDFe &mdfe = *m_mdfe;
    // Every new manifest starts with model 58 and the configured version, environment and emission
    // type. Fields the caller fills in later override these.
    mdfe.ide.mod = QStringLiteral("58");
    mdfe.infMDFe.versao = VersaoMDFeToDbl(conf.Geral().VersaoDF);
    mdfe.ide.verProc = QStringLiteral("FiscalMDFe");
    mdfe.ide.tpAmb = conf.WebServices().Ambiente;
    mdfe.ide.tpEmis = conf.Geral().FormaEmissao;
}

Manifesto::~Manifesto()
{
    // The writer and reader refer to the model, so they are released before it.
    m_mdfeR.reset();
    m_mdfeW.reset();
    m_mdfe.reset();
}

TConfiguracoesMDFe &Manifesto::Configuracoes() const
{
    return m_owner.Configuracoes();
}

void Manifesto::SetXMLOriginal(const QString &AXML)
{
    // Text is Unicode in memory: the UTF-8 form is what files and sends get.
    m_xmlOriginal = AXML;
    if (XmlEstaAssinado(AXML))
        m_xmlAssinado = AXML;
    else
        m_xmlAssinado.clear();
}

QString Manifesto::GerarXML()
{
    const TConfiguracoesMDFe &conf = Configuracoes();
    TMDFeW &w = *m_mdfeW;
    // The previous file path is kept so RenomearSeMudou can move the file once a new key changes
    // the name.
    const QString anterior = w.Gerador.ArquivoFormatoXML;
    // Options are copied from the settings on every call, so changes made since the last
    // generation take effect.
    w.Gerador.Opcoes.FormatoAlerta = conf.Geral().FormatoAlerta();
    w.Gerador.Opcoes.RetirarAcentos = conf.Geral().RetirarAcentos;
    w.Gerador.Opcoes.RetirarEspacos = conf.Geral().RetirarEspacos;
    w.Gerador.Opcoes.IdentarXML = conf.Geral().IdentarXML;
    w.Opcoes.NormatizarMunicipios = conf.Arquivos().NormatizarMunicipios;
    w.Opcoes.PathArquivoMunicipios = conf.Arquivos().PathArquivoMunicipios;
    TimeZoneConfGlobal().Assign(conf.WebServices().TimeZoneConf);
    w.IdCSRT = conf.RespTec().IdCSRT;
    w.CSRT = conf.RespTec().CSRT;

    w.GerarXml();
    SetXMLOriginal(w.Gerador.ArquivoFormatoXML);
    RenomearSeMudou(anterior, w.Gerador.ArquivoFormatoXML);
    // Alerts from the latest generation replace the earlier ones, joined with kQuebraDFe.
    m_alertas = w.Gerador.ListaDeAlertas.join(kQuebraDFe);
    return m_xmlOriginal;
}

void Manifesto::Assinar()
{
    TDFeSSL &ssl = m_owner.SSL();
    TMDFe &mdfe = *m_mdfe;
    // The issuer's CNPJCPF is checked against the certificate only when no AntesDeAssinar handler
    // is set.
    if (!ssl.AntesDeAssinar)
        ssl.ValidarCNPJCertificado(mdfe.emit.CNPJCPF);

    const QString assinado = ssl.Assinar(GerarXML(), QStringLiteral("MDFe"), QStringLiteral("infMDFe"));
    m_xmlAssinado = assinado;
    m_xmlOriginal = assinado;

    // The model is filled from the signed text so that the later GerarXML writes the same
    // signature.
    mdfe.signature.LerDoXML(assinado);

    const TConfiguracoesMDFe &conf = Configuracoes();
    if (GerarSuplemento(conf.Geral().GerarInfMDFeSupl, conf.WebServices().Ambiente)) {
        mdfe.infMDFeSupl.qrCodMDFe =
            m_owner.GetURLQRCode(mdfe.ide.cUF, mdfe.ide.tpAmb, mdfe.ide.tpEmis, mdfe.infMDFe.Id, mdfe.infMDFe.versao);
        // The supplement stands outside the signed infMDFe and the signature
        // comes from the model: writing the document again keeps it valid.
        GerarXML();
    }

    const TArquivosConfMDFe &arquivos = conf.Arquivos();
    // Nothing is saved when saving is off, or when only processed manifests are to be saved.
    if (!arquivos.Salvar || arquivos.SalvarApenasMDFeProcessados)
        return;
    m_owner.SalvarXML(NomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : NomeArq, m_xmlAssinado);
}

QString Manifesto::NumID() const
{
    // trimmed follows SomenteNumeros, so an Id without digits gives an empty key.
    return SomenteNumeros(m_mdfe->infMDFe.Id).trimmed();
}

QString Manifesto::CalcularNomeArquivo() const
{
    const QString chave = NumID();
    if (chave.isEmpty())
        throw EFiscalMDFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    return chave + QStringLiteral("-mdfe.xml");
}

QString Manifesto::CalcularPathArquivo() const
{
    TArquivosConfMDFe &arquivos = Configuracoes().Arquivos();
    // EmissaoPathMDFe picks the folder by issue date; without it, the current date is used.
    const QDateTime data = arquivos.EmissaoPathMDFe ? m_mdfe->ide.dhEmi : QDateTime::currentDateTime();
    return PathComBarra(arquivos.GetPathMDFe(data, m_mdfe->emit.CNPJCPF));
}

int Manifesto::cStat() const
{
    return m_mdfe->procMDFe.cStat;
}

QString Manifesto::Msg() const
{
    return m_mdfe->procMDFe.xMotivo;
}

bool Manifesto::Confirmado() const
{
    return TFiscalMDFe::cStatConfirmado(cStat());
}

bool Manifesto::Processado() const
{
    return TFiscalMDFe::cStatProcessado(cStat());
}

TManifestos::TManifestos(TFiscalComponent *AOwner) : m_owner(ComponenteMDFe(AOwner)) {}

TManifestos::~TManifestos() = default;

Manifesto &TManifestos::Add()
{
    // Each manifest lives on the heap, so the returned reference stays valid when the vector
    // grows.
    m_itens.push_back(std::make_unique<Manifesto>(m_owner));
    return *m_itens.back();
}

void TManifestos::GerarMDFe()
{
    for (auto &manifesto : m_itens)
        manifesto->GerarXML();
}

Manifesto *TManifestos::DaChave(const QString &Chave)
{
    const QString digitos = SomenteNumeros(Chave);
    // Returns early on a key without digits; otherwise it would match a manifest that has no Id,
    // whose NumID is also empty.
    if (digitos.isEmpty())
        return nullptr;
    for (auto &manifesto : m_itens) {
        if (manifesto->NumID() == digitos)
            return manifesto.get();
    }
    return nullptr;
}

} // namespace mdfe
