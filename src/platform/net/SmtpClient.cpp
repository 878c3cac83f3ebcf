/*
 * Sends one message per call over a fresh libcurl handle. send checks the recipients, the sender
 * and the host, renders the whole message once with toBytes, and libcurl then streams it from
 * memory through readUpload. The envelope comes from envelopeRecipients and the trimmed sender
 * address, not from the written headers. m_lastReplyCode is reset at the start of each call and
 * set from the handle after the transfer, whether it succeeded or not.
 */
#include "platform/net/SmtpClient.h"

#include "platform/net/CurlSupport.h"
#include "platform/net/MimeMessage.h"

#include <QStringList>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

struct Upload {
    QByteArray data;
    qsizetype position = 0;
};

// Copies at most what libcurl has room for, and returns 0 once everything is sent: 100 bytes with
// room 64 go as 64, then 36, then 0.
size_t readUpload(char *buffer, size_t size, size_t count, void *userData)
{
    auto *upload = static_cast<Upload *>(userData);
    const size_t room = size * count;
    const size_t left = static_cast<size_t>(upload->data.size() - upload->position);
    const size_t amount = std::min(room, left);
    std::memcpy(buffer, upload->data.constData() + upload->position, amount);
    upload->position += static_cast<qsizetype>(amount);
    return amount;
}

struct ListDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

QString failureText(CURLcode code, const char *detail, long reply)
{
    QString text = QStringLiteral("Falha ao enviar o e-mail: ");
    text += *detail ? QString::fromUtf8(detail) : QString::fromUtf8(curl_easy_strerror(code));
    // The reply code is appended only when the server sent one, e.g. " (resposta do servidor:
    // 535)".
    if (reply > 0)
        text += QStringLiteral(" (resposta do servidor: %1)").arg(reply);
    return text;
}

} // namespace

void SmtpClient::send(const MimeMessage &message)
{
    // Reset first, so a validation Exception leaves 0 rather than a code from an earlier send.
    m_lastReplyCode = 0;
    const QList<QByteArray> recipients = message.envelopeRecipients();
    if (recipients.isEmpty())
        throw Exception(QStringLiteral("Nenhum destinatário informado para o e-mail."));
    if (!Mime::isValidAddress(message.from.address.trimmed()))
        throw Exception(QStringLiteral("Endereço de e-mail inválido: \"%1\"").arg(message.from.address));
    if (m_settings.host.trimmed().isEmpty())
        throw Exception(QStringLiteral("Servidor SMTP não informado."));
    // Rendered before any connection is made, so an invalid address in the message fails without
    // reaching the network.
    Upload upload{message.toBytes()};

    CurlHandle curl = NewCurlHandle();
    if (!curl)
        throw ESmtpError(QStringLiteral("Falha ao enviar o e-mail: não foi possível iniciar o cliente SMTP"));
    CURL *e = curl.get();

    const bool implicitTls = m_settings.security == Security::ImplicitTls;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"),
                                    m_settings.host.trimmed())
                               .arg(m_settings.port)
                               .toUtf8();
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    // Every mode except PlainForTestsOnly requires TLS: from the first byte with smtps, otherwise
    // demanded through STARTTLS.
    curl_easy_setopt(e, CURLOPT_USE_SSL,
                     m_settings.security == Security::PlainForTestsOnly ? CURLUSESSL_NONE : CURLUSESSL_ALL);
    SetSecureTransfer(e, m_settings.caFile, m_settings.timeoutMs);

    const QByteArray username = m_settings.username.toUtf8();
    QByteArray password = m_settings.password.toUtf8();
    // Without a username no credentials are given, so the session does not log in.
    if (!username.isEmpty()) {
        curl_easy_setopt(e, CURLOPT_USERNAME, username.constData());
        curl_easy_setopt(e, CURLOPT_PASSWORD, password.constData());
    }

    const QByteArray from = '<' + message.from.address.trimmed().toUtf8() + '>';
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, from.constData());
    curl_slist *list = nullptr;
    for (const QByteArray &recipient : recipients)
        list = curl_slist_append(list, ('<' + recipient + '>').constData());
    // Owns the list from here on, so it is freed on every exit, including the throw below.
    std::unique_ptr<curl_slist, ListDeleter> recipientList(list);
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, list);

    curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(e, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(e, CURLOPT_READDATA, &upload);
    curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.data.size()));

    // Commands whose arguments may be shown; everything else sent (AUTH and
    // the lines that answer its challenges) carries credentials.
    MaskedDialogueLog dialogue{OnLog, {"EHLO", "HELO", "STARTTLS", "MAIL", "RCPT", "DATA", "QUIT", "RSET", "NOOP"}};
    SetMaskedDialogueLog(e, &dialogue);
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, detail);

    const CURLcode result = curl_easy_perform(e);
    // The password copy is zeroed right after the transfer, before any exception leaves this
    // method.
    password.fill('\0');
    long reply = 0;
    // Read even after a failure, so lastReplyCode reports, e.g., 535 for a refused login.
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &reply);
    m_lastReplyCode = static_cast<int>(reply);
    if (result != CURLE_OK)
        throw ESmtpError(failureText(result, detail, reply));
}
