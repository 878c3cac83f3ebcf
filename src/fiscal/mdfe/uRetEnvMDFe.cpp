/*
 * Reads a reception receipt: the reader's group is set to the whole text before the header check,
 * then the receipt number, receipt time and average processing time are read as text, date-time
 * and integer.
 */
#include "fiscal/mdfe/uRetEnvMDFe.h"

#include "fiscal/mdfe/uLeituraRetornoMDFe.h"

#include <exception>

namespace mdfe {

using enum TfscFormatoCampo;

bool TretEnvMDFe::LerXml()
{
    try {
        Leitor.Grupo = Leitor.Arquivo;
        if (!LerCabecalho(QStringLiteral("retEnviMDFe")))
            return false;
        infRec.nRec = Leitor.LerCampo(fcTexto, QStringLiteral("nRec")).toString();
        infRec.dhRecbto = Leitor.LerCampo(fcDataHora, QStringLiteral("dhRecbto")).toDateTime();
        infRec.tMed = Leitor.LerCampo(fcInteiro, QStringLiteral("tMed")).toInt();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace mdfe
