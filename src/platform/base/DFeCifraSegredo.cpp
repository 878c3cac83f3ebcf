/*
 * Encrypts and decrypts with AES-256-GCM through OpenSSL's EVP interface. Each call to Cifrar
 * draws a fresh salt and nonce and derives the key from the passphrase and salt with DerivarChave.
 * It then packs salt, nonce, ciphertext and tag in that order before the base64 step. Decifrar
 * splits that layout back by the fixed lengths below, and the GCM tag check rejects altered data
 * or a wrong key. Derived keys and plaintext buffers are wiped with ApagarSegredo once they have
 * been used.
 */
#include "platform/base/DFeCifraSegredo.h"

#include "platform/base/Exception.h"
#include "platform/base/SegredoMemoria.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

// Sizes in bytes of the salt, GCM nonce, tag and AES-256 key. They fix the stored layout, so
// changing one makes texts already written unreadable.
constexpr int kSal = 16;
constexpr int kNonce = 12;
constexpr int kEtiqueta = 16;
constexpr int kChave = 32;
// The iteration count is part of the key derivation, so a different count derives a different key
// from the same passphrase and salt.
constexpr int kIteracoes = 20000;

// Deleter for unique_ptr, so the cipher context is freed on every return path, including a thrown
// Exception.
struct LiberarContexto {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};

QByteArray DerivarChave(const QString &senha, const QByteArray &sal)
{
    // The passphrase is fed to PBKDF2 as its UTF-8 bytes; this copy is wiped whether derivation
    // succeeds or not.
    QByteArray frase = senha.toUtf8();
    QByteArray chave(kChave, '\0');
    const bool ok = PKCS5_PBKDF2_HMAC(frase.constData(), static_cast<int>(frase.size()),
                                      reinterpret_cast<const unsigned char *>(sal.constData()), static_cast<int>(sal.size()),
                                      kIteracoes, EVP_sha256(), kChave, reinterpret_cast<unsigned char *>(chave.data()))
        == 1;
    ApagarSegredo(frase);
    if (!ok)
        throw Exception(QStringLiteral("Falha ao derivar a chave de cifra: ") + UltimoErroOpenSSL());
    return chave;
}

} // namespace

namespace DFeCifraSegredo {

QString Cifrar(const QByteArray &dados, const QString &chave)
{
    if (chave.isEmpty())
        throw Exception(QStringLiteral("Chave de cifra não informada"));
    QByteArray sal(kSal, '\0');
    QByteArray nonce(kNonce, '\0');
    // Salt and nonce are new for every call, so encrypting the same data twice gives different
    // texts.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(sal.data()), kSal) != 1
        || RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), kNonce) != 1)
        throw Exception(QStringLiteral("Falha ao gerar números aleatórios: ") + UltimoErroOpenSSL());
    QByteArray chaveAes = DerivarChave(chave, sal);
    std::unique_ptr<EVP_CIPHER_CTX, LiberarContexto> ctx(EVP_CIPHER_CTX_new());
    // GCM output has the length of its input; the extra room is trimmed to escrito + final
    // afterwards.
    QByteArray cifrado(dados.size() + kEtiqueta, '\0');
    QByteArray etiqueta(kEtiqueta, '\0');
    int escrito = 0;
    int final = 0;
    // The && chain stops at the first failing call. The nonce length is set between the cipher
    // choice and the key and nonce, as GCM needs it before the nonce is given.
    const bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) == 1
        && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(chaveAes.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData()))
            == 1
        && EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(cifrado.data()), &escrito,
                             reinterpret_cast<const unsigned char *>(dados.constData()), static_cast<int>(dados.size()))
            == 1
        && EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(cifrado.data()) + escrito, &final) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kEtiqueta, etiqueta.data()) == 1;
    // Wiped before the result is checked, so the key is erased on failure too.
    ApagarSegredo(chaveAes);
    if (!ok)
        throw Exception(QStringLiteral("Falha ao cifrar: ") + UltimoErroOpenSSL());
    cifrado.truncate(escrito + final);
    // Example: 5 bytes of data give 16 + 12 + 5 + 16 = 49 bytes, which become 68 base64
    // characters.
    return QString::fromLatin1((sal + nonce + cifrado + etiqueta).toBase64());
}

bool Decifrar(const QString &texto, const QString &chave, QByteArray &dados)
{
    if (chave.isEmpty())
        return false;
    // Decoding aborts on any invalid character, so a damaged text fails here instead of decoding
    // partly.
    const auto decodificado = QByteArray::fromBase64Encoding(texto.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // 44 bytes is the least that holds salt, nonce and tag; exactly 44 means empty data.
    if (!decodificado || decodificado.decoded.size() < kSal + kNonce + kEtiqueta)
        return false;
    const QByteArray &bruto = decodificado.decoded;
    const QByteArray sal = bruto.left(kSal);
    const QByteArray nonce = bruto.mid(kSal, kNonce);
    // The offsets mirror Cifrar: bytes 0 to 15 are the salt, 16 to 27 the nonce, and the last 16
    // the tag, with the ciphertext between them.
    const QByteArray cifrado = bruto.mid(kSal + kNonce, bruto.size() - kSal - kNonce - kEtiqueta);
    QByteArray etiqueta = bruto.right(kEtiqueta);
    QByteArray chaveAes = DerivarChave(chave, sal);
    std::unique_ptr<EVP_CIPHER_CTX, LiberarContexto> ctx(EVP_CIPHER_CTX_new());
    QByteArray claro(cifrado.size() + kEtiqueta, '\0');
    int escrito = 0;
    int final = 0;
    // The expected tag is set before the final step, which verifies it and fails on any mismatch
    // in data, tag or key.
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) == 1
        && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(chaveAes.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData()))
            == 1
        && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(claro.data()), &escrito,
                             reinterpret_cast<const unsigned char *>(cifrado.constData()), static_cast<int>(cifrado.size()))
            == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kEtiqueta, etiqueta.data()) == 1
        && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(claro.data()) + escrito, &final) == 1;
    ApagarSegredo(chaveAes);
    if (!ok) {
        // The partly decrypted bytes are wiped, and `dados` is left as it was.
        ApagarSegredo(claro);
        return false;
    }
    // Keeps only the bytes produced, which is the ciphertext length.
    claro.truncate(escrito + final);
    dados = claro;
    ApagarSegredo(claro);
    return true;
}

} // namespace DFeCifraSegredo
