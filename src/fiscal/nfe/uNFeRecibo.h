#pragma once

#include "fiscal/dfe/uReciboDFe.h"
#include "fiscal/nfe/uNFeWebService.h"

class TNotasFiscais;

// One query of a batch receipt, for a caller that holds the receipt number:
// no wait, no retry, no protocol attached. True when the batch was
// processed (cStat 104); the protocols are then in Retorno().
class TNFeRecibo : public TReciboDFe<TNFeWebService> {
public:
    TNFeRecibo(TFiscalNFe &AOwner, TNotasFiscais &ANotasFiscais);
    ~TNFeRecibo() override;

    void Clear() override;

protected:
    void Inicializar() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    bool TratarResposta() override;

    TNotasFiscais &m_notasFiscais;

private:
    TfscVersaoDF m_versaoDF = TfscVersaoDF::ve400;
};
