/*
 * Implements the facade that owns one certificate strategy, one HTTPS strategy and one XML signing
 * strategy. It builds them from the selected library values through the three factory functions
 * and forwards certificate, hashing, signing, validation and sending calls to them. Setters that
 * change the certificate source discard the PFX bytes where relevant and unload a loaded
 * certificate, so the next use reloads it. A send either runs on the caller's thread under the
 * shared send mutex, or on a worker thread with its own freshly configured HTTPS strategy that is
 * waited on until a deadline. Enviar sets a download flag that PrazoDoEnvio reads while the
 * request is configured, and resets it on every exit.
 */
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/fscValidacoes.h"

#include "fiscal/dfe/DFeCapicom.h"
#include "fiscal/dfe/DFeHttpIndy.h"
#include "fiscal/dfe/DFeHttpOpenSSL.h"
#include "fiscal/dfe/DFeHttpWinHttp.h"
#include "fiscal/dfe/DFeOpenSSL.h"
#include "fiscal/dfe/DFeSchemaCache.h"
#include "fiscal/dfe/DFeSendThread.h"
#include "fiscal/dfe/DFeWinCrypt.h"
#include "fiscal/dfe/DFeXmlSignLibXml2.h"
#include "fiscal/dfe/DFeXmlSignMsXml.h"
#include "fiscal/dfe/DFeXmlSignXmlSec.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include <QBuffer>

// Both the WinINet and WinHttp values yield the WinHttp transport; httpNone and any value outside
// the switch fall through to the base class, which refuses to configure or send.
std::unique_ptr<TDFeSSLHttpClass> CriarSSLHttpClass(TSSLHttpLib lib, TDFeSSL &ssl)
{
    switch (lib) {
    case httpWinINet:
    case httpWinHttp:
        return std::make_unique<TDFeHttpWinHttp>(ssl);
    case httpOpenSSL:
        return std::make_unique<TDFeHttpOpenSSL>(ssl);
    case httpIndy:
        return std::make_unique<TDFeHttpIndy>(ssl);
    case httpNone:
        break;
    }
    return std::make_unique<TDFeSSLHttpClass>(ssl);
}

namespace {

// cryNone and unlisted values give the base strategy, which only marks a certificate as loaded and
// refuses hashing, selection, store reading and public certificate loading.
std::unique_ptr<TDFeSSLCryptClass> CriarCrypt(TSSLCryptLib lib, TDFeSSL &ssl)
{
    switch (lib) {
    case cryOpenSSL:
        return std::make_unique<TDFeOpenSSL>(ssl);
    case cryCapicom:
        return std::make_unique<TDFeCapicom>(ssl);
    case cryWinCrypt:
        return std::make_unique<TDFeWinCrypt>(ssl);
    case cryNone:
        break;
    }
    return std::make_unique<TDFeSSLCryptClass>(ssl);
}

// xsNone and unlisted values give the base signer class.
std::unique_ptr<TDFeSSLXmlSignClass> CriarXmlSign(TSSLXmlSignLib lib, TDFeSSL &ssl)
{
    switch (lib) {
    case xsXmlSec:
        return std::make_unique<TDFeSSLXmlSignXmlSec>(ssl);
    case xsMsXml:
        return std::make_unique<TDFeSSLXmlSignMsXml>(ssl);
    case xsMsXmlCapicom:
        return std::make_unique<TDFeSSLXmlSignMsXmlCapicom>(ssl);
    case xsLibXml2:
        return std::make_unique<TDFeSSLXmlSignLibXml2>(ssl);
    case xsNone:
        break;
    }
    return std::make_unique<TDFeSSLXmlSignClass>(ssl);
}

// The XML declaration of a text (from "<?" to the next "?>"), or empty.
QString Declaracao(const QString &xml)
{
    // For "<?xml version=\"1.0\"?><a/>", inicio is 0 and fim is 19, so mid takes 19 + 2 - 0 = 21
    // characters, the whole declaration; a "<?" with no later "?>" gives empty.
    const qsizetype inicio = xml.indexOf(QLatin1String("<?"));
    if (inicio < 0)
        return QString();
    const qsizetype fim = xml.indexOf(QLatin1String("?>"), inicio);
    return fim < 0 ? QString() : xml.mid(inicio, fim + 2 - inicio);
}

// Format 0 gives upper-case hex (bytes 0x0A 0xFF become "0AFF"), 1 gives base64 with surrounding
// whitespace trimmed, and any other value gives the digest bytes unchanged.
QByteArray FormatarHash(const QByteArray &bytes, int formato)
{
    switch (formato) {
    case 0:
        return bytes.toHex().toUpper();
    case 1:
        return bytes.toBase64().trimmed();
    default:
        return bytes;
    }
}

// Shared precondition of the hash calls: a null device, or one whose size is 0, is rejected before
// a strategy sees it, so an empty QByteArray passed to the string overloads also fails here.
void ValidarStream(QIODevice *stream)
{
    if (!stream)
        throw EFiscalDFeException(QStringLiteral("Stream inválido"));
    if (stream->size() == 0)
        throw EFiscalDFeException(QStringLiteral("Stream vazio"));
}

} // namespace

// The send mutex lives in a shared_ptr so that each TDFeSendThread can be handed it. Clear then
// builds the three base strategies; m_crypt is still null at that point, which is why Clear tests
// it before unloading.
TDFeSSL::TDFeSSL() : m_travaEnvio(std::make_shared<std::mutex>())
{
    Clear();
}

TDFeSSL::~TDFeSSL()
{
    // Abort and join the sends still running before anything they use goes.
    m_threads.clear();
    // Unloads while the strategy is still alive, before the three strategies are released.
    if (m_crypt)
        m_crypt->DescarregarCertificado();
    m_xmlSign.reset();
    m_http.reset();
    m_crypt.reset();
}

void TDFeSSL::Clear()
{
    m_arquivoPFX.clear();
    // The PFX bytes go through ApagarSegredo rather than a plain clear, like the scrambled
    // passwords below.
    ApagarSegredo(m_dadosPFX);
    m_numeroSerie.clear();
    m_proxyHost.clear();
    m_proxyPort.clear();
    m_proxyUser.clear();
    m_proxyPass.Limpar();
    m_senha.Limpar();
    m_nameSpaceURI.clear();
    m_arquivoCA.clear();
    m_timeOut = kTimeOutPadraoMs;
    m_timeOutDownload = kTimeOutDownloadPadraoMs;
    m_tamanhoMaximoResposta = kTamanhoMaximoPadrao;
    m_tamanhoMaximoXML = kTamanhoMaximoPadrao;
    m_timeOutPorThread = false;
    m_sslType = LT_all;
    m_sslDgst = dgstSHA1;
    m_storeLocation = slCurrentUser;
    m_storeName = QStringLiteral("My");
    m_useCertificateHTTP = true;

    // The old strategy unloads its certificate before it is replaced, so a reset leaves no
    // certificate loaded in the discarded object.
    if (m_crypt)
        m_crypt->DescarregarCertificado();
    m_sslCryptLib = cryNone;
    m_sslHttpLib = httpNone;
    m_sslXmlSignLib = xsNone;
    m_xmlSign = CriarXmlSign(xsNone, *this);
    m_http = CriarSSLHttpClass(httpNone, *this);
    m_crypt = CriarCrypt(cryNone, *this);
}

// The same value is a no-op that keeps the loaded certificate; otherwise the current strategy
// unloads first and the new one starts unloaded, so the certificate is read again on next use.
void TDFeSSL::SetSSLCryptLib(TSSLCryptLib valor)
{
    if (valor == m_sslCryptLib)
        return;
    m_crypt->DescarregarCertificado();
    m_crypt = CriarCrypt(valor, *this);
    m_sslCryptLib = valor;
}

// Replacing the HTTPS strategy drops its state, so CodigoRespostaHTTP and CodigoErroInterno then
// report from the new object.
void TDFeSSL::SetSSLHttpLib(TSSLHttpLib valor)
{
    if (valor == m_sslHttpLib)
        return;
    m_sslHttpLib = valor;
    m_http = CriarSSLHttpClass(valor, *this);
}

void TDFeSSL::SetSSLXmlSignLib(TSSLXmlSignLib valor)
{
    if (valor == m_sslXmlSignLib)
        return;
    m_sslXmlSignLib = valor;
    m_xmlSign = CriarXmlSign(valor, *this);
}

// When the preset maps to no triple, nothing changes; otherwise each setter runs and skips a part
// already selected, so only a changed crypt library unloads the certificate.
void TDFeSSL::SetSSLLib(TSSLLib preset)
{
    TSSLLibTrio trio{};
    if (!TrioDoPresetSSLLib(preset, trio))
        return;
    SetSSLCryptLib(trio.crypt);
    SetSSLHttpLib(trio.http);
    SetSSLXmlSignLib(trio.xmlSign);
}

void TDFeSSL::SetTimeOut(int milissegundos)
{
    // Zero or a negative value restores the default instead of being stored: SetTimeOut(0) leaves
    // kTimeOutPadraoMs, and the three setters below follow the same rule.
    m_timeOut = milissegundos > 0 ? milissegundos : kTimeOutPadraoMs;
}

void TDFeSSL::SetTimeOutDownload(int milissegundos)
{
    m_timeOutDownload = milissegundos > 0 ? milissegundos : kTimeOutDownloadPadraoMs;
}

void TDFeSSL::SetTamanhoMaximoResposta(qint64 bytes)
{
    m_tamanhoMaximoResposta = bytes > 0 ? bytes : kTamanhoMaximoPadrao;
}

void TDFeSSL::SetTamanhoMaximoXML(qint64 bytes)
{
    m_tamanhoMaximoXML = bytes > 0 ? bytes : kTamanhoMaximoPadrao;
}

// A new path discards any PFX bytes and unloads the certificate, so the next use reads the new
// file; setting the same path keeps everything.
void TDFeSSL::SetArquivoPFX(const QString &valor)
{
    if (valor == m_arquivoPFX)
        return;
    m_arquivoPFX = valor;
    ApagarSegredo(m_dadosPFX);
    if (m_crypt->CertificadoLido())
        m_crypt->DescarregarCertificado();
}

// Unlike SetArquivoPFX, the file path is kept; only a loaded certificate is dropped.
void TDFeSSL::SetDadosPFX(const QByteArray &valor)
{
    if (valor == m_dadosPFX)
        return;
    m_dadosPFX = valor;
    if (m_crypt->CertificadoLido())
        m_crypt->DescarregarCertificado();
}

void TDFeSSL::SetNumeroSerie(const QString &valor)
{
    // The serial is normalised before comparing: " 0a 1b " becomes "0A1B", so a differently spaced
    // or cased spelling of the current serial is a no-op.
    QString serie = valor;
    serie.remove(QLatin1Char(' '));
    serie = serie.toUpper().trimmed();
    if (serie == m_numeroSerie)
        return;
    m_numeroSerie = serie;
    ApagarSegredo(m_dadosPFX);
    if (m_crypt->CertificadoLido())
        m_crypt->DescarregarCertificado();
}

void TDFeSSL::SetSenha(const QString &valor)
{
    // Unloads only when Definir reports true and a certificate is loaded, so the next load uses
    // the new password.
    if (m_senha.Definir(valor) && m_crypt->CertificadoLido())
        m_crypt->DescarregarCertificado();
}

QString TDFeSSL::Assinar(const QString &ConteudoXML, const QString &docElement, const QString &infElement,
                         const QString &SignatureNode, const QString &SelectionNamespaces,
                         const QString &IdSignature, const QString &IdAttr)
{
    // The declaration is captured before signing only when the input declares UTF-8, so it can be
    // restored on the signer's output.
    const QString declaracao = DeclaraUTF8(ConteudoXML) ? Declaracao(ConteudoXML) : QString();

    if (AntesDeAssinar) {
        QString resultado = ConteudoXML;
        AntesDeAssinar(resultado, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature);
        // A hook that changed the text replaces signing entirely: its text is returned without the
        // strategy running or the declaration being restored. An unchanged text falls through to
        // normal signing.
        if (resultado != ConteudoXML)
            return resultado;
    }

    QString resultado = m_xmlSign->Assinar(ConteudoXML, docElement, infElement, SignatureNode, SelectionNamespaces,
                                           IdSignature, IdAttr);
    // If the output has no declaration, or has one that is not at its start, the original is
    // prepended; if it starts with a different one, that one is replaced in place; an identical
    // one is left.
    if (!declaracao.isEmpty()) {
        const QString atual = Declaracao(resultado);
        if (atual.isEmpty() || !resultado.startsWith(atual))
            resultado.prepend(declaracao);
        else if (atual != declaracao)
            resultado.replace(resultado.indexOf(atual), atual.size(), declaracao);
    }
    return resultado;
}

QString TDFeSSL::Enviar(QString &ConteudoXML, const QString &URL, const QString &SoapAction,
                        const QString &MimeType, bool Download)
{
    // The certificate is loaded before the transport uses it, unless UseCertificateHTTP is off.
    if (m_useCertificateHTTP)
        CarregarCertificadoSeNecessario();
    const QString mime = MimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8") : MimeType;
    // The strategies read the deadline while they configure the request,
    // which happens on this thread before the post.
    m_envioDownload = Download;
    // The guard resets m_envioDownload on every exit, including exceptions from the transport, so
    // a later plain send does not inherit the download deadline.
    struct Restaurar {
        bool &download;
        ~Restaurar() { download = false; }
    } restaurar{m_envioDownload};
    if (m_timeOutPorThread)
        return EnviarPorThread(ConteudoXML, URL, SoapAction, mime);
    // This mutex is also the one handed to each TDFeSendThread.
    std::lock_guard<std::mutex> trava(*m_travaEnvio);
    return m_http->Enviar(ConteudoXML, URL, SoapAction, mime);
}

QString TDFeSSL::EnviarPorThread(const QString &ConteudoXML, const QString &URL, const QString &SoapAction,
                                 const QString &MimeType)
{
    // Finished abandoned threads are dropped first, so m_threads keeps only those possibly still
    // running.
    RecolherThreads();
    // The deadline is fixed before configuring, from PrazoDoEnvio while Enviar's download flag is
    // still set.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(PrazoDoEnvio());
    // Everything the send needs is taken from the settings here, on the
    // caller's thread; the worker only posts.
    std::unique_ptr<TDFeSSLHttpClass> http = CriarSSLHttpClass(m_sslHttpLib, *this);
    http->ConfigurarHTTP(URL, SoapAction, MimeType);
    auto thread = std::make_unique<TDFeSendThread>(m_travaEnvio, std::move(http), ConteudoXML, URL);
    thread->Iniciar();

    if (!thread->AguardarAte(limite)) {
        // Abandoned: aborted through its transport, joined when it ends or
        // when this facade goes.
        thread->Abortar();
        m_threads.push_back(std::move(thread));
        throw EFiscalDFeException(QStringLiteral("Timeout - Não foi possível obter a resposta do servidor"));
    }
    // An error from a finished worker is reported first; a finished worker with neither an error
    // nor a response is reported as a timeout too.
    const QString resposta = thread->Resposta();
    const QString erro = thread->Erro();
    if (!erro.isEmpty())
        throw EFiscalDFeException(QStringLiteral("Erro na thread de envio: ") + erro);
    if (resposta.isEmpty())
        throw EFiscalDFeException(QStringLiteral("Timeout - Não foi possível obter a resposta do servidor"));
    return resposta;
}

void TDFeSSL::RecolherThreads()
{
    // Only finished threads are erased; running ones stay to be joined by a later call or the
    // destructor.
    std::erase_if(m_threads, [](const std::unique_ptr<TDFeSendThread> &t) { return t->Terminado(); });
}

bool TDFeSSL::Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro)
{
    // An empty schema name, or a name DFeSchemaCache cannot locate, throws instead of returning
    // false; MsgErro is cleared only once the file is found.
    if (ArqSchema.isEmpty())
        throw EFiscalDFeException(QStringLiteral("Arquivo de Schema não especificado"));
    const QString arquivo = DFeSchemaCache::LocalizarArquivo(ArqSchema);
    if (arquivo.isEmpty())
        throw EFiscalDFeException(QStringLiteral("Arquivo \n") + ArqSchema + QStringLiteral("\nNão encontrado"));
    MsgErro.clear();
    return m_xmlSign->Validar(ConteudoXML, arquivo, MsgErro);
}

bool TDFeSSL::ValidarAssinatura(const QString &ConteudoXML, QString &MsgErro, const QString &infElement,
                                const QString &SignatureNode, const QString &SelectionNamespaces,
                                const QString &IdSignature, const QString &IdAttr)
{
    // Cleared first, so a message left from an earlier call does not remain unless the strategy
    // writes one.
    MsgErro.clear();
    return m_xmlSign->ValidarAssinatura(ConteudoXML, MsgErro, infElement, SignatureNode, SelectionNamespaces,
                                        IdSignature, IdAttr);
}

QByteArray TDFeSSL::CalcHash(QIODevice *AStream, TSSLDgst Digest, int OutputFormat, bool Assina)
{
    ValidarStream(AStream);
    return FormatarHash(m_crypt->CalcHash(AStream, Digest, Assina), OutputFormat);
}

QByteArray TDFeSSL::CalcHash(const QByteArray &AString, TSSLDgst Digest, int OutputFormat, bool Assina)
{
    // QBuffer needs a non-const array, hence the copy; the read-only buffer over it lives only for
    // this call.
    QByteArray copia = AString;
    QBuffer buffer(&copia);
    buffer.open(QIODevice::ReadOnly);
    return CalcHash(&buffer, Digest, OutputFormat, Assina);
}

bool TDFeSSL::ValidarHash(QIODevice *AStream, TSSLDgst Digest, const QByteArray &Hash, bool Assinado)
{
    ValidarStream(AStream);
    if (Hash.isEmpty())
        throw EFiscalDFeException(QStringLiteral("Hash vazio"));
    // The argument order differs: the strategy takes the signed flag before the expected hash.
    return m_crypt->ValidarHash(AStream, Digest, Assinado, Hash);
}

bool TDFeSSL::ValidarHash(const QByteArray &AString, TSSLDgst Digest, const QByteArray &Hash, bool Assinado)
{
    QByteArray copia = AString;
    QBuffer buffer(&copia);
    buffer.open(QIODevice::ReadOnly);
    return ValidarHash(&buffer, Digest, Hash, Assinado);
}

void TDFeSSL::CarregarCertificado()
{
    m_crypt->CarregarCertificado();
}

void TDFeSSL::CarregarCertificadoSeNecessario()
{
    m_crypt->CarregarCertificadoSeNecessario();
}

void TDFeSSL::DescarregarCertificado()
{
    m_crypt->DescarregarCertificado();
}

bool TDFeSSL::CertificadoCarregado() const
{
    return m_crypt->CertificadoLido();
}

QString TDFeSSL::SelecionarCertificado()
{
    // Loading follows only when the strategy returns a non-empty serial.
    const QString serie = m_crypt->SelecionarCertificado();
    if (!serie.isEmpty())
        CarregarCertificadoSeNecessario();
    return serie;
}

bool TDFeSSL::CarregarCertificadoPublico(const QString &DERBase64)
{
    // Any loaded certificate is dropped even when the input is empty, so an empty DERBase64 leaves
    // nothing loaded and returns false.
    m_crypt->DescarregarCertificado();
    if (DERBase64.isEmpty())
        return false;
    return m_crypt->CarregarCertificadoPublico(DERBase64);
}

void TDFeSSL::LerCertificadosStore()
{
    m_crypt->LerCertificadosStore();
}

TListaCertificados &TDFeSSL::ListaCertificados()
{
    return m_crypt->ListaCertificados();
}

QString TDFeSSL::ObterCNPJCertificado()
{
    return m_crypt->GetCertCNPJ();
}

QString TDFeSSL::ObterRazaoSocialCertificado()
{
    return m_crypt->GetCertRazaoSocial();
}

QDateTime TDFeSSL::ObterValidadeCertificado()
{
    return m_crypt->GetCertDataVencimento();
}

DFeContextoCertificadoPtr TDFeSSL::ObterContextoCertificado()
{
    // Loading first lets a strategy that holds a key return it; the base strategy returns null.
    CarregarCertificadoSeNecessario();
    return m_crypt->ObterContextoCertificado();
}

TDadosCertificado &TDFeSSL::ObterDadosCertificado()
{
    return m_crypt->DadosCertificado();
}

void TDFeSSL::ValidarCNPJCertificado(const QString &CNPJDocumento)
{
    // If either side does not have exactly 14 digits after stripping, the check is skipped
    // silently. Only the first 8 digits, the CNPJ root, are compared, so another branch of the
    // same company passes: roots 11222333 with branches 0001 and 0002 match.
    const QString documento = SomenteNumeros(CNPJDocumento);
    if (documento.size() != 14)
        return;
    const QString certificado = SomenteNumeros(ObterCNPJCertificado());
    if (certificado.size() != 14)
        return;
    if (!ValidarCNPJ(documento))
        throw EFiscalDFeException(QStringLiteral("Erro CNPJ Documento: CNPJ inválido"));
    if (documento.left(8) != certificado.left(8))
        throw EFiscalDFeException(QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
}

int TDFeSSL::CodigoRespostaHTTP()
{
    return m_http->CodigoRespostaHTTP();
}

int TDFeSSL::CodigoErroInterno()
{
    return m_http->CodigoErroInterno();
}
