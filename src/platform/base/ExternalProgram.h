#pragma once

#include <QString>
#include <QStringList>

// Opens a file, folder or address ("mailto:", "https:") with the user's
// preferred program (xdg-open), as the Windows shell would; no shell reads
// the text. False when the opener could not be started.
bool ShellOpen(const QString &pathOrUrl);

// Starts a program given by its absolute path with the given arguments and
// returns without waiting for it; no shell and no PATH search are involved.
// Raises Exception with a Portuguese message when the path is not absolute,
// names no executable file, or the program cannot be started. Returns the
// process id.
qint64 StartExternalProgram(const QString &absolutePath, const QStringList &arguments = {});
