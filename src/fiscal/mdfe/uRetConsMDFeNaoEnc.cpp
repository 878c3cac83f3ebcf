/*
 * Fills the list of manifests not yet closed from a retConsMDFeNaoEnc answer: the list is emptied,
 * the header is checked, and each infMDFe group at level 2, visited by index until one comes back
 * empty, adds one item with its key and protocol number.
 */
#include "fiscal/mdfe/uRetConsMDFeNaoEnc.h"

#include "fiscal/mdfe/uLeituraRetornoMDFe.h"

#include <exception>

namespace mdfe {

using enum TfscFormatoCampo;

bool TRetConsMDFeNaoEnc::LerXml()
{
    try {
        InfMDFe.Clear();
        if (!LerCabecalho(QStringLiteral("retConsMDFeNaoEnc")))
            return false;
        for (int i = 1; !Leitor.ExtrairGrupo(2, QStringLiteral("infMDFe"), QString(), i).isEmpty(); ++i) {
            TRetInfMDFeCollectionItem &item = InfMDFe.Add();
            item.chMDFe = Leitor.LerCampo(fcTexto, QStringLiteral("chMDFe")).toString();
            item.nProt = Leitor.LerCampo(fcTexto, QStringLiteral("nProt")).toString();
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace mdfe
