/*
 * Reads a situation-query answer held in Leitor.Arquivo into the object's fields. LerXml finds the
 * retConsSitNFe group and reads the answer's own fields. Then, depending on cStat, it reads the
 * protocol and the old-style cancellation, and it rebuilds the event collection with one
 * sub-reader per procEventoNFe group. Every step reads through the same Leitor, so the group
 * extracted last decides where the next fields come from. Any std::exception from the reader ends
 * the reading with false.
 */
#include "fiscal/nfe/uRetConsSitNFe.h"

#include "fiscal/dfe/uMensagemDFe.h"
#include "fiscal/dfe/uProtocoloDFe.h"

#include <algorithm>
#include <exception>

using enum TfscFormatoCampo;

namespace {

// Membership test over a literal list, for example Entre(151, {101, 151, 155}) is true and
// Entre(100, {101, 151, 155}) is false.
bool Entre(int Valor, std::initializer_list<int> Lista)
{
    return std::find(Lista.begin(), Lista.end(), Valor) != Lista.end();
}

} // namespace

bool TRetConsSitNFe::LerXml()
{
    try {
        if (Leitor.ExtrairGrupo(1, QStringLiteral("retConsSitNFe")).isEmpty())
            return false;
        // The answer's own fields come before the protocol, the
        // cancellation and the events: the first occurrence is theirs.
        versao = Leitor.LerAtributo(QStringLiteral("versao"), QStringLiteral("retConsSitNFe"));
        tpAmb = LerTpAmb(Leitor);
        verAplic = LerTexto(Leitor, "verAplic");
        nRec = LerTexto(Leitor, "nRec");
        cStat = LerInteiro(Leitor, "cStat");
        xMotivo = LerTexto(Leitor, "xMotivo");
        cUF = LerInteiro(Leitor, "cUF");
        dhRecbto = LerDataHora(Leitor, "dhRecbto");
        chNFe = LerTexto(Leitor, "chNFe");

        // For any cStat outside this list LerProtocolo is not called, so protNFe and XMLprotNFe
        // keep whatever they held before.
        if (Entre(cStat, {100, 101, 104, 110, 150, 151, 155, 301, 302, 303}))
            LerProtocolo();
        // Called for every cStat, because LerCancelamento makes its own cStat check after
        // resetting retCancNFe.cStat.
        LerCancelamento();

        // Cleared first so a second reading replaces the events instead of appending to those of
        // the first.
        procEventoNFe.Clear();
        // Occurrences are counted from 1 and the loop stops at the first missing one: with two
        // groups it reads 1 and 2 and stops at 3.
        for (int i = 1;; ++i) {
            const QString grupo = Leitor.ExtrairGrupo(2, QStringLiteral("procEventoNFe"), QString(), i);
            if (grupo.isEmpty())
                break;
            // Each event is read by its own Leitor, so this object's reader position is untouched;
            // the result of evento.LerXml is not checked, and the entry stays either way.
            TRetEventoNFe &evento = procEventoNFe.Add().RetEventoNFe;
            evento.Leitor.Arquivo = grupo;
            evento.XML = grupo;
            evento.LerXml();
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void TRetConsSitNFe::LerProtocolo()
{
    // Without a protNFe group both XMLprotNFe and protNFe keep their earlier values.
    const QString grupo = Leitor.ExtrairGrupo(2, QStringLiteral("protNFe"));
    if (grupo.isEmpty())
        return;
    XMLprotNFe = grupo;
    // When infProt is missing, XMLprotNFe has already been replaced but the protNFe fields are not
    // touched.
    if (Leitor.ExtrairGrupo(3, QStringLiteral("infProt")).isEmpty())
        return;
    TProcNFe &p = protNFe;
    LerProtocoloDFe(Leitor, QStringLiteral("chNFe"), p, p.chNFe);
}

void TRetConsSitNFe::LerCancelamento()
{
    // cStat 0 marks that no cancellation was read by this call; the other cancellation fields keep
    // earlier values.
    retCancNFe.cStat = 0;
    if (!Entre(cStat, {101, 151, 155}) || Leitor.ExtrairGrupo(2, QStringLiteral("infCanc")).isEmpty())
        return;
    TRetCancNFe &c = retCancNFe;
    c.tpAmb = LerTpAmb(Leitor);
    c.verAplic = LerTexto(Leitor, "verAplic");
    c.cStat = LerInteiro(Leitor, "cStat");
    c.xMotivo = LerTexto(Leitor, "xMotivo");
    c.cUF = LerInteiro(Leitor, "cUF");
    c.chNFe = LerTexto(Leitor, "chNFe");
    c.dhRecbto = LerDataHora(Leitor, "dhRecbto");
    c.nProt = LerTexto(Leitor, "nProt");
}
