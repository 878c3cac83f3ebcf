#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// Delimited text files of the point-of-sale exchange: Windows ANSI (WIN1252)
// characters, values separated by TAB, every value between double quotes
// (a double quote inside doubled), records ended by CR LF.

namespace TextoDelimitado {

// One record, its CR LF included. A character without a WIN1252 code raises
// EConvertError.
QByteArray registro(const QStringList &valores);

// Every record of a file: values between double quotes (which may hold TABs
// and line breaks) or bare; records end at CR LF or LF; empty lines are
// skipped.
QList<QStringList> ler(const QByteArray &arquivo);

} // namespace TextoDelimitado
