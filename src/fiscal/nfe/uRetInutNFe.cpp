/*
 * Reads a number-voiding answer, either bare (retInutNFe) or inside a ProcInutNFe that also
 * carries the request. LerXml takes the request Id from inutNFe when one exists, then reads the
 * answer fields from whichever of retInutNFe or infInut it finds, and reads xJust only after
 * extracting infInut again.
 */
#include "fiscal/nfe/uRetInutNFe.h"

#include "fiscal/dfe/uMensagemDFe.h"

#include <exception>

using enum TfscFormatoCampo;

bool TRetInutNFe::LerXml()
{
    // These lambdas hide the LerCampo format and conversion for text and integer tags.
    const auto texto = [this](const char *tag) { return Leitor.LerCampo(fcTexto, QLatin1String(tag)).toString(); };
    const auto inteiro = [this](const char *tag) { return Leitor.LerCampo(fcInteiro, QLatin1String(tag)).toInt(); };
    try {
        // Id is assigned only when inutNFe is found; otherwise it keeps its earlier value.
        if (!Leitor.ExtrairGrupo(1, QStringLiteral("inutNFe")).isEmpty())
            Id = Leitor.LerAtributo(QStringLiteral("Id"));
        // With neither group present the result is false, even though Id may already have been
        // set.
        if (Leitor.ExtrairGrupo(1, QStringLiteral("retInutNFe")).isEmpty()
            && Leitor.ExtrairGrupo(1, QStringLiteral("infInut")).isEmpty())
            return false;
        versao = Leitor.LerAtributo(QStringLiteral("versao"));
        tpAmb = LerTpAmb(Leitor);
        verAplic = texto("verAplic");
        cStat = inteiro("cStat");
        xMotivo = texto("xMotivo");
        cUF = inteiro("cUF");
        ano = inteiro("ano");
        CNPJ = texto("CNPJ");
        mod = inteiro("mod");
        serie = inteiro("serie");
        nNFIni = inteiro("nNFIni");
        nNFFin = inteiro("nNFFin");
        dhRecbto = Leitor.LerCampo(fcDataHora, QStringLiteral("dhRecbto")).toDateTime();
        nProt = texto("nProt");
        // Without an infInut group, xJust keeps its earlier value.
        if (!Leitor.ExtrairGrupo(1, QStringLiteral("infInut")).isEmpty())
            xJust = texto("xJust");
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
