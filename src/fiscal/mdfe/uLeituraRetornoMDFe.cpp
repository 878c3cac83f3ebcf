#include "fiscal/mdfe/uLeituraRetornoMDFe.h"

#include "fiscal/dfe/uLeitor.h"

namespace mdfe {

using enum TfscFormatoCampo;

TfscTipoAmbiente LerTipoAmbiente(TLeitor &Leitor)
{
    bool ok = false;
    return StrToTipoAmbiente(ok, Leitor.LerCampo(fcTexto, QStringLiteral("tpAmb")).toString());
}

bool LerCabecalhoRetorno(TLeitor &Leitor, const QString &Raiz, TCabecalhoRetorno &Cabecalho)
{
    if (Leitor.ExtrairGrupo(1, Raiz).isEmpty())
        return false;
    Cabecalho.versao = Leitor.LerAtributo(QStringLiteral("versao"), Raiz);
    Cabecalho.tpAmb = LerTipoAmbiente(Leitor);
    Cabecalho.verAplic = Leitor.LerCampo(fcTexto, QStringLiteral("verAplic")).toString();
    Cabecalho.cStat = Leitor.LerCampo(fcInteiro, QStringLiteral("cStat")).toInt();
    Cabecalho.xMotivo = Leitor.LerCampo(fcTexto, QStringLiteral("xMotivo")).toString();
    Cabecalho.cUF = Leitor.LerCampo(fcInteiro, QStringLiteral("cUF")).toInt();
    return true;
}

} // namespace mdfe
