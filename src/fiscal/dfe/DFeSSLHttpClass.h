#pragma once

#include "fiscal/dfe/DFeHttpClient.h"

#include <QString>

class TDFeSSL;

// HTTPS strategy of the security facade: posts a SOAP envelope to the
// endpoint with the company's certificate and gives the answer's body. The
// base class refuses to send, naming the operation and the class.
class TDFeSSLHttpClass {
public:
    explicit TDFeSSLHttpClass(TDFeSSL &ssl);
    virtual ~TDFeSSLHttpClass();
    TDFeSSLHttpClass(const TDFeSSLHttpClass &) = delete;
    TDFeSSLHttpClass &operator=(const TDFeSSLHttpClass &) = delete;

    virtual QString NomeClasse() const { return QStringLiteral("TDFeSSLHttpClass"); }
    virtual int CodigoRespostaHTTP() { return 0; }
    virtual int CodigoErroInterno() { return 0; }
    // Prepares one request from the facade's settings (certificate, proxy,
    // time-out, TLS version) on the caller's thread.
    virtual void ConfigurarHTTP(const QString &URL, const QString &SoapAction, const QString &MimeType);
    // ConfigurarHTTP, then the post.
    virtual QString Enviar(const QString &ConteudoXML, const QString &URL, const QString &SoapAction,
                           const QString &MimeType);
    // The post of a request already configured; may run on another thread.
    virtual QString EnviarConfigurado(const QString &ConteudoXML);
    // Stops a running request from any thread; it fails as aborted.
    virtual void Abortar() {}

    // The failure text of a send: internal code, HTTP status and URL on
    // three lines, then the transport's own reason.
    static QString TextoFalhaEnvio(int erroInterno, int statusHttp, const QString &URL, const QString &falha);

protected:
    [[noreturn]] void NaoImplementado(const char *metodo) const;
    // A request with the facade's transport settings (TLS, deadline, answer
    // bound, proxy, trusted roots) for the URL; certificate and headers are
    // the caller's.
    DFeHttpPedido PedidoDaFachada(const QString &URL, const QByteArray &agente) const;

    TDFeSSL &m_ssl;
};
