/*
 * Sets up libcurl for the mail clients. NewCurlHandle initialises the library once per process
 * before making each easy handle. SetSecureTransfer applies the TLS and timeout options.
 * SetMaskedDialogueLog routes libcurl's verbose output through a callback that hides outgoing
 * lines. The MaskedDialogueLog is passed to that callback as its user data, so it must outlive
 * every transfer on the handle.
 */
#include "platform/net/CurlSupport.h"

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

void CurlHandleDeleter::operator()(CURL *handle) const
{
    curl_easy_cleanup(handle);
}

CurlHandle NewCurlHandle()
{
    static std::once_flag once;
    // std::call_once runs the global init a single time, even when several threads create handles
    // at once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return CurlHandle(curl_easy_init());
}

void SetSecureTransfer(CURL *handle, const QString &caFile, int timeoutMs)
{
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes libcurl check that the certificate names the host being contacted, not
    // merely that it is signed.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // libcurl keeps its own copy of the path.
    const QByteArray ca = caFile.toLocal8Bit();
    if (!ca.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, ca.constData());
    // Stops libcurl from using signals for its timeouts, which matters when transfers run outside
    // the main thread.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
}

namespace {

QString maskedOutgoing(const QByteArray &line, const QByteArrayList &plainCommands)
{
    const QByteArray trimmed = line.trimmed();
    // The verb is the first word upper-cased, so "mail FROM:<x>" matches MAIL in plainCommands.
    const QByteArray verb = trimmed.split(' ').value(0).toUpper();
    if (plainCommands.contains(verb))
        return QString::fromUtf8(trimmed);
    // AUTH keeps only its mechanism: "AUTH PLAIN dXNlcg==" is logged as "AUTH PLAIN ***".
    if (verb == "AUTH") {
        const QList<QByteArray> words = trimmed.split(' ');
        return QStringLiteral("AUTH %1 ***").arg(QString::fromLatin1(words.value(1)));
    }
    return QStringLiteral("***");
}

int maskedDebugCallback(CURL *, curl_infotype type, char *data, size_t size, void *userData)
{
    auto *dialogue = static_cast<MaskedDialogueLog *>(userData);
    const QByteArray text(data, static_cast<qsizetype>(size));
    switch (type) {
    case CURLINFO_TEXT:
        dialogue->log(QStringLiteral("* ") + QString::fromUtf8(text.trimmed()));
        break;
    case CURLINFO_HEADER_IN:
        // libcurl may hand over several header lines in one call, so each non-blank line is logged
        // separately with its direction prefix.
        for (const QByteArray &line : text.split('\n')) {
            if (!line.trimmed().isEmpty())
                dialogue->log(QStringLiteral("< ") + QString::fromUtf8(line.trimmed()));
        }
        break;
    case CURLINFO_HEADER_OUT:
        for (const QByteArray &line : text.split('\n')) {
            if (!line.trimmed().isEmpty())
                dialogue->log(QStringLiteral("> ") + maskedOutgoing(line, dialogue->plainCommands));
        }
        break;
    default: // message bytes and TLS records are never logged
        break;
    }
    // A debug callback must return 0 to libcurl.
    return 0;
}

} // namespace

void SetMaskedDialogueLog(CURL *handle, MaskedDialogueLog *log)
{
    // Without a log function, verbose mode stays off and nothing is collected.
    if (!log || !log->log)
        return;
    curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, maskedDebugCallback);
    curl_easy_setopt(handle, CURLOPT_DEBUGDATA, log);
}
