#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uGerador.h"

#include <QString>

namespace mdfe {

// The query of an issuer's manifests not yet closed (consMDFeNaoEnc).
class TConsMDFeNaoEnc {
public:
    TGerador Gerador;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    // The issuer's CNPJ or CPF.
    QString CNPJCPF;
    QString Versao;

    // Writes the query into Gerador.ArquivoFormatoXML; true without alerts.
    bool GerarXML();
};

} // namespace mdfe
