/*
 * Wraps an accepted socket so that a test server can exchange CR LF lines with a client, first as
 * plain text and, after startTls, through an OpenSSL session on the same socket. send and readLine
 * choose the TLS path or the plain path by whether a session exists. readLine keeps any bytes past
 * the first CR LF for its next call.
 */
#include "support/LinhasTls.h"

#include "support/TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

ConexaoLinhasTls::ConexaoLinhasTls(int socket, SSL_CTX *contexto) : m_socket(socket), m_context(contexto)
{
    // A five-second receive timeout makes a silent peer end readLine with false instead of
    // blocking the test.
    timeval limite{5, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limite, sizeof limite);
}

ConexaoLinhasTls::~ConexaoLinhasTls()
{
    if (m_ssl) {
        SSL_shutdown(m_ssl);
        SSL_free(m_ssl);
    }
    ::close(m_socket);
}

bool ConexaoLinhasTls::startTls()
{
    m_ssl = SSL_new(m_context);
    SSL_set_fd(m_ssl, m_socket);
    // Bytes buffered before the handshake are dropped, so later lines come only from the encrypted
    // stream.
    m_buffer.clear();
    return SSL_accept(m_ssl) == 1;
}

void ConexaoLinhasTls::send(const QByteArray &line)
{
    const QByteArray bytes = line + "\r\n";
    // MSG_NOSIGNAL on the plain path keeps a peer that has closed from raising SIGPIPE.
    if (m_ssl)
        SSL_write(m_ssl, bytes.constData(), static_cast<int>(bytes.size()));
    else
        ::send(m_socket, bytes.constData(), bytes.size(), MSG_NOSIGNAL);
}

bool ConexaoLinhasTls::readLine(QByteArray &line)
{
    for (;;) {
        const qsizetype end = m_buffer.indexOf("\r\n");
        if (end >= 0) {
            line = m_buffer.left(end);
            m_buffer.remove(0, end + 2);
            return true;
        }
        char chunk[4096];
        const int read = m_ssl ? SSL_read(m_ssl, chunk, sizeof chunk)
                               : static_cast<int>(::recv(m_socket, chunk, sizeof chunk, 0));
        // Zero or a negative count (closed, timed out or failed) ends the read, and a partial line
        // stays in the buffer.
        if (read <= 0)
            return false;
        m_buffer.append(chunk, read);
    }
}

SSL_CTX *ConexaoLinhasTls::contextoServidor()
{
    const TestCertificates &certificates = TestCertificates::Instancia();
    SSL_CTX *context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    std::unique_ptr<BIO, decltype(&BIO_free)> cert(
        BIO_new_mem_buf(certificates.servidorCertPem.constData(), static_cast<int>(certificates.servidorCertPem.size())),
        BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> key(
        BIO_new_mem_buf(certificates.servidorChavePem.constData(), static_cast<int>(certificates.servidorChavePem.size())),
        BIO_free);
    X509 *x509 = PEM_read_bio_X509(cert.get(), nullptr, nullptr, nullptr);
    EVP_PKEY *pkey = PEM_read_bio_PrivateKey(key.get(), nullptr, nullptr, nullptr);
    if (!x509 || !pkey || SSL_CTX_use_certificate(context, x509) != 1 || SSL_CTX_use_PrivateKey(context, pkey) != 1)
        throw std::runtime_error("servidor de e-mail de teste: certificado");
    // The context holds its own reference to the certificate and the key, so both are freed here.
    X509_free(x509);
    EVP_PKEY_free(pkey);
    return context;
}
