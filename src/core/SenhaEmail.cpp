/*
 * Encrypts and decrypts mail passwords with a passphrase. ChaveSenhaEmail takes the passphrase
 * from the program's sistema.ini, or uses a built-in default. SenhaEmailArmazenada encrypts a
 * clear value before it is saved, and SenhaEmailClara turns a stored value back into clear text. A
 * value counts as encrypted only if it decrypts, so a clear value from an older save passes
 * through both unchanged until its next save. CifrarSenhaEmailAoGravar adds the encryption to a
 * dataset's post.
 */
#include "core/SenhaEmail.h"

#include "core/udtmSistema.h"
#include "platform/base/DFeCifraSegredo.h"
#include "platform/base/Exception.h"
#include "platform/base/IniFile.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDir>

namespace {

const QString kChaveSenhaEmailPadrao = QStringLiteral("Ovani: senhas de e-mail");
const QString kCampoSenhaEmail = QStringLiteral("TX_EMAIL_SENHA");

// Clara is filled only when decryption succeeds; on failure it is left untouched and false is
// returned.
bool DecifrarSenhaEmail(const QString &Armazenada, QString &Clara)
{
    QByteArray dados;
    if (!DFeCifraSegredo::Decifrar(Armazenada, ChaveSenhaEmail(), dados))
        return false;
    Clara = QString::fromUtf8(dados);
    return true;
}

} // namespace

QString ChaveSenhaEmail()
{
    const TdtmSistema *sistema = dtmSistema();
    if (!sistema || sistema->CaminhoSistema.isEmpty())
        return kChaveSenhaEmailPadrao;
    // The ini is read again on every call, and an empty ChaveSenha counts as no setting.
    const IniFile ini(QDir(sistema->CaminhoSistema).filePath(QStringLiteral("sistema.ini")));
    const QString chave = ini.ReadString(QStringLiteral("Email"), QStringLiteral("ChaveSenha"), QString());
    return chave.isEmpty() ? kChaveSenhaEmailPadrao : chave;
}

QString SenhaEmailClara(const QString &Armazenada)
{
    QString clara;
    // An empty value is returned as it is, with no decryption tried.
    return !Armazenada.isEmpty() && DecifrarSenhaEmail(Armazenada, clara) ? clara : Armazenada;
}

QString SenhaEmailArmazenada(const QString &Valor)
{
    QString clara;
    // A value that decrypts is taken as already encrypted, so posting the same record twice does
    // not encrypt the stored text a second time.
    if (Valor.isEmpty() || DecifrarSenhaEmail(Valor, clara))
        return Valor;
    // The limit counts the characters of the clear password, not of the encrypted text.
    if (Valor.size() > kSenhaEmailMaxima)
        throw Exception(QStringLiteral("A senha do e-mail deve ter no máximo %1 caracteres.").arg(kSenhaEmailMaxima));
    return DFeCifraSegredo::Cifrar(Valor.toUtf8(), ChaveSenhaEmail());
}

void CifrarSenhaEmailAoGravar(Dataset &Tabela)
{
    // Runs before each post. A dataset without the field, or with a null field, is left alone. The
    // field is rewritten only when the stored form differs. An over-long password raises its
    // Exception from inside the rule.
    Tabela.AddBeforePostRule([](Dataset &tabela) {
        Field *campo = tabela.FindField(kCampoSenhaEmail);
        if (!campo || campo->IsNull())
            return;
        const QString armazenada = SenhaEmailArmazenada(campo->AsString());
        if (armazenada != campo->AsString())
            campo->SetAsString(armazenada);
    });
}
