#pragma once

#include "fiscal/dfe/uEnvioWebServiceDFe.h"
#include "fiscal/nfe/uNFeWebService.h"

// The NF-e component's sending of any XML to any endpoint (see
// TEnvioWebServiceDFe).
class TNFeEnvioWebService : public TEnvioWebServiceDFe<TNFeWebService> {
public:
    explicit TNFeEnvioWebService(TFiscalNFe &AOwner);

    void Clear() override;
};
