#pragma once

#include "fiscal/dfe/DFeSSLTypes.h"
#include "platform/base/SegredoMemoria.h"

#include <QByteArray>
#include <QString>

#include <openssl/types.h>

#include <memory>

struct stack_st_X509;

class QIODevice;
class TDadosCertificado;

// OpenSSL pieces shared by the certificate strategies, the HTTPS client and
// the XML signers.
namespace DFeCrypt {

// Loads the "legacy" and "default" providers once per process, so PKCS#12
// files exported with the old algorithms (RC2-40, 3DES) still open.
void IniciarOpenSSL();

struct LiberarX509 { void operator()(X509 *p) const; };
struct LiberarChave { void operator()(EVP_PKEY *p) const; };
struct LiberarPilhaX509 { void operator()(STACK_OF(X509) *p) const; };
using X509Ptr = std::unique_ptr<X509, LiberarX509>;
using ChavePtr = std::unique_ptr<EVP_PKEY, LiberarChave>;
using PilhaX509Ptr = std::unique_ptr<STACK_OF(X509), LiberarPilhaX509>;

X509Ptr CopiarX509(X509 *certificado);
ChavePtr CopiarChave(EVP_PKEY *chave);

} // namespace DFeCrypt

// The loaded certificate as the transports and signers use it: the X.509
// certificate, its private key (absent for a public certificate) and the
// chain that came with it. This is what the strategies hand out as their
// native certificate handle.
struct DFeContextoCertificado {
    DFeCrypt::X509Ptr certificado;
    DFeCrypt::ChavePtr chave;
    DFeCrypt::PilhaX509Ptr cadeia;
};
using DFeContextoCertificadoPtr = std::shared_ptr<const DFeContextoCertificado>;

namespace DFeCrypt {

enum class ResultadoPFX { Ok, Invalido, SenhaErrada, SemChave };

// Opens PKCS#12 bytes with a password into certificate, key and chain.
ResultadoPFX LerPFX(const QByteArray &pfx, const QByteArray &senha, DFeContextoCertificado &contexto);

// PKCS#12 bytes of a certificate with its key and chain, protected by the
// password with the current algorithms (AES-256, PBKDF2).
QByteArray ExportarPFX(const DFeContextoCertificado &contexto, const QByteArray &senha);

// X.509 certificate from DER bytes; null when they do not parse.
X509Ptr LerX509DER(const QByteArray &der);

// How a strategy writes serial numbers: as OpenSSL keeps the integer, or as
// the system store does, with the DER sign byte ("00") when the first byte
// has its high bit set.
enum class FormaSerie { Magnitude, ComByteDeSinal };

// Fills the description from a certificate (Tipo is left to the caller).
void PreencherDados(X509 *certificado, TDadosCertificado &dados, FormaSerie forma);

// CNPJ (14 digits) or CPF (11) from the ICP-Brasil other-names of the
// subject alternative name; empty when absent.
QString DocumentoICPBrasil(X509 *certificado);

// Message digest by its OpenSSL name; null when unknown or unavailable.
struct LiberarDigest { void operator()(EVP_MD *p) const; };
using DigestPtr = std::unique_ptr<EVP_MD, LiberarDigest>;
DigestPtr ObterDigest(const char *nome);

// Digest of the stream (read from position 0 in 32 768-byte blocks), or an
// RSA signature of it when a key is given. Raises EFiscalDFeException with
// the step that failed.
QByteArray CalcularHash(QIODevice *stream, const EVP_MD *digest, EVP_PKEY *chaveAssinatura);
// Checks a signature over the stream with a public key.
bool VerificarAssinatura(QIODevice *stream, const EVP_MD *digest, EVP_PKEY *chavePublica,
                         const QByteArray &assinatura);
// Constant-time comparison of two hashes of equal length.
bool MesmoHash(const QByteArray &a, const QByteArray &b);

// The last OpenSSL error as text (the queue is emptied).
using ::UltimoErroOpenSSL;

} // namespace DFeCrypt

// A secret (a password or PIN) kept scrambled in memory and wiped when it is
// replaced; it is never written out in clear by this class.
class DFeSegredo {
public:
    DFeSegredo() = default;
    ~DFeSegredo();
    DFeSegredo(const DFeSegredo &) = delete;
    DFeSegredo &operator=(const DFeSegredo &) = delete;

    // Stores the value under a new key; false when it equals the stored one.
    bool Definir(const QString &valor);
    QString Valor() const;
    QByteArray ValorUtf8() const;
    bool Vazio() const { return m_cifrado.isEmpty(); }
    void Limpar();

private:
    QByteArray Embaralhar(const QByteArray &dados) const;

    QByteArray m_chave;
    QByteArray m_cifrado;
};

