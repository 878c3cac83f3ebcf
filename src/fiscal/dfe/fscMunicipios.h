#pragma once

#include <QString>

// Municipality lookup files: in the given folder (empty: "MunIBGE" beside the
// executable), one file per state named "MunIBGE-UF" + the state's IBGE code
// + ".txt"; each line holds the 7-digit code, a blank and the name (from
// column 9). The files are UTF-8 (Windows-1252 is read as well).

// The name of the municipality; empty when the file or the code is missing.
QString ObterNomeMunicipio(const QString &UF, int CodigoMunicipio, const QString &Pasta = QString());

// The code of the municipality whose name matches without regard to accents
// and letter case: the line with exactly that name, else the first line whose
// name starts with it; 0 when the file or the name is missing.
int ObterCodigoMunicipio(const QString &NomeMunicipio, const QString &UF, const QString &Pasta = QString());
