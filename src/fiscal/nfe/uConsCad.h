#pragma once

#include "fiscal/dfe/uGerador.h"

#include <QString>

// The taxpayer registry query (ConsCad) of one state, by state
// registration, CNPJ or CPF: the first of them that is filled is written.
class TConsCad {
public:
    TGerador Gerador;
    // State initials of the query.
    QString UF;
    QString IE;
    QString CNPJ;
    QString CPF;
    QString Versao = QStringLiteral("2.00");

    // Writes the request into Gerador.ArquivoFormatoXML (cleared first);
    // true when the writer collected no alert.
    bool GerarXML();
};
