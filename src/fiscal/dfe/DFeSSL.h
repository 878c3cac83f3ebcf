#pragma once

#include "fiscal/dfe/DFeCryptUtil.h"
#include "fiscal/dfe/DFeSSLTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QIODevice;
class TDadosCertificado;
class TDFeSendThread;
class TDFeSSLCryptClass;
class TDFeSSLHttpClass;
class TDFeSSLXmlSignClass;
class TListaCertificados;

// Replaces or pre-empts signing: receives the XML (which it may change) and
// the signing arguments. A changed text is used as the signed result.
using TDFeSSLAntesDeAssinar =
    std::function<void(QString &ConteudoXML, const QString &docElement, const QString &infElement,
                       const QString &SignatureNode, const QString &SelectionNamespaces, const QString &IdSignature)>;

// The one object through which the fiscal layer reaches certificates, hashes,
// XML signatures, schema validation and HTTPS. It holds the certificate and
// transport settings and delegates to three interchangeable strategies chosen
// by SSLCryptLib, SSLHttpLib and SSLXmlSignLib (changing one replaces its
// strategy at once). It serialises the sends of its component and can run a
// send on a worker thread with a time limit; such a thread never outlives the
// facade (it is aborted and joined on destruction).
class TDFeSSL {
public:
    TDFeSSL();
    virtual ~TDFeSSL();
    TDFeSSL(const TDFeSSL &) = delete;
    TDFeSSL &operator=(const TDFeSSL &) = delete;

    // Back to the defaults: no strategies, no certificate, no proxy, the
    // default deadlines and size bounds, TLS LT_all, digest SHA-1, store "My"
    // of the current user.
    void Clear();

    // Strategies.
    TSSLCryptLib SSLCryptLib() const { return m_sslCryptLib; }
    void SetSSLCryptLib(TSSLCryptLib valor);
    TSSLHttpLib SSLHttpLib() const { return m_sslHttpLib; }
    void SetSSLHttpLib(TSSLHttpLib valor);
    TSSLXmlSignLib SSLXmlSignLib() const { return m_sslXmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib valor);
    // Applies a preset's triple (libCustom changes nothing).
    void SetSSLLib(TSSLLib preset);

    TDFeSSLCryptClass &SSLCryptClass() { return *m_crypt; }
    TDFeSSLHttpClass &SSLHttpClass() { return *m_http; }
    TDFeSSLXmlSignClass &SSLXmlSignClass() { return *m_xmlSign; }

    // Settings. The TLS values below 1.2 all mean "TLS 1.2 or later";
    // LT_TLSv1_2 means TLS 1.2 only.
    TSSLType SSLType() const { return m_sslType; }
    void SetSSLType(TSSLType valor) { m_sslType = valor; }
    TSSLDgst SSLDgst() const { return m_sslDgst; }
    void SetSSLDgst(TSSLDgst valor) { m_sslDgst = valor; }
    TSSLStoreLocation StoreLocation() const { return m_storeLocation; }
    void SetStoreLocation(TSSLStoreLocation valor) { m_storeLocation = valor; }
    const QString &StoreName() const { return m_storeName; }
    void SetStoreName(const QString &valor) { m_storeName = valor; }

    // Certificate: a PFX file, PFX bytes, or a serial number of the store.
    const QString &ArquivoPFX() const { return m_arquivoPFX; }
    void SetArquivoPFX(const QString &valor);
    const QByteArray &DadosPFX() const { return m_dadosPFX; }
    void SetDadosPFX(const QByteArray &valor);
    const QString &NumeroSerie() const { return m_numeroSerie; }
    void SetNumeroSerie(const QString &valor);
    // The PFX password or PIN, kept scrambled in memory.
    QString Senha() const { return m_senha.Valor(); }
    QByteArray SenhaUtf8() const { return m_senha.ValorUtf8(); }
    void SetSenha(const QString &valor);
    // A strategy that read the PFX file keeps its bytes without unloading.
    void SetDadosPFXInterno(const QByteArray &valor) { m_dadosPFX = valor; }

    // Transport.
    const QString &ProxyHost() const { return m_proxyHost; }
    void SetProxyHost(const QString &valor) { m_proxyHost = valor; }
    const QString &ProxyPort() const { return m_proxyPort; }
    void SetProxyPort(const QString &valor) { m_proxyPort = valor; }
    const QString &ProxyUser() const { return m_proxyUser; }
    void SetProxyUser(const QString &valor) { m_proxyUser = valor; }
    QString ProxyPass() const { return m_proxyPass.Valor(); }
    void SetProxyPass(const QString &valor) { m_proxyPass.Definir(valor); }
    // Deadline of a whole call (connection, request and answer); 0 or less
    // takes kTimeOutPadraoMs.
    int TimeOut() const { return m_timeOut; }
    void SetTimeOut(int milissegundos);
    // The same for a download of documents (Enviar with Download); 0 or less
    // takes kTimeOutDownloadPadraoMs.
    int TimeOutDownload() const { return m_timeOutDownload; }
    void SetTimeOutDownload(int milissegundos);
    // Largest answer accepted from a server, in bytes; 0 or less takes
    // kTamanhoMaximoPadrao.
    qint64 TamanhoMaximoResposta() const { return m_tamanhoMaximoResposta; }
    void SetTamanhoMaximoResposta(qint64 bytes);
    // Largest XML that the signer, the verifier and the validator take, in
    // bytes of UTF-8: the setting, or the answer bound when that is larger
    // (every answer the program accepts can be checked). 0 or less takes
    // kTamanhoMaximoPadrao.
    qint64 TamanhoMaximoXML() const { return std::max(m_tamanhoMaximoXML, m_tamanhoMaximoResposta); }
    void SetTamanhoMaximoXML(qint64 bytes);
    bool TimeOutPorThread() const { return m_timeOutPorThread; }
    void SetTimeOutPorThread(bool valor) { m_timeOutPorThread = valor; }
    bool UseCertificateHTTP() const { return m_useCertificateHTTP; }
    void SetUseCertificateHTTP(bool valor) { m_useCertificateHTTP = valor; }
    // A PEM file of further trusted roots (the ICP-Brasil chain, a test CA),
    // trusted besides the system's roots when checking the server.
    const QString &ArquivoCA() const { return m_arquivoCA; }
    void SetArquivoCA(const QString &valor) { m_arquivoCA = valor; }

    const QString &NameSpaceURI() const { return m_nameSpaceURI; }
    void SetNameSpaceURI(const QString &valor) { m_nameSpaceURI = valor; }

    TDFeSSLAntesDeAssinar AntesDeAssinar;

    // Operations.
    QString Assinar(const QString &ConteudoXML, const QString &docElement, const QString &infElement,
                    const QString &SignatureNode = QString(), const QString &SelectionNamespaces = QString(),
                    const QString &IdSignature = QString(), const QString &IdAttr = QString());
    // Download: the call brings documents (the DF-e distribution) and runs
    // under TimeOutDownload instead of TimeOut.
    QString Enviar(QString &ConteudoXML, const QString &URL, const QString &SoapAction,
                   const QString &MimeType = QString(), bool Download = false);
    // The deadline of the send being configured: TimeOut, or TimeOutDownload
    // during a download. The HTTPS strategies read it when they configure a
    // request, on the caller's thread.
    int PrazoDoEnvio() const { return m_envioDownload ? m_timeOutDownload : m_timeOut; }
    bool Validar(const QString &ConteudoXML, const QString &ArqSchema, QString &MsgErro);
    bool ValidarAssinatura(const QString &ConteudoXML, QString &MsgErro, const QString &infElement = QString(),
                           const QString &SignatureNode = QString(), const QString &SelectionNamespaces = QString(),
                           const QString &IdSignature = QString(), const QString &IdAttr = QString());

    // OutputFormat 0: upper-case hexadecimal; 1: base64; other: raw bytes.
    QByteArray CalcHash(QIODevice *AStream, TSSLDgst Digest, int OutputFormat = 0, bool Assina = false);
    QByteArray CalcHash(const QByteArray &AString, TSSLDgst Digest, int OutputFormat = 0, bool Assina = false);
    bool ValidarHash(QIODevice *AStream, TSSLDgst Digest, const QByteArray &Hash, bool Assinado = false);
    bool ValidarHash(const QByteArray &AString, TSSLDgst Digest, const QByteArray &Hash, bool Assinado = false);

    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    void DescarregarCertificado();
    bool CertificadoCarregado() const;
    QString SelecionarCertificado();
    virtual bool CarregarCertificadoPublico(const QString &DERBase64);
    void LerCertificadosStore();
    TListaCertificados &ListaCertificados();

    QString ObterCNPJCertificado();
    QString ObterRazaoSocialCertificado();
    QDateTime ObterValidadeCertificado();
    DFeContextoCertificadoPtr ObterContextoCertificado();
    TDadosCertificado &ObterDadosCertificado();
    void ValidarCNPJCertificado(const QString &CNPJDocumento);

    int CodigoRespostaHTTP();
    int CodigoErroInterno();

private:
    QString EnviarPorThread(const QString &ConteudoXML, const QString &URL, const QString &SoapAction,
                            const QString &MimeType);
    void RecolherThreads();

    TSSLCryptLib m_sslCryptLib = cryNone;
    TSSLHttpLib m_sslHttpLib = httpNone;
    TSSLXmlSignLib m_sslXmlSignLib = xsNone;
    TSSLType m_sslType = LT_all;
    TSSLDgst m_sslDgst = dgstSHA1;
    TSSLStoreLocation m_storeLocation = slCurrentUser;
    QString m_storeName;
    QString m_arquivoPFX;
    QByteArray m_dadosPFX;
    QString m_numeroSerie;
    DFeSegredo m_senha;
    QString m_proxyHost;
    QString m_proxyPort;
    QString m_proxyUser;
    DFeSegredo m_proxyPass;
    int m_timeOut = kTimeOutPadraoMs;
    int m_timeOutDownload = kTimeOutDownloadPadraoMs;
    qint64 m_tamanhoMaximoResposta = kTamanhoMaximoPadrao;
    qint64 m_tamanhoMaximoXML = kTamanhoMaximoPadrao;
    bool m_envioDownload = false;
    bool m_timeOutPorThread = false;
    bool m_useCertificateHTTP = true;
    QString m_arquivoCA;
    QString m_nameSpaceURI;

    std::unique_ptr<TDFeSSLCryptClass> m_crypt;
    std::unique_ptr<TDFeSSLHttpClass> m_http;
    std::unique_ptr<TDFeSSLXmlSignClass> m_xmlSign;

    std::shared_ptr<std::mutex> m_travaEnvio;
    std::vector<std::unique_ptr<TDFeSendThread>> m_threads;
};

// A new HTTPS strategy of the class that the value selects, for this facade.
std::unique_ptr<TDFeSSLHttpClass> CriarSSLHttpClass(TSSLHttpLib lib, TDFeSSL &ssl);
