#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class LoopbackListener;

// A small SMTP server on 127.0.0.1 for the mail tests: plain, STARTTLS (the
// test server certificate of TestCertificates) or TLS from the first byte;
// AUTH PLAIN with one known user; records what each session sent. Sessions
// are served one after the other on a thread; the destructor stops it.
class FakeSmtpServer {
public:
    enum class Mode { Plain, StartTls, ImplicitTls };

    struct Session {
        QList<QByteArray> commands; // every command line, as received
        QByteArray mailFrom;        // the MAIL FROM argument
        QList<QByteArray> recipients;
        QByteArray data;            // the message, dot-stuffing removed
        QByteArray authUser;
        QByteArray authPassword;
        bool tlsActive = false;
    };

    static constexpr const char *kUser = "loja@exemplo.com.br";
    static constexpr const char *kPassword = "s3nha-do-smtp";

    explicit FakeSmtpServer(Mode mode);
    ~FakeSmtpServer();
    FakeSmtpServer(const FakeSmtpServer &) = delete;
    FakeSmtpServer &operator=(const FakeSmtpServer &) = delete;

    int port() const;
    // Recipients the server refuses with 550.
    void refuseRecipient(const QByteArray &address);
    // Sessions that reached QUIT or were cut, in order.
    QList<Session> sessions() const;
    // Waits (at most `ms`) for that many finished sessions.
    bool waitForSessions(int count, int ms = 3000) const;

    struct State;

private:
    std::shared_ptr<State> m_state;
    // After the state: stopped before the state goes.
    std::unique_ptr<LoopbackListener> m_listener;
};
