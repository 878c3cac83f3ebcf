#pragma once

class QByteArray;
class QString;

// Replaces a file's whole content so that a reader, or a crash halfway,
// sees either the old content or the new one, never a mix: the bytes go to a
// temporary file beside it, reach the disk, and the temporary file is then
// renamed over the old one. Missing folders are created. A symbolic link is
// followed, so the file it points to is the one replaced.
//
// Permissions: an existing file keeps its own; a new file gets the usual
// ones (0666 less the process's umask, read at the first new file). With
// `ownerOnly` the file ends up readable and writable by its owner alone
// (0600), for files holding secrets.
//
// Raises Exception with a Portuguese message when the file cannot be written.
void writeFileAtomically(const QString &path, const QByteArray &content, bool ownerOnly = false);
