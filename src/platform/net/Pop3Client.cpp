/*
 * Runs a POP3 session over one libcurl handle that is kept between calls. connect sets the handle
 * up once (TLS, credentials, masked dialogue log) and counts the non-blank lines of a listing
 * request. retrieve and remove reuse that handle through perform, which changes only the URL path,
 * the custom command and whether a body is wanted. The handle and the password bytes are dropped
 * together, in disconnect, in the destructor and when connect fails, so perform only works between
 * a successful connect and the next disconnect.
 */
#include "platform/net/Pop3Client.h"

#include <curl/curl.h>

namespace {

// libcurl write callback: appends each chunk to the QByteArray given as write data and reports
// every byte taken, since a smaller count would make libcurl abort the transfer.
size_t appendReceived(char *data, size_t size, size_t count, void *userData)
{
    static_cast<QByteArray *>(userData)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

} // namespace

Pop3Client::Pop3Client(Settings settings) : m_settings(std::move(settings)) {}

Pop3Client::~Pop3Client()
{
    disconnect();
}

int Pop3Client::connect()
{
    // A second connect first drops the earlier session, so each call starts from a new handle.
    disconnect();
    if (m_settings.host.trimmed().isEmpty())
        throw Exception(QStringLiteral("Servidor POP3 não informado."));
    m_curl = NewCurlHandle();
    if (!m_curl)
        throw EPop3Error(QStringLiteral("Falha ao receber e-mails: não foi possível iniciar o cliente POP3"));
    CURL *e = m_curl.get();
    SetSecureTransfer(e, m_settings.caFile, m_settings.timeoutMs);
    curl_easy_setopt(e, CURLOPT_USE_SSL,
                     m_settings.security == Security::PlainForTestsOnly ? CURLUSESSL_NONE : CURLUSESSL_ALL);
    const QByteArray username = m_settings.username.toUtf8();
    // The password lives in a member rather than a local, so the same bytes outlive this call for
    // the later performs on the handle; they are zero-filled whenever the session ends.
    m_password = m_settings.password.toUtf8();
    curl_easy_setopt(e, CURLOPT_USERNAME, username.constData());
    curl_easy_setopt(e, CURLOPT_PASSWORD, m_password.constData());
    // Only these command names are declared as showable, so the arguments of anything else the
    // dialogue carries (PASS, AUTH) are not printed as they are.
    m_dialogue = {OnLog, {"CAPA", "STLS", "USER", "LIST", "STAT", "RETR", "DELE", "QUIT", "NOOP", "UIDL", "TOP", "RSET"}};
    SetMaskedDialogueLog(e, &m_dialogue);
    try {
        // An empty path with a body lists the mailbox, one line per message: "1 1200\r\n2 340\r\n"
        // counts 2, and the empty piece after the last '\n' is skipped by the trimmed check.
        const QByteArray listing = perform(QString(), nullptr, true);
        int count = 0;
        for (const QByteArray &line : listing.split('\n')) {
            if (!line.trimmed().isEmpty())
                ++count;
        }
        return count;
    } catch (...) {
        m_curl.reset();
        m_password.fill('\0');
        throw;
    }
}

QByteArray Pop3Client::retrieve(int number)
{
    return perform(QString::number(number), nullptr, true);
}

void Pop3Client::remove(int number)
{
    // DELE as the custom request with no body; the server only marks the message until the session
    // ends.
    perform(QString::number(number), "DELE", false);
}

void Pop3Client::disconnect()
{
    // Cleaning the handle up closes its connection with QUIT.
    m_curl.reset();
    m_password.fill('\0');
}

QByteArray Pop3Client::perform(const QString &path, const char *command, bool body)
{
    if (!m_curl)
        throw EPop3Error(QStringLiteral("Falha ao receber e-mails: não conectado ao servidor."));
    CURL *e = m_curl.get();
    const bool implicitTls = m_settings.security == Security::ImplicitTls;
    const QByteArray url = QStringLiteral("%1://%2:%3/%4")
                               .arg(implicitTls ? QStringLiteral("pop3s") : QStringLiteral("pop3"), m_settings.host.trimmed())
                               .arg(m_settings.port)
                               .arg(path)
                               .toUtf8();
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    // Set on every call, so a null command restores the default and a DELE from an earlier remove
    // does not carry into the next retrieve.
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, command);
    curl_easy_setopt(e, CURLOPT_NOBODY, body ? 0L : 1L);
    QByteArray received;
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendReceived);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &received);
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, detail);
    const CURLcode result = curl_easy_perform(e);
    // The buffer is detached before `detail` goes out of scope, because the handle outlives this
    // call.
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, nullptr);
    if (result != CURLE_OK) {
        QString text = QStringLiteral("Falha ao receber e-mails: ");
        text += *detail ? QString::fromUtf8(detail) : QString::fromUtf8(curl_easy_strerror(result));
        throw EPop3Error(text);
    }
    return received;
}
