/*
 * Serves POP3 sessions for tests: each accepted socket runs servePop3, which reads command lines,
 * answers from a per-session copy of the mailbox and records each command into State. State is
 * shared through a shared_ptr between the FakePop3Server object and the listener's callback; the
 * object's methods read and fill it under its mutex. The session's copy of the mailbox is
 * refreshed before each command until login succeeds and is then held fixed, so message numbers
 * stay stable for the session. Deletions marked with DELE are applied to the shared mailbox only
 * at QUIT.
 */
#include "support/FakePop3Server.h"

#include "support/LinhasTls.h"
#include "support/LoopbackListener.h"

#include <openssl/ssl.h>

#include <mutex>
#include <set>

struct FakePop3Server::State {
    Mode mode = Mode::Plain;
    mutable std::mutex mutex;
    // Server TLS context, created by the constructor only in the two TLS modes and freed by the
    // destructor below.
    SSL_CTX *context = nullptr;
    QList<QByteArray> mailbox;
    QList<QByteArray> commands;
    // Set by each PASS, successful or not, to whether TLS was on at that moment; the last PASS
    // wins.
    bool loginUnderTls = false;

    ~State()
    {
        if (context)
            SSL_CTX_free(context);
    }
};

namespace {

void servePop3(FakePop3Server::State &state, int socket)
{
    ConexaoLinhasTls connection(socket, state.context);
    // In ImplicitTls mode the handshake comes before the greeting; a failed handshake ends the
    // session with nothing sent.
    if (state.mode == FakePop3Server::Mode::ImplicitTls && !connection.startTls())
        return;
    connection.send("+OK fake.pop3 pronto");
    QByteArray user;
    bool logged = false;
    std::set<int> deleted;
    QList<QByteArray> mailbox;
    QByteArray line;
    while (connection.readLine(line)) {
        // The verb is the first space-separated word in upper case, and the argument is the rest,
        // trimmed: "retr 2" gives verb "RETR" and argument "2".
        const QByteArray verb = line.split(' ').value(0).toUpper();
        const QByteArray argument = line.mid(verb.size()).trimmed();
        {
            std::lock_guard<std::mutex> lock(state.mutex);
            // The password of PASS is never stored; every other line is kept exactly as received.
            state.commands.append(verb == "PASS" ? QByteArray("PASS ***") : line);
            if (!logged)
                mailbox = state.mailbox;
        }
        // Maps an argument to a message number from 1 to the session's mailbox size that is not
        // yet marked deleted, else 0: with two messages, "3", "x" and an already deleted "1" all
        // give 0.
        auto message = [&](const QByteArray &number) -> int {
            bool ok = false;
            const int n = number.toInt(&ok);
            return ok && n >= 1 && n <= mailbox.size() && !deleted.count(n) ? n : 0;
        };
        if (verb == "CAPA") {
            connection.send("+OK lista");
            // STLS is offered only in StartTls mode, and only while the connection is still plain.
            if (state.mode == FakePop3Server::Mode::StartTls && !connection.tls())
                connection.send("STLS");
            connection.send("USER");
            connection.send("UIDL");
            connection.send(".");
        } else if (verb == "STLS") {
            connection.send("+OK inicie o TLS");
            // A failed handshake ends the session, and its marked deletions are not applied.
            if (!connection.startTls())
                return;
        } else if (verb == "USER") {
            user = argument;
            connection.send("+OK");
        } else if (verb == "PASS") {
            // Login needs a USER first; a PASS with no earlier USER compares an empty user and
            // fails.
            logged = user == FakePop3Server::kUser && argument == FakePop3Server::kPassword;
            std::lock_guard<std::mutex> lock(state.mutex);
            state.loginUnderTls = connection.tls();
            connection.send(logged ? "+OK caixa aberta" : "-ERR credenciais recusadas");
        } else if (!logged && verb != "QUIT") {
            connection.send("-ERR identifique-se");
        } else if (verb == "STAT") {
            // The count leaves out messages marked deleted, and the size field is always 0.
            connection.send("+OK " + QByteArray::number(mailbox.size() - int(deleted.size())) + " 0");
        } else if (verb == "LIST") {
            connection.send("+OK");
            for (int n = 1; n <= mailbox.size(); ++n) {
                if (!deleted.count(n))
                    connection.send(QByteArray::number(n) + ' ' + QByteArray::number(mailbox.at(n - 1).size()));
            }
            connection.send(".");
        } else if (verb == "RETR") {
            const int n = message(argument);
            if (!n) {
                connection.send("-ERR mensagem inexistente");
                continue;
            }
            connection.send("+OK");
            // The body is sent line by line without its final CR LF, each line stripped of its CR
            // and dot-stuffed: "A\r\n.b\r\n" goes out as "A", "..b" and the closing ".".
            QByteArray body = mailbox.at(n - 1);
            if (body.endsWith("\r\n"))
                body.chop(2);
            for (const QByteArray &bodyLine : body.split('\n')) {
                QByteArray l = bodyLine.endsWith('\r') ? bodyLine.left(bodyLine.size() - 1) : bodyLine;
                connection.send(l.startsWith('.') ? '.' + l : l);
            }
            connection.send(".");
        } else if (verb == "DELE") {
            const int n = message(argument);
            if (n)
                deleted.insert(n);
            connection.send(n ? "+OK marcada" : "-ERR mensagem inexistente");
        } else if (verb == "QUIT") {
            // The set is walked in reverse so that lower indexes stay valid while higher ones are
            // removed: deleting 1 and 3 removes index 2 first, then index 0.
            std::lock_guard<std::mutex> lock(state.mutex);
            // Deletions take effect now; messages added meanwhile stay.
            for (auto n = deleted.rbegin(); n != deleted.rend(); ++n)
                state.mailbox.removeAt(*n - 1);
            connection.send("+OK ate logo");
            return;
        } else {
            // Any other verb after login, UIDL among them, gets a bare +OK.
            connection.send("+OK");
        }
    }
}

} // namespace

// The listener's callback captures its own copy of the shared state, so State lives as long as
// either the server or the callback holds it.
FakePop3Server::FakePop3Server(Mode mode) : m_state(std::make_shared<State>())
{
    m_state->mode = mode;
    if (mode != Mode::Plain)
        m_state->context = ConexaoLinhasTls::contextoServidor();
    m_listener = std::make_unique<LoopbackListener>("servidor POP3 de teste",
                                                    [state = m_state](int client) { servePop3(*state, client); });
}

FakePop3Server::~FakePop3Server() = default;

int FakePop3Server::port() const
{
    return m_listener->Port();
}

// A session sees the new message only if it has not logged in yet, since its copy of the mailbox
// is frozen at login.
void FakePop3Server::addMessage(const QByteArray &message)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->mailbox.append(message);
}

QList<QByteArray> FakePop3Server::messages() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->mailbox;
}

QList<QByteArray> FakePop3Server::commands() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->commands;
}

bool FakePop3Server::loginUnderTls() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->loginUnderTls;
}
