#pragma once

#include "fiscal/dfe/fscConversao.h"
#include "fiscal/dfe/uGerador.h"

#include <QString>

// The administration request of the NFC-e security code (admCscNFCe):
// consult the active codes, ask for a new one, or revoke one.
class TAdmCSCNFCe {
public:
    TGerador Gerador;
    QString Versao = QStringLiteral("1.00");
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    TfscOperacaoCSC indOp = TfscOperacaoCSC::ocConsultaCSC;
    // The first 8 digits of the CNPJ.
    QString raizCNPJ;
    // The code to revoke (revoke operation only).
    int idCsc = 0;
    QString codigoCsc;

    // Writes the request into Gerador.ArquivoFormatoXML (cleared first);
    // true when the writer collected no alert.
    bool GerarXML();
};
