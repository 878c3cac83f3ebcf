/*
 * Looks a CEP up with one GET per call on a fresh libcurl handle and turns the XML answer into a
 * PostalAddress. Lookup checks the digits and the scheme before building any request. It collects
 * the answer through a size-capped callback, maps HTTP 404 to nullopt and any other non-2xx status
 * to EPostalCodeError, and hands the body to ParseAnswer. ParseAnswer is static and keeps no
 * state, so it can read an answer obtained elsewhere. UrlFor applies the same normalized settings
 * (trimmed, lower-case scheme, no trailing slashes) that Lookup uses for the request.
 */
#include "platform/net/PostalCodeClient.h"

#include "platform/net/CurlSupport.h"

#include <QHash>
#include <QXmlStreamReader>

#include <curl/curl.h>

namespace {

constexpr qsizetype kMaxAnswerBytes = 64 * 1024;

// tooLong tells the callback's own abort apart from other transfer failures.
struct Answer {
    QByteArray body;
    bool tooLong = false;
};

size_t receiveAnswer(char *data, size_t size, size_t count, void *userData)
{
    auto *answer = static_cast<Answer *>(userData);
    const size_t bytes = size * count;
    // With 65 000 bytes held and a 1 000-byte chunk arriving, 66 000 exceeds 65 536: nothing is
    // appended, the flag is set, and returning 0 makes libcurl fail the transfer.
    if (answer->body.size() + qsizetype(bytes) > kMaxAnswerBytes) {
        answer->tooLong = true;
        return 0; // ends the transfer
    }
    answer->body.append(data, qsizetype(bytes));
    return bytes;
}

bool isEightDigits(const QString &text)
{
    // Exactly 8 characters, each an ASCII digit: "01001000" passes, while "01001-000" and digits
    // of other scripts fail.
    if (text.size() != 8)
        return false;
    for (QChar ch : text)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

QString lookupFailure(const QString &detail)
{
    return QStringLiteral("Não foi possível consultar o CEP: ") + detail;
}

} // namespace

QString PostalCodeClient::UrlFor(const QString &digits) const
{
    QString server = m_settings.server.trimmed();
    while (server.endsWith(u'/'))
        server.chop(1);
    return QStringLiteral("%1://%2/%3/xml/").arg(m_settings.scheme.trimmed().toLower(), server, digits);
}

std::optional<PostalAddress> PostalCodeClient::Lookup(const QString &digits) const
{
    if (!isEightDigits(digits))
        throw Exception(QStringLiteral("CEP inválido"));
    const QString scheme = m_settings.scheme.trimmed().toLower();
    if (scheme != u"https" && scheme != u"http")
        throw EPostalCodeError(lookupFailure(QStringLiteral("protocolo \"%1\" não suportado").arg(m_settings.scheme)));

    CurlHandle curl = NewCurlHandle();
    if (!curl)
        throw EPostalCodeError(lookupFailure(QStringLiteral("não foi possível iniciar o cliente HTTP")));
    CURL *e = curl.get();
    const QByteArray url = UrlFor(digits).toUtf8();
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    // The handle is limited to the one scheme already checked above.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, scheme.toLatin1().constData());
    // A 3xx answer is not followed and then falls into the non-2xx error below.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    SetSecureTransfer(e, m_settings.caFile, m_settings.timeoutMs);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Ovani");
    Answer answer;
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, receiveAnswer);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &answer);
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, detail);

    const CURLcode result = curl_easy_perform(e);
    // Checked before `result`, because the callback's abort also makes the transfer fail, and the
    // size reason is the more precise message.
    if (answer.tooLong)
        throw EPostalCodeError(lookupFailure(QStringLiteral("resposta longa demais do serviço")));
    if (result != CURLE_OK)
        throw EPostalCodeError(lookupFailure(*detail ? QString::fromUtf8(detail)
                                                     : QString::fromUtf8(curl_easy_strerror(result))));
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    // The service's "unknown code" can come as 404; it is not an error.
    if (status == 404)
        return std::nullopt;
    if (status < 200 || status >= 300)
        throw EPostalCodeError(lookupFailure(QStringLiteral("o serviço respondeu HTTP %1").arg(status)));
    return ParseAnswer(answer.body);
}

std::optional<PostalAddress> PostalCodeClient::ParseAnswer(const QByteArray &xml)
{
    // The text of every element without children, by name (the first of
    // two of the same name).
    QHash<QString, QString> values;
    QXmlStreamReader reader(xml);
    QString text;
    // Set at each start tag and cleared at each end tag, so only elements with no child element
    // are stored: in <xmlcep><cep>01001-000</cep></xmlcep>, "cep" is kept and the closing xmlcep
    // is not.
    bool leaf = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            text.clear();
            leaf = true;
            break;
        case QXmlStreamReader::Characters:
            // Text may arrive in several pieces (e.g. CDATA sections); they are joined until the
            // end tag.
            text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            // Names are lower-cased, so "CEP" and "cep" are the same key.
            const QString name = reader.name().toString().toLower();
            if (leaf && !values.contains(name))
                values.insert(name, text.trimmed());
            leaf = false;
            break;
        }
        default:
            break;
        }
    }
    // Any XML error discards whatever values were gathered before it.
    if (reader.hasError())
        throw EPostalCodeError(lookupFailure(QStringLiteral("resposta inválida do serviço (%1)").arg(reader.errorString())));
    // Only the value "true" (any case) of an "erro" element counts as "no address".
    if (values.value(QStringLiteral("erro")).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    PostalAddress address;
    address.postalCode = values.value(QStringLiteral("cep"));
    if (address.postalCode.isEmpty())
        return std::nullopt;
    // Fields absent from the answer come back as empty strings.
    address.street = values.value(QStringLiteral("logradouro"));
    address.complement = values.value(QStringLiteral("complemento"));
    address.district = values.value(QStringLiteral("bairro"));
    address.city = values.value(QStringLiteral("localidade"));
    address.state = values.value(QStringLiteral("uf"));
    address.ibgeCode = values.value(QStringLiteral("ibge"));
    return address;
}
