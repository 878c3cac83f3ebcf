/*
 * Wraps OpenSSL for the fiscal layer: opening and re-exporting PKCS#12 data, reading DER
 * certificates, describing a certificate as a TDadosCertificado, and hashing, signing or verifying
 * a device's contents in blocks. OpenSSL objects are held by unique pointers with deleters, and
 * the Copiar functions add a reference so a borrowed pointer can be owned. A failed call either
 * clears the error queue and returns a code or null, or throws EFiscalDFeException. DFeSegredo
 * holds a secret scrambled under a random key and wipes its buffers.
 */
#include "fiscal/dfe/DFeCryptUtil.h"
#include "fiscal/dfe/fscTexto.h"

#include "fiscal/dfe/DFeCertificado.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include <QIODevice>
#include <QTimeZone>

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <mutex>

namespace DFeCrypt {

void IniciarOpenSSL()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        // Runs once per process. Explicitly loading any provider stops OpenSSL from loading the
        // default one by itself, so both are loaded: legacy for older PFX algorithms and default
        // for the rest.
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
    });
}

void LiberarX509::operator()(X509 *p) const { X509_free(p); }
void LiberarChave::operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
void LiberarPilhaX509::operator()(STACK_OF(X509) *p) const { sk_X509_pop_free(p, X509_free); }
void LiberarDigest::operator()(EVP_MD *p) const { EVP_MD_free(p); }

X509Ptr CopiarX509(X509 *certificado)
{
    // Adds a reference so the caller and the returned pointer each release their own. A null
    // pointer gives an empty owner.
    if (certificado)
        X509_up_ref(certificado);
    return X509Ptr(certificado);
}

ChavePtr CopiarChave(EVP_PKEY *chave)
{
    if (chave)
        EVP_PKEY_up_ref(chave);
    return ChavePtr(chave);
}

ResultadoPFX LerPFX(const QByteArray &pfx, const QByteArray &senha, DFeContextoCertificado &contexto)
{
    IniciarOpenSSL();
    const auto *p = reinterpret_cast<const unsigned char *>(pfx.constData());
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(d2i_PKCS12(nullptr, &p, pfx.size()), PKCS12_free);
    if (!p12) {
        ERR_clear_error();
        return ResultadoPFX::Invalido;
    }
    // An empty password may have been applied as "no password" (a null one).
    const char *senhaUsada = senha.constData();
    int tamanhoSenha = static_cast<int>(senha.size());
    // When the given password fails the MAC and is empty, a null password is also tried; if that
    // verifies, parsing uses null too. Any other MAC failure is SenhaErrada.
    if (PKCS12_mac_present(p12.get()) && !PKCS12_verify_mac(p12.get(), senhaUsada, tamanhoSenha)) {
        if (!senha.isEmpty() || !PKCS12_verify_mac(p12.get(), nullptr, 0)) {
            ERR_clear_error();
            return ResultadoPFX::SenhaErrada;
        }
        senhaUsada = nullptr;
    }
    EVP_PKEY *chave = nullptr;
    X509 *certificado = nullptr;
    STACK_OF(X509) *cadeia = nullptr;
    if (!PKCS12_parse(p12.get(), senhaUsada, &chave, &certificado, &cadeia)) {
        ERR_clear_error();
        // With a MAC the password has already verified, so a parse failure counts as Invalido.
        // Without a MAC it counts as SenhaErrada.
        return PKCS12_mac_present(p12.get()) ? ResultadoPFX::Invalido : ResultadoPFX::SenhaErrada;
    }
    // The context owns whatever was parsed, even when it then reports SemChave for a missing
    // certificate or key.
    contexto.certificado.reset(certificado);
    contexto.chave.reset(chave);
    contexto.cadeia.reset(cadeia);
    if (!certificado || !chave)
        return ResultadoPFX::SemChave;
    return ResultadoPFX::Ok;
}

QByteArray ExportarPFX(const DFeContextoCertificado &contexto, const QByteArray &senha)
{
    IniciarOpenSSL();
    // The zeros select OpenSSL's default algorithms, iteration counts and key type; "Certificado"
    // is the friendly name stored in the file.
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(
        PKCS12_create(senha.constData(), "Certificado", contexto.chave.get(), contexto.certificado.get(),
                      contexto.cadeia.get(), 0, 0, 0, 0, 0),
        PKCS12_free);
    if (!p12)
        throw EFiscalDFeException(QStringLiteral("Falha ao exportar o Certificado: ") + UltimoErroOpenSSL());
    unsigned char *der = nullptr;
    // i2d_PKCS12 allocates the DER buffer itself; the buffer is copied into the QByteArray and
    // then freed.
    const int tamanho = i2d_PKCS12(p12.get(), &der);
    if (tamanho <= 0)
        throw EFiscalDFeException(QStringLiteral("Falha ao exportar o Certificado: ") + UltimoErroOpenSSL());
    QByteArray resultado(reinterpret_cast<const char *>(der), tamanho);
    OPENSSL_free(der);
    return resultado;
}

X509Ptr LerX509DER(const QByteArray &der)
{
    const auto *p = reinterpret_cast<const unsigned char *>(der.constData());
    X509Ptr certificado(d2i_X509(nullptr, &p, der.size()));
    if (!certificado)
        ERR_clear_error();
    return certificado;
}

namespace {

QString Hex(const unsigned char *dados, int tamanho)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(dados), tamanho).toHex().toUpper());
}

QString NomeX500(const X509_NAME *nome)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    // Short field names with no spaces around "=" give texts like "CN=...", which
    // TDadosCertificado searches for. Values are converted to UTF-8 and control characters are
    // escaped.
    const unsigned long flags = XN_FLAG_SEP_COMMA_PLUS | XN_FLAG_FN_SN | ASN1_STRFLGS_UTF8_CONVERT
        | ASN1_STRFLGS_ESC_CTRL;
    X509_NAME_print_ex(bio.get(), nome, 0, flags);
    char *dados = nullptr;
    const long tamanho = BIO_get_mem_data(bio.get(), &dados);
    return QString::fromUtf8(dados, static_cast<int>(tamanho));
}

QDateTime DataLocal(const ASN1_TIME *tempo)
{
    struct tm partes {};
    // Certificate times are UTC; a missing or unreadable time gives a null QDateTime.
    if (!tempo || !ASN1_TIME_to_tm(tempo, &partes))
        return QDateTime();
    const QDateTime utc(QDate(partes.tm_year + 1900, partes.tm_mon + 1, partes.tm_mday),
                        QTime(partes.tm_hour, partes.tm_min, partes.tm_sec), Qt::UTC);
    return utc.toLocalTime();
}

QString TextoOtherName(const ASN1_TYPE *valor)
{
    // Only string-typed values give text, read byte for byte as Latin-1; any other type gives an
    // empty string.
    switch (valor->type) {
    case V_ASN1_OCTET_STRING:
    case V_ASN1_PRINTABLESTRING:
    case V_ASN1_UTF8STRING:
    case V_ASN1_IA5STRING:
    case V_ASN1_T61STRING: {
        const ASN1_STRING *s = valor->value.asn1_string;
        return QString::fromLatin1(reinterpret_cast<const char *>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s));
    }
    default:
        return QString();
    }
}

} // namespace

QString DocumentoICPBrasil(X509 *certificado)
{
    auto *nomes = static_cast<GENERAL_NAMES *>(X509_get_ext_d2i(certificado, NID_subject_alt_name, nullptr, nullptr));
    if (!nomes)
        return QString();
    QString cnpj;
    QString cpf;
    for (int i = 0; i < sk_GENERAL_NAME_num(nomes); ++i) {
        const GENERAL_NAME *nome = sk_GENERAL_NAME_value(nomes, i);
        if (nome->type != GEN_OTHERNAME)
            continue;
        char oid[64];
        OBJ_obj2txt(oid, sizeof oid, nome->d.otherName->type_id, 1);
        const QString texto = TextoOtherName(nome->d.otherName->value).trimmed();
        // OID 2.16.76.1.3.3 gives the CNPJ from its first 14 characters. OID 2.16.76.1.3.1 gives
        // the CPF from the 11 characters after the first 8. A CNPJ, when present, is returned
        // instead of a CPF.
        if (qstrcmp(oid, "2.16.76.1.3.3") == 0)
            cnpj = SomenteNumeros(texto.left(14));
        else if (qstrcmp(oid, "2.16.76.1.3.1") == 0)
            cpf = SomenteNumeros(texto.mid(8, 11));
    }
    GENERAL_NAMES_free(nomes);
    return cnpj.isEmpty() ? cpf : cnpj;
}

void PreencherDados(X509 *certificado, TDadosCertificado &dados, FormaSerie forma)
{
    // Clear also resets the stored subject and issuer, so SetTitular and SetEmissor below always
    // derive their fields again.
    dados.Clear();
    const ASN1_INTEGER *serie = X509_get0_serialNumber(certificado);
    QString numero = Hex(ASN1_STRING_get0_data(serie), ASN1_STRING_length(serie));
    if (numero.isEmpty())
        numero = QStringLiteral("00");
    // OpenSSL keeps the serial's magnitude without the DER sign byte. The sign-byte form puts "00"
    // back when the top bit is set, so bytes 8A 01 give "008A01" instead of "8A01".
    if (forma == FormaSerie::ComByteDeSinal && ASN1_STRING_length(serie) > 0
        && (ASN1_STRING_get0_data(serie)[0] & 0x80))
        numero.prepend(QLatin1String("00"));
    dados.NumeroSerie = numero;

    unsigned char sha1[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    if (X509_digest(certificado, EVP_sha1(), sha1, &tamanho))
        dados.ImpressaoDigital = Hex(sha1, static_cast<int>(tamanho));

    dados.SetTitular(NomeX500(X509_get_subject_name(certificado)));
    // The CNPJ or CPF from the subject's common name comes first; the alternative names are read
    // only when that gives none.
    if (dados.CNPJ.isEmpty())
        dados.CNPJ = DocumentoICPBrasil(certificado);
    dados.DataVencimento = DataLocal(X509_get0_notAfter(certificado));
    dados.SetEmissor(NomeX500(X509_get_issuer_name(certificado)));

    unsigned char *der = nullptr;
    const int tamanhoDer = i2d_X509(certificado, &der);
    if (tamanhoDer > 0) {
        dados.DERBase64 = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(der), tamanhoDer).toBase64());
        OPENSSL_free(der);
    }
}

DigestPtr ObterDigest(const char *nome)
{
    IniciarOpenSSL();
    // Fetched by algorithm name from the loaded providers; an unknown name gives null with errors
    // cleared.
    DigestPtr digest(EVP_MD_fetch(nullptr, nome, nullptr));
    if (!digest)
        ERR_clear_error();
    return digest;
}

namespace {

struct LiberarContextoDigest {
    void operator()(EVP_MD_CTX *p) const { EVP_MD_CTX_free(p); }
};

[[noreturn]] void FalhaHash(const char *passo)
{
    throw EFiscalDFeException(QString::fromLatin1(passo) + QLatin1String(": ") + UltimoErroOpenSSL());
}

template <typename Atualizar>
void LerEmBlocos(QIODevice *stream, Atualizar atualizar)
{
    // A random-access device is rewound, so its whole content is read whatever was read before. A
    // sequential device is read from where it stands until read returns 0 or an error.
    if (!stream->isSequential())
        stream->seek(0);
    char bloco[32768];
    qint64 lidos;
    while ((lidos = stream->read(bloco, sizeof bloco)) > 0)
        atualizar(bloco, static_cast<size_t>(lidos));
}

} // namespace

QByteArray CalcularHash(QIODevice *stream, const EVP_MD *digest, EVP_PKEY *chaveAssinatura)
{
    std::unique_ptr<EVP_MD_CTX, LiberarContextoDigest> ctx(EVP_MD_CTX_new());
    if (chaveAssinatura) {
        // With a key the result is a signature over the data, using this digest; without a key it
        // is the bare digest.
        if (EVP_DigestSignInit(ctx.get(), nullptr, digest, nullptr, chaveAssinatura) != 1)
            FalhaHash("EVP_DigestSignInit");
        LerEmBlocos(stream, [&](const char *dados, size_t n) {
            if (EVP_DigestSignUpdate(ctx.get(), dados, n) != 1)
                FalhaHash("EVP_DigestSignUpdate");
        });
        size_t tamanho = 0;
        // The first final call, with a null buffer, only reports the maximum size. The second
        // writes the signature, and the resize keeps its actual length, which can be shorter.
        if (EVP_DigestSignFinal(ctx.get(), nullptr, &tamanho) != 1)
            FalhaHash("EVP_DigestSignFinal");
        QByteArray assinatura(static_cast<qsizetype>(tamanho), '\0');
        if (EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char *>(assinatura.data()), &tamanho) != 1)
            FalhaHash("EVP_DigestSignFinal");
        assinatura.resize(static_cast<qsizetype>(tamanho));
        return assinatura;
    }
    if (EVP_DigestInit_ex(ctx.get(), digest, nullptr) != 1)
        FalhaHash("EVP_DigestInit_ex");
    LerEmBlocos(stream, [&](const char *dados, size_t n) {
        if (EVP_DigestUpdate(ctx.get(), dados, n) != 1)
            FalhaHash("EVP_DigestUpdate");
    });
    unsigned char valor[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    if (EVP_DigestFinal_ex(ctx.get(), valor, &tamanho) != 1)
        FalhaHash("EVP_DigestFinal_ex");
    return QByteArray(reinterpret_cast<const char *>(valor), static_cast<qsizetype>(tamanho));
}

bool VerificarAssinatura(QIODevice *stream, const EVP_MD *digest, EVP_PKEY *chavePublica,
                         const QByteArray &assinatura)
{
    std::unique_ptr<EVP_MD_CTX, LiberarContextoDigest> ctx(EVP_MD_CTX_new());
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, digest, nullptr, chavePublica) != 1)
        FalhaHash("EVP_DigestVerifyInit");
    LerEmBlocos(stream, [&](const char *dados, size_t n) {
        if (EVP_DigestVerifyUpdate(ctx.get(), dados, n) != 1)
            FalhaHash("EVP_DigestVerifyUpdate");
    });
    // Only setup and update failures throw; a mismatching or malformed signature just returns
    // false, with errors cleared.
    const int resultado = EVP_DigestVerifyFinal(
        ctx.get(), reinterpret_cast<const unsigned char *>(assinatura.constData()), static_cast<size_t>(assinatura.size()));
    ERR_clear_error();
    return resultado == 1;
}

bool MesmoHash(const QByteArray &a, const QByteArray &b)
{
    // Empty values never match. CRYPTO_memcmp takes the same time wherever the bytes differ.
    return a.size() == b.size() && !a.isEmpty()
        && CRYPTO_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

} // namespace DFeCrypt

DFeSegredo::~DFeSegredo()
{
    Limpar();
}

// XORs the data with a keystream whose 32-byte blocks are SHA-256 of the key followed by the block
// counter in native byte order, so the same call also reverses it. For example, byte 40 uses block
// 1 at offset 8.
QByteArray DFeSegredo::Embaralhar(const QByteArray &dados) const
{
    QByteArray resultado(dados.size(), '\0');
    unsigned char bloco[32];
    for (qsizetype i = 0; i < dados.size(); ++i) {
        if (i % 32 == 0) {
            const quint32 contador = static_cast<quint32>(i / 32);
            QByteArray entrada = m_chave;
            entrada.append(reinterpret_cast<const char *>(&contador), sizeof contador);
            unsigned int tamanho = 0;
            EVP_Digest(entrada.constData(), static_cast<size_t>(entrada.size()), bloco, &tamanho, EVP_sha256(), nullptr);
        }
        resultado[i] = static_cast<char>(dados[i] ^ static_cast<char>(bloco[i % 32]));
    }
    OPENSSL_cleanse(bloco, sizeof bloco);
    return resultado;
}

bool DFeSegredo::Definir(const QString &valor)
{
    QByteArray claro = valor.toUtf8();
    // Setting the value already held returns false and keeps the key and scrambled bytes; any
    // other value gets a fresh random key.
    if (!m_chave.isEmpty() && Embaralhar(claro) == m_cifrado) {
        ApagarSegredo(claro);
        return false;
    }
    Limpar();
    m_chave.resize(32);
    RAND_bytes(reinterpret_cast<unsigned char *>(m_chave.data()), static_cast<int>(m_chave.size()));
    m_cifrado = Embaralhar(claro);
    ApagarSegredo(claro);
    return true;
}

QByteArray DFeSegredo::ValorUtf8() const
{
    return m_cifrado.isEmpty() ? QByteArray() : Embaralhar(m_cifrado);
}

QString DFeSegredo::Valor() const
{
    // The temporary plain UTF-8 copy is wiped once it has been converted.
    QByteArray claro = ValorUtf8();
    const QString valor = QString::fromUtf8(claro);
    ApagarSegredo(claro);
    return valor;
}

void DFeSegredo::Limpar()
{
    ApagarSegredo(m_chave);
    ApagarSegredo(m_cifrado);
}
