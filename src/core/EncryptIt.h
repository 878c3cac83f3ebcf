#pragma once

#include <QtGlobal>

class QString;

// The byte scrambler of the point-of-sale exchange files and of the
// point-of-sale action log, which the point-of-sale installations read and
// write byte for byte. A 16-bit key starts at the given value; each byte is
// XORed with the key's high byte, and the key then moves on with the
// scrambled byte: key = ((scrambled + key) x 80213 + 40153) mod 65536.
//
// Both read the source file whole and replace the destination file whole
// (atomically; the source itself may be the destination). A source that
// cannot be read or a destination that cannot be written raises Exception.
void EncryptFile(const QString &source, const QString &destination, quint16 key);
void DecryptFile(const QString &source, const QString &destination, quint16 key);
