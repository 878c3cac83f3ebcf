/*
 * Reads a batch-send answer: it finds the retEnviNFe group and reads the answer's fields and the
 * receipt's nRec, dhRecbto and tMed from it, turning any std::exception into false.
 */
#include "fiscal/nfe/uRetEnvNFe.h"

#include "fiscal/dfe/uMensagemDFe.h"

#include <exception>

bool TretEnvNFe::LerXml()
{
    using enum TfscFormatoCampo;
    try {
        // When the group is absent nothing is assigned, so every field keeps its earlier value.
        if (Leitor.ExtrairGrupo(1, QStringLiteral("retEnviNFe")).isEmpty())
            return false;
        versao = Leitor.LerAtributo(QStringLiteral("versao"), QStringLiteral("retEnviNFe"));
        tpAmb = LerTpAmb(Leitor);
        verAplic = Leitor.LerCampo(fcTexto, QStringLiteral("verAplic")).toString();
        cStat = Leitor.LerCampo(fcInteiro, QStringLiteral("cStat")).toInt();
        xMotivo = Leitor.LerCampo(fcTexto, QStringLiteral("xMotivo")).toString();
        cUF = Leitor.LerCampo(fcInteiro, QStringLiteral("cUF")).toInt();
        infRec.nRec = Leitor.LerCampo(fcTexto, QStringLiteral("nRec")).toString();
        infRec.dhRecbto = Leitor.LerCampo(fcDataHora, QStringLiteral("dhRecbto")).toDateTime();
        infRec.tMed = Leitor.LerCampo(fcInteiro, QStringLiteral("tMed")).toInt();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
