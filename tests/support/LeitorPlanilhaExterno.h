#pragma once

#include <QByteArray>
#include <QString>

// The cells of the first sheet of a binary spreadsheet (.xls) as an
// independent reader (Python's xlrd, Debian's python3-xlrd) sees them: one
// line per row, cells separated by "|", empty cells as "_". Fails the
// current test when the reader cannot open the file.
QString LidoPorOutroLeitor(const QByteArray &planilha);
