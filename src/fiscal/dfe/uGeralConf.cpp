/*
 * Keeps a fiscal component's general settings and passes the security library choices and the XML
 * size bound on to the owner's TDFeSSL whenever the owner has one. The preset (m_sslLib) and the
 * three libraries are kept in step in both directions. SetSSLLib applies a preset's triple through
 * the three library setters while m_aplicandoPreset is raised. Otherwise each library setter
 * recomputes the preset from the current triple. Assign copies through these setters, and
 * GravarIni and LerIni keep the libraries under section DFe and everything else under the owner's
 * SessaoIni, skipping everything else when that name is empty.
 */
#include "fiscal/dfe/uGeralConf.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/uConfIni.h"
#include "fiscal/dfe/uConfiguracoes.h"

#include "platform/base/IniFile.h"

namespace {

// Section of the three libraries, written and read whatever the owner's SessaoIni is.
const QString kSecaoDFe = QStringLiteral("DFe");

} // namespace

TGeralConf::TGeralConf(TConfiguracoes &AOwner) : m_owner(AOwner)
{
}

TGeralConf::~TGeralConf() = default;

QString TGeralConf::FormatoAlertaPadrao()
{
    return QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
}

void TGeralConf::SetSSLLib(TSSLLib AValue)
{
    TSSLLibTrio trio{};
    if (TrioDoPresetSSLLib(AValue, trio)) {
        // Raised so that the three setters below skip AtualizarSSLLibAutomaticamente; without it
        // the first setter would overwrite m_sslLib with the preset of a half-applied triple.
        m_aplicandoPreset = true;
        SetSSLCryptLib(trio.crypt);
        SetSSLHttpLib(trio.http);
        SetSSLXmlSignLib(trio.xmlSign);
        m_aplicandoPreset = false;
    }
    // Stored after the triple so the requested preset is what remains; when TrioDoPresetSSLLib
    // finds no triple, the libraries keep their values and only the preset changes.
    m_sslLib = AValue;
}

void TGeralConf::SetSSLCryptLib(TSSLCryptLib AValue)
{
    m_sslCryptLib = AValue;
    // The value is stored even when the owner has no SSL object yet, so it is still there to read
    // and write.
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetSSLCryptLib(AValue);
    AtualizarSSLLibAutomaticamente();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib AValue)
{
    m_sslHttpLib = AValue;
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetSSLHttpLib(AValue);
    AtualizarSSLLibAutomaticamente();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib AValue)
{
    m_sslXmlSignLib = AValue;
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetSSLXmlSignLib(AValue);
    AtualizarSSLLibAutomaticamente();
}

void TGeralConf::AtualizarSSLLibAutomaticamente()
{
    // Skipped while SetSSLLib applies a preset, which then sets m_sslLib itself.
    if (!m_aplicandoPreset)
        m_sslLib = PresetDoTrioSSL({m_sslCryptLib, m_sslHttpLib, m_sslXmlSignLib});
}

void TGeralConf::SetTamanhoMaximoXML(qint64 AValue)
{
    // Zero or less falls back to kTamanhoMaximoPadrao; this also covers an empty or non-numeric
    // INI value, which LerIni turns into 0 through toLongLong.
    m_tamanhoMaximoXML = AValue > 0 ? AValue : kTamanhoMaximoPadrao;
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetTamanhoMaximoXML(m_tamanhoMaximoXML);
}

int TGeralConf::FormaEmissaoCodigo() const
{
    // Enum position plus one, so teNormal at position 0 gives 1.
    return static_cast<int>(FormaEmissao) + 1;
}

QString TGeralConf::FormatoAlerta() const
{
    static const char *const kMarcas[] = {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"};
    // A stored format counts only if it holds at least one of the five placeholders; empty or
    // placeholder-free text gives FormatoAlertaPadrao.
    if (!m_formatoAlerta.isEmpty()) {
        for (const char *marca : kMarcas) {
            if (m_formatoAlerta.contains(QLatin1String(marca)))
                return m_formatoAlerta;
        }
    }
    return FormatoAlertaPadrao();
}

void TGeralConf::Assign(const TGeralConf &Origem)
{
    // The preset goes first and the three libraries after it, so a triple of Origem that no preset
    // matches overrides what the preset applied, and m_sslLib ends up recomputed from the copied
    // triple.
    SetSSLLib(Origem.SSLLib());
    SetSSLCryptLib(Origem.SSLCryptLib());
    SetSSLHttpLib(Origem.SSLHttpLib());
    SetSSLXmlSignLib(Origem.SSLXmlSignLib());
    FormaEmissao = Origem.FormaEmissao;
    Salvar = Origem.Salvar;
    ExibirErroSchema = Origem.ExibirErroSchema;
    // The raw field is copied, not FormatoAlerta(), so a placeholder-free value of Origem stays as
    // it is.
    m_formatoAlerta = Origem.m_formatoAlerta;
    RetirarAcentos = Origem.RetirarAcentos;
    RetirarEspacos = Origem.RetirarEspacos;
    IdentarXML = Origem.IdentarXML;
    ValidarDigest = Origem.ValidarDigest;
    // Through the setter, so the bound reaches the SSL object too.
    SetTamanhoMaximoXML(Origem.TamanhoMaximoXML());
}

void TGeralConf::GravarIni(IniFile &AIni) const
{
    // The preset itself is not written; reading the three libraries back recomputes it.
    AIni.WriteInteger(kSecaoDFe, QStringLiteral("SSLCryptLib"), m_sslCryptLib);
    AIni.WriteInteger(kSecaoDFe, QStringLiteral("SSLHttpLib"), m_sslHttpLib);
    AIni.WriteInteger(kSecaoDFe, QStringLiteral("SSLXmlSignLib"), m_sslXmlSignLib);
    const QString &secao = m_owner.SessaoIni;
    // With no section name only the libraries are saved.
    if (secao.isEmpty())
        return;
    AIni.WriteInteger(secao, QStringLiteral("FormaEmissao"), static_cast<int>(FormaEmissao));
    // The effective format is written, so a stored format without placeholders is saved as the
    // default.
    AIni.WriteString(secao, QStringLiteral("FormatoAlerta"), FormatoAlerta());
    AIni.WriteString(secao, QStringLiteral("TamanhoMaximoXML"), QString::number(m_tamanhoMaximoXML));
    ConfIni::GravarFlags(AIni, secao,
                         {{"SalvarGer", Salvar}, {"ExibirErroSchema", ExibirErroSchema}, {"RetirarAcentos", RetirarAcentos},
                          {"RetirarEspacos", RetirarEspacos}, {"IdentarXML", IdentarXML}, {"ValidarDigest", ValidarDigest}});
}

void TGeralConf::LerIni(const IniFile &AIni)
{
    // Read through the setters, so each value reaches the SSL object and the preset is recomputed
    // after each one, ending with the preset of the full triple; the current value stands in when
    // the key is absent.
    SetSSLCryptLib(ConfIni::LerEnum(AIni, kSecaoDFe, QStringLiteral("SSLCryptLib"), m_sslCryptLib, cryWinCrypt));
    SetSSLHttpLib(ConfIni::LerEnum(AIni, kSecaoDFe, QStringLiteral("SSLHttpLib"), m_sslHttpLib, httpIndy));
    SetSSLXmlSignLib(ConfIni::LerEnum(AIni, kSecaoDFe, QStringLiteral("SSLXmlSignLib"), m_sslXmlSignLib, xsLibXml2));
    const QString &secao = m_owner.SessaoIni;
    if (secao.isEmpty())
        return;
    FormaEmissao = ConfIni::LerEnum(AIni, secao, QStringLiteral("FormaEmissao"), FormaEmissao, TfscTipoEmissao::teOffLine);
    // Not checked here; FormatoAlerta() applies the placeholder rule when the format is used.
    m_formatoAlerta = AIni.ReadString(secao, QStringLiteral("FormatoAlerta"), m_formatoAlerta);
    // A missing key keeps the current size; a non-numeric text gives 0 and so the default.
    SetTamanhoMaximoXML(
        AIni.ReadString(secao, QStringLiteral("TamanhoMaximoXML"), QString::number(m_tamanhoMaximoXML)).toLongLong());
    ConfIni::LerFlags(AIni, secao,
                      {{"SalvarGer", &Salvar}, {"ExibirErroSchema", &ExibirErroSchema}, {"RetirarAcentos", &RetirarAcentos},
                       {"RetirarEspacos", &RetirarEspacos}, {"IdentarXML", &IdentarXML}, {"ValidarDigest", &ValidarDigest}});
}
