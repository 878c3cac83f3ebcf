/*
 * Serves SMTP sessions for tests: each accepted socket runs serveSmtp, which answers commands line
 * by line and fills a local Session. That Session is appended to the shared State when the session
 * ends, whether by QUIT, a failed STARTTLS or a closed connection. State is shared through a
 * shared_ptr between the FakeSmtpServer object and the listener callback. Its mutex guards the
 * refused list and the sessions, and its condition variable wakes waitForSessions each time a
 * session is appended.
 */
#include "support/FakeSmtpServer.h"

#include "support/LoopbackListener.h"
#include "support/LinhasTls.h"

#include <openssl/ssl.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

struct FakeSmtpServer::State {
    Mode mode = Mode::Plain;
    mutable std::mutex mutex;
    mutable std::condition_variable finished;
    SSL_CTX *context = nullptr;
    // Recipient addresses to answer with 550, compared exactly with the parsed RCPT argument.
    QList<QByteArray> refused;
    QList<Session> sessions;

    ~State()
    {
        if (context)
            SSL_CTX_free(context);
    }
};

namespace {


QByteArray smtpArgument(const QByteArray &line)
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
    // PLAIN carries an authorization id, a user and a password separated by NUL bytes; the first
    // is ignored, and any missing part becomes empty.
    const QList<QByteArray> parts = QByteArray::fromBase64(base64).split('\0');
    session.authUser = parts.value(1);
    session.authPassword = parts.value(2);
}

void serveSmtp(FakeSmtpServer::State &state, int socket)
{
    ConexaoLinhasTls connection(socket, state.context);
    FakeSmtpServer::Session session;
    // A failed ImplicitTls handshake returns before the session is recorded, so no Session appears
    // for it.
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
            // STARTTLS is advertised only in StartTls mode and only before TLS is on, while AUTH
            // PLAIN is advertised in every mode.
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
            // The initial response is the third word, as in "AUTH PLAIN <base64>"; without it the
            // server prompts with 334 and reads the next line, which is also logged in commands.
            // The mechanism word is not checked.
            QByteArray response = words.value(2);
            if (response.isEmpty()) {
                connection.send("334 ");
                if (!connection.readLine(response))
                    break;
                session.commands.append(response);
            }
            decodePlain(response, session);
            // authUser and authPassword stay in the session whether or not they match.
            const bool ok = session.authUser == FakeSmtpServer::kUser && session.authPassword == FakeSmtpServer::kPassword;
            connection.send(ok ? "235 autenticado" : "535 credenciais recusadas");
        } else if (verb == "MAIL") {
            session.mailFrom = smtpArgument(line);
            connection.send("250 ok");
        } else if (verb == "RCPT") {
            const QByteArray recipient = smtpArgument(line);
            bool refused;
            {
                std::lock_guard<std::mutex> lock(state.mutex);
                // Only the lookup is under the lock, since the session itself belongs to this
                // thread alone.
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
            // Lines are read until a lone "."; one leading dot is removed from dot-stuffed lines
            // and each line gets CR LF back, so "..x" is stored as ".x\r\n". If the connection
            // ends first, whatever arrived is kept.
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
    // Appending and notifying under the same mutex that waitForSessions holds means a waiter
    // cannot miss a session.
    std::lock_guard<std::mutex> lock(state.mutex);
    state.sessions.append(session);
    state.finished.notify_all();
}

} // namespace

FakeSmtpServer::FakeSmtpServer(Mode mode) : m_state(std::make_shared<State>())
{
    m_state->mode = mode;
    if (mode != Mode::Plain)
        m_state->context = ConexaoLinhasTls::contextoServidor();
    m_listener = std::make_unique<LoopbackListener>("servidor SMTP de teste",
                                                    [state = m_state](int client) { serveSmtp(*state, client); });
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
    // The predicate is checked before any wait, so sessions that have already finished give true
    // at once; false means the time ran out before count was reached.
    return m_state->finished.wait_for(lock, std::chrono::milliseconds(ms),
                                      [&] { return m_state->sessions.size() >= count; });
}
