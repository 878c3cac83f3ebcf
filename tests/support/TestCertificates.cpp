/*
 * Builds, once per process and through the OpenSSL API, the certificates the fiscal tests use: RSA
 * keys and X.509 v3 certificates with names, extensions and ICP-Brasil other-names, kept as PEM,
 * PFX, hex, base64 and a UTC date. Each certificate goes through NovaChave, then NovoCertificado
 * (serial, validity, key, subject, issuer), then its extensions, then Assinar, which comes last
 * because any later change would void the signature. The test root CA signs the two server
 * certificates, the company's A1 and the expired e-CPF; a second self-signed CA signs the foreign
 * one. A failure in a checked step throws std::runtime_error naming that step.
 */
#include "TestCertificates.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace {

using Chave = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificado = std::unique_ptr<X509, decltype(&X509_free)>;

// Throws std::runtime_error with the step's name, so one failed check ends the building of the
// whole set.
void ExigirCertificado(bool ok, const char *passo)
{
    if (!ok)
        throw std::runtime_error(std::string("Falha ao gerar certificado de teste: ") + passo);
}

// A fresh 2048-bit RSA key, owned by a unique_ptr that frees it with EVP_PKEY_free.
Chave NovaChave()
{
    Chave chave(EVP_RSA_gen(2048), EVP_PKEY_free);
    ExigirCertificado(chave != nullptr, "EVP_RSA_gen");
    return chave;
}

// Appends each (field, value) pair in the given order, each as its own RDN. Values are UTF-8 and
// their length runs to the terminating zero (-1). A field OpenSSL does not know makes the step
// throw with that field's short name.
void DefinirNome(X509_NAME *nome, std::initializer_list<std::pair<const char *, const char *>> partes)
{
    for (const auto &[campo, valor] : partes)
        ExigirCertificado(X509_NAME_add_entry_by_txt(nome, campo, MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(valor),
                                          -1, -1, 0),
               campo);
}

// The context has no config database, so values cannot refer to config sections. It names issuer
// and subject so that derived values such as "hash" for the subject key identifier can be
// computed, which needs the public key already set. X509_add_ext stores its own copy, so the built
// extension is freed here.
void AdicionarExtensao(X509 *certificado, X509 *emissor, int nid, const char *valor)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, emissor, certificado, nullptr, nullptr, 0);
    X509_EXTENSION *extensao = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    ExigirCertificado(extensao != nullptr, valor);
    X509_add_ext(certificado, extensao, -1);
    X509_EXTENSION_free(extensao);
}

// Subject alternative name with ICP-Brasil other-names (OID, value) as octet strings.
void AdicionarOutrosNomes(X509 *certificado, std::initializer_list<std::pair<const char *, QByteArray>> nomes)
{
    // Ownership passes down: the octet string to the ASN1_TYPE, the OID and type to the
    // other-name, each name to the stack. X509_add1_ext_i2d encodes the stack into the
    // certificate, so freeing the stack afterwards frees all of them.
    GENERAL_NAMES *gerais = sk_GENERAL_NAME_new_null();
    for (const auto &[oid, valor] : nomes) {
        ASN1_OCTET_STRING *texto = ASN1_OCTET_STRING_new();
        ASN1_OCTET_STRING_set(texto, reinterpret_cast<const unsigned char *>(valor.constData()),
                              static_cast<int>(valor.size()));
        ASN1_TYPE *tipo = ASN1_TYPE_new();
        ASN1_TYPE_set(tipo, V_ASN1_OCTET_STRING, texto);
        GENERAL_NAME *geral = GENERAL_NAME_new();
        // With 1, OBJ_txt2obj accepts only the dotted numeric form of the OID.
        ExigirCertificado(GENERAL_NAME_set0_othername(geral, OBJ_txt2obj(oid, 1), tipo) == 1, oid);
        sk_GENERAL_NAME_push(gerais, geral);
    }
    ExigirCertificado(X509_add1_ext_i2d(certificado, NID_subject_alt_name, gerais, 0, X509V3_ADD_DEFAULT) == 1, "SAN");
    GENERAL_NAMES_free(gerais);
}

// How a certificate is issued: by whom, with which serial, and its validity as offsets in seconds
// from the moment it is made. By default it is valid from an hour earlier (-3600) to 94,608,000 s
// (3 × 365 days) later.
struct Emissao {
    X509 *emissor = nullptr; // null: self-signed
    EVP_PKEY *chaveEmissor = nullptr;
    QByteArray serie;        // big-endian bytes
    long inicioSegundos = -3600;
    long fimSegundos = 3L * 365 * 24 * 3600;
};

// Makes an unsigned certificate. Version value 2 means X.509 v3. The serial is the bytes read as
// an unsigned big-endian number, so "0200" gives 512. Validity is offset from now. The issuer name
// is copied from the issuer's subject, or from the certificate's own subject when it is
// self-signed, which is why the subject is set first. The caller adds extensions and then signs.
Certificado NovoCertificado(EVP_PKEY *chave, const Emissao &emissao,
                            std::initializer_list<std::pair<const char *, const char *>> nome)
{
    Certificado certificado(X509_new(), X509_free);
    X509_set_version(certificado.get(), 2);
    BIGNUM *numero = BN_bin2bn(reinterpret_cast<const unsigned char *>(emissao.serie.constData()),
                               static_cast<int>(emissao.serie.size()), nullptr);
    BN_to_ASN1_INTEGER(numero, X509_get_serialNumber(certificado.get()));
    BN_free(numero);
    X509_gmtime_adj(X509_getm_notBefore(certificado.get()), emissao.inicioSegundos);
    X509_gmtime_adj(X509_getm_notAfter(certificado.get()), emissao.fimSegundos);
    X509_set_pubkey(certificado.get(), chave);
    DefinirNome(X509_get_subject_name(certificado.get()), nome);
    X509 *emissor = emissao.emissor ? emissao.emissor : certificado.get();
    X509_set_issuer_name(certificado.get(), X509_get_subject_name(emissor));
    return certificado;
}

// SHA-256 signature with the issuer's key; it must follow every change to the certificate.
void Assinar(X509 *certificado, EVP_PKEY *chave)
{
    ExigirCertificado(X509_sign(certificado, chave, EVP_sha256()) > 0, "X509_sign");
}

// PEM text written through a memory BIO; the bytes are copied into the QByteArray before the BIO
// is freed.
QByteArray Pem(X509 *certificado)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(bio.get(), certificado);
    char *dados = nullptr;
    const long tamanho = BIO_get_mem_data(bio.get(), &dados);
    return QByteArray(dados, static_cast<int>(tamanho));
}

// The private key as unencrypted PEM: no cipher and no password.
QByteArray PemChave(EVP_PKEY *chave)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_PrivateKey(bio.get(), chave, nullptr, nullptr, 0, nullptr, nullptr);
    char *dados = nullptr;
    const long tamanho = BIO_get_mem_data(bio.get(), &dados);
    return QByteArray(dados, static_cast<int>(tamanho));
}

// PKCS#12 holding the key, the certificate and the issuing CA as its chain, protected with kSenha.
// With legado the certificate bag uses RC2-40 and the key 3DES, which need the legacy provider.
// Otherwise the zeros leave the algorithms, iterations and MAC to OpenSSL's defaults.
QByteArray Pfx(EVP_PKEY *chave, X509 *certificado, X509 *ca, bool legado)
{
    STACK_OF(X509) *cadeia = sk_X509_new_null();
    // The stack holds only the pointer: sk_X509_free below frees the stack and not ca, which the
    // caller still owns.
    sk_X509_push(cadeia, ca);
    const int nidCert = legado ? NID_pbe_WithSHA1And40BitRC2_CBC : 0;
    const int nidChave = legado ? NID_pbe_WithSHA1And3_Key_TripleDES_CBC : 0;
    PKCS12 *p12 = PKCS12_create(TestCertificates::kSenha, "Certificado de teste", chave, certificado, cadeia,
                                nidChave, nidCert, 0, 0, 0);
    sk_X509_free(cadeia);
    ExigirCertificado(p12 != nullptr, "PKCS12_create");
    unsigned char *der = nullptr;
    // i2d_PKCS12 allocates der itself, hence the OPENSSL_free after the copy.
    const int tamanho = i2d_PKCS12(p12, &der);
    PKCS12_free(p12);
    QByteArray bytes(reinterpret_cast<const char *>(der), tamanho);
    OPENSSL_free(der);
    return bytes;
}

// Upper-case hex without separators: bytes 8A 1B give "8A1B".
QString Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

} // namespace

// Built on first call by a function-local static, whose initialisation C++ makes thread-safe; if
// construction throws, the next call tries again.
const TestCertificates &TestCertificates::Instancia()
{
    static const TestCertificates certificados;
    return certificados;
}

// Throws when the file cannot be opened or not every byte is written. It returns the path so the
// call can be passed on in one expression.
QString TestCertificates::Gravar(const QString &caminho, const QByteArray &dados)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(dados) != dados.size())
        throw std::runtime_error("Falha ao gravar arquivo de teste");
    return caminho;
}

TestCertificates::TestCertificates()
{
    // Loading a provider by hand stops OpenSSL from loading the default one on its own, so both
    // are loaded: legacy for the RC2-40 and 3DES of clientePfxLegado, and default for everything
    // else.
    OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER_load(nullptr, "default");

    // Test root CA.
    Chave chaveCA = NovaChave();
    // Self-signed root with serial 01, valid from an hour ago for 315,360,000 s (10 × 365 days).
    Emissao raiz;
    raiz.serie = QByteArray::fromHex("01");
    raiz.fimSegundos = 10L * 365 * 24 * 3600;
    Certificado ca = NovoCertificado(chaveCA.get(), raiz,
                                     {{"C", "BR"}, {"O", "ICP-Brasil Teste"}, {"CN", "AC Raiz de Teste Ovani"}});
    AdicionarExtensao(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    AdicionarExtensao(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    AdicionarExtensao(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    Assinar(ca.get(), chaveCA.get());
    caPem = Pem(ca.get());

    // Servers on loopback.
    auto servidor = [&](const char *san, const char *cn, QByteArray &certPem, QByteArray &chavePem, const char *serie) {
        Chave chave = NovaChave();
        // Brace initialisation sets the issuer, the issuer's key and the serial; validity keeps
        // the 3-year default. The SAN gives the names that a client checks the host against.
        Emissao emissao{ca.get(), chaveCA.get(), QByteArray::fromHex(serie)};
        Certificado certificado = NovoCertificado(chave.get(), emissao, {{"C", "BR"}, {"O", "SEFAZ Teste"}, {"CN", cn}});
        AdicionarExtensao(certificado.get(), ca.get(), NID_subject_alt_name, san);
        AdicionarExtensao(certificado.get(), ca.get(), NID_ext_key_usage, "serverAuth");
        Assinar(certificado.get(), chaveCA.get());
        certPem = Pem(certificado.get());
        chavePem = PemChave(chave.get());
    };
    servidor("DNS:localhost,IP:127.0.0.1", "localhost", servidorCertPem, servidorChavePem, "0200");
    servidor("DNS:outro.exemplo", "outro.exemplo", servidorOutroNomeCertPem, servidorOutroNomeChavePem, "0201");

    // The company's A1 certificate: a serial whose first byte has its high
    // bit set, so stores that keep the DER sign byte write "00" in front.
    {
        Chave chave = NovaChave();
        Emissao emissao{ca.get(), chaveCA.get(), QByteArray::fromHex("8A1B2C3D4E5F60718293")};
        // Valid from a day before creation (-86,400 s) to 126,144,000 s (4 × 365 days) after it.
        emissao.inicioSegundos = -24 * 3600;
        emissao.fimSegundos = 4L * 365 * 24 * 3600;
        const QByteArray cn = QByteArray(kRazaoSocial) + ':' + kCNPJ;
        Certificado certificado = NovoCertificado(chave.get(), emissao,
                                                  {{"C", "BR"},
                                                   {"O", "ICP-Brasil Teste"},
                                                   {"OU", "Certificado PJ A1"},
                                                   {"CN", cn.constData()}});
        // kCNPJ goes both in the CN and in one of these other-names.
        AdicionarOutrosNomes(certificado.get(), {{"2.16.76.1.3.4", QByteArray("0101198052998224725000000000000000000000000000000")},
                                                 {"2.16.76.1.3.2", QByteArray("FULANO DE TAL")},
                                                 {"2.16.76.1.3.3", QByteArray(kCNPJ)},
                                                 {"2.16.76.1.3.7", QByteArray("000000000000")}});
        AdicionarExtensao(certificado.get(), ca.get(), NID_ext_key_usage, "clientAuth,emailProtection");
        Assinar(certificado.get(), chaveCA.get());
        // Both PFX forms hold the same key and certificate, so they differ only in their
        // protection.
        clientePfx = Pfx(chave.get(), certificado.get(), ca.get(), false);
        clientePfxLegado = Pfx(chave.get(), certificado.get(), ca.get(), true);
        // Taken from the bytes given rather than read back from the certificate, so no DER sign
        // byte appears: "8A1B2C3D4E5F60718293".
        clienteSerie = Hex(emissao.serie);
        unsigned char sha1[EVP_MAX_MD_SIZE];
        unsigned int tamanho = 0;
        // SHA-1 over the certificate's DER: 20 bytes, which become 40 hex characters.
        X509_digest(certificado.get(), EVP_sha1(), sha1, &tamanho);
        clienteImpressaoDigital = Hex(QByteArray(reinterpret_cast<const char *>(sha1), tamanho));
        unsigned char *der = nullptr;
        // i2d_X509 allocates der, which is freed once the base64 copy is made.
        const int tamanhoDer = i2d_X509(certificado.get(), &der);
        clienteDERBase64 = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(der), tamanhoDer).toBase64());
        OPENSSL_free(der);
        struct tm fim {};
        // struct tm counts years from 1900 and months from 0, hence the +1900 and the +1; the
        // result is notAfter in UTC, to the second.
        ASN1_TIME_to_tm(X509_get0_notAfter(certificado.get()), &fim);
        clienteVencimentoUtc = QDateTime(QDate(fim.tm_year + 1900, fim.tm_mon + 1, fim.tm_mday),
                                         QTime(fim.tm_hour, fim.tm_min, fim.tm_sec), Qt::UTC);
    }

    // An expired e-CPF: the CN carries no document, the CPF is in the extension.
    {
        Chave chave = NovaChave();
        Emissao emissao{ca.get(), chaveCA.get(), QByteArray::fromHex("0300")};
        // Valid from 63,072,000 s (2 × 365 days) ago until 31,536,000 s (365 days) ago, so it is
        // already expired when built.
        emissao.inicioSegundos = -2L * 365 * 24 * 3600;
        emissao.fimSegundos = -365L * 24 * 3600;
        Certificado certificado =
            NovoCertificado(chave.get(), emissao, {{"C", "BR"}, {"O", "ICP-Brasil Teste"}, {"CN", "FULANO DE TAL"}});
        // The CN holds only a name; kCPFExpirado can be found only through this other-name.
        AdicionarOutrosNomes(certificado.get(),
                             {{"2.16.76.1.3.1", QByteArray("01011980") + kCPFExpirado + "0000000000000000000000"}});
        Assinar(certificado.get(), chaveCA.get());
        expiradoPfx = Pfx(chave.get(), certificado.get(), ca.get(), false);
    }

    // A certificate from a CA the test authority does not trust.
    {
        // A second self-signed root with the default 3-year validity and only basic constraints;
        // it is never added to the authority's store.
        Chave chaveOutraCA = NovaChave();
        Emissao raizOutra;
        raizOutra.serie = QByteArray::fromHex("09");
        Certificado outraCA =
            NovoCertificado(chaveOutraCA.get(), raizOutra, {{"C", "BR"}, {"O", "Outra AC"}, {"CN", "AC Estrangeira"}});
        AdicionarExtensao(outraCA.get(), outraCA.get(), NID_basic_constraints, "critical,CA:TRUE");
        Assinar(outraCA.get(), chaveOutraCA.get());
        Chave chave = NovaChave();
        Emissao emissao{outraCA.get(), chaveOutraCA.get(), QByteArray::fromHex("0400")};
        const QByteArray cn = QByteArray(kRazaoSocial) + ':' + kCNPJ;
        Certificado certificado =
            NovoCertificado(chave.get(), emissao, {{"C", "BR"}, {"O", "Outra AC"}, {"CN", cn.constData()}});
        Assinar(certificado.get(), chaveOutraCA.get());
        // The PFX carries the foreign CA as its chain, so even a complete chain does not lead to
        // the test root.
        estrangeiroPfx = Pfx(chave.get(), certificado.get(), outraCA.get(), false);
        estrangeiroSerie = Hex(emissao.serie);
    }
}
