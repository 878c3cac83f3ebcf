#pragma once

#include <QChar>
#include <QString>

class Dataset;
class Field;

// The rows of a dataset written to a file, its columns in order with their
// names on the first line, no title above them. Numbers, dates and money
// are written as a Brazilian user reads them: dates "dd/mm/yyyy", decimals
// with "," and thousands with "." ("1.234,50"), money columns (VL_) with
// "R$ ". Both raise Exception, naming the file, when it cannot be written.

// Text in Windows-1252, fields separated by `separador` ("," or ";"),
// records ended by CR LF, a field holding the separator, a quote, CR or LF
// quoted with its quotes doubled (RFC 4180).
void ExportarCsv(Dataset &dados, const QString &arquivo, QChar separador);
// An .xlsx workbook with one sheet: numbers as numbers, the rest as text.
void ExportarXlsx(Dataset &dados, const QString &arquivo);

// A field's value as the export writes it.
QString TextoExportado(const Field &campo);
