/*
 * Values an event derives: its description, and the body code used when none is set.
 */
#include "fiscal/mdfe/uInfEventoMDFe.h"

#include "fiscal/dfe/fscTexto.h"

namespace mdfe {

QString TInfEvento::DescricaoEvento() const
{
    return tpEvento == TfscTpEvento::teInclusaoDFe ? QStringLiteral("Inclusao DF-e") : DescricaoEventoDFe(tpEvento);
}

int TInfEvento::cOrgaoEfetivo() const
{
    // For example, a key whose digits start with 35 gives 35.
    return cOrgao != 0 ? cOrgao : SomenteNumeros(chMDFe).left(2).toInt();
}

} // namespace mdfe
