/*
 * Builds mail messages as raw CR LF bytes for the mail clients. MimeMessage::toBytes writes the
 * headers through Mime::formatAddress and Mime::encodeHeaderText, then picks the body. The body is
 * a single text part, a multipart/alternative when there is HTML, a multipart/mixed with base64
 * attachments, or plain text followed by uuencoded blocks. envelopeRecipients gives the envelope
 * list from To, Cc and Bcc. Both paths throw Exception on an invalid address.
 */
#include "platform/net/MimeMessage.h"

#include "platform/base/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimeZone>

namespace {

const QByteArray kCrlf = QByteArrayLiteral("\r\n");
// Raw bytes per encoded-word: 36 bytes give 48 base64 characters, so that a
// word ("=?UTF-8?B?" + 48 + "?=", 60 characters) fits on a header line with
// its header or parameter name in front within 78 characters.
constexpr int kBytesPerWord = 36;
// Header text longer than this is encoded, so that no header line grows
// past the recommended 78 characters with its name in front.
constexpr int kMaxPlainHeaderText = 62;

// Only 0x20 to 0x7e pass, so TAB, line breaks and any non-ASCII letter send the text to encoding.
bool isPrintableAscii(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// Returns twice as many hex digits as bytes, drawn from the system generator: randomHex(12) gives
// 24 digits.
QByteArray randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (int i = 0; i < bytes; ++i)
        raw[i] = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return raw.toHex();
}

// Bare line feeds and carriage returns become CR LF, the canonical form of
// text parts.
QByteArray canonicalText(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    QByteArray result;
    // Reserves about 5% extra for the CRs added before bare LFs.
    result.reserve(utf8.size() + utf8.size() / 20);
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        if (c == '\r') {
            result += kCrlf;
            // "\r\n" is written once as CR LF rather than as two breaks; a lone "\r" or "\n" also
            // becomes CR LF.
            if (i + 1 < utf8.size() && utf8.at(i + 1) == '\n')
                ++i;
        } else if (c == '\n') {
            result += kCrlf;
        } else {
            result += c;
        }
    }
    return result;
}

QByteArray quotedParameter(const QString &value)
{
    // Non-ASCII or long names go as encoded-words between the quotes. Other names have backslashes
    // and quotes escaped, so a"b becomes "a\"b".
    if (!isPrintableAscii(value) || value.size() > kMaxPlainHeaderText)
        return '"' + Mime::encodeHeaderText(value) + '"';
    QByteArray escaped = value.toLatin1();
    escaped.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + escaped + '"';
}

QByteArray addressList(const QList<MailAddress> &list)
{
    QByteArray result;
    for (const MailAddress &mailbox : list) {
        // Each address after the first starts a folded continuation line, so a long list does not
        // make one overlong header line.
        if (!result.isEmpty())
            result += "," + kCrlf + " ";
        result += Mime::formatAddress(mailbox);
    }
    return result;
}

void addHeader(QByteArray &message, const char *name, const QByteArray &value)
{
    // An empty value drops the header, which is how an absent Cc or Reply-To list disappears.
    if (!value.isEmpty())
        message += QByteArray(name) + ": " + value + kCrlf;
}

QByteArray textPart(const QByteArray &contentType, const QString &text)
{
    // Text parts go in base64, so any UTF-8 text and any line length pass unchanged.
    return "Content-Type: " + contentType + "; charset=utf-8" + kCrlf + "Content-Transfer-Encoding: base64" + kCrlf
        + kCrlf + Mime::base64Lines(canonicalText(text));
}

QByteArray multipart(const QByteArray &subtype, const QList<QByteArray> &parts)
{
    // '_' is not a base64 character, so no base64 line of a part can match this boundary.
    const QByteArray boundary = "=_ovani_" + randomHex(12);
    QByteArray result = "Content-Type: multipart/" + subtype + ";" + kCrlf + " boundary=\"" + boundary + '"' + kCrlf + kCrlf
        + "This is a multi-part message in MIME format." + kCrlf;
    for (const QByteArray &part : parts)
        result += kCrlf + "--" + boundary + kCrlf + part;
    // The closing delimiter carries the two trailing dashes that end the multipart.
    result += kCrlf + "--" + boundary + "--" + kCrlf;
    return result;
}

QByteArray bodyPart(const MimeMessage &message)
{
    // Without HTML the text part is the whole body. With HTML both versions go into
    // multipart/alternative, plain text first.
    if (message.htmlBody.isEmpty())
        return textPart("text/plain", message.textBody);
    return multipart("alternative",
                     {textPart("text/plain", message.textBody), textPart("text/html", message.htmlBody)});
}

QByteArray attachmentPart(const MailAttachment &attachment)
{
    // An explicit contentType wins; otherwise the type is taken from the file name's extension.
    const QByteArray type =
        attachment.contentType.isEmpty() ? Mime::contentTypeForFile(attachment.fileName) : attachment.contentType;
    // The same quoted name is used for both the name= and the filename= parameters.
    const QByteArray name = quotedParameter(attachment.fileName);
    return "Content-Type: " + type + ";" + kCrlf + " name=" + name + kCrlf + "Content-Disposition: attachment;" + kCrlf
        + " filename=" + name + kCrlf + "Content-Transfer-Encoding: base64" + kCrlf + kCrlf + Mime::base64Lines(attachment.content);
}

// A plain text message whose attachments follow the text as uuencoded
// blocks. The text goes as 8-bit UTF-8, its lines as they are.
QByteArray uuencodedBody(const MimeMessage &message)
{
    QByteArray body = "Content-Type: text/plain; charset=utf-8" + kCrlf + "Content-Transfer-Encoding: 8bit" + kCrlf + kCrlf
        + canonicalText(message.textBody) + kCrlf;
    for (const MailAttachment &attachment : message.attachments)
        body += kCrlf + Mime::uuencode(attachment.fileName, attachment.content);
    return body;
}

QByteArray messageId(const MailAddress &from)
{
    const qsizetype at = from.address.lastIndexOf(u'@');
    // The domain is what follows the sender's last @, or localhost when there is none. The ID
    // joins 32 random hex digits with the current milliseconds.
    const QByteArray domain = at >= 0 ? from.address.mid(at + 1).toLatin1() : QByteArrayLiteral("localhost");
    return '<' + randomHex(16) + '.' + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '@' + domain + '>';
}

} // namespace

namespace Mime {

QByteArray encodeHeaderText(const QString &text)
{
    // Short printable ASCII passes as it is, unless it holds "=?", which a reader would take for
    // the start of an encoded-word.
    if (isPrintableAscii(text) && text.size() <= kMaxPlainHeaderText && !text.contains(QLatin1String("=?")))
        return text.toLatin1();
    QByteArray result;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        // Each word after the first starts on a folded line: CR LF and a space.
        if (!result.isEmpty())
            result += kCrlf + " ";
        result += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    // One character (a surrogate pair counts as one) at a time, so that a
    // word never ends in the middle of its UTF-8 bytes.
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            character += text.at(++i);
        const QByteArray bytes = character.toUtf8();
        // The chunk is flushed before it would pass 36 bytes. Twelve 3-byte characters fill a word
        // exactly; with 4-byte characters, nine fit.
        if (chunk.size() + bytes.size() > kBytesPerWord)
            flush();
        chunk += bytes;
    }
    flush();
    return result;
}

bool isValidAddress(const QString &address)
{
    // Empty addresses and those longer than 254 characters are refused.
    if (address.isEmpty() || address.size() > 254)
        return false;
    const qsizetype at = address.lastIndexOf(u'@');
    // The last @ needs something on both sides, so "@x" and "x@" both fail.
    if (at <= 0 || at == address.size() - 1)
        return false;
    for (QChar c : address) {
        // Spaces, control characters and characters that would break an address list are refused;
        // anything else, non-ASCII included, passes.
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c == u'<' || c == u'>' || c == u',' || c == u'"'
            || c == u'(' || c == u')' || c == u';' || c == u'\\')
            return false;
    }
    return true;
}

QByteArray formatAddress(const MailAddress &mailbox)
{
    const QString address = mailbox.address.trimmed();
    if (!isValidAddress(address))
        throw Exception(QStringLiteral("Endereço de e-mail inválido: \"%1\"").arg(mailbox.address));
    const QByteArray bracketed = '<' + address.toUtf8() + '>';
    const QString name = mailbox.name.trimmed();
    // Without a name, the bare address is written with no angle brackets.
    if (name.isEmpty())
        return address.toUtf8();
    // A short ASCII name is quoted with backslashes and quotes escaped. Any other name becomes
    // encoded-words, with the address on a folded line after them.
    if (isPrintableAscii(name) && name.size() <= kMaxPlainHeaderText) {
        QByteArray quoted = name.toLatin1();
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        return '"' + quoted + "\" " + bracketed;
    }
    return encodeHeaderText(name) + kCrlf + ' ' + bracketed;
}

QByteArray uuencode(const QString &fileName, const QByteArray &data)
{
    // Each 6-bit value maps to 0x20 plus itself, except 0, which is written as a backquote instead
    // of a space.
    auto character = [](int sixBits) { return char(sixBits == 0 ? '`' : sixBits + 0x20); };
    // A name is one line: line breaks and control characters would end it.
    QString name = fileName;
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'_';
    }
    QByteArray result = "begin 644 " + name.toUtf8() + kCrlf;
    // A line holds up to 45 bytes, which become 60 characters after its length character; only the
    // last line may be shorter.
    for (qsizetype at = 0; at < data.size(); at += 45) {
        const QByteArray chunk = data.mid(at, 45);
        // The length character gives the data bytes on the line: 45 gives 'M' (0x20 + 0x2D =
        // 0x4D).
        result += character(int(chunk.size()));
        for (qsizetype i = 0; i < chunk.size(); i += 3) {
            const quint8 a = quint8(chunk.at(i));
            // Missing bytes of a final group count as 0, so a 1- or 2-byte tail still writes four
            // characters. The length character tells the reader how many are real.
            const quint8 b = i + 1 < chunk.size() ? quint8(chunk.at(i + 1)) : 0;
            const quint8 c = i + 2 < chunk.size() ? quint8(chunk.at(i + 2)) : 0;
            result += character(a >> 2);
            result += character(((a & 0x03) << 4) | (b >> 4));
            result += character(((b & 0x0f) << 2) | (c >> 6));
            result += character(c & 0x3f);
        }
        result += kCrlf;
    }
    // A zero-length line (the backquote) and then "end" close the block.
    return result + "`" + kCrlf + "end" + kCrlf;
}

QByteArray base64Lines(const QByteArray &data, int lineLength)
{
    const QByteArray encoded = data.toBase64();
    QByteArray result;
    // Room for one CR LF per line of lineLength characters.
    result.reserve(encoded.size() + (encoded.size() / lineLength + 1) * 2);
    for (qsizetype i = 0; i < encoded.size(); i += lineLength)
        result += encoded.mid(i, lineLength) + kCrlf;
    return result;
}

QByteArray contentTypeForFile(const QString &fileName)
{
    static const struct {
        const char *extension;
        const char *type;
    } kTypes[] = {
        {"pdf", "application/pdf"}, {"xml", "application/xml"},  {"zip", "application/zip"},
        {"txt", "text/plain"},      {"csv", "text/csv"},         {"htm", "text/html"},
        {"html", "text/html"},      {"png", "image/png"},        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},     {"gif", "image/gif"},        {"bmp", "image/bmp"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    };
    // The suffix is the text after the last dot, lower-cased, so "Nota.PDF" gives application/pdf.
    // An unknown or missing extension gives application/octet-stream.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const auto &entry : kTypes) {
        if (extension == QLatin1String(entry.extension))
            return entry.type;
    }
    return QByteArrayLiteral("application/octet-stream");
}

QByteArray formatDate(const QDateTime &dateTime)
{
    static const char *const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    // The offset is taken from the time's own zone: -10800 seconds gives -180 minutes, written
    // "-0300".
    const int offsetMinutes = dateTime.offsetFromUtc() / 60;
    const int absolute = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    // dayOfWeek runs from 1 (Monday) to 7 and month from 1 to 12, hence the -1 on each index.
    // English names are used whatever the locale.
    return QString::asprintf("%s, %02d %s %04d %02d:%02d:%02d %c%02d%02d", kDays[date.dayOfWeek() - 1], date.day(),
                             kMonths[date.month() - 1], date.year(), time.hour(), time.minute(), time.second(),
                             offsetMinutes < 0 ? '-' : '+', absolute / 60, absolute % 60)
        .toLatin1();
}

} // namespace Mime

void MimeMessage::attachFile(const QString &path, const QString &fileName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o anexo %1: %2").arg(path, file.errorString()));
    // An empty fileName falls back to the file's name on disk. The whole file is read into memory
    // at this point.
    attachments.append({fileName.isEmpty() ? QFileInfo(path).fileName() : fileName, QByteArray(), file.readAll()});
}

QByteArray MimeMessage::toBytes() const
{
    QByteArray message;
    // An invalid date stamps the message with the current local time.
    addHeader(message, "Date", Mime::formatDate(date.isValid() ? date : QDateTime::currentDateTime()));
    addHeader(message, "From", Mime::formatAddress(from));
    addHeader(message, "To", addressList(to));
    addHeader(message, "Cc", addressList(cc));
    addHeader(message, "Reply-To", addressList(replyTo));
    // Bcc addresses are checked like the others but never written.
    addressList(bcc);
    addHeader(message, "Subject", Mime::encodeHeaderText(subject));
    addHeader(message, "Message-ID", messageId(from));
    addHeader(message, "MIME-Version", "1.0");
    // Without attachments the body is the same whatever attachmentEncoding says.
    if (attachments.isEmpty())
        return message + bodyPart(*this);
    if (attachmentEncoding == AttachmentEncoding::UUEncode)
        return message + uuencodedBody(*this);
    QList<QByteArray> parts{bodyPart(*this)};
    for (const MailAttachment &attachment : attachments)
        parts.append(attachmentPart(attachment));
    return message + multipart("mixed", parts);
}

QList<QByteArray> MimeMessage::envelopeRecipients() const
{
    QList<QByteArray> result;
    // Recipients are taken in To, Cc, Bcc order, trimmed, and kept once each. An address in both
    // To and Bcc appears once, but "A@x" and "a@x" are both kept, since the comparison is exact.
    for (const QList<MailAddress> *list : {&to, &cc, &bcc}) {
        for (const MailAddress &mailbox : *list) {
            const QString address = mailbox.address.trimmed();
            if (!Mime::isValidAddress(address))
                throw Exception(QStringLiteral("Endereço de e-mail inválido: \"%1\"").arg(mailbox.address));
            const QByteArray bytes = address.toUtf8();
            if (!result.contains(bytes))
                result.append(bytes);
        }
    }
    return result;
}
