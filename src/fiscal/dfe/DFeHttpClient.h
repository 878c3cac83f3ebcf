#pragma once

#include "fiscal/dfe/DFeCryptUtil.h"
#include "fiscal/dfe/DFeSSLTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

// One HTTP(S) POST as the HTTPS strategies describe it.
struct DFeHttpPedido {
    QString url;
    QByteArray corpo;
    QList<QByteArray> cabecalhos; // "Name: value"
    QByteArray agente;            // user agent
    int timeOutMs = kTimeOutPadraoMs; // deadline of the whole request; 0 or less: the default
    qint64 tamanhoMaximoResposta = kTamanhoMaximoPadrao; // bytes of body; 0 or less: the default
    QString proxyHost;
    QString proxyPort;
    QString proxyUser;
    QByteArray proxyPass;
    TSSLType sslType = LT_all;
    DFeContextoCertificadoPtr certificado; // client certificate with its key
    QByteArray pfx;                        // or PKCS#12 bytes and their password
    QByteArray senhaPfx;
    QString arquivoCA; // further trusted roots (PEM), besides the system's
};

// The step at which a request failed, as the Windows clients report it.
enum class DFeHttpEtapa { Nenhuma, Conexao, Envio, Recebimento, Abortado };

struct DFeHttpResposta {
    bool ok = false;
    int status = 0;
    QByteArray corpo;
    int codigoCurl = 0;
    int codigoWindows = 0; // the WinHTTP/WinINet error code of the failure
    QString erro;          // the transport's own description
    DFeHttpEtapa etapa = DFeHttpEtapa::Nenhuma;
};

// HTTP(S) client on libcurl (OpenSSL back end) shared by every HTTPS
// strategy. The server's certificate and host name are always checked
// against the system's roots plus the optional CA file; TLS 1.2 or later.
// Every request has a deadline covering connection, request and the whole
// answer, and an answer larger than its bound is refused as it arrives.
// Abortar may come from any thread and stops the running request at once.
//
// Connections stay open between the requests of one client (HTTP/1.1
// keep-alive) for a few seconds, and serve only requests with the same
// client certificate, trusted roots, TLS version and proxy: a request with
// other settings closes them (and forgets their TLS sessions) first. A
// connection the server has closed is replaced by a new one; a request is
// never sent twice on its own: when a kept connection ends without an
// answer, the request fails as a dropped connection does. PKCS#12 bytes are
// opened once per bytes and password.
class DFeHttpClient {
public:
    DFeHttpClient();
    ~DFeHttpClient();
    DFeHttpClient(const DFeHttpClient &) = delete;
    DFeHttpClient &operator=(const DFeHttpClient &) = delete;

    DFeHttpResposta Executar(const DFeHttpPedido &pedido);
    // Clears an abort so that the next request runs.
    void Rearmar() { m_abortado = false; }
    void Abortar();
    // The certificate opened from the last request's PKCS#12 bytes (null
    // when it gave none, or they did not open).
    DFeContextoCertificadoPtr CertificadoDoPfx() const;

private:
    struct Conexoes;

    std::mutex m_trava;
    void *m_multi = nullptr; // the running request's multi handle
    std::atomic<bool> m_abortado{false};
    std::unique_ptr<Conexoes> m_conexoes;
};

// Text of a WinHTTP/WinINet error code, "" when there is none.
QString DescricaoErroWindows(int codigo);
