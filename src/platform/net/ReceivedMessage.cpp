/*
 * Parses a raw message into sender, subject and attachments without ever throwing. splitPart
 * separates the headers from the body and unfolds continuation lines. readPart walks multipart
 * bodies recursively by their boundary, up to depth 10. It sorts each leaf as a named or
 * attachment part, a uuencoded part, or plain text that is searched for uuencoded blocks. Helpers
 * decode base64, quoted-printable, RFC 2047 words and uuencode lines, and every result is
 * appended, in the order found, to the one attachment list passed down.
 */
#include "platform/net/ReceivedMessage.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

struct Part {
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case, unfolded values
    QByteArray body;

    // Returns the first header of that name, and the name must be given in lower case to match.
    QByteArray header(const QByteArray &name) const
    {
        for (const auto &h : headers) {
            if (h.first == name)
                return h.second;
        }
        return QByteArray();
    }
};

Part splitPart(const QByteArray &raw)
{
    Part part;
    qsizetype end = raw.indexOf("\r\n\r\n");
    qsizetype bodyAt = end + 4;
    const qsizetype endLf = raw.indexOf("\n\n");
    // The header block ends at whichever comes first, a CRLF or a bare LF blank line; with
    // neither, everything is headers and the body is empty.
    if (end < 0 || (endLf >= 0 && endLf < end)) {
        end = endLf;
        bodyAt = end + 2;
    }
    if (end < 0) {
        end = raw.size();
        bodyAt = raw.size();
    }
    QByteArray name;
    QByteArray value;
    for (QByteArray line : raw.left(end).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty() && (line.at(0) == ' ' || line.at(0) == '\t')) {
            // A continuation line is joined with one space: "Subject: a\r\n b" gives "a b".
            value += ' ' + line.trimmed();
            continue;
        }
        if (!name.isEmpty())
            part.headers.append({name, value});
        const qsizetype colon = line.indexOf(':');
        // A line with no colon, or one starting with it, gives an empty name, so it and its
        // continuations are dropped.
        name = colon > 0 ? line.left(colon).trimmed().toLower() : QByteArray();
        value = colon > 0 ? line.mid(colon + 1).trimmed() : QByteArray();
    }
    if (!name.isEmpty())
        part.headers.append({name, value});
    part.body = raw.mid(bodyAt);
    return part;
}

// A parameter of a structured header (boundary, name, filename).
QByteArray parameter(const QByteArray &header, const QByteArray &name)
{
    // Matches the parameter at the start or after a ';', with a quoted value (backslash escapes
    // allowed) or an unquoted one up to ';' or a blank: in `attachment; filename="a b.pdf"` the
    // filename is `a b.pdf`.
    const QRegularExpression expression(QStringLiteral("(?:^|;)\\s*%1\\s*=\\s*(\"((?:[^\"\\\\]|\\\\.)*)\"|[^;\\s]+)")
                                            .arg(QRegularExpression::escape(QString::fromLatin1(name))),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = expression.match(QString::fromLatin1(header));
    if (!match.hasMatch())
        return QByteArray();
    if (match.capturedStart(2) >= 0)
        return match.captured(2).replace(QStringLiteral("\\\""), QStringLiteral("\"")).toLatin1();
    return match.captured(1).toLatin1();
}

QByteArray decodeQuotedPrintable(const QByteArray &data, bool underscoreIsSpace)
{
    QByteArray result;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data.at(i);
        // A '=' followed by a line break is a soft break and is skipped with the break, CRLF or
        // LF.
        if (c == '=' && i + 2 < data.size() + 0 && (data.at(i + 1) == '\r' || data.at(i + 1) == '\n')) {
            i += data.at(i + 1) == '\r' && i + 2 < data.size() && data.at(i + 2) == '\n' ? 2 : 1;
        } else if (c == '=' && i + 2 < data.size()) {
            bool ok = false;
            // "=41" yields 'A'; when the two characters are not hex, the '=' is kept as text.
            const int value = data.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                result += char(value);
                i += 2;
            } else {
                result += c;
            }
        } else if (c == '_' && underscoreIsSpace) {
            result += ' ';
        } else {
            result += c;
        }
    }
    return result;
}

QString decodeCharset(const QByteArray &bytes, const QByteArray &charset)
{
    QStringDecoder decoder(charset.isEmpty() ? QByteArrayLiteral("UTF-8").constData() : charset.constData());
    // An unknown charset falls back to Latin-1, so the bytes still come through as characters; an
    // empty one is read as UTF-8.
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

// Header text with RFC 2047 encoded words.
QString decodeHeader(const QByteArray &value)
{
    static const QRegularExpression word(QStringLiteral("=\\?([^?]+)\\?([BbQq])\\?([^?]*)\\?="));
    const QString text = QString::fromLatin1(value);
    QString result;
    qsizetype at = 0;
    QRegularExpressionMatchIterator it = word.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString between = text.mid(at, m.capturedStart() - at);
        // Blanks between two encoded words are dropped, but text before the first word is kept:
        // "=?ISO-8859-1?Q?a_b?= =?UTF-8?Q?c?=" gives "a bc".
        if (!between.trimmed().isEmpty() || at == 0)
            result += between;
        const QByteArray encoded = m.captured(3).toLatin1();
        const QByteArray bytes = m.captured(2).toUpper() == QLatin1String("B") ? QByteArray::fromBase64(encoded)
                                                                                : decodeQuotedPrintable(encoded, true);
        result += decodeCharset(bytes, m.captured(1).toLatin1());
        at = m.capturedEnd();
    }
    return result + text.mid(at);
}

QByteArray uudecodeLine(const QByteArray &line)
{
    if (line.isEmpty())
        return QByteArray();
    // The first character gives the byte count: 'M' gives 45, and "`" gives 0, so the closing "`"
    // line adds nothing.
    const int length = (line.at(0) - 0x20) & 0x3f;
    QByteArray result;
    auto value = [&](qsizetype i) { return i < line.size() ? ((line.at(i) - 0x20) & 0x3f) : 0; };
    // Each 4 characters give 3 bytes, missing characters count as 0, and the result is cut to the
    // declared length.
    for (qsizetype i = 1; result.size() < length; i += 4) {
        const int a = value(i), b = value(i + 1), c = value(i + 2), d = value(i + 3);
        result += char((a << 2) | (b >> 4));
        result += char(((b & 0x0f) << 4) | (c >> 2));
        result += char(((c & 0x03) << 6) | d);
    }
    return result.left(length);
}

// The uuencoded blocks of a text; the text without them.
void takeUuencoded(const QByteArray &text, QList<MailAttachment> &attachments)
{
    static const QRegularExpression begin(QStringLiteral("^begin [0-7]{3,4} (.+)$"));
    MailAttachment *current = nullptr;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!current) {
            const QRegularExpressionMatch m = begin.match(QString::fromUtf8(line));
            if (m.hasMatch()) {
                attachments.append({m.captured(1).trimmed(), QByteArray(), QByteArray()});
                // The pointer into the list stays valid because nothing is appended while a block
                // is open. A block with no "end" line runs to the end of the text.
                current = &attachments.last();
            }
        } else if (line == "end") {
            current = nullptr;
        } else {
            current->content += uudecodeLine(line);
        }
    }
}

QByteArray decodeBody(const Part &part)
{
    const QByteArray encoding = part.header("content-transfer-encoding").trimmed().toLower();
    if (encoding == "base64")
        return QByteArray::fromBase64(QByteArray(part.body).replace("\r", "").replace("\n", "").replace(" ", ""));
    if (encoding == "quoted-printable")
        return decodeQuotedPrintable(part.body, false);
    return part.body;
}

void readPart(const Part &part, QList<MailAttachment> &attachments, int depth)
{
    const QByteArray type = part.header("content-type");
    // Past depth 10, a multipart is no longer split and is handled as a leaf.
    if (type.trimmed().toLower().startsWith("multipart/") && depth < 10) {
        const QByteArray boundary = "--" + parameter(type, "boundary");
        // With no boundary parameter the delimiter is just "--", and the part is skipped.
        if (boundary.size() <= 2)
            return;
        QList<QByteArray> pieces;
        // Each piece runs from the line after a delimiter to just past the '\n' before the next
        // one, and the walk stops at the closing "--": for "--b\r\nA\r\n--b--" the single piece is
        // "A\r\n".
        qsizetype at = part.body.indexOf(boundary);
        while (at >= 0) {
            qsizetype start = part.body.indexOf('\n', at);
            if (start < 0 || part.body.mid(at + boundary.size(), 2) == "--")
                break;
            ++start;
            const qsizetype next = part.body.indexOf("\n" + boundary, start);
            pieces.append(part.body.mid(start, next < 0 ? -1 : next + 1 - start));
            at = next < 0 ? -1 : next + 1;
        }
        for (const QByteArray &piece : pieces)
            readPart(splitPart(piece), attachments, depth + 1);
        return;
    }
    const QByteArray disposition = part.header("content-disposition");
    // The disposition's filename wins over the content type's name.
    QByteArray name = parameter(disposition, "filename");
    if (name.isEmpty())
        name = parameter(type, "name");
    const QByteArray encoding = part.header("content-transfer-encoding").trimmed().toLower();
    if (encoding == "x-uuencode" || encoding == "x-uue" || encoding == "uuencode") {
        QList<MailAttachment> blocks;
        takeUuencoded(part.body, blocks);
        for (MailAttachment &block : blocks) {
            // Every block takes the part's own name when it has one; otherwise it keeps the name
            // from its begin line.
            if (!name.isEmpty())
                block.fileName = decodeHeader(name);
            attachments.append(block);
        }
        return;
    }
    // A named part, or one marked as an attachment even without a name, becomes an attachment with
    // its decoded body.
    if (!name.isEmpty() || disposition.trimmed().toLower().startsWith("attachment")) {
        attachments.append({decodeHeader(name), QByteArray(), decodeBody(part)});
        return;
    }
    // Only plain text, or a part with no content type, is searched for inline uuencoded blocks;
    // other unnamed parts such as HTML are ignored.
    if (type.isEmpty() || type.trimmed().toLower().startsWith("text/plain"))
        takeUuencoded(decodeBody(part), attachments);
}

MailAddress readAddress(const QByteArray &header)
{
    const QString text = decodeHeader(header);
    const qsizetype open = text.lastIndexOf(u'<');
    const qsizetype close = text.lastIndexOf(u'>');
    if (open >= 0 && close > open) {
        QString name = text.left(open).trimmed();
        if (name.startsWith(u'"') && name.endsWith(u'"') && name.size() >= 2)
            name = name.mid(1, name.size() - 2);
        return {name, text.mid(open + 1, close - open - 1).trimmed()};
    }
    return {QString(), text.trimmed()};
}

} // namespace

ReceivedMessage ReceivedMessage::parse(const QByteArray &raw)
{
    const Part message = splitPart(raw);
    ReceivedMessage result;
    result.from = readAddress(message.header("from"));
    result.subject = decodeHeader(message.header("subject"));
    // The top-level part starts the walk at depth 0, so a single-part message is read as one leaf.
    readPart(message, result.attachments, 0);
    return result;
}
