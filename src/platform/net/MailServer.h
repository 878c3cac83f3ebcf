#pragma once

#include <QString>

// How the mail clients (SmtpClient, Pop3Client) reach their server: STARTTLS
// on the plain port or TLS from the first byte, the server's certificate and
// host name always verified (against the roots of `caFile` when set, the
// system's otherwise); a session without TLS exists only for tests against a
// local fake server and must be asked for by name.
enum class MailSecurity { StartTls, ImplicitTls, PlainForTestsOnly };

struct MailServerSettings {
    QString host;
    int port = 0;
    MailSecurity security = MailSecurity::StartTls;
    QString username; // empty: no login (SMTP)
    QString password;
    QString caFile;
    int timeoutMs = 60000;
};
