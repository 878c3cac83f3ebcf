/*
 * Hashes and checks user passwords with OpenSSL's PBKDF2-HMAC-SHA256. HashSenha draws a random
 * salt, derives the hash of the upper-cased password, and writes the iteration count, salt and
 * hash after a fixed prefix, separated by '$'. SenhaConfere treats any value without that prefix
 * as a clear password. Otherwise it splits the stored text, rejects malformed parts, derives again
 * with the stored salt and count, and compares the results in constant time.
 */
#include "core/Senhas.h"

#include "platform/base/Exception.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString Prefixo = QStringLiteral("$pbkdf2-sha256$");
constexpr int Iteracoes = 200000;
constexpr int TamanhoSal = 16;
constexpr int TamanhoHash = 32;
// A stored count beyond this is not one of ours (and would hang the login).
constexpr int MaximoIteracoes = 10000000;

QByteArray derivar(const QString &senha, const QByteArray &sal, int iteracoes)
{
    // Upper-casing before hashing makes the check case-insensitive, like the clear-text comparison
    // in SenhaConfere.
    const QByteArray texto = senha.toUpper().toUtf8();
    QByteArray hash(TamanhoHash, '\0');
    if (PKCS5_PBKDF2_HMAC(texto.constData(), int(texto.size()), reinterpret_cast<const unsigned char *>(sal.constData()),
                          int(sal.size()), iteracoes, EVP_sha256(), TamanhoHash,
                          reinterpret_cast<unsigned char *>(hash.data()))
        != 1)
        throw Exception(QStringLiteral("Não foi possível calcular o resumo da senha."));
    return hash;
}

QByteArray base64(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::OmitTrailingEquals);
}

} // namespace

QString HashSenha(const QString &senha)
{
    QByteArray sal(TamanhoSal, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(sal.data()), TamanhoSal) != 1)
        throw Exception(QStringLiteral("Não foi possível gerar o sal da senha."));
    // Padding is omitted, so 16 salt bytes become 22 characters and 32 hash bytes become 43: 15 +
    // 6 + 1 + 22 + 1 + 43 = 88 characters, within TX_SENHA's 128.
    return Prefixo + QString::number(Iteracoes) + u'$' + QString::fromLatin1(base64(sal)) + u'$'
        + QString::fromLatin1(base64(derivar(senha, sal, Iteracoes)));
}

bool SenhaEmTextoClaro(const QString &gravada)
{
    return !gravada.startsWith(Prefixo);
}

bool SenhaConfere(const QString &digitada, const QString &gravada)
{
    if (SenhaEmTextoClaro(gravada))
        return digitada.toUpper() == gravada.toUpper();
    const QStringList partes = gravada.mid(Prefixo.size()).split(u'$');
    if (partes.size() != 3)
        return false;
    bool numero = false;
    const int iteracoes = partes[0].toInt(&numero);
    if (!numero || iteracoes < 1 || iteracoes > MaximoIteracoes)
        return false;
    const auto decodificado = [](const QString &texto) {
        return QByteArray::fromBase64Encoding(texto.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    };
    const auto sal = decodificado(partes[1]);
    const auto esperado = decodificado(partes[2]);
    // The salt must be non-empty and the hash exactly TamanhoHash bytes, so the comparison below
    // never reads past the decoded bytes.
    if (!sal || !esperado || sal.decoded.isEmpty() || esperado.decoded.size() != TamanhoHash)
        return false;
    const QByteArray calculado = derivar(digitada, sal.decoded, iteracoes);
    // CRYPTO_memcmp takes the same time wherever the bytes first differ.
    return CRYPTO_memcmp(calculado.constData(), esperado.decoded.constData(), TamanhoHash) == 0;
}
