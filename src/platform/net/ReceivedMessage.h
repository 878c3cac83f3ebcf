#pragma once

#include "platform/net/MimeMessage.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What the program reads of a message taken from a mailbox: the sender, the
// subject and the attached files, whether they come as MIME parts (base64,
// quoted-printable, x-uuencode or as they are) or as uuencoded blocks inside
// a text ("begin 644 name" ... "end"). Names are as the message gives them
// (RFC 2047 words decoded); the caller decides what to do with them.
struct ReceivedMessage {
    MailAddress from;
    QString subject;
    QList<MailAttachment> attachments;

    // Never raises: what cannot be read is left out.
    static ReceivedMessage parse(const QByteArray &raw);
};
