#pragma once

#include "fiscal/dfe/uRecepcaoDFe.h"
#include "fiscal/nfe/uNFeWebService.h"

class TNotasFiscais;
class TRetConsSitNFe;
class TretEnvNFe;

// Sends the component's invoices for authorisation: asynchronously (the
// answer is a receipt that TNFeRetRecepcao polls, true for cStat 103) or
// synchronously (the answer carries the protocol of the single invoice, true
// when it is authorised or denied and its protocol was attached).
class TNFeRecepcao : public TRecepcaoDFe<TNFeWebService, TretEnvNFe, TRetConsSitNFe> {
public:
    TNFeRecepcao(TFiscalNFe &AOwner, TNotasFiscais &ANotasFiscais);
    ~TNFeRecepcao() override;

    void Clear() override;

    bool CompactarLote = false;

    // A synchronous answer that did not confirm its invoice.
    TDocumentosNaoConfirmados NaoConfirmadas;

protected:
    void Inicializar() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    // A synchronous request to an authority of the old NF-e layout goes
    // asynchronously.
    bool Sincrona() const override;

private:
    bool TratarRespostaSincrona();

    TNotasFiscais &m_notasFiscais;
    TfscVersaoDF m_versaoDF = TfscVersaoDF::ve400;
};
