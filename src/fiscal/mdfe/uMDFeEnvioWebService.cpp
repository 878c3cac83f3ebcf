/*
 * Only Clear is overridden: after the base reset, the status is set to the MDF-e generic-sending
 * step.
 */
#include "fiscal/mdfe/uMDFeEnvioWebService.h"

namespace mdfe {

TMDFeEnvioWebService::TMDFeEnvioWebService(TFiscalMDFe &AOwner) : TEnvioWebServiceDFe(AOwner)
{
    TMDFeEnvioWebService::Clear();
}

void TMDFeEnvioWebService::Clear()
{
    TEnvioWebServiceDFe::Clear();
    CodigoStatus = TStatusFiscalMDFe::stMDFeEnvioWebService;
}

} // namespace mdfe
