/*
 * Constructs and resets the NF-e generic sender, setting its status to stEnvioWebService after the
 * base reset.
 */
#include "fiscal/nfe/uNFeEnvioWebService.h"

TNFeEnvioWebService::TNFeEnvioWebService(TFiscalNFe &AOwner) : TEnvioWebServiceDFe(AOwner)
{
    TNFeEnvioWebService::Clear();
}

void TNFeEnvioWebService::Clear()
{
    TEnvioWebServiceDFe::Clear();
    CodigoStatus = TStatusFiscalNFe::stEnvioWebService;
}
