#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252 text, the database's character set and that of the INI files
// and exchange files older programs read. Every byte decodes to a character
// (the five bytes the code page leaves undefined become the control
// characters of the same number, as on Windows, so they survive a round
// trip); a character the code page lacks is never replaced silently.
namespace Win1252 {

// Raises EConvertError naming the first character the code page lacks:
// "O caractere "中" (U+4E2D) não existe na codificação WIN1252".
QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);
QString decode(const char *bytes, qsizetype length);

bool canEncode(const QString &text);
// Index of the first character (code point) the code page lacks, -1 if none.
qsizetype firstUnencodable(const QString &text);

} // namespace Win1252
