/*
 * Reads the opening fields shared by MDF-e authority answers.
 */
#include "fiscal/mdfe/uLeituraRetornoMDFe.h"

namespace mdfe {

using enum TfscFormatoCampo;

bool TRetornoMDFe::LerCabecalho(const QString &Raiz)
{
    // The root is selected first, so the field reads below search inside that group.
    if (Leitor.ExtrairGrupo(1, Raiz).isEmpty())
        return false;
    versao = Leitor.LerAtributo(QStringLiteral("versao"), Raiz);
    tpAmb = LerTpAmb(Leitor);
    verAplic = Leitor.LerCampo(fcTexto, QStringLiteral("verAplic")).toString();
    cStat = Leitor.LerCampo(fcInteiro, QStringLiteral("cStat")).toInt();
    xMotivo = Leitor.LerCampo(fcTexto, QStringLiteral("xMotivo")).toString();
    cUF = Leitor.LerCampo(fcInteiro, QStringLiteral("cUF")).toInt();
    return true;
}

} // namespace mdfe
