#pragma once

#include <QString>

// The TXT layout of the NF-e (the pipe-separated format of the national
// free issuing application) as the description the XML generator fills while
// the writer writes the invoice: one line per record, in upper case, made of
// the id of the XML group that produces it in angle brackets, the record
// code, and for each field "|" + the element's name + "¨" (the placeholder
// the generator replaces by the value). Record A carries the version and
// "^ID^", where the document's Id goes.
//
// For the layouts "1.10", "2.00", "3.10" and "4.00" (87, 105, 118 and 122
// lines); empty for any other version, which means no TXT output.
QString NFeLayoutTXT(const QString &Versao);
