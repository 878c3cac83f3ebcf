#pragma once

#include <QByteArray>
#include <QString>

// Packing of the messages that travel compressed (a compressed NF-e batch,
// a synchronous MDF-e): a gzip stream (header without name or comment,
// deflate, CRC-32 and size trailer). Raises Exception when zlib fails.
QByteArray CompactarGZip(const QByteArray &Dados);
// The gzip stream of the UTF-8 text, as base64 text.
QString CompactarGZipBase64(const QString &Texto);
