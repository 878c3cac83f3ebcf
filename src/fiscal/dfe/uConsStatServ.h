#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uGerador.h"

#include <QString>

// The service-status request of the NF-e and MDF-e authorities
// (consStatServ, consStatServMDFe). The document kind is given at creation:
// the xmlns attribute text of the root, the suffix of the root tag ("" for
// the NF-e, "MDFe") and whether the state code is written (NF-e only).
class TConsStatServ {
public:
    TConsStatServ(const QString &Versao, const QString &AtributoNamespace, const QString &SufixoTag, bool IncluirCUF);

    TGerador Gerador;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    int cUF = 0;
    QString Versao;
    QString AtributoNamespace;
    QString SufixoTag;
    bool IncluirCUF = true;

    // Writes the request into Gerador.ArquivoFormatoXML (cleared first);
    // true when the writer collected no alert.
    bool GerarXML();
};
