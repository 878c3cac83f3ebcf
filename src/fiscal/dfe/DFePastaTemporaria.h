#pragma once

#include <QByteArray>
#include <QString>

// A folder of this process inside the user's own temporary folder
// (UserTempFolder), readable by the user only, created on first use and
// removed with everything in it when the process ends. Where a caller needs
// the answer of the last fiscal call as a file (the answer reader of the
// issuing window), the file goes here: two instances of the program, or two
// users of one computer, never overwrite each other's. Raises Exception when
// the folder cannot be made. The path ends with "/".
QString PastaTemporariaDoProcesso();

// Writes the bytes to a file of that folder (replacing an earlier one of the
// same name) and gives its full path.
QString GravarArquivoTemporario(const QString &Nome, const QByteArray &Conteudo);
