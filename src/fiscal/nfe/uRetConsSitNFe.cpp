#include "fiscal/nfe/uRetConsSitNFe.h"

#include "fiscal/dfe/uMensagemDFe.h"

#include <algorithm>
#include <exception>

using enum TfscFormatoCampo;

namespace {

QString Texto(TLeitor &Leitor, const char *Tag)
{
    return Leitor.LerCampo(fcTexto, QLatin1String(Tag)).toString();
}

int Inteiro(TLeitor &Leitor, const char *Tag)
{
    return Leitor.LerCampo(fcInteiro, QLatin1String(Tag)).toInt();
}

QDateTime DataHora(TLeitor &Leitor, const char *Tag)
{
    return Leitor.LerCampo(fcDataHora, QLatin1String(Tag)).toDateTime();
}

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
        verAplic = Texto(Leitor, "verAplic");
        nRec = Texto(Leitor, "nRec");
        cStat = Inteiro(Leitor, "cStat");
        xMotivo = Texto(Leitor, "xMotivo");
        cUF = Inteiro(Leitor, "cUF");
        dhRecbto = DataHora(Leitor, "dhRecbto");
        chNFe = Texto(Leitor, "chNFe");

        if (Entre(cStat, {100, 101, 104, 110, 150, 151, 155, 301, 302, 303}))
            LerProtocolo();
        LerCancelamento();

        procEventoNFe.Clear();
        for (int i = 1;; ++i) {
            const QString grupo = Leitor.ExtrairGrupo(2, QStringLiteral("procEventoNFe"), QString(), i);
            if (grupo.isEmpty())
                break;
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
    const QString grupo = Leitor.ExtrairGrupo(2, QStringLiteral("protNFe"));
    if (grupo.isEmpty())
        return;
    XMLprotNFe = grupo;
    if (Leitor.ExtrairGrupo(3, QStringLiteral("infProt")).isEmpty())
        return;
    TProcNFe &p = protNFe;
    p.tpAmb = LerTpAmb(Leitor);
    p.verAplic = Texto(Leitor, "verAplic");
    p.chNFe = Texto(Leitor, "chNFe");
    p.dhRecbto = DataHora(Leitor, "dhRecbto");
    p.nProt = Texto(Leitor, "nProt");
    p.digVal = Texto(Leitor, "digVal");
    p.cStat = Inteiro(Leitor, "cStat");
    p.xMotivo = Texto(Leitor, "xMotivo");
    p.cMsg = Inteiro(Leitor, "cMsg");
    p.xMsg = Texto(Leitor, "xMsg");
}

void TRetConsSitNFe::LerCancelamento()
{
    retCancNFe.cStat = 0;
    if (!Entre(cStat, {101, 151, 155}) || Leitor.ExtrairGrupo(2, QStringLiteral("infCanc")).isEmpty())
        return;
    TRetCancNFe &c = retCancNFe;
    c.tpAmb = LerTpAmb(Leitor);
    c.verAplic = Texto(Leitor, "verAplic");
    c.cStat = Inteiro(Leitor, "cStat");
    c.xMotivo = Texto(Leitor, "xMotivo");
    c.cUF = Inteiro(Leitor, "cUF");
    c.chNFe = Texto(Leitor, "chNFe");
    c.dhRecbto = DataHora(Leitor, "dhRecbto");
    c.nProt = Texto(Leitor, "nProt");
}
