#pragma once

#include "platform/base/Exception.h"
#include "platform/net/CurlSupport.h"
#include "platform/net/MailServer.h"

#include <QString>

#include <functional>

// A failed mailbox operation: the connection, the TLS handshake, the login
// or a refusal of the server. The text never holds the password.
class EPop3Error : public Exception {
public:
    using Exception::Exception;
};

// A POP3 mailbox session with libcurl: connect (log in and count the
// messages), retrieve and mark messages for deletion, disconnect. Deletions
// take effect when the session ends with QUIT (disconnect or destruction);
// a session that breaks deletes nothing.
//
// Security as MailServer.h says (STLS on the plain port, pop3s from the
// first byte). OnLog receives
// the dialogue with the password replaced by "***" and without the messages.
class Pop3Client {
public:
    using Security = MailSecurity;

    // The POP3 port unless told otherwise.
    struct Settings : MailServerSettings {
        Settings() { port = 110; }
    };

    explicit Pop3Client(Settings settings);
    ~Pop3Client();
    Pop3Client(const Pop3Client &) = delete;
    Pop3Client &operator=(const Pop3Client &) = delete;

    // Logs in; the number of messages in the mailbox.
    int connect();
    bool connected() const { return static_cast<bool>(m_curl); }
    // The whole message `number` (from 1), as the server keeps it.
    QByteArray retrieve(int number);
    // Marks message `number` for deletion at the end of the session.
    void remove(int number);
    // Ends the session (QUIT); nothing when not connected.
    void disconnect();

    std::function<void(const QString &line)> OnLog;

private:
    QByteArray perform(const QString &path, const char *command, bool body);

    Settings m_settings;
    CurlHandle m_curl;
    MaskedDialogueLog m_dialogue;
    QByteArray m_password;
};
