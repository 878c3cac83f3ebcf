#pragma once

#include "fiscal/dfe/uStatusServicoDFe.h"
#include "fiscal/mdfe/uMDFeWebService.h"

namespace mdfe {

// Whether the authority's MDF-e service is running, and its average answer
// time. True when cStat is 107.
class TMDFeStatusServico : public TStatusServicoDFe<TMDFeWebService> {
public:
    explicit TMDFeStatusServico(TFiscalMDFe &AOwner);

    void Clear() override;

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
};

} // namespace mdfe
