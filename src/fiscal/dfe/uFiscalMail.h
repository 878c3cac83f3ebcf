#pragma once

#include "fiscal/dfe/uFiscalComponent.h"

#include "platform/net/SmtpClient.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class MimeMessage;
class QIODevice;

// The mail component of the fiscal layer: one message at a time (recipients,
// subject, body, attachments) sent through the company's SMTP server with
// TLS. The server settings stay across messages; Clear empties the message.
class TFiscalMail : public TFiscalComponent {
public:
    TFiscalMail();
    ~TFiscalMail() override;

    // Server and sender.
    QString Host;
    int Port = 587;
    SmtpClient::Security Seguranca = SmtpClient::Security::StartTls;
    QString Username;
    QString Password;
    // PEM file of the roots that verify the server instead of the system's.
    QString ArquivoCA;
    int TimeOut = 60000;
    QString From;
    QString FromName;

    // The message.
    QString Subject;
    // The body; when AltBody is set and differs, Body is sent as HTML with
    // AltBody as its plain-text alternative.
    QString Body;
    QString AltBody;

    void Clear();
    void AddAddress(const QString &Email, const QString &Nome = QString());
    void AddCC(const QString &Email, const QString &Nome = QString());
    void AddBCC(const QString &Email, const QString &Nome = QString());
    void AddReplyTo(const QString &Email, const QString &Nome = QString());
    void ClearAttachments();
    // A file under its own name (or Nome); raises when it cannot be read.
    void AddAttachment(const QString &Arquivo, const QString &Nome = QString());
    // The whole content of a stream, from its start.
    void AddAttachment(QIODevice *Stream, const QString &Nome);

    // Builds and sends the message; raises ESmtpError or Exception.
    void Send();

    // The message as it stands (for checks before sending).
    const MimeMessage &Mensagem() const { return *m_mensagem; }

    // The SMTP dialogue, credentials masked.
    std::function<void(const QString &Linha)> OnLog;

    // The text with its markup tags removed and the usual entities decoded.
    static QString RemoverMarcacao(const QString &Html);

private:
    std::unique_ptr<MimeMessage> m_mensagem;
};
