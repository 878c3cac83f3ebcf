#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252 text at the database boundary.
// TODO(base): replace with the shared WIN1252 conversion of platform/base once it lands.
namespace Win1252 {

QString decode(const char *bytes, int length);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }

// Encodes text; a character that Windows-1252 cannot hold throws an Exception
// naming it, so that nothing is written mangled.
QByteArray encode(const QString &text);

// Whether every character of the text has a Windows-1252 code.
bool canEncode(const QString &text);

} // namespace Win1252
