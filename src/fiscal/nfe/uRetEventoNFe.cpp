/*
 * Reads the event texts: a signed event (evento), an answer group (retEnvEvento or retEvento), or
 * a procEventoNFe that holds both. LerXml strips comments, checks the signed event, reads it
 * through LerEvento and then reads the answer through LerRetorno. Both share the one Leitor, so
 * each re-extracts its own groups before reading. The anonymous helpers give the shared header and
 * answer readers the key tag chNFe and the event-type conversion.
 */
#include "fiscal/nfe/uRetEventoNFe.h"

#include "fiscal/dfe/fscNumero.h"
#include "fiscal/dfe/uEventoDFe.h"
#include "fiscal/dfe/uMensagemDFe.h"
#include "fiscal/nfe/NFeEventoConversao.h"

#include <exception>

using enum TfscFormatoCampo;

namespace {

// Reads tpEvento and converts it; the ok flag is not inspected.
TfscTpEvento TipoEvento(TLeitor &Leitor)
{
    bool ok = false;
    return StrToTipoEventoNFe(ok, LerTexto(Leitor, "tpEvento"));
}

const TLeituraEventoDFe &Leitura()
{
    // Function-local static, built on the first call and shared by LerEvento and LerRetorno.
    static const TLeituraEventoDFe leitura{QStringLiteral("chNFe"), TipoEvento};
    return leitura;
}

} // namespace

bool TRetEventoNFe::LerXml()
{
    bool resultado = false;
    try {
        // The signed event is read only when it is the one of the text.
        Leitor.Arquivo = TLeitor::SemComentarios(Leitor.Arquivo);
        // The stripped text was written back into Arquivo first, so this check and every later
        // extraction work on the same text.
        if (!EventoAssinadoUnico(Leitor.Arquivo, QStringLiteral("evento")))
            return false;
        // resultado is false when no evento group exists; the answer can still be read, and then
        // true is returned.
        resultado = LerEvento();
        // Short-circuit order: when retEnvEvento is found, retEvento is not tried. With neither
        // present, a bare signed event returns the result of LerEvento.
        if (Leitor.ExtrairGrupo(1, QStringLiteral("retEnvEvento")).isEmpty()
            && Leitor.ExtrairGrupo(1, QStringLiteral("retEvento")).isEmpty())
            return resultado;
        LerRetorno();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TRetEventoNFe::LerEvento()
{
    // Once evento exists the result is true, even when infEvento or Signature is missing.
    if (Leitor.ExtrairGrupo(1, QStringLiteral("evento")).isEmpty())
        return false;
    // One flag is shared by the tpAutor and tpNF conversions and is never inspected.
    bool ok = false;
    if (!Leitor.ExtrairGrupo(2, QStringLiteral("infEvento")).isEmpty()) {
        TInfEvento &e = InfEvento;
        LerCabecalhoEvento(Leitor, Leitura(), e, e.chNFe);
        // verEvento is read as a two-decimal number and turned back into text, so its spelling
        // follows TextoDoNumero rather than the XML.
        e.versaoEvento = TextoDoNumero(Leitor.LerCampo(fcDecimal2, QStringLiteral("verEvento")).toDouble());

        if (!Leitor.ExtrairGrupo(3, QStringLiteral("detEvento")).isEmpty()) {
            TDetEvento &d = e.detEvento;
            d.descEvento = LerTexto(Leitor, "descEvento");
            d.xCorrecao = LerTexto(Leitor, "xCorrecao");
            d.SetxCondUso(LerTexto(Leitor, "xCondUso"));
            d.nProt = LerTexto(Leitor, "nProt");
            d.xJust = LerTexto(Leitor, "xJust");
            d.cOrgaoAutor = LerInteiro(Leitor, "cOrgaoAutor");
            d.tpAutor = StrToTipoAutor(ok, LerTexto(Leitor, "tpAutor"));
            d.verAplic = LerTexto(Leitor, "verAplic");
            d.dhEmi = Leitor.LerCampo(fcDataHora, QStringLiteral("dhEmi")).toDateTime();
            d.tpNF = StrToTipoNFe(ok, LerTexto(Leitor, "tpNF"));
            d.IE = LerTexto(Leitor, "IE");
            // dest is looked for at level 4, inside detEvento; vNF, vICMS and vST are read only
            // when dest is found.
            if (!Leitor.ExtrairGrupo(4, QStringLiteral("dest")).isEmpty()) {
                d.dest.UF = LerTexto(Leitor, "UF");
                d.dest.CNPJCPF = Leitor.LerCampoCNPJCPF();
                d.dest.idEstrangeiro = LerTexto(Leitor, "idEstrangeiro");
                d.dest.IE = LerTexto(Leitor, "IE");
                d.vNF = LerMoeda(Leitor, QStringLiteral("vNF"));
                d.vICMS = LerMoeda(Leitor, QStringLiteral("vICMS"));
                d.vST = LerMoeda(Leitor, QStringLiteral("vST"));
            }
        }
    }
    // Signature is looked for even when infEvento is absent.
    if (!Leitor.ExtrairGrupo(2, QStringLiteral("Signature")).isEmpty()) {
        LerAssinaturaEvento(Leitor, signature);
    }
    return true;
}

void TRetEventoNFe::LerRetorno()
{
    // Leitor.Grupo is the answer group (retEnvEvento or retEvento).
    const QString raiz = Leitor.Grupo.startsWith(QLatin1String("<retEnvEvento")) ? QStringLiteral("retEnvEvento")
                                                                                  : QStringLiteral("retEvento");
    // raiz names the root whose versao attribute is read, chosen by the start of the group text.
    versao = Leitor.LerAtributo(QStringLiteral("versao"), raiz);
    idLote = LerInteiro(Leitor, "idLote");
    tpAmb = LerTpAmb(Leitor);
    verAplic = LerTexto(Leitor, "verAplic");
    cOrgao = LerInteiro(Leitor, "cOrgao");
    cStat = LerInteiro(Leitor, "cStat");
    xMotivo = LerTexto(Leitor, "xMotivo");

    // Occurrences are counted from 1 until one is missing. retEvento is never cleared here, so
    // entries from an earlier reading remain.
    for (int i = 1; !Leitor.ExtrairGrupo(2, QStringLiteral("infEvento"), QString(), i).isEmpty(); ++i) {
        TRetInfEvento &r = retEvento.Add().RetInfEvento;
        // Taken right after this infEvento's extraction, before LerRetornoEvento can extract
        // anything else.
        r.XML = Leitor.Grupo;
        LerRetornoEvento(Leitor, Leitura(), r, r.chNFe, [&] {
            // CPFDest is used only when CNPJDest is empty, so a CPF recipient still fills
            // CNPJDest.
            r.CNPJDest = LerTexto(Leitor, "CNPJDest");
            if (r.CNPJDest.isEmpty())
                r.CNPJDest = LerTexto(Leitor, "CPFDest");
            r.emailDest = LerTexto(Leitor, "emailDest");
            r.cOrgaoAutor = LerInteiro(Leitor, "cOrgaoAutor");
        });
        // Each chNFePend occurrence at level 3 adds one pending key to this answer entry.
        for (int j = 1; !Leitor.ExtrairGrupo(3, QStringLiteral("chNFePend"), QString(), j).isEmpty(); ++j)
            r.chNFePend.Add().ChavePend = LerTexto(Leitor, "chNFePend");
    }
}
