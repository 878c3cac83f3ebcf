/*
 * Implements the base certificate strategy. It keeps the certificate description and the store
 * list, tracks a loaded flag and a generation counter, and refuses store, selection, hashing and
 * public-certificate operations with an error naming the operation and NomeClasse. Derived
 * strategies reuse its OpenSSL helpers: HashOpenSSL and ValidarHashOpenSSL load the certificate on
 * demand and take the key or public key from ObterContextoCertificado. LerCertificadoPublico
 * parses a base64 DER certificate into a context, fills the description and marks it loaded.
 */
#include "fiscal/dfe/DFeSSLCryptClass.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include <openssl/x509.h>

TDFeSSLCryptClass::TDFeSSLCryptClass(TDFeSSL &ssl) : m_ssl(ssl) {}

TDFeSSLCryptClass::~TDFeSSLCryptClass() = default;

void TDFeSSLCryptClass::NaoSuportado(const char *operacao) const
{
    // For "CalcHash" the message is the name in double quotes, then " não suportado em: " and the
    // class name.
    throw EFiscalDFeException(QLatin1Char('"') + QString::fromLatin1(operacao) + QStringLiteral("\" não suportado em: ")
                              + NomeClasse());
}

DFeContextoCertificadoPtr TDFeSSLCryptClass::ObterContextoCertificado()
{
    return nullptr;
}

QByteArray TDFeSSLCryptClass::ObterDadosPFX()
{
    return m_ssl.DadosPFX();
}

void TDFeSSLCryptClass::LimparCertificado()
{
    m_dados.Clear();
    m_lista.Clear();
}

QByteArray TDFeSSLCryptClass::CalcHash(QIODevice *, TSSLDgst, bool)
{
    NaoSuportado("CalcHash");
}

bool TDFeSSLCryptClass::ValidarHash(QIODevice *, TSSLDgst, bool, const QByteArray &)
{
    NaoSuportado("ValidarHash");
}

void TDFeSSLCryptClass::CarregarCertificado()
{
    // The base loads nothing; it only marks the certificate as loaded, so
    // CarregarCertificadoSeNecessario does not call it again until an unload.
    MarcarCarregado();
}

void TDFeSSLCryptClass::DescarregarCertificado()
{
    LimparCertificado();
    MarcarDescarregado();
}

QString TDFeSSLCryptClass::SelecionarCertificado()
{
    NaoSuportado("SelecionarCertificado");
}

void TDFeSSLCryptClass::LerCertificadosStore()
{
    NaoSuportado("LerCertificadosStore");
}

bool TDFeSSLCryptClass::CarregarCertificadoPublico(const QString &)
{
    NaoSuportado("CarregarCertificadoPublico");
}

void TDFeSSLCryptClass::CarregarCertificadoSeNecessario()
{
    if (!m_carregado)
        CarregarCertificado();
}

QString TDFeSSLCryptClass::GetCertRazaoSocial()
{
    // An empty serial in the description triggers a load, so these getters work without an
    // explicit load; the base load fills nothing, so its values stay empty.
    if (m_dados.NumeroSerie.isEmpty())
        CarregarCertificado();
    return m_dados.RazaoSocial;
}

QString TDFeSSLCryptClass::GetCertCNPJ()
{
    if (m_dados.NumeroSerie.isEmpty())
        CarregarCertificado();
    return m_dados.CNPJ;
}

QDateTime TDFeSSLCryptClass::GetCertDataVencimento()
{
    if (m_dados.NumeroSerie.isEmpty())
        CarregarCertificado();
    return m_dados.DataVencimento;
}

void TDFeSSLCryptClass::MarcarCarregado()
{
    m_carregado = true;
    // Every load and unload bumps the generation, repeated ones included, so a key derived at an
    // earlier generation is known to be stale.
    ++m_geracao;
}

void TDFeSSLCryptClass::MarcarDescarregado()
{
    m_carregado = false;
    ++m_geracao;
}

QByteArray TDFeSSLCryptClass::HashOpenSSL(QIODevice *stream, const EVP_MD *digest, bool assina)
{
    EVP_PKEY *chave = nullptr;
    DFeContextoCertificadoPtr contexto;
    if (assina) {
        CarregarCertificadoSeNecessario();
        contexto = ObterContextoCertificado();
        // Signing needs a private key; a null context, or a context without a key, throws the
        // no-private-key exception.
        if (!contexto || !contexto->chave)
            throw EFiscalDFeExceptionNoPrivateKey(QStringLiteral("Certificado sem Chave Privada para assinar."));
        chave = contexto->chave.get();
    }
    return DFeCrypt::CalcularHash(stream, digest, chave);
}

bool TDFeSSLCryptClass::ValidarHashOpenSSL(QIODevice *stream, const EVP_MD *digest, bool assinado,
                                           const QByteArray &hash)
{
    // An unsigned check recomputes the digest and compares it; a signed check verifies against the
    // certificate's public key, which needs only the certificate, not the private key.
    if (!assinado)
        return DFeCrypt::MesmoHash(DFeCrypt::CalcularHash(stream, digest, nullptr), hash);
    CarregarCertificadoSeNecessario();
    const DFeContextoCertificadoPtr contexto = ObterContextoCertificado();
    if (!contexto || !contexto->certificado)
        throw EFiscalDFeException(QStringLiteral("Certificado Digital não encontrado!"));
    return DFeCrypt::VerificarAssinatura(stream, digest, X509_get0_pubkey(contexto->certificado.get()), hash);
}

bool TDFeSSLCryptClass::LerCertificadoPublico(const QString &derBase64, DFeCrypt::FormaSerie forma,
                                              DFeContextoCertificadoPtr &contexto)
{
    DFeCrypt::X509Ptr certificado = DFeCrypt::LerX509DER(QByteArray::fromBase64(derBase64.toLatin1()));
    // Base64 that does not decode to a DER certificate returns false and leaves the context, the
    // description and the loaded state as they were.
    if (!certificado)
        return false;
    auto publico = std::make_shared<DFeContextoCertificado>();
    publico->certificado = std::move(certificado);
    DFeCrypt::PreencherDados(publico->certificado.get(), m_dados, forma);
    contexto = publico;
    MarcarCarregado();
    return true;
}
