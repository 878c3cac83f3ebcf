#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uGerador.h"

#include <QString>

// The situation query of one NF-e by its access key (consSitNFe).
class TConsSitNFe {
public:
    TGerador Gerador;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString chNFe;
    QString Versao = QStringLiteral("4.00");

    // Writes the request into Gerador.ArquivoFormatoXML (cleared first);
    // true when the writer collected no alert.
    bool GerarXML();
};
