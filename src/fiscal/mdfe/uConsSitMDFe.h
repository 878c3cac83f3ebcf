#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uGerador.h"

#include <QString>

namespace mdfe {

// The situation query of one manifest (consSitMDFe).
class TConsSitMDFe {
public:
    TGerador Gerador;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString chMDFe;
    QString Versao;

    // Writes the query into Gerador.ArquivoFormatoXML; true without alerts.
    bool GerarXML();
};

} // namespace mdfe
