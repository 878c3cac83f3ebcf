#include "fiscal/nfe/uRetEventoNFe.h"

#include "fiscal/dfe/fscNumero.h"
#include "fiscal/dfe/uMensagemDFe.h"
#include "fiscal/nfe/NFeEventoConversao.h"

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

TfscTpEvento TipoEvento(TLeitor &Leitor)
{
    bool ok = false;
    return StrToTipoEventoNFe(ok, Texto(Leitor, "tpEvento"));
}

} // namespace

bool TRetEventoNFe::LerXml()
{
    bool resultado = false;
    try {
        resultado = LerEvento();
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
    if (Leitor.ExtrairGrupo(1, QStringLiteral("evento")).isEmpty())
        return false;
    bool ok = false;
    if (!Leitor.ExtrairGrupo(2, QStringLiteral("infEvento")).isEmpty()) {
        TInfEvento &e = InfEvento;
        e.Id = Leitor.LerAtributo(QStringLiteral("Id"), QStringLiteral("infEvento"));
        e.cOrgao = Inteiro(Leitor, "cOrgao");
        e.tpAmb = LerTpAmb(Leitor);
        e.CNPJ = Leitor.LerCampoCNPJCPF();
        e.chNFe = Texto(Leitor, "chNFe");
        e.dhEvento = Leitor.LerCampo(fcDataHora, QStringLiteral("dhEvento")).toDateTime();
        e.tpEvento = TipoEvento(Leitor);
        e.nSeqEvento = Inteiro(Leitor, "nSeqEvento");
        e.versaoEvento = TextoDoNumero(Leitor.LerCampo(fcDecimal2, QStringLiteral("verEvento")).toDouble());

        if (!Leitor.ExtrairGrupo(3, QStringLiteral("detEvento")).isEmpty()) {
            TDetEvento &d = e.detEvento;
            d.descEvento = Texto(Leitor, "descEvento");
            d.xCorrecao = Texto(Leitor, "xCorrecao");
            d.SetxCondUso(Texto(Leitor, "xCondUso"));
            d.nProt = Texto(Leitor, "nProt");
            d.xJust = Texto(Leitor, "xJust");
            d.cOrgaoAutor = Inteiro(Leitor, "cOrgaoAutor");
            d.tpAutor = StrToTipoAutor(ok, Texto(Leitor, "tpAutor"));
            d.verAplic = Texto(Leitor, "verAplic");
            d.dhEmi = Leitor.LerCampo(fcDataHora, QStringLiteral("dhEmi")).toDateTime();
            d.tpNF = StrToTipoNFe(ok, Texto(Leitor, "tpNF"));
            d.IE = Texto(Leitor, "IE");
            if (!Leitor.ExtrairGrupo(4, QStringLiteral("dest")).isEmpty()) {
                d.dest.UF = Texto(Leitor, "UF");
                d.dest.CNPJCPF = Leitor.LerCampoCNPJCPF();
                d.dest.idEstrangeiro = Texto(Leitor, "idEstrangeiro");
                d.dest.IE = Texto(Leitor, "IE");
                d.vNF = LerMoeda(Leitor, QStringLiteral("vNF"));
                d.vICMS = LerMoeda(Leitor, QStringLiteral("vICMS"));
                d.vST = LerMoeda(Leitor, QStringLiteral("vST"));
            }
        }
    }
    if (!Leitor.ExtrairGrupo(2, QStringLiteral("Signature")).isEmpty()) {
        signature.URI = Leitor.LerAtributo(QStringLiteral("Reference URI="));
        signature.DigestValue = Texto(Leitor, "DigestValue");
        signature.SignatureValue = Texto(Leitor, "SignatureValue");
        signature.X509Certificate = Texto(Leitor, "X509Certificate");
    }
    return true;
}

void TRetEventoNFe::LerRetorno()
{
    // Leitor.Grupo is the answer group (retEnvEvento or retEvento).
    const QString raiz = Leitor.Grupo.startsWith(QLatin1String("<retEnvEvento")) ? QStringLiteral("retEnvEvento")
                                                                                  : QStringLiteral("retEvento");
    versao = Leitor.LerAtributo(QStringLiteral("versao"), raiz);
    idLote = Inteiro(Leitor, "idLote");
    tpAmb = LerTpAmb(Leitor);
    verAplic = Texto(Leitor, "verAplic");
    cOrgao = Inteiro(Leitor, "cOrgao");
    cStat = Inteiro(Leitor, "cStat");
    xMotivo = Texto(Leitor, "xMotivo");

    for (int i = 1; !Leitor.ExtrairGrupo(2, QStringLiteral("infEvento"), QString(), i).isEmpty(); ++i) {
        TRetInfEvento &r = retEvento.Add().RetInfEvento;
        r.XML = Leitor.Grupo;
        r.Id = Leitor.LerAtributo(QStringLiteral("Id"), QStringLiteral("infEvento"));
        r.tpAmb = LerTpAmb(Leitor);
        r.verAplic = Texto(Leitor, "verAplic");
        r.cOrgao = Inteiro(Leitor, "cOrgao");
        r.cStat = Inteiro(Leitor, "cStat");
        r.xMotivo = Texto(Leitor, "xMotivo");
        r.chNFe = Texto(Leitor, "chNFe");
        r.tpEvento = TipoEvento(Leitor);
        r.xEvento = Texto(Leitor, "xEvento");
        r.nSeqEvento = Inteiro(Leitor, "nSeqEvento");
        r.CNPJDest = Texto(Leitor, "CNPJDest");
        if (r.CNPJDest.isEmpty())
            r.CNPJDest = Texto(Leitor, "CPFDest");
        r.emailDest = Texto(Leitor, "emailDest");
        r.cOrgaoAutor = Inteiro(Leitor, "cOrgaoAutor");
        r.dhRegEvento = Leitor.LerCampo(fcDataHora, QStringLiteral("dhRegEvento")).toDateTime();
        r.nProt = Texto(Leitor, "nProt");
        for (int j = 1; !Leitor.ExtrairGrupo(3, QStringLiteral("chNFePend"), QString(), j).isEmpty(); ++j)
            r.chNFePend.Add().ChavePend = Texto(Leitor, "chNFePend");
    }
}
