#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Binary spreadsheet files (.xls, BIFF8 in an OLE2 compound file) of one
// sheet, as plain tables of texts: the files that the point-of-sale
// installations exchange.

namespace PlanilhaXls {

// A workbook with one sheet "Plan1" holding the rows, every cell a text; a
// null QString (QString()) leaves its cell empty. Raises Exception beyond the
// format's 65 536 rows or 256 columns.
QByteArray escrever(const QList<QStringList> &linhas);

// The cells of the first sheet, row by row from the first, each row as wide
// as the widest; empty cells read as "". Numbers read as their digits with
// "," before the decimals, booleans as "True" and "False", errors as "".
// Raises Exception for a file that is no such spreadsheet or is damaged.
QList<QStringList> ler(const QByteArray &arquivo);

} // namespace PlanilhaXls
