/*
 * Tests HashSenha, which produces salted "$pbkdf2-sha256$iterations$salt$hash" strings, and
 * SenhaConfere, which matches a typed password against such a hash or against an older clear
 * password, disregarding case. SenhaEmTextoClaro tells a clear stored password from a hash. A
 * damaged or altered hash never matches.
 */
#include "CoreTestHelpers.h"

#include "core/Senhas.h"

TEST(SenhasTest, HashIsSaltedAndComparesWithoutRegardToCase)
{
    const QString primeira = HashSenha(text("Ação#1"));
    const QString segunda = HashSenha(text("Ação#1"));
    // Each call draws a new salt, so the two hashes differ, yet both verify.
    EXPECT_NE(primeira, segunda);
    EXPECT_TRUE(primeira.startsWith("$pbkdf2-sha256$"));
    EXPECT_LE(primeira.size(), 128);
    EXPECT_FALSE(SenhaEmTextoClaro(primeira));
    for (const QString &hash : {primeira, segunda}) {
        // Case is ignored for accented letters too, but accents are not removed, and a trailing
        // blank is not trimmed.
        EXPECT_TRUE(SenhaConfere(text("AÇÃO#1"), hash));
        EXPECT_TRUE(SenhaConfere(text("ação#1"), hash));
        EXPECT_FALSE(SenhaConfere(text("acao#1"), hash));
        EXPECT_FALSE(SenhaConfere(text("Ação#1 "), hash));
        EXPECT_FALSE(SenhaConfere("", hash));
    }
    // An empty password hashes and verifies like any other.
    EXPECT_TRUE(SenhaConfere("", HashSenha("")));
}

TEST(SenhasTest, OlderClearPasswordsAndDamagedHashes)
{
    // An older database keeps the password as typed: compared without regard to case.
    EXPECT_TRUE(SenhaEmTextoClaro("segredo"));
    EXPECT_TRUE(SenhaConfere("SEGREDO", "segredo"));
    EXPECT_FALSE(SenhaConfere("segred", "segredo"));
    // An empty stored value counts as a clear password.
    EXPECT_TRUE(SenhaEmTextoClaro(""));

    const QString boa = HashSenha("caixa");
    const QStringList partes = boa.split(u'$');  // "", "pbkdf2-sha256", iterations, salt, hash
    ASSERT_EQ(partes.size(), 5);
    // The damaged hashes have missing parts, an iteration count that is not a number, zero or very
    // large, a cut hash, an extra part, or a salt with characters that cannot be decoded.
    const QStringList danificadas{
        "$pbkdf2-sha256$",
        "$pbkdf2-sha256$" + partes[2] + "$" + partes[3],
        "$pbkdf2-sha256$abc$" + partes[3] + "$" + partes[4],
        "$pbkdf2-sha256$0$" + partes[3] + "$" + partes[4],
        "$pbkdf2-sha256$999999999$" + partes[3] + "$" + partes[4],
        "$pbkdf2-sha256$" + partes[2] + "$" + partes[3] + "$" + partes[4].left(20),
        "$pbkdf2-sha256$" + partes[2] + "$" + partes[3] + "$" + partes[4] + "$x",
        "$pbkdf2-sha256$" + partes[2] + "$*!$" + partes[4],
        // Another iteration count gives another hash.
        "$pbkdf2-sha256$" + QString::number(partes[2].toInt() + 1) + "$" + partes[3] + "$" + partes[4],
    };
    for (const QString &danificada : danificadas)
        EXPECT_FALSE(SenhaConfere("caixa", danificada)) << danificada.toStdString();
    EXPECT_TRUE(SenhaConfere("CAIXA", boa));
}
