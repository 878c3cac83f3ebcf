/*
 * The constructor presets the same country code and name on the issuer's and the recipient's
 * addresses.
 */
#include "fiscal/nfe/uNFe.h"

TNFe::TNFe()
{
    emit.enderEmit.cPais = 1058;
    emit.enderEmit.xPais = QStringLiteral("BRASIL");
    dest.enderDest.cPais = 1058;
    dest.enderDest.xPais = QStringLiteral("BRASIL");
}
