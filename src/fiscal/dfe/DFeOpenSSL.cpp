/*
 * Certificate and hashing strategy that loads a PKCS#12 certificate from the facade's file or
 * bytes and keeps the opened context in m_contexto for the HTTPS layer. It computes or checks
 * hashes with OpenSSL digests looked up by name. ObterContextoCertificado loads on demand.
 * CarregarCertificado and CarregarCertificadoPublico both drop any earlier certificate first.
 */
#include "fiscal/dfe/DFeOpenSSL.h"

#include "fiscal/dfe/DFeLeituraLimitada.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include <QFile>

TDFeOpenSSL::TDFeOpenSSL(TDFeSSL &ssl) : TDFeSSLCryptClass(ssl) {}

TDFeOpenSSL::~TDFeOpenSSL() = default;

DFeContextoCertificadoPtr TDFeOpenSSL::ObterContextoCertificado()
{
    CarregarCertificadoSeNecessario();
    return m_contexto;
}

void TDFeOpenSSL::CarregarCertificado()
{
    DescarregarCertificado();
    const QString segundaLinha = QStringLiteral("Utilize \"ArquivoPFX\" ou \"DadosPFX\"");
    // With neither a file nor bytes, the message tells a missing certificate apart from one asked
    // for by serial number, which this strategy cannot load.
    if (m_ssl.ArquivoPFX().isEmpty() && m_ssl.DadosPFX().isEmpty()) {
        if (m_ssl.NumeroSerie().isEmpty())
            throw EFiscalDFeException(QStringLiteral("Certificado não informado.\n") + segundaLinha);
        throw EFiscalDFeException(
            QStringLiteral("TDFeOpenSSL não suporta carga de Certificado pelo número de série.\n") + segundaLinha);
    }
    if (!m_ssl.ArquivoPFX().isEmpty()) {
        QFile arquivo(m_ssl.ArquivoPFX());
        // A file that opens replaces the stored PFX bytes, read up to kTamanhoMaximoPFX. A file
        // that does not open falls back to DadosPFX when those are set.
        if (arquivo.open(QIODevice::ReadOnly))
            m_ssl.SetDadosPFXInterno(LerArquivoLimitado(arquivo, kTamanhoMaximoPFX));
        else if (m_ssl.DadosPFX().isEmpty())
            throw EFiscalDFeException(QStringLiteral("Arquivo: ") + m_ssl.ArquivoPFX()
                                      + QStringLiteral(" não encontrado, e DadosPFX não informado"));
    }
    if (m_ssl.DadosPFX().isEmpty())
        throw EFiscalDFeException(QStringLiteral("Erro ao Carregar Certificado"));

    auto contexto = std::make_shared<DFeContextoCertificado>();
    QByteArray senha = m_ssl.SenhaUtf8();
    const DFeCrypt::ResultadoPFX resultado = DFeCrypt::LerPFX(m_ssl.DadosPFX(), senha, *contexto);
    // The UTF-8 copy of the password is wiped right after use, whether or not the PFX opened.
    ApagarSegredo(senha);
    if (resultado != DFeCrypt::ResultadoPFX::Ok)
        throw EFiscalDFeException(
            QStringLiteral("Erro ao ler informações do Certificado.\nProvavelmente a senha está errada"));
    // m_contexto is set only after a successful read; since the unload at the start cleared it, a
    // failed load leaves no certificate.
    m_contexto = contexto;
    DFeCrypt::PreencherDados(contexto->certificado.get(), m_dados, DFeCrypt::FormaSerie::Magnitude);
    MarcarCarregado();
}

void TDFeOpenSSL::DescarregarCertificado()
{
    m_contexto.reset();
    TDFeSSLCryptClass::DescarregarCertificado();
}

bool TDFeOpenSSL::CarregarCertificadoPublico(const QString &derBase64)
{
    DescarregarCertificado();
    return LerCertificadoPublico(derBase64, DFeCrypt::FormaSerie::Magnitude, m_contexto);
}

DFeCrypt::DigestPtr TDFeOpenSSL::Digest(TSSLDgst digest) const
{
    // dgstSHA is SHA-1, as the system store treats it (OpenSSL 3 no longer
    // offers the withdrawn SHA-0 under the old name "sha").
    static const char *const nomes[] = {"md2", "md4", "md5", "rmd160", "sha1", "sha1", "sha256", "sha512"};
    DFeCrypt::DigestPtr md = DFeCrypt::ObterDigest(nomes[digest]);
    if (!md)
        throw EFiscalDFeException(QStringLiteral("Erro ao carregar Digest: ") + QString::fromLatin1(nomes[digest]));
    return md;
}

QByteArray TDFeOpenSSL::CalcHash(QIODevice *stream, TSSLDgst digest, bool assina)
{
    return HashOpenSSL(stream, Digest(digest).get(), assina);
}

bool TDFeOpenSSL::ValidarHash(QIODevice *stream, TSSLDgst digest, bool assinado, const QByteArray &hash)
{
    return ValidarHashOpenSSL(stream, Digest(digest).get(), assinado, hash);
}
