#pragma once

#include <QByteArray>
#include <QString>

// Unpacking of the documents that the DF-e distribution hands out (docZip:
// base64 text of a gzip-compressed XML document). The output size is
// bounded, so that a hostile or broken answer cannot exhaust memory: a
// document that would unpack beyond the limit is refused as a whole.

// Largest unpacked document accepted by default: far above any real NF-e
// (whose layout allows 990 items, a few megabytes of XML).
constexpr qsizetype LimiteDocumentoDescompactado = 32 * 1024 * 1024;

// The bytes of gzip or zlib data (detected by their headers), or of the
// first entry of a zip archive (stored or deflated). Raises Exception for
// data in none of these forms, for corrupt or truncated data, and for an
// output beyond LimiteBytes.
QByteArray DescompactarDados(const QByteArray &Dados, qsizetype LimiteBytes = LimiteDocumentoDescompactado);

// The UTF-8 text of a docZip value: base64 (blanks and line breaks
// ignored), then unpacked as above. Raises Exception for a text that is not
// base64 and for the unpacking failures.
QString DescompactarDocZip(const QString &Base64, qsizetype LimiteBytes = LimiteDocumentoDescompactado);
