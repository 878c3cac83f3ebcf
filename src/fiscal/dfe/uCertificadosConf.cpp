/*
 * Holds the certificate settings and forwards each change to the owner's TDFeSSL when the owner
 * has one, so the security layer follows every setter, Assign and LerIni. Each setter returns
 * early when the value is unchanged, so nothing is forwarded then. The PFX bytes and the password
 * are saved through the ConfIni secret helpers with the tree's ChaveCripto. Temporary byte copies
 * of the password are passed to ApagarSegredo once used.
 */
#include "fiscal/dfe/uCertificadosConf.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/uConfIni.h"
#include "fiscal/dfe/uConfiguracoes.h"

#include "platform/base/IniFile.h"

namespace {

const QString kSecaoCertificados = QStringLiteral("DFe");

} // namespace

TCertificadosConf::TCertificadosConf(TConfiguracoes &AOwner) : m_owner(AOwner)
{
}

TCertificadosConf::~TCertificadosConf()
{
    ApagarSegredo(m_dadosPFX);
}

void TCertificadosConf::SetArquivoPFX(const QString &AValue)
{
    if (AValue == m_arquivoPFX)
        return;
    m_arquivoPFX = AValue;
    // SSL() gives null when the tree has no TFiscalDFe owner; the value is then only stored.
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetArquivoPFX(AValue);
}

void TCertificadosConf::SetDadosPFX(const QByteArray &AValue)
{
    if (AValue == m_dadosPFX)
        return;
    // The previous bytes go through ApagarSegredo before they are replaced, as in the destructor.
    ApagarSegredo(m_dadosPFX);
    m_dadosPFX = AValue;
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetDadosPFX(AValue);
}

void TCertificadosConf::SetNumeroSerie(const QString &AValue)
{
    // The value is normalised before the comparison, so " ab 12 " becomes "AB12": it equals a
    // stored "AB12" and the facade is not called again.
    QString valor = AValue;
    valor.remove(u' ');
    valor = valor.toUpper().trimmed();
    if (valor == m_numeroSerie)
        return;
    m_numeroSerie = valor;
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetNumeroSerie(valor);
}

void TCertificadosConf::SetSenha(const QString &AValue)
{
    // When Definir reports false, nothing is forwarded to the facade.
    if (!m_senha.Definir(AValue))
        return;
    if (TDFeSSL *ssl = m_owner.SSL())
        ssl->SetSenha(AValue);
}

bool TCertificadosConf::CertificadoConfigurado() const
{
    return !m_numeroSerie.isEmpty() || !m_dadosPFX.isEmpty() || !m_arquivoPFX.isEmpty();
}

void TCertificadosConf::Assign(const TCertificadosConf &Origem)
{
    // Each value goes through its setter so the facade sees it, and a value equal to the current
    // one does nothing.
    SetArquivoPFX(Origem.ArquivoPFX());
    SetDadosPFX(Origem.DadosPFX());
    SetNumeroSerie(Origem.NumeroSerie());
    SetSenha(Origem.Senha());
    VerificarValidade = Origem.VerificarValidade;
}

void TCertificadosConf::GravarIni(IniFile &AIni) const
{
    AIni.WriteString(kSecaoCertificados, QStringLiteral("ArquivoPFX"), m_arquivoPFX);
    ConfIni::GravarSegredo(AIni, kSecaoCertificados, QStringLiteral("DadosPFX"), m_dadosPFX, m_owner.ChaveCripto);
    // The password becomes UTF-8 bytes for the secret helper, and that copy goes to ApagarSegredo
    // right after.
    QByteArray senha = m_senha.ValorUtf8();
    ConfIni::GravarSegredo(AIni, kSecaoCertificados, QStringLiteral("Senha"), senha, m_owner.ChaveCripto);
    ApagarSegredo(senha);
    AIni.WriteString(kSecaoCertificados, QStringLiteral("NumeroSerie"), m_numeroSerie);
    AIni.WriteBool(kSecaoCertificados, QStringLiteral("VerificarValidade"), VerificarValidade);
}

void TCertificadosConf::LerIni(const IniFile &AIni)
{
    // Each read uses the current value as its default, so a missing key, or a secret that does not
    // decrypt, leaves that setting as it is.
    SetArquivoPFX(AIni.ReadString(kSecaoCertificados, QStringLiteral("ArquivoPFX"), m_arquivoPFX));
    SetDadosPFX(ConfIni::LerSegredo(AIni, kSecaoCertificados, QStringLiteral("DadosPFX"), m_dadosPFX, m_owner.ChaveCripto));
    QByteArray senha = ConfIni::LerSegredo(AIni, kSecaoCertificados, QStringLiteral("Senha"), m_senha.ValorUtf8(), m_owner.ChaveCripto);
    SetSenha(QString::fromUtf8(senha));
    ApagarSegredo(senha);
    SetNumeroSerie(AIni.ReadString(kSecaoCertificados, QStringLiteral("NumeroSerie"), m_numeroSerie));
    VerificarValidade = AIni.ReadBool(kSecaoCertificados, QStringLiteral("VerificarValidade"), VerificarValidade);
}
