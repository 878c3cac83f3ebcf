/*
 * Certificate strategy for the certificate store. CarregarCertificado picks its source in a fixed
 * order: in-memory PFX bytes first, then a store lookup by serial number when no PFX file is set,
 * else the PFX file. It keeps the resulting context and fills in the certificate data. Other
 * operations load on demand through CarregarCertificadoSeNecessario. Hashing and signing go
 * through the OpenSSL helpers of the base class with a digest chosen by name, and each password
 * read as UTF-8 is passed to ApagarSegredo after use.
 */
#include "fiscal/dfe/DFeWinCrypt.h"

#include "fiscal/dfe/DFeCertPicker.h"
#include "fiscal/dfe/DFeCertStore.h"
#include "fiscal/dfe/DFeLeituraLimitada.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include <QFile>

TDFeWinCrypt::TDFeWinCrypt(TDFeSSL &ssl) : TDFeSSLCryptClass(ssl) {}

TDFeWinCrypt::~TDFeWinCrypt() = default;

DFeCertStore TDFeWinCrypt::AbrirStore() const
{
    // The store is opened by the facade's store name; the error text gives the location as its
    // ordinal.
    DFeCertStore store(m_ssl.StoreName());
    if (!store.Abrir())
        throw EFiscalDFeException(QStringLiteral("TDFeWinCrypt. Erro ao abrir StoreName: ") + m_ssl.StoreName()
                                  + QStringLiteral(" Location: ") + QString::number(m_ssl.StoreLocation()));
    return store;
}

void TDFeWinCrypt::CarregarCertificado()
{
    // The earlier certificate and the cached PFX export are dropped first, so a failure below
    // leaves no certificate loaded.
    DescarregarCertificado();
    DFeContextoCertificadoPtr contexto;
    // DadosPFX takes precedence even when ArquivoPFX or NumeroSerie is also set.
    if (!m_ssl.DadosPFX().isEmpty()) {
        QByteArray senha = m_ssl.SenhaUtf8();
        contexto = ImportarPFXStore(m_ssl.DadosPFX(), senha);
        ApagarSegredo(senha);
    } else if (m_ssl.ArquivoPFX().isEmpty()) {
        if (m_ssl.NumeroSerie().isEmpty())
            throw EFiscalDFeException(QStringLiteral("DadosPFX, ArquivoPFX ou NumeroSerie não especificados !"));
        contexto = AbrirStore().Carregar(m_ssl.NumeroSerie());
        if (!contexto)
            throw EFiscalDFeException(QStringLiteral("Certificado \"") + m_ssl.NumeroSerie()
                                      + QStringLiteral("\" não encontrado!"));
    } else {
        QFile arquivo(m_ssl.ArquivoPFX());
        if (!arquivo.open(QIODevice::ReadOnly))
            throw EFiscalDFeException(QStringLiteral("Arquivo: ") + m_ssl.ArquivoPFX() + QStringLiteral(" não encontrado"));
        // The file's bytes are read up to kTamanhoMaximoPFX and stored in the facade as DadosPFX,
        // so a later load takes the first branch and ObterDadosPFX returns them unchanged.
        m_ssl.SetDadosPFXInterno(LerArquivoLimitado(arquivo, kTamanhoMaximoPFX));
        QByteArray senha = m_ssl.SenhaUtf8();
        contexto = ImportarPFXStore(m_ssl.DadosPFX(), senha);
        ApagarSegredo(senha);
    }
    // A context without a certificate counts as not found.
    if (!contexto || !contexto->certificado)
        throw EFiscalDFeException(QStringLiteral("Certificado Digital não encontrado!"));
    m_contexto = contexto;
    // Uses the same FormaSerie::ComByteDeSinal serial format as CarregarCertificadoPublico.
    DFeCrypt::PreencherDados(contexto->certificado.get(), m_dados, DFeCrypt::FormaSerie::ComByteDeSinal);
    // Keys kept in files are software keys; hardware tokens are not reached here.
    m_dados.Tipo = TDadosCertificado::TipoA1;
    MarcarCarregado();
}

void TDFeWinCrypt::DescarregarCertificado()
{
    m_contexto.reset();
    // The cached PFX export goes through ApagarSegredo, as the passwords do.
    ApagarSegredo(m_dadosPFX);
    TDFeSSLCryptClass::DescarregarCertificado();
}

DFeContextoCertificadoPtr TDFeWinCrypt::ObterContextoCertificado()
{
    CarregarCertificadoSeNecessario();
    return m_contexto;
}

// Returns the cached export when there is one; otherwise the facade's PFX bytes when set, or else
// an export of the loaded context under the facade's password, which needs the private key.
QByteArray TDFeWinCrypt::ObterDadosPFX()
{
    if (!m_dadosPFX.isEmpty())
        return m_dadosPFX;
    CarregarCertificadoSeNecessario();
    if (!m_ssl.DadosPFX().isEmpty()) {
        m_dadosPFX = m_ssl.DadosPFX();
    } else {
        if (!m_contexto || !m_contexto->chave)
            throw EFiscalDFeExceptionNoPrivateKey();
        QByteArray senha = m_ssl.SenhaUtf8();
        m_dadosPFX = DFeCrypt::ExportarPFX(*m_contexto, senha);
        ApagarSegredo(senha);
    }
    return m_dadosPFX;
}

QString TDFeWinCrypt::MostrarSeletor(const QString &titulo, const QString &texto)
{
    // A picker must be registered; when none is, an exception is thrown before the store is
    // opened.
    const std::shared_ptr<DFeCertPicker> picker = DFeCertPicker::Atual();
    if (!picker)
        throw EFiscalDFeException(QStringLiteral("Nenhuma janela de seleção de Certificado disponível."));
    DFeCertStore store = AbrirStore();
    DFeSeletorCertificado seletor(store, titulo, texto);
    return picker->Selecionar(seletor);
}

QString TDFeWinCrypt::SelecionarCertificado()
{
    // Unloads both before and after the dialog, so a cancelled choice (an empty serial) leaves no
    // certificate loaded and the facade's serial unchanged.
    DescarregarCertificado();
    const QString serie = MostrarSeletor(QStringLiteral("Selecione um Certificado"),
                                         QStringLiteral("Selecione o Certificado que deseja utilizar:"));
    DescarregarCertificado();
    if (!serie.isEmpty()) {
        m_ssl.SetNumeroSerie(serie);
        CarregarCertificado();
    }
    return serie;
}

void TDFeWinCrypt::LerCertificadosStore()
{
    // The list is cleared first, so if the store fails to open, the exception leaves the list
    // empty.
    m_lista.Clear();
    AbrirStore().Listar(m_lista);
}

bool TDFeWinCrypt::CarregarCertificadoPublico(const QString &derBase64)
{
    DescarregarCertificado();
    // Only a public certificate is loaded; success also needs a non-empty Titular in m_dados
    // afterwards.
    if (!LerCertificadoPublico(derBase64, DFeCrypt::FormaSerie::ComByteDeSinal, m_contexto))
        return false;
    return !m_dados.Titular().isEmpty();
}

DFeCrypt::DigestPtr TDFeWinCrypt::Digest(TSSLDgst digest) const
{
    // RMD160 is refused up front; the name table has an empty entry at its position.
    if (digest == dgstRMD160)
        throw EFiscalDFeException(QStringLiteral("Digest ") + NomeSSLDgst(digest) + QStringLiteral(" não suportado em ")
                                  + NomeClasse());
    // Indexed by the enum's ordinal; dgstSHA and dgstSHA1 both map to "sha1".
    static const char *const nomes[] = {"md2", "md4", "md5", "", "sha1", "sha1", "sha256", "sha512"};
    DFeCrypt::DigestPtr md = DFeCrypt::ObterDigest(nomes[digest]);
    // A name the crypto library does not know yields null, and the exception names the digest.
    if (!md)
        throw EFiscalDFeException(QStringLiteral("O Provedor de Criptografia não suporta o algoritmo: ")
                                  + NomeSSLDgst(digest));
    return md;
}

QByteArray TDFeWinCrypt::CalcHash(QIODevice *stream, TSSLDgst digest, bool assina)
{
    const DFeCrypt::DigestPtr md = Digest(digest);
    // Only signing needs a loaded certificate; a plain hash loads none.
    if (assina) {
        CarregarCertificadoSeNecessario();
        if (!m_contexto)
            throw EFiscalDFeException(QStringLiteral("Certificado não pode ser carregado po MS CryptoAPI"));
    }
    return HashOpenSSL(stream, md.get(), assina);
}

bool TDFeWinCrypt::ValidarHash(QIODevice *stream, TSSLDgst digest, bool assinado, const QByteArray &hash)
{
    // Unlike CalcHash, this makes no call to load a certificate.
    return ValidarHashOpenSSL(stream, Digest(digest).get(), assinado, hash);
}
