#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The 43-column receipt of the sale current in the Ovani data module, as
// the receipt printer takes it.

// The receipt's lines at `agora`: header, items, amounts, instalments,
// seller, client, signature and observations, the client's voucher for a
// sale with a negative total, and the printer's feed lines.
QStringList LinhasCupomVenda(const QDateTime &agora);

// The bytes sent to the printer: the reset and condensed-mode codes (ESC @
// SI), the lines without accents in CR LF, and ESC i to cut when asked.
QByteArray BytesCupomVenda(const QStringList &linhas, bool cortar);

// Writes the bytes to the receipt printer `nome`: a device or file path
// (/dev/usb/lp0, a port) is written as a file; any other name is a CUPS
// queue, fed raw through lp. Empty when written, else why not.
QString EnviarImpressora40(const QByteArray &bytes, const QString &nome);

// "Matricial": the current sale's receipt in `vias` copies (500 ms apart)
// to the configured printer; once written, the sale is marked issued ("E")
// unless it is cancelled or consigned. Empty when printed, else why not
// (nothing marked).
QString ImprimirCupomVenda(int vias);
