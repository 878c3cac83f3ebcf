#pragma once

#include "fiscal/nfe/uNFeRecibo.h"

// The second half of an asynchronous send: waits, queries the receipt while
// the batch is in processing (cStat 105) up to WebServices.Tentativas
// retries at least a second apart, then attaches each protocol to its
// invoice (nfeProc written and saved for the authorised and denied ones).
//
// True when the batch was processed and at least one invoice is confirmed;
// the invoices left unconfirmed are in NaoConfirmadas and in Mensagem. A
// protocol whose digVal is not the invoice's DigestValue is refused alone:
// the invoice keeps no protocol data and is listed with the reason and the
// protocol number; the other protocols are attached and saved.
class TNFeRetRecepcao : public TNFeRecibo {
public:
    TNFeRetRecepcao(TFiscalNFe &AOwner, TNotasFiscais &ANotasFiscais);

    void Clear() override;

    // The first protocol's key and number after the attachment.
    QString chNFe;
    QString nProt;
    TDocumentosNaoConfirmados NaoConfirmadas;

    bool ProcessarProtocolos();

protected:
    bool ExecutarServico() override;
    void Finalizar() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;
    bool ResultadoDaResposta() const override { return cStat == 105; }
};
