#include "fiscal/mdfe/uRetConsSitMDFe.h"

#include "fiscal/dfe/uProtocoloDFe.h"
#include "fiscal/mdfe/uLeituraRetornoMDFe.h"

#include <exception>

namespace mdfe {

using enum TfscFormatoCampo;

bool TRetConsSitMDFe::LerXml()
{
    try {
        procEventoMDFe.Clear();
        if (!LerCabecalho(QStringLiteral("retConsSitMDFe")))
            return false;
        if (cStat == 100 || cStat == 101 || cStat == 132)
            LerProtocolo();
        for (int i = 1;; ++i) {
            const QString grupo = Leitor.ExtrairGrupo(1, QStringLiteral("procEventoMDFe"), QString(), i);
            if (grupo.isEmpty())
                break;
            TRetEventoMDFe &evento = procEventoMDFe.Add();
            evento.Leitor.Arquivo = grupo;
            evento.XML = grupo;
            evento.LerXml();
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void TRetConsSitMDFe::LerProtocolo()
{
    const QString grupo = Leitor.ExtrairGrupo(1, QStringLiteral("protMDFe"));
    if (grupo.isEmpty())
        return;
    XMLprotMDFe = grupo;
    // Fields are read from the whole protMDFe group: those of infProt come
    // first there, and the authority's message (cMsg, xMsg) sits in
    // infFisco, beside infProt.
    TProcMDFe &p = protMDFe;
    LerProtocoloDFe(Leitor, QStringLiteral("chMDFe"), p, p.chMDFe);
    chMDFe = p.chMDFe;
}

} // namespace mdfe
