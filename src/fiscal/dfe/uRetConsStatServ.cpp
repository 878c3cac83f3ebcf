/*
 * Reads a service-status answer into its fields. The root is retConsStatServ plus SufixoTag, such
 * as retConsStatServMDFe for "MDFe". Every field is read in turn from that root group, and false
 * is returned when the group is missing.
 */
#include "fiscal/dfe/uRetConsStatServ.h"

#include "fiscal/dfe/uMensagemDFe.h"

#include <exception>

TRetConsStatServ::TRetConsStatServ(const QString &SufixoTag) : SufixoTag(SufixoTag) {}

bool TRetConsStatServ::LerXml()
{
    using enum TfscFormatoCampo;
    try {
        const QString raiz = QStringLiteral("retConsStatServ") + SufixoTag;
        // With no root group, the method returns before any field is assigned, so all values from
        // a previous reading remain.
        if (Leitor.ExtrairGrupo(1, raiz).isEmpty())
            return false;
        versao = Leitor.LerAtributo(QStringLiteral("versao"), raiz);
        tpAmb = LerTpAmb(Leitor);
        verAplic = Leitor.LerCampo(fcTexto, QStringLiteral("verAplic")).toString();
        cStat = Leitor.LerCampo(fcInteiro, QStringLiteral("cStat")).toInt();
        xMotivo = Leitor.LerCampo(fcTexto, QStringLiteral("xMotivo")).toString();
        cUF = Leitor.LerCampo(fcInteiro, QStringLiteral("cUF")).toInt();
        dhRecbto = Leitor.LerCampo(fcDataHora, QStringLiteral("dhRecbto")).toDateTime();
        tMed = Leitor.LerCampo(fcInteiro, QStringLiteral("tMed")).toInt();
        dhRetorno = Leitor.LerCampo(fcDataHora, QStringLiteral("dhRetorno")).toDateTime();
        xObs = Leitor.LerCampo(fcTexto, QStringLiteral("xObs")).toString();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
