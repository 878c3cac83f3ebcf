/*
 * Answers HTTP postal-code lookups on loopback: each accepted socket goes to answerConnection,
 * which reads the request head, builds a reply from the shared State and closes the socket. State
 * is shared through a shared_ptr between the object's setters and readers and the listener
 * callback, all under its QMutex. Every request path is logged before a reply is chosen, and a
 * nonzero failStatus takes precedence over the address table.
 */
#include "support/FakePostalCodeServer.h"

#include "support/LoopbackListener.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

struct FakePostalCodeServer::State {
    mutable QMutex mutex;
    QHash<QString, Address> addresses;
    QList<QByteArray> requests;
    // Zero means answer normally; any other value is sent as the status of every reply, with an
    // empty body.
    int failStatus = 0;
};

namespace {

QByteArray escapedXml(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Fields go out in a fixed order; gia is always empty and ddd is fixed, and each value is
// HTML-escaped, so "A & B" becomes "A &amp; B".
QByteArray addressXml(const FakePostalCodeServer::Address &a)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmlcep>\n";
    const QList<QPair<const char *, QString>> elements{
        {"cep", a.cep},         {"logradouro", a.logradouro}, {"complemento", a.complemento},
        {"bairro", a.bairro},   {"localidade", a.localidade}, {"uf", a.uf},
        {"ibge", a.ibge},       {"gia", QString()},           {"ddd", QStringLiteral("11")},
    };
    for (const auto &[name, value] : elements)
        xml += QByteArray("  <") + name + '>' + escapedXml(value) + "</" + name + ">\n";
    return xml + "</xmlcep>\n";
}

QByteArray httpAnswer(int status, const QByteArray &body)
{
    // Only 200 gets the reason "OK", and every other status gets "Error"; Content-Length is the
    // body's byte count.
    const QByteArray reason = status == 200 ? "OK" : "Error";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
         + "\r\nContent-Type: application/xml; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
         + "\r\nConnection: close\r\n\r\n" + body;
}

// The request's path, once its head has arrived; empty when the peer went away.
QByteArray readRequestPath(int socket)
{
    QByteArray head;
    char buffer[1024];
    // Reads until the blank line that ends the head, or until 16384 bytes; each wait for data
    // lasts at most 3 seconds, and a timeout, an error or a closed peer gives an empty result.
    while (!head.contains("\r\n\r\n") && head.size() < 16384) {
        pollfd fd{socket, POLLIN, 0};
        if (::poll(&fd, 1, 3000) <= 0)
            return QByteArray();
        const ssize_t read = ::recv(socket, buffer, sizeof buffer, 0);
        if (read <= 0)
            return QByteArray();
        head.append(buffer, read);
    }
    // The path is the second word of the request line: "GET /ws/12345678/xml/ HTTP/1.1" gives
    // "/ws/12345678/xml/", and a line of one word gives empty.
    const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
    return words.value(1);
}

QByteArray answerFor(FakePostalCodeServer::State &state, const QByteArray &path)
{
    QMutexLocker lock(&state.mutex);
    state.requests.append(path);
    if (state.failStatus != 0)
        return httpAnswer(state.failStatus, QByteArray());
    // /ws/<digits>/xml/
    const QList<QByteArray> parts = path.split('/');
    const QString digits = QString::fromLatin1(parts.value(2));
    // Splitting "/ws/12345678/xml/" on '/' gives "", "ws", "12345678", "xml", "", so the code is
    // item 2; any other shape gets 404 with an empty body.
    if (parts.value(1) != "ws" || parts.value(3) != "xml")
        return httpAnswer(404, QByteArray());
    const auto found = state.addresses.constFind(digits);
    // A code never passed to AddAddress still gets 200, carrying only the erro element.
    if (found == state.addresses.constEnd())
        return httpAnswer(200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmlcep>\n  <erro>true</erro>\n</xmlcep>\n");
    return httpAnswer(200, addressXml(*found));
}

void answerConnection(FakePostalCodeServer::State &state, int client)
{
    const QByteArray path = readRequestPath(client);
    // An empty path means no answer is sent, but the socket is still shut down and closed;
    // MSG_NOSIGNAL keeps a peer that already left from raising SIGPIPE in the test process.
    if (!path.isEmpty()) {
        const QByteArray answer = answerFor(state, path);
        ::send(client, answer.constData(), answer.size(), MSG_NOSIGNAL);
    }
    ::shutdown(client, SHUT_WR);
    ::close(client);
}

} // namespace

FakePostalCodeServer::FakePostalCodeServer()
    : m_state(std::make_shared<State>()),
      m_listener(std::make_unique<LoopbackListener>(
          "FakePostalCodeServer", [state = m_state](int client) { answerConnection(*state, client); }))
{
}

FakePostalCodeServer::~FakePostalCodeServer() = default;

int FakePostalCodeServer::Port() const
{
    return m_listener->Port();
}

QString FakePostalCodeServer::Server() const
{
    return QStringLiteral("127.0.0.1:%1/ws").arg(Port());
}

void FakePostalCodeServer::AddAddress(const QString &digits, const Address &address)
{
    QMutexLocker lock(&m_state->mutex);
    // Replaces any address already added for the same digits.
    m_state->addresses.insert(digits, address);
}

void FakePostalCodeServer::FailWith(int status)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->failStatus = status;
}

QList<QByteArray> FakePostalCodeServer::Requests() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->requests;
}
