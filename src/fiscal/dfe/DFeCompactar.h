#pragma once

#include <QByteArray>
#include <QString>

// Packing of the messages that travel compressed (a compressed NF-e batch,
// a synchronous MDF-e): a gzip stream (header without name or comment,
// deflate, CRC-32 and size trailer). Raises Exception when zlib fails.
QByteArray CompactarGZip(const QByteArray &Dados);
// Deflate of the bytes with zlib's window bits: 31 (15 + 16) gives a gzip
// stream, 15 a zlib stream, -15 raw deflate (the forms the DF-e documents and
// zip entries come in). Raises Exception when zlib fails.
QByteArray Deflate(const QByteArray &Dados, int JanelaBits, int Nivel = -1);
// The gzip stream of the UTF-8 text, as base64 text.
QString CompactarGZipBase64(const QString &Texto);
