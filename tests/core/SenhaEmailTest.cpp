/*
 * Tests how the e-mail password column is kept in the company, user and internet rows. A clear
 * value left by older data is read as it is, stored encrypted on the next Post, and turned back
 * into clear text by SenhaEmailClara. The passphrase comes from ChaveSenhaEmail, which reads
 * sistema.ini. criarSistema and fecharSistema restart the system between steps so stored values
 * are read back fresh.
 */
#include "SistemaTestSupport.h"

#include "core/SenhaEmail.h"
#include "platform/base/DFeCifraSegredo.h"
#include "platform/base/Exception.h"

namespace {

// Reads the current record of tblEmpresa, so the table must already be open.
QString senhaDaEmpresa(TdtmSistema &sistema)
{
    return SenhaEmailClara(sistema.tblEmpresa.FieldByName(QStringLiteral("TX_EMAIL_SENHA")).AsString());
}

} // namespace

class SenhaEmailTest : public SistemaTest {};

TEST_F(SenhaEmailTest, AClearPasswordIsReadThenStoredEncryptedAndReadBack)
{
    // The password is inserted in clear before the system starts, as older data would hold it.
    executar("INSERT INTO SIS_EMPRESA (ID_EMPRESA, TX_NOME, TX_EMAIL_SENHA) VALUES (1, 'LOJA', 'Segredo#1')");
    TdtmSistema *sistema = criarSistema();
    ASSERT_NE(sistema, nullptr);
    Query &empresa = sistema->tblEmpresa;
    empresa.Open();
    EXPECT_EQ(senhaDaEmpresa(*sistema), QStringLiteral("Segredo#1"));

    // Its next save stores it encrypted, whatever else was changed.
    empresa.Edit();
    // Only the name changes, yet Post still rewrites the password encrypted.
    empresa.FieldByName(QStringLiteral("TX_NOME")).SetAsString(QStringLiteral("LOJA NOVA"));
    empresa.Post();
    const QString gravada = valores("SELECT TX_EMAIL_SENHA FROM SIS_EMPRESA").value(0);
    EXPECT_NE(gravada, QStringLiteral("Segredo#1"));
    EXPECT_FALSE(gravada.contains(QStringLiteral("Segredo")));
    QByteArray decifrada;
    // Decrypting the stored text with the current passphrase gives back the original bytes, so it
    // was encrypted with that passphrase.
    ASSERT_TRUE(DFeCifraSegredo::Decifrar(gravada, ChaveSenhaEmail(), decifrada));
    EXPECT_EQ(decifrada, QByteArray("Segredo#1"));

    // Read back after a new start; another save keeps the stored value.
    fecharSistema();
    sistema = criarSistema();
    ASSERT_NE(sistema, nullptr);
    sistema->tblEmpresa.Open();
    EXPECT_EQ(senhaDaEmpresa(*sistema), QStringLiteral("Segredo#1"));
    sistema->tblEmpresa.Edit();
    sistema->tblEmpresa.FieldByName(QStringLiteral("TX_NOME")).SetAsString(QStringLiteral("LOJA"));
    sistema->tblEmpresa.Post();
    // The stored text stays identical after another save, so a value that is already encrypted is
    // not encrypted again.
    EXPECT_EQ(valores("SELECT TX_EMAIL_SENHA FROM SIS_EMPRESA").value(0), gravada);

    // A new password typed over it is stored encrypted too.
    sistema->tblEmpresa.Edit();
    sistema->tblEmpresa.FieldByName(QStringLiteral("TX_EMAIL_SENHA")).SetAsString(QStringLiteral("Nova@2"));
    sistema->tblEmpresa.Post();
    EXPECT_EQ(SenhaEmailClara(valores("SELECT TX_EMAIL_SENHA FROM SIS_EMPRESA").value(0)), QStringLiteral("Nova@2"));
}

TEST_F(SenhaEmailTest, UsersAndTheInternetRowStoreItEncrypted)
{
    executar("INSERT INTO SIS_EMPRESA (ID_EMPRESA, TX_NOME, TX_EMAIL_SENHA) VALUES (1, 'LOJA', 'copiada')");
    TdtmSistema *sistema = criarSistema();
    ASSERT_NE(sistema, nullptr);
    // The start-up copy of the company's mail settings.
    const QString internet = valores("SELECT TX_EMAIL_SENHA FROM SIS_INTERNET").value(0);
    // Creating the system has copied the company's password into SIS_INTERNET, and the copy is
    // stored encrypted.
    EXPECT_NE(internet, QStringLiteral("copiada"));
    EXPECT_EQ(SenhaEmailClara(internet), QStringLiteral("copiada"));

    sistema->tblUsuarios.Open();
    // The test relies on the system start leaving at least one user row.
    ASSERT_FALSE(sistema->tblUsuarios.IsEmpty());
    sistema->tblUsuarios.Edit();
    sistema->tblUsuarios.FieldByName(QStringLiteral("TX_EMAIL_SENHA")).SetAsString(QStringLiteral("usuario#9"));
    sistema->tblUsuarios.Post();
    const QString usuario = valores("SELECT TX_EMAIL_SENHA FROM SIS_USUARIOS").value(0);
    EXPECT_NE(usuario, QStringLiteral("usuario#9"));
    EXPECT_EQ(SenhaEmailClara(usuario), QStringLiteral("usuario#9"));
}

TEST_F(SenhaEmailTest, TheEmptyPasswordStaysEmptyAndALongOneIsRefused)
{
    executar("INSERT INTO SIS_EMPRESA (ID_EMPRESA, TX_NOME) VALUES (1, 'LOJA')");
    TdtmSistema *sistema = criarSistema();
    ASSERT_NE(sistema, nullptr);
    // An empty password maps to empty in both directions.
    EXPECT_EQ(SenhaEmailArmazenada(QString()), QString());
    EXPECT_EQ(SenhaEmailClara(QString()), QString());

    Query &empresa = sistema->tblEmpresa;
    empresa.Open();
    empresa.Edit();
    // One character over the limit makes Post throw. Cancel drops the edit, so the column is still
    // NULL.
    empresa.FieldByName(QStringLiteral("TX_EMAIL_SENHA")).SetAsString(QString(kSenhaEmailMaxima + 1, u'x'));
    try {
        empresa.Post();
        ADD_FAILURE() << "a password longer than the limit was stored";
    } catch (const Exception &erro) {
        EXPECT_EQ(erro.message(), QStringLiteral("A senha do e-mail deve ter no máximo 40 caracteres."));
    }
    empresa.Cancel();
    EXPECT_EQ(valores("SELECT COALESCE(TX_EMAIL_SENHA, '<nulo>') FROM SIS_EMPRESA"), QStringList{"<nulo>"});

    // The longest password, in accented letters, fits the column encrypted.
    const QString longa(kSenhaEmailMaxima, QChar(0x00E7));
    // Each character is 'ç', which takes more than one byte in UTF-8. The round trip gives back
    // the full text.
    empresa.Edit();
    empresa.FieldByName(QStringLiteral("TX_EMAIL_SENHA")).SetAsString(longa);
    empresa.Post();
    EXPECT_EQ(SenhaEmailClara(valores("SELECT TX_EMAIL_SENHA FROM SIS_EMPRESA").value(0)), longa);
}

TEST_F(SenhaEmailTest, ThePassphraseIsASettingOfSistemaIni)
{
    // With no [Email] section the passphrase is not empty, and a value encrypted with it is kept
    // for the check below.
    ASSERT_NE(criarSistema(), nullptr);
    const QString padrao = ChaveSenhaEmail();
    EXPECT_FALSE(padrao.isEmpty());
    const QString cifradaPadrao = SenhaEmailArmazenada(QStringLiteral("abc#123"));
    fecharSistema();

    // A ChaveSenha under [Email] in sistema.ini replaces the passphrase after a restart.
    escreverIni(iniPadrao() + QStringLiteral("[Email]\nChaveSenha=frase da loja\n"));
    ASSERT_NE(criarSistema(), nullptr);
    EXPECT_EQ(ChaveSenhaEmail(), QStringLiteral("frase da loja"));
    const QString cifrada = SenhaEmailArmazenada(QStringLiteral("abc#123"));
    EXPECT_EQ(SenhaEmailClara(cifrada), QStringLiteral("abc#123"));
    // What another passphrase encrypted does not decrypt: it is taken as is.
    EXPECT_EQ(SenhaEmailClara(cifradaPadrao), cifradaPadrao);
    QByteArray dados;
    // Decrypting with the earlier passphrase fails outright.
    EXPECT_FALSE(DFeCifraSegredo::Decifrar(cifrada, padrao, dados));
}
