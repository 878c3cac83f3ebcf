#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Opens a new mail in the user's mail client (the desktop's mail composer,
// xdg-email) addressed to `address`, with the subject, the body and the
// attachments that exist as files (missing ones are dropped); the user sends
// it from there. The composer always shows on this platform, so
// `withoutDialog` changes nothing.
//
// The mail client is /usr/bin/xdg-email, or the program named by the
// environment variable OVANI_MAIL_CLIENT when it holds an absolute path. It
// is started without a shell, and the call returns when it has finished
// (repaints go on meanwhile; user input waits).
//
// True when the client took the mail. Otherwise false, after an error box
// "Ocorreu um erro inesperado!" with "Código: " and the mail-client result
// code: 2 general failure (the client could not be started or failed),
// 3 no mail program available, 11 an attachment vanished before the client
// read it, 12 an attachment could not be read.
bool EnviarEmail(const QString &address, const QString &subject, const QString &body, bool withoutDialog,
                 const QStringList &attachments = {});

// Where EnviarEmail's error box goes: the program points it at its dialog
// service at start. Until then the message goes to the warning log.
void DefinirAvisoErroEmail(std::function<void(const QString &message)> showError);
