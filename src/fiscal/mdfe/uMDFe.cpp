/*
 * Formats the manifest's version attribute; an unset or negative version is written as 1.00.
 */
#include "fiscal/mdfe/uMDFe.h"

#include "fiscal/dfe/fscNumero.h"

namespace mdfe {

QString TinfMDFe::TextoVersao() const
{
    const double v = versao > 0 ? versao : 1.0;
    return QStringLiteral("versao=\"") + FormatarDecimal(v, 2) + QLatin1Char('"');
}

} // namespace mdfe
