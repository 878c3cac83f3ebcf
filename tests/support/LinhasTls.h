#pragma once

#include <QByteArray>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

// The server side of a line-based protocol connection for the loopback mail
// servers of the tests: plain, or TLS once started (the test server
// certificate of TestCertificates). Owns and closes the socket.
class ConexaoLinhasTls {
public:
    ConexaoLinhasTls(int socket, SSL_CTX *contexto);
    ~ConexaoLinhasTls();
    ConexaoLinhasTls(const ConexaoLinhasTls &) = delete;
    ConexaoLinhasTls &operator=(const ConexaoLinhasTls &) = delete;

    bool startTls();
    bool tls() const { return m_ssl != nullptr; }
    // Sends the line with CR LF.
    void send(const QByteArray &line);
    // One line without its CR LF; false when the peer went away.
    bool readLine(QByteArray &line);

    // A TLS server context with the test server certificate (TLS 1.2 at
    // least); the caller frees it with SSL_CTX_free.
    static SSL_CTX *contextoServidor();

private:
    int m_socket;
    SSL_CTX *m_context;
    SSL *m_ssl = nullptr;
    QByteArray m_buffer;
};
