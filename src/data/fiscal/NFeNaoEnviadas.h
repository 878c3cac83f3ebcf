#pragma once

#include <QString>
#include <QStringList>

class Connection;

// Signed NF-e files that were never sent. The emission writes the signed
// invoice, then records its key on the sale, then sends it; a stop between
// the first two steps leaves a signed file that no sale names, and the next
// try of the same sale signs another one (a new key for the same number).
// Once the new key is recorded, the files of the same issuer, model, series
// and number beside it that hold no protocol and whose key no sale records
// are moved into the sub-folder "NaoEnviadas" of their folder (a name
// already there gets a numbered suffix). Nothing is ever deleted.

// The sub-folder of the files set aside.
inline QString PastaNFeNaoEnviadas()
{
    return QStringLiteral("NaoEnviadas");
}

// Sets aside the never-sent files of the number of the invoice saved as
// `ArquivoEnviado` ("<key>-nfe.xml"); gives the files moved, as they were
// named.
QStringList SepararNFeNaoEnviadas(Connection &Conexao, const QString &ArquivoEnviado);
