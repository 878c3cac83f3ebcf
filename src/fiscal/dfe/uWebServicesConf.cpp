/*
 * Holds the settings for reaching the fiscal web services and keeps the owner's SSL object in step
 * with them. Each proxy, time-out, size and SSL-type setter stores its value and, when the owner
 * has an SSL object, passes it on. CarregarParams fills the endpoint table from a file or from the
 * built-in resource. GravarIni and LerIni save and load the settings; the environment, time-out,
 * retry and SSL values live in the owner's SessaoIni section and are skipped when that name is
 * empty. Assign copies through the setters so the SSL object is updated too.
 */
#include "fiscal/dfe/uWebServicesConf.h"

#include "fiscal/dfe/DFeLeituraLimitada.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/EFiscalDFeException.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/uArquivosConf.h"
#include "fiscal/dfe/uConfIni.h"
#include "fiscal/dfe/uConfiguracoes.h"

#include "platform/base/IniFile.h"

#include <QFile>

// The endpoint tables built into the program (FiscalServicos.qrc).
static void IniciarRecursosServicos()
{
    // The lambda runs once per process and registers the compiled resource before the first
    // ":/servicos/" lookup. Q_INIT_RESOURCE is what makes resources from a static library visible.
    static const bool iniciado = [] {
        Q_INIT_RESOURCE(FiscalServicos);
        return true;
    }();
    (void)iniciado;
}

namespace {

// UF, time zone and proxy go in these fixed sections; the per-kind values use the owner's section
// instead.
const QString kSecaoWebServices = QStringLiteral("DFe");
const QString kSecaoProxy = QStringLiteral("Proxy");

} // namespace

TWebServicesConf::TWebServicesConf(TConfiguracoes &AOwner) : m_owner(AOwner)
{
}

TWebServicesConf::~TWebServicesConf() = default;

void TWebServicesConf::SetUF(const QString &AValue)
{
    // A value is taken only when it exactly matches an initial in EstadosUF, and that match also
    // sets the numeric code. Otherwise m_uf and m_ufCodigo both stay unchanged.
    for (const TEstadoUF &estado : EstadosUF()) {
        if (AValue == QLatin1String(estado.sigla)) {
            m_uf = AValue;
            m_ufCodigo = estado.codigo;
            return;
        }
    }
}

void TWebServicesConf::SetProxyHost(const QString &AValue)
{
    // The early return skips the SSL call when nothing changed.
    if (AValue == m_proxyHost)
        return;
    m_proxyHost = AValue;
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetProxyHost(AValue);
}

void TWebServicesConf::SetProxyPort(const QString &AValue)
{
    if (AValue == m_proxyPort)
        return;
    m_proxyPort = AValue;
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetProxyPort(AValue);
}

void TWebServicesConf::SetProxyUser(const QString &AValue)
{
    if (AValue == m_proxyUser)
        return;
    m_proxyUser = AValue;
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetProxyUser(AValue);
}

void TWebServicesConf::SetProxyPass(const QString &AValue)
{
    // Definir's result gates the SSL call, as the equality tests do in the other setters.
    if (!m_proxyPass.Definir(AValue))
        return;
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetProxyPass(AValue);
}

void TWebServicesConf::SetTimeOut(int AValue)
{
    // There is no equality test here, so the SSL object is updated on each call. For example,
    // SetTimeOut(0) stores kTimeOutPadraoMs and passes that value on.
    m_timeOut = AValue > 0 ? AValue : kTimeOutPadraoMs;
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetTimeOut(m_timeOut);
}

void TWebServicesConf::SetTimeOutDownload(int AValue)
{
    m_timeOutDownload = AValue > 0 ? AValue : kTimeOutDownloadPadraoMs;
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetTimeOutDownload(m_timeOutDownload);
}

void TWebServicesConf::SetTamanhoMaximoResposta(qint64 AValue)
{
    m_tamanhoMaximoResposta = AValue > 0 ? AValue : kTamanhoMaximoPadrao;
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetTamanhoMaximoResposta(m_tamanhoMaximoResposta);
}

void TWebServicesConf::SetTimeOutPorThread(bool AValue)
{
    if (AValue == m_timeOutPorThread)
        return;
    m_timeOutPorThread = AValue;
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetTimeOutPorThread(AValue);
}

void TWebServicesConf::SetSSLType(TSSLType AValue)
{
    if (AValue == m_sslType)
        return;
    m_sslType = AValue;
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetSSLType(AValue);
}

QString TWebServicesConf::LerArquivoServicos() const
{
    const QString arquivo = m_owner.Arquivos().IniServicos();
    // A missing or unreadable file gives an empty text, which CarregarParams takes as the cue to
    // use the resource.
    if (arquivo.isEmpty() || !QFile::exists(arquivo))
        return QString();
    // The read is capped at kTamanhoMaximoTabelaServicos by LerArquivoLimitado.
    QFile leitura(arquivo);
    if (!leitura.open(QIODevice::ReadOnly))
        return QString();
    // The encoding of a file a user edited is detected as for any INI file.
    return IniFile(LerArquivoLimitado(leitura, kTamanhoMaximoTabelaServicos)).ToText();
}

QString TWebServicesConf::LerRecursoServicos() const
{
    IniciarRecursosServicos();
    QFile recurso(QStringLiteral(":/servicos/") + NomeRecurso);
    // An empty name fails the first test, so no open is tried and the exception names the empty
    // resource.
    if (NomeRecurso.isEmpty() || !recurso.open(QIODevice::ReadOnly))
        throw EFiscalDFeException(QStringLiteral("Recurso \"%1\" não encontrado").arg(NomeRecurso));
    // The resource is read as UTF-8, unlike the file, whose encoding IniFile detects.
    return QString::fromUtf8(recurso.readAll());
}

void TWebServicesConf::CarregarParams()
{
    QString texto = LerArquivoServicos();
    if (texto.isEmpty())
        texto = LerRecursoServicos();
    // CRLF becomes LF before the split so no entry keeps a trailing '\r'. A final newline leaves
    // an empty last entry.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_params = texto.split(u'\n');
}

void TWebServicesConf::Assign(const TWebServicesConf &Origem)
{
    Visualizar = Origem.Visualizar;
    // Values with setters go through them, so the floors and the SSL update apply. Ambiente, the
    // flags, AguardarConsultaRet and QuebradeLinha are copied directly.
    SetUF(Origem.UF());
    Ambiente = Origem.Ambiente;
    SetProxyHost(Origem.ProxyHost());
    SetProxyPort(Origem.ProxyPort());
    SetProxyUser(Origem.ProxyUser());
    SetProxyPass(Origem.ProxyPass());
    AguardarConsultaRet = Origem.AguardarConsultaRet;
    // The setters reapply their floors to the copied values: 5 tries for 0 or less, and at least
    // 1000 ms between tries.
    SetTentativas(Origem.Tentativas());
    SetIntervaloTentativas(Origem.IntervaloTentativas());
    AjustaAguardaConsultaRet = Origem.AjustaAguardaConsultaRet;
    Salvar = Origem.Salvar;
    SetParams(Origem.Params());
    SetTimeOut(Origem.TimeOut());
    SetTimeOutDownload(Origem.TimeOutDownload());
    SetTamanhoMaximoResposta(Origem.TamanhoMaximoResposta());
    SetTimeOutPorThread(Origem.TimeOutPorThread());
    QuebradeLinha = Origem.QuebradeLinha;
    // The time zone is copied without the setter checks, so a manual offset survives whatever
    // order the fields are copied in.
    TimeZoneConf.Assign(Origem.TimeZoneConf);
    SetSSLType(Origem.SSLType());
}

void TWebServicesConf::GravarIni(IniFile &AIni) const
{
    AIni.WriteString(kSecaoWebServices, QStringLiteral("UF"), m_uf);
    AIni.WriteInteger(kSecaoWebServices, QStringLiteral("TimeZone.Modo"), static_cast<int>(TimeZoneConf.ModoDeteccao()));
    AIni.WriteString(kSecaoWebServices, QStringLiteral("TimeZone.Str"), TimeZoneConf.TimeZoneStr());

    AIni.WriteString(kSecaoProxy, QStringLiteral("Servidor"), m_proxyHost);
    AIni.WriteString(kSecaoProxy, QStringLiteral("Porta"), m_proxyPort);
    AIni.WriteString(kSecaoProxy, QStringLiteral("Usuario"), m_proxyUser);
    // The proxy password goes through ConfIni::GravarSegredo with the owner's ChaveCripto, not
    // through WriteString.
    ConfIni::GravarSegredo(AIni, kSecaoProxy, QStringLiteral("Senha"), m_proxyPass.ValorUtf8(), m_owner.ChaveCripto);

    // An empty SessaoIni stops after the UF, time zone and proxy keys.
    const QString &secao = m_owner.SessaoIni;
    if (secao.isEmpty())
        return;
    AIni.WriteInteger(secao, QStringLiteral("Ambiente"), static_cast<int>(Ambiente));
    AIni.WriteInteger(secao, QStringLiteral("Timeout"), m_timeOut);
    AIni.WriteInteger(secao, QStringLiteral("TimeoutDownload"), m_timeOutDownload);
    // The size is written as a string because it is 64-bit; LerIni reads it back with toLongLong.
    AIni.WriteString(secao, QStringLiteral("TamanhoMaximoResposta"), QString::number(m_tamanhoMaximoResposta));
    ConfIni::GravarFlags(AIni, secao,
                         {{"SalvarWS", Salvar}, {"TimeoutPorThread", m_timeOutPorThread}, {"Visualizar", Visualizar},
                          {"AjustaAguardaConsultaRet", AjustaAguardaConsultaRet}});
    AIni.WriteInteger(secao, QStringLiteral("AguardarConsultaRet"), static_cast<int>(AguardarConsultaRet));
    AIni.WriteInteger(secao, QStringLiteral("IntervaloTentativas"), static_cast<int>(m_intervaloTentativas));
    AIni.WriteInteger(secao, QStringLiteral("Tentativas"), m_tentativas);
    AIni.WriteInteger(secao, QStringLiteral("SSLType"), m_sslType);
    AIni.WriteString(secao, QStringLiteral("QuebradeLinha"), QuebradeLinha);
}

void TWebServicesConf::LerIni(const IniFile &AIni)
{
    // Each read uses the current value as its default, so a missing key leaves the setting
    // unchanged.
    SetUF(AIni.ReadString(kSecaoWebServices, QStringLiteral("UF"), m_uf));
    TimeZoneConf.setModoDeteccao(ConfIni::LerEnum(AIni, kSecaoWebServices, QStringLiteral("TimeZone.Modo"),
                                                  TimeZoneConf.ModoDeteccao(), TTimeZoneModoDeteccao::tzManual));
    try {
        // The mode is set first. In any mode other than tzManual, setTimeZoneStr then discards the
        // text it reads.
        TimeZoneConf.setTimeZoneStr(AIni.ReadString(kSecaoWebServices, QStringLiteral("TimeZone.Str"), TimeZoneConf.TimeZoneStr()));
    } catch (const Exception &) {
        // A malformed offset in the file keeps the one in force.
    }

    SetProxyHost(AIni.ReadString(kSecaoProxy, QStringLiteral("Servidor"), m_proxyHost));
    SetProxyPort(AIni.ReadString(kSecaoProxy, QStringLiteral("Porta"), m_proxyPort));
    SetProxyUser(AIni.ReadString(kSecaoProxy, QStringLiteral("Usuario"), m_proxyUser));
    // The decoded password is held in a QByteArray so ApagarSegredo can wipe it once it has been
    // handed to SetProxyPass.
    QByteArray senha = ConfIni::LerSegredo(AIni, kSecaoProxy, QStringLiteral("Senha"), m_proxyPass.ValorUtf8(),
                                           m_owner.ChaveCripto);
    SetProxyPass(QString::fromUtf8(senha));
    ApagarSegredo(senha);

    const QString &secao = m_owner.SessaoIni;
    if (secao.isEmpty())
        return;
    Ambiente = ConfIni::LerEnum(AIni, secao, QStringLiteral("Ambiente"), Ambiente, TfscTipoAmbiente::taHomologacao);
    SetTimeOut(AIni.ReadInteger(secao, QStringLiteral("Timeout"), m_timeOut));
    SetTimeOutDownload(AIni.ReadInteger(secao, QStringLiteral("TimeoutDownload"), m_timeOutDownload));
    SetTamanhoMaximoResposta(
        AIni.ReadString(secao, QStringLiteral("TamanhoMaximoResposta"), QString::number(m_tamanhoMaximoResposta)).toLongLong());
    SetTimeOutPorThread(AIni.ReadBool(secao, QStringLiteral("TimeoutPorThread"), m_timeOutPorThread));
    ConfIni::LerFlags(AIni, secao,
                      {{"SalvarWS", &Salvar}, {"Visualizar", &Visualizar},
                       {"AjustaAguardaConsultaRet", &AjustaAguardaConsultaRet}});
    // Negative numbers in the file become 0 before the cast to unsigned, so -1 does not wrap to a
    // huge wait. An IntervaloTentativas of 0 then rises to the 1000 ms floor.
    AguardarConsultaRet = static_cast<unsigned>(
        std::max(0, AIni.ReadInteger(secao, QStringLiteral("AguardarConsultaRet"), static_cast<int>(AguardarConsultaRet))));
    SetIntervaloTentativas(static_cast<unsigned>(std::max(
        0, AIni.ReadInteger(secao, QStringLiteral("IntervaloTentativas"), static_cast<int>(m_intervaloTentativas)))));
    SetTentativas(AIni.ReadInteger(secao, QStringLiteral("Tentativas"), m_tentativas));
    SetSSLType(ConfIni::LerEnum(AIni, secao, QStringLiteral("SSLType"), m_sslType, LT_SSHv2));
    QuebradeLinha = AIni.ReadString(secao, QStringLiteral("QuebradeLinha"), QuebradeLinha);
}
