#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uGerador.h"

#include <QString>

// The batch-receipt query (consReciNFe, consReciMDFe). The document kind is
// given at creation: the xmlns attribute text and the suffix of the root tag
// ("NFe", "MDFe").
class TConsReciDFe {
public:
    TConsReciDFe(const QString &Versao, const QString &AtributoNamespace, const QString &SufixoTag);

    TGerador Gerador;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    // The receipt number, 15 digits.
    QString nRec;
    QString Versao;
    QString AtributoNamespace;
    QString SufixoTag;

    // Writes the request into Gerador.ArquivoFormatoXML (cleared first);
    // true when the writer collected no alert.
    bool GerarXML();
};
