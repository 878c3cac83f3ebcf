/*
 * Gives the MIME tests a minimal reader of their own. MimeEntity::parse splits raw bytes at the
 * first blank line into unfolded headers and a body. parts splits a multipart body at its boundary
 * lines and parses each piece. decodeEncodedWords joins UTF-8 Base64 encoded-words back into text.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// A small MIME reader for the tests: headers (unfolded) and body of an
// entity, and the parts of a multipart body.
struct MimeEntity {
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const
    {
        // The first header whose name matches, ignoring case, wins; a missing header gives an
        // empty array.
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return QByteArray();
    }

    // A parameter of a header ("boundary", "name"), without its quotes.
    QByteArray parameter(const QByteArray &headerName, const QByteArray &parameterName) const
    {
        const QByteArray value = header(headerName);
        const qsizetype at = value.indexOf(parameterName + "=");
        if (at < 0)
            return QByteArray();
        // Takes the text after "name=". A quoted value ends at the next quote, and a bare value
        // ends at ";" or at the end of the header.
        QByteArray rest = value.mid(at + parameterName.size() + 1);
        if (rest.startsWith('"'))
            return rest.mid(1, rest.indexOf('"', 1) - 1);
        const qsizetype end = rest.indexOf(';');
        return end < 0 ? rest.trimmed() : rest.left(end).trimmed();
    }

    static MimeEntity parse(const QByteArray &text)
    {
        MimeEntity entity;
        // With no blank line the whole text is headers and the body is empty.
        const qsizetype split = text.indexOf("\r\n\r\n");
        const QByteArray head = split < 0 ? text : text.left(split);
        entity.body = split < 0 ? QByteArray() : text.mid(split + 4);
        for (const QByteArray &line : head.split('\n')) {
            const QByteArray clean = line.endsWith('\r') ? line.chopped(1) : line;
            // A line starting with a space or tab continues the previous header, and its leading
            // whitespace stays in the value.
            if ((clean.startsWith(' ') || clean.startsWith('\t')) && !entity.headers.isEmpty()) {
                entity.headers.last().second += clean;
            } else {
                // A line with no colon gives -1 here, so left(-1) makes the name the whole line
                // and mid(0) makes the value that same line, trimmed.
                const qsizetype colon = clean.indexOf(':');
                entity.headers.append({clean.left(colon), clean.mid(colon + 1).trimmed()});
            }
        }
        return entity;
    }

    // The parts between "--boundary" lines, each parsed.
    QList<MimeEntity> parts() const
    {
        const QByteArray boundary = "--" + parameter("Content-Type", "boundary");
        QList<MimeEntity> result;
        // at points at an opening boundary line. start skips it and its CRLF, and next is the CRLF
        // before the following boundary, so a part contains neither. The closing "--boundary--"
        // has no CRLF right after the boundary, so the search stops there.
        qsizetype at = body.indexOf(boundary + "\r\n");
        while (at >= 0) {
            const qsizetype start = at + boundary.size() + 2;
            const qsizetype next = body.indexOf("\r\n" + boundary, start);
            if (next < 0)
                break;
            result.append(parse(body.mid(start, next - start)));
            at = body.indexOf(boundary + "\r\n", next + 2);
        }
        return result;
    }

    // Every body is treated as Base64, even a body that was sent otherwise.
    QByteArray decodedBody() const { return QByteArray::fromBase64(body); }
};

// Decodes a header made of RFC 2047 "B" words in UTF-8 (separated by folding).
inline QString decodeEncodedWords(QByteArray value)
{
    value.replace("\r\n", "");
    QByteArray bytes;
    qsizetype at = value.indexOf("=?UTF-8?B?");
    if (at < 0)
        return QString::fromUtf8(value);
    while (at >= 0) {
        const qsizetype end = value.indexOf("?=", at + 10);
        bytes += QByteArray::fromBase64(value.mid(at + 10, end - at - 10));
        at = value.indexOf("=?UTF-8?B?", end);
    }
    return QString::fromUtf8(bytes);
}
