#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// One mailbox: a display name (may be empty) and an address.
struct MailAddress {
    QString name;
    QString address;
};

// An attached file: the name the recipient sees, its MIME type (empty: taken
// from the name) and its bytes.
struct MailAttachment {
    QString fileName;
    QByteArray contentType;
    QByteArray content;
};

// An e-mail message built as RFC 5322 / MIME text, ready for SMTP's DATA:
// CRLF line ends, lines well under 998 octets, non-ASCII header text as
// RFC 2047 encoded-words in UTF-8, every body part in base64.
//
// Structure: a plain text body alone is one text/plain part; a text and an
// HTML body form a multipart/alternative; with attachments the whole is a
// multipart/mixed whose first part is the body and then one part per file.
// Bcc addresses are envelope recipients only, never written into the header.
//
// Addresses are checked when the message is built: an empty address, or one
// holding blanks, control characters, "<", ">", "," or no "@", raises
// Exception naming it, so no header can be injected through an address.
class MimeMessage {
public:
    MailAddress from;
    QList<MailAddress> to;
    QList<MailAddress> cc;
    QList<MailAddress> bcc;
    QList<MailAddress> replyTo;
    QString subject;
    QString textBody;
    QString htmlBody;
    QList<MailAttachment> attachments;
    // How the attachments travel: MIME parts in base64, or uuencoded blocks
    // after the text ("begin 644 name" ... "end") in a plain text message,
    // as older mail programs write and read them (then without an HTML body).
    enum class AttachmentEncoding { Base64, UUEncode };
    AttachmentEncoding attachmentEncoding = AttachmentEncoding::Base64;
    // Date header; invalid means the moment of building.
    QDateTime date;

    // Reads a file as an attachment under its own name. Raises Exception when
    // it cannot be read.
    void attachFile(const QString &path, const QString &fileName = QString());

    // The whole message.
    QByteArray toBytes() const;
    // Envelope recipients: the addresses of to, cc and bcc, in that order,
    // without repeats.
    QList<QByteArray> envelopeRecipients() const;
};

// The encoding pieces, shared with the other mail features.
namespace Mime {

// Header text: as it is when it is short printable ASCII, otherwise one or
// more "=?UTF-8?B?...?=" words (each at most 75 characters, never splitting
// a character) separated by CRLF and a blank.
QByteArray encodeHeaderText(const QString &text);

// "Name <address>" with the name quoted or encoded as needed; the bare
// address when there is no name. Raises Exception for an invalid address.
QByteArray formatAddress(const MailAddress &mailbox);

// True for an address the builder accepts (see MimeMessage).
bool isValidAddress(const QString &address);

// The uuencoded block of a file: "begin 644 " + name, lines of 45 bytes,
// "`" and "end", each line ended by CRLF.
QByteArray uuencode(const QString &fileName, const QByteArray &data);

// Base64 in lines of `lineLength` characters, each ended by CRLF.
QByteArray base64Lines(const QByteArray &data, int lineLength = 76);

// The MIME type of a file name by its extension (PDF, XML, ZIP, images,
// text); "application/octet-stream" otherwise.
QByteArray contentTypeForFile(const QString &fileName);

// RFC 5322 date: "Tue, 05 Mar 2024 14:07:09 -0300".
QByteArray formatDate(const QDateTime &dateTime);

} // namespace Mime
