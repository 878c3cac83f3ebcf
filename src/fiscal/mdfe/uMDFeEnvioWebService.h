#pragma once

#include "fiscal/dfe/uEnvioWebServiceDFe.h"
#include "fiscal/mdfe/uMDFeWebService.h"

namespace mdfe {

// The MDF-e component's sending of any XML to any endpoint (see
// TEnvioWebServiceDFe).
class TMDFeEnvioWebService : public TEnvioWebServiceDFe<TMDFeWebService> {
public:
    explicit TMDFeEnvioWebService(TFiscalMDFe &AOwner);

    void Clear() override;
};

} // namespace mdfe
