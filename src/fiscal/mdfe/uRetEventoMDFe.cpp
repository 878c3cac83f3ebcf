/*
 * Reads an event request's echo and the authority's answer from one text, which may be a bare
 * answer or a registered event holding both. LerXml strips comments, stops unless
 * EventoAssinadoUnico accepts the text, reads the echo with LerEco and then, when an answer group
 * exists, its items with LerRetorno.
 */
#include "fiscal/mdfe/uRetEventoMDFe.h"

#include "fiscal/dfe/uEventoDFe.h"
#include "fiscal/mdfe/MDFeEventoConversao.h"
#include "fiscal/mdfe/uLeituraRetornoMDFe.h"

#include <exception>

namespace mdfe {

using enum TfscFormatoCampo;

namespace {

TfscTpEvento LerTipoEvento(TLeitor &Leitor)
{
    bool ok = false;
    // The success flag is not checked, so an unknown code gives whatever the converter returns on
    // failure.
    return StrToTipoEventoMDFe(ok, Leitor.LerCampo(fcTexto, QStringLiteral("tpEvento")).toString());
}

const TLeituraEventoDFe &Leitura()
{
    // Built once on first use and shared by the echo and answer readers: the key tag name and the
    // event type parser.
    static const TLeituraEventoDFe leitura{QStringLiteral("chMDFe"), LerTipoEvento};
    return leitura;
}

} // namespace

bool TRetEventoMDFe::LerXml()
{
    try {
        retEvento.Clear();
        InfEvento.detEvento.infDoc.Clear();
        // The signed event is read only when it is the one of the text.
        Leitor.Arquivo = TLeitor::SemComentarios(Leitor.Arquivo);
        if (!EventoAssinadoUnico(Leitor.Arquivo, QStringLiteral("eventoMDFe")))
            return false;
        // The echo is read before the answer groups are looked for; with no answer group its
        // result decides, otherwise the call succeeds even without an echo.
        const bool eco = LerEco();
        if (Leitor.ExtrairGrupo(1, QStringLiteral("retEnvEvento")).isEmpty()
            && Leitor.ExtrairGrupo(1, QStringLiteral("retEventoMDFe")).isEmpty())
            return eco;
        LerRetorno();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TRetEventoMDFe::LerEco()
{
    if (Leitor.ExtrairGrupo(1, QStringLiteral("eventoMDFe")).isEmpty()
        || Leitor.ExtrairGrupo(2, QStringLiteral("infEvento")).isEmpty())
        return false;
    TInfEvento &e = InfEvento;
    LerCabecalhoEvento(Leitor, Leitura(), e, e.chMDFe);

    if (!Leitor.ExtrairGrupo(3, QStringLiteral("detEvento")).isEmpty()) {
        TDetEvento &d = e.detEvento;
        // versaoEvento comes from the detEvento tag's attribute; the fields below are read
        // whichever event type this is.
        e.versaoEvento = Leitor.LerAtributo(QStringLiteral("versaoEvento"), QStringLiteral("detEvento"));
        d.descEvento = Leitor.LerCampo(fcTexto, QStringLiteral("descEvento")).toString();
        d.nProt = Leitor.LerCampo(fcTexto, QStringLiteral("nProt")).toString();
        d.dtEnc = Leitor.LerCampo(fcData, QStringLiteral("dtEnc")).toDateTime();
        d.cUF = Leitor.LerCampo(fcInteiro, QStringLiteral("cUF")).toInt();
        d.cMun = Leitor.LerCampo(fcInteiro, QStringLiteral("cMun")).toInt();
        d.xJust = Leitor.LerCampo(fcTexto, QStringLiteral("xJust")).toString();
        d.xNome = Leitor.LerCampo(fcTexto, QStringLiteral("xNome")).toString();
        d.CPF = Leitor.LerCampo(fcTexto, QStringLiteral("CPF")).toString();
        d.cMunCarrega = Leitor.LerCampo(fcInteiro, QStringLiteral("cMunCarrega")).toInt();
        d.xMunCarrega = Leitor.LerCampo(fcTexto, QStringLiteral("xMunCarrega")).toString();
        // Each infDoc group at level 4 adds one document; the list was emptied at the start of
        // LerXml.
        for (int i = 1; !Leitor.ExtrairGrupo(4, QStringLiteral("infDoc"), QString(), i).isEmpty(); ++i) {
            TInfDocEventoCollectionItem &doc = d.infDoc.Add();
            doc.cMunDescarga = Leitor.LerCampo(fcInteiro, QStringLiteral("cMunDescarga")).toInt();
            doc.xMunDescarga = Leitor.LerCampo(fcTexto, QStringLiteral("xMunDescarga")).toString();
            doc.chNFe = Leitor.LerCampo(fcTexto, QStringLiteral("chNFe")).toString();
        }
    }

    if (!Leitor.ExtrairGrupo(2, QStringLiteral("Signature")).isEmpty()) {
        LerAssinaturaEvento(Leitor, signature);
    }
    return true;
}

void TRetEventoMDFe::LerRetorno()
{
    versao = Leitor.LerAtributo(QStringLiteral("versao"));
    // Each infEvento at level 2 adds one item holding its group's text; the top-level tpAmb, cStat
    // and xMotivo end with the last item's values.
    for (int i = 1; !Leitor.ExtrairGrupo(2, QStringLiteral("infEvento"), QString(), i).isEmpty(); ++i) {
        TRetInfEvento &r = retEvento.Add();
        r.XML = Leitor.Grupo;
        LerRetornoEvento(Leitor, Leitura(), r, r.chMDFe);
        tpAmb = r.tpAmb;
        cStat = r.cStat;
        xMotivo = r.xMotivo;
    }
    // With no item found, one default item is added, so retEvento is never empty after an answer
    // group was read.
    if (retEvento.isEmpty())
        retEvento.Add();
}

} // namespace mdfe
