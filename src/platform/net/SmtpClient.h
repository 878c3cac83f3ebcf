#pragma once

#include "platform/base/Exception.h"
#include "platform/net/MailServer.h"

#include <QString>

#include <functional>

class MimeMessage;

// A failed send: the connection, the TLS handshake, the login or a refusal of
// the server. The text never holds the password.
class ESmtpError : public Exception {
public:
    using Exception::Exception;
};

// Sends a MimeMessage through an SMTP server with libcurl.
//
// Security: STARTTLS on the submission port or TLS from the first byte
// (smtps); the server's certificate and host name are always verified,
// against the system's roots or, when `caFile` is set, against the roots of
// that PEM file instead. A session without TLS exists only for tests against a
// local fake server and must be asked for by name (PlainForTestsOnly).
//
// The password stays in memory for the send only; OnLog receives the SMTP
// dialogue with the credentials of AUTH replaced by "***" and without the
// message's content.
class SmtpClient {
public:
    using Security = MailSecurity;

    // The submission port unless told otherwise.
    struct Settings : MailServerSettings {
        Settings() { port = 587; }
    };

    SmtpClient() = default;
    explicit SmtpClient(Settings settings) : m_settings(std::move(settings)) {}

    Settings &settings() { return m_settings; }
    const Settings &settings() const { return m_settings; }

    // Sends the message to its envelope recipients (to, cc and bcc). Raises
    // ESmtpError when the server did not accept it, Exception when the
    // message itself is invalid (an address, no recipient).
    void send(const MimeMessage &message);

    // The server's last reply code (250, 535, ...), 0 before any.
    int lastReplyCode() const { return m_lastReplyCode; }

    std::function<void(const QString &line)> OnLog;

private:
    Settings m_settings;
    int m_lastReplyCode = 0;
};
