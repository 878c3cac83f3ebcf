#include "fiscal/mdfe/uRetEnvMDFe.h"

#include "fiscal/mdfe/uLeituraRetornoMDFe.h"

#include <exception>

namespace mdfe {

using enum TfscFormatoCampo;

bool TretEnvMDFe::LerXml()
{
    try {
        Leitor.Grupo = Leitor.Arquivo;
        TCabecalhoRetorno c;
        if (!LerCabecalhoRetorno(Leitor, QStringLiteral("retEnviMDFe"), c))
            return false;
        versao = c.versao;
        tpAmb = c.tpAmb;
        cUF = c.cUF;
        verAplic = c.verAplic;
        cStat = c.cStat;
        xMotivo = c.xMotivo;
        infRec.nRec = Leitor.LerCampo(fcTexto, QStringLiteral("nRec")).toString();
        infRec.dhRecbto = Leitor.LerCampo(fcDataHora, QStringLiteral("dhRecbto")).toDateTime();
        infRec.tMed = Leitor.LerCampo(fcInteiro, QStringLiteral("tMed")).toInt();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace mdfe
