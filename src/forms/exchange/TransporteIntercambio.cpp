/*
 * Helpers for the export and import windows: a radio group for the transport type, the type and
 * the network folder stored as per-user registry values, and the company's mail server settings.
 * The mail settings come from the company table and the system's ini file. Registry access goes
 * through ValorUsuario, a short-lived wrapper built for each read or write.
 */
#include "forms/exchange/TransporteIntercambio.h"

#include "core/SenhaEmail.h"
#include "core/uRegistrySetting.h"
#include "core/udtmSistema.h"
#include "platform/base/IniFile.h"
#include "platform/ui/DialogService.h"

#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace {

// Registry path, under the current user's root, of every value these helpers read and write.
const QString kChave = QStringLiteral("Software\\Velquora\\Ovani");

// Points a TRegistrySetting at one named value of kChave with the given type and activates it;
// operator-> exposes its read and write calls.
class ValorUsuario {
public:
    ValorUsuario(const QString &nome, TKeyType tipo)
    {
        m_valor.setRootKey(TRootRegistryKey::rHKEY_CURRENT_USER);
        m_valor.setPath(kChave);
        m_valor.setValueName(nome);
        m_valor.setValueType(tipo);
        m_valor.setActive(true);
    }
    TRegistrySetting *operator->() { return &m_valor; }

private:
    TRegistrySetting m_valor;
};

// Reads ArquivoCA of section [Email] in sistema.ini. A relative path is resolved against the
// system folder, an absolute one is kept, and an empty entry gives an empty string.
QString arquivoCaEmail()
{
    const QString caminho = IniFile(dtmSistema()->CaminhoSistema + QStringLiteral("sistema.ini"))
                                .ReadString(QStringLiteral("Email"), QStringLiteral("ArquivoCA"), QString())
                                .trimmed();
    if (caminho.isEmpty())
        return QString();
    return QDir(dtmSistema()->CaminhoSistema).absoluteFilePath(caminho);
}

QString campoEmpresa(const char *nome)
{
    return dtmSistema()->tblEmpresa.FieldByName(QString::fromLatin1(nome)).AsString().trimmed();
}

// Reads the field text as a port; non-numeric text, 0, or anything from 65536 up falls back to
// padrao, so "abc" or "70000" give the default.
int portaEmpresa(const char *nome, int padrao)
{
    bool ok = false;
    const int porta = campoEmpresa(nome).toInt(&ok);
    return ok && porta > 0 && porta < 65536 ? porta : padrao;
}

// Opens the company table only when it is closed, so an active table is not reopened.
void abrirEmpresa()
{
    Query &empresa = dtmSistema()->tblEmpresa;
    if (!empresa.Active())
        empresa.Open();
}

// A mail server of the company, on `portaTls` with TLS from the first byte.
void servidorEmpresa(MailServerSettings &servidor, const char *campoHost, const char *campoPorta, int portaPadrao,
                     int portaTls)
{
    abrirEmpresa();
    servidor.host = campoEmpresa(campoHost);
    servidor.port = portaEmpresa(campoPorta, portaPadrao);
    // Only the exact TLS port selects implicit TLS; for example, SMTP on 587 or the default 25
    // uses STARTTLS, while 465 uses TLS.
    servidor.security = servidor.port == portaTls ? MailSecurity::ImplicitTls : MailSecurity::StartTls;
    servidor.username = campoEmpresa("TX_EMAIL_USUARIO");
    // The stored password field goes through SenhaEmailClara before use.
    servidor.password = SenhaEmailClara(dtmSistema()->tblEmpresa.FieldByName(QStringLiteral("TX_EMAIL_SENHA")).AsString());
    servidor.caFile = arquivoCaEmail();
}

} // namespace

namespace TransporteIntercambio {

QGroupBox *CriarGrupoTipo(QWidget *pai, const QString &nome, const QString &titulo, QButtonGroup *&grupo)
{
    auto *caixa = new QGroupBox(titulo, pai);
    caixa->setObjectName(nome);
    auto *layout = new QHBoxLayout(caixa);
    grupo = new QButtonGroup(caixa);
    const char *const textos[] = {"Manual", "Rede", "Internet"};
    // Button texts are indexed by the Tipo value, so the array order must stay Manual, Rede,
    // Internet; object names become nome plus the text, e.g. "rdgTipoRede".
    for (int tipo = Manual; tipo <= Internet; ++tipo) {
        auto *botao = new QRadioButton(QString::fromLatin1(textos[tipo]), caixa);
        botao->setObjectName(nome + QString::fromLatin1(textos[tipo]));
        grupo->addButton(botao, tipo);
        layout->addWidget(botao);
    }
    // Manual is checked so that the group always has a checked button before any stored choice is
    // applied.
    grupo->button(Manual)->setChecked(true);
    return caixa;
}

int LerTipo(const QString &valor)
{
    const int tipo = ValorUsuario(valor, TKeyType::vtInteger)->AsInteger();
    // Any stored value outside Manual..Internet falls back to Manual, so 7 gives Manual.
    return tipo >= Manual && tipo <= Internet ? tipo : Manual;
}

void GravarTipo(const QString &valor, int tipo)
{
    ValorUsuario(valor, TKeyType::vtInteger)->setAsInteger(tipo);
}

QString PastaRede(const QString &pergunta)
{
    ValorUsuario pasta(QStringLiteral("PastaRede"), TKeyType::vtString);
    // A kept folder is used only if it still exists, and it is returned absolute with a trailing
    // slash so file names can be appended.
    if (!pasta->AsString().trimmed().isEmpty() && QDir(pasta->AsString()).exists())
        return QDir(pasta->AsString()).absolutePath() + u'/';
    const QString escolhida = Dialogs().SelectFolder(pergunta, dtmSistema()->CaminhoSistema);
    if (escolhida.trimmed().isEmpty())
        return QString();
    // Only a non-blank choice is stored; a cancelled dialog keeps the old value and returns empty.
    pasta->setAsString(escolhida);
    return QDir(escolhida).absolutePath() + u'/';
}

SmtpClient::Settings ServidorSmtp()
{
    SmtpClient::Settings servidor;
    // Default ports 25 and 110, with implicit TLS only on 465 and 995.
    servidorEmpresa(servidor, "TX_EMAIL_SMTP", "TX_EMAIL_SMTP_PORTA", 25, 465);
    return servidor;
}

Pop3Client::Settings ServidorPop3()
{
    Pop3Client::Settings servidor;
    servidorEmpresa(servidor, "TX_EMAIL_POP", "TX_EMAIL_POP_PORTA", 110, 995);
    return servidor;
}

} // namespace TransporteIntercambio
