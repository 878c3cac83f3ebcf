#pragma once

#include "fiscal/mdfe/uMDFeRecibo.h"

namespace mdfe {

// The second half of an asynchronous send: waits, queries the receipt while
// the batch is in processing (cStat 105) up to WebServices.Tentativas
// retries at least a second apart, then attaches each protocol to its
// manifest; an authorised manifest (100, or 150 when authorised late) gets
// its mdfeProc, saved where the settings say.
//
// True when the batch was processed and at least one manifest is
// authorised; the others are listed in Mensagem. A protocol whose digVal is
// not the manifest's DigestValue raises EFiscalMDFeException.
class TMDFeRetRecepcao : public TMDFeRecibo {
public:
    TMDFeRetRecepcao(TFiscalMDFe &AOwner, TManifestos &AManifestos);

    // Waits, polls and attaches (see the class comment).
    bool Executar() override;
    void Clear() override;

    // The first protocol's key and number after the attachment.
    QString chMDFe;
    QString nProt;

    bool ProcessarProtocolos();

protected:
    void Finalizar() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;
    bool ResultadoDaResposta() const override { return cStat == 105; }
};

} // namespace mdfe
