#pragma once

#include <QByteArray>
#include <QList>

#include <memory>

class LoopbackListener;

// A small POP3 server on 127.0.0.1 for the mailbox tests: plain, STLS (the
// test server certificate of TestCertificates) or TLS from the first byte;
// USER/PASS with one known user; a mailbox of messages whose deletions (DELE)
// take effect only at QUIT, as a real server's. Sessions are served one after
// the other on a thread; the destructor stops it.
class FakePop3Server {
public:
    enum class Mode { Plain, StartTls, ImplicitTls };

    static constexpr const char *kUser = "loja@exemplo.com.br";
    static constexpr const char *kPassword = "s3nha-do-pop";

    explicit FakePop3Server(Mode mode);
    ~FakePop3Server();
    FakePop3Server(const FakePop3Server &) = delete;
    FakePop3Server &operator=(const FakePop3Server &) = delete;

    int port() const;
    // Puts a message (CR LF lines) at the end of the mailbox.
    void addMessage(const QByteArray &message);
    // The messages the mailbox still holds.
    QList<QByteArray> messages() const;
    // Every command line received, the password of PASS as "PASS ***",
    // and whether TLS was on when the login came.
    QList<QByteArray> commands() const;
    bool loginUnderTls() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
    std::unique_ptr<LoopbackListener> m_listener;
};
