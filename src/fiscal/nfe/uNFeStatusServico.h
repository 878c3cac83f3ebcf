#pragma once

#include "fiscal/dfe/uStatusServicoDFe.h"
#include "fiscal/nfe/uNFeWebService.h"

// Whether the authority's NF-e service is running, and its average answer
// time. True when cStat is 107.
class TNFeStatusServico : public TStatusServicoDFe<TNFeWebService> {
public:
    explicit TNFeStatusServico(TFiscalNFe &AOwner);

    void Clear() override;

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    bool TratarResposta() override;
};
