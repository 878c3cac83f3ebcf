#pragma once

#include <QByteArray>
#include <QString>

// OLE2 compound files (the container of the binary spreadsheet format):
// version 3, 512-byte sectors.

namespace CompoundFile {

// A compound file holding one stream `streamName` with `content`. A stream
// shorter than the mini-stream cutoff (4096 bytes) is padded with zeros up to
// it, so that it lives in regular sectors; readers of the formats kept in
// such files stop at their own end record.
QByteArray write(const QString &streamName, const QByteArray &content);

// The content of the stream named `streamName` (case ignored) of a compound
// file. Raises Exception for a file that is no compound file, is cut short or
// whose sector chains are broken, and when the stream is missing.
QByteArray readStream(const QByteArray &file, const QString &streamName);

} // namespace CompoundFile
