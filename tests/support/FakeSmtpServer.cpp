#include "FakeSmtpServer.h"

#include "support/LoopbackListener.h"
#include "support/TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

struct FakeSmtpServer::State {
    Mode mode = Mode::Plain;
    mutable std::mutex mutex;
    mutable std::condition_variable finished;
    SSL_CTX *context = nullptr;
    QList<QByteArray> refused;
    QList<Session> sessions;

    ~State()
    {
        if (context)
            SSL_CTX_free(context);
    }
};

namespace {

// One connection, plain or under TLS once started.
class Connection {
public:
    Connection(int socket, SSL_CTX *context) : m_socket(socket), m_context(context) {}
    ~Connection()
    {
        if (m_ssl) {
            SSL_shutdown(m_ssl);
            SSL_free(m_ssl);
        }
        ::close(m_socket);
    }

    bool startTls()
    {
        m_ssl = SSL_new(m_context);
        SSL_set_fd(m_ssl, m_socket);
        m_buffer.clear();
        return SSL_accept(m_ssl) == 1;
    }
    bool tls() const { return m_ssl != nullptr; }

    void send(const QByteArray &line)
    {
        const QByteArray bytes = line + "\r\n";
        if (m_ssl)
            SSL_write(m_ssl, bytes.constData(), static_cast<int>(bytes.size()));
        else
            ::send(m_socket, bytes.constData(), bytes.size(), MSG_NOSIGNAL);
    }

    // One line without its CR LF; false when the peer went away.
    bool readLine(QByteArray &line)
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
            if (read <= 0)
                return false;
            m_buffer.append(chunk, read);
        }
    }

private:
    int m_socket;
    SSL_CTX *m_context;
    SSL *m_ssl = nullptr;
    QByteArray m_buffer;
};

QByteArray argument(const QByteArray &line)
{
    const qsizetype colon = line.indexOf(':');
    QByteArray value = line.mid(colon + 1).trimmed();
    const qsizetype space = value.indexOf(' ');
    if (space >= 0)
        value = value.left(space);
    if (value.startsWith('<') && value.endsWith('>'))
        value = value.mid(1, value.size() - 2);
    return value;
}

void decodePlain(const QByteArray &base64, FakeSmtpServer::Session &session)
{
    const QList<QByteArray> parts = QByteArray::fromBase64(base64).split('\0');
    session.authUser = parts.value(1);
    session.authPassword = parts.value(2);
}

void serve(FakeSmtpServer::State &state, int socket)
{
    timeval limit{5, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    Connection connection(socket, state.context);
    FakeSmtpServer::Session session;
    if (state.mode == FakeSmtpServer::Mode::ImplicitTls && !connection.startTls())
        return;
    session.tlsActive = connection.tls();
    connection.send("220 fake.smtp ESMTP");
    QByteArray line;
    while (connection.readLine(line)) {
        session.commands.append(line);
        const QByteArray verb = line.split(' ').value(0).toUpper();
        if (verb == "EHLO") {
            connection.send("250-fake.smtp");
            if (state.mode == FakeSmtpServer::Mode::StartTls && !connection.tls())
                connection.send("250-STARTTLS");
            connection.send("250-AUTH PLAIN");
            connection.send("250 8BITMIME");
        } else if (verb == "HELO") {
            connection.send("250 fake.smtp");
        } else if (verb == "STARTTLS") {
            connection.send("220 pronto para TLS");
            if (!connection.startTls())
                break;
            session.tlsActive = true;
        } else if (verb == "AUTH") {
            const QList<QByteArray> words = line.split(' ');
            QByteArray response = words.value(2);
            if (response.isEmpty()) {
                connection.send("334 ");
                if (!connection.readLine(response))
                    break;
                session.commands.append(response);
            }
            decodePlain(response, session);
            const bool ok = session.authUser == FakeSmtpServer::kUser && session.authPassword == FakeSmtpServer::kPassword;
            connection.send(ok ? "235 autenticado" : "535 credenciais recusadas");
        } else if (verb == "MAIL") {
            session.mailFrom = argument(line);
            connection.send("250 ok");
        } else if (verb == "RCPT") {
            const QByteArray recipient = argument(line);
            bool refused;
            {
                std::lock_guard<std::mutex> lock(state.mutex);
                refused = state.refused.contains(recipient);
            }
            if (refused) {
                connection.send("550 destinatario recusado");
            } else {
                session.recipients.append(recipient);
                connection.send("250 ok");
            }
        } else if (verb == "DATA") {
            connection.send("354 envie a mensagem");
            QByteArray data;
            QByteArray dataLine;
            while (connection.readLine(dataLine) && dataLine != ".") {
                if (dataLine.startsWith(".."))
                    dataLine.remove(0, 1);
                data += dataLine + "\r\n";
            }
            session.data = data;
            connection.send("250 mensagem aceita");
        } else if (verb == "QUIT") {
            connection.send("221 ate logo");
            break;
        } else {
            connection.send("250 ok");
        }
    }
    std::lock_guard<std::mutex> lock(state.mutex);
    state.sessions.append(session);
    state.finished.notify_all();
}

SSL_CTX *serverContext()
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
        throw std::runtime_error("servidor SMTP de teste: certificado");
    X509_free(x509);
    EVP_PKEY_free(pkey);
    return context;
}

} // namespace

FakeSmtpServer::FakeSmtpServer(Mode mode) : m_state(std::make_shared<State>())
{
    m_state->mode = mode;
    if (mode != Mode::Plain)
        m_state->context = serverContext();
    m_listener = std::make_unique<LoopbackListener>("servidor SMTP de teste",
                                                    [state = m_state](int client) { serve(*state, client); });
}

FakeSmtpServer::~FakeSmtpServer() = default;

int FakeSmtpServer::port() const
{
    return m_listener->Port();
}

void FakeSmtpServer::refuseRecipient(const QByteArray &address)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->refused.append(address);
}

QList<FakeSmtpServer::Session> FakeSmtpServer::sessions() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->sessions;
}

bool FakeSmtpServer::waitForSessions(int count, int ms) const
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    return m_state->finished.wait_for(lock, std::chrono::milliseconds(ms),
                                      [&] { return m_state->sessions.size() >= count; });
}
