/*
 * Fills TRetAdmCSCNFCe from the answer already placed in Leitor: first the root's version
 * attribute and status fields, then one dadosCsc entry per group found.
 */
#include "fiscal/nfe/uRetAdmCSCNFCe.h"

#include "fiscal/dfe/uMensagemDFe.h"

#include <exception>

bool TRetAdmCSCNFCe::LerXml()
{
    using enum TfscFormatoCampo;
    try {
        if (Leitor.ExtrairGrupo(1, QStringLiteral("retAdmCscNFCe")).isEmpty())
            return false;
        bool ok = false;
        versao = Leitor.LerAtributo(QStringLiteral("versao"), QStringLiteral("retAdmCscNFCe"));
        tpAmb = LerTpAmb(Leitor);
        indOp = StrToOperacaoCSC(ok, Leitor.LerCampo(fcTexto, QStringLiteral("indOp")).toString());
        cStat = Leitor.LerCampo(fcInteiro, QStringLiteral("cStat")).toInt();
        xMotivo = Leitor.LerCampo(fcTexto, QStringLiteral("xMotivo")).toString();
        dadosCsc.Clear();
        // Each level-2 dadosCsc group is read into a new entry, and the loop stops at the first
        // empty group.
        for (int i = 1; !Leitor.ExtrairGrupo(2, QStringLiteral("dadosCsc"), QString(), i).isEmpty(); ++i) {
            TRetdadosCscCollectionItem &item = dadosCsc.Add();
            item.idCsc = Leitor.LerCampo(fcInteiro, QStringLiteral("idCsc")).toInt();
            item.CSC = Leitor.LerCampo(fcTexto, QStringLiteral("codigoCsc")).toString();
        }
        if (dadosCsc.isEmpty())
            dadosCsc.Add();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
