/*
 * Reads a retConsReci answer for the document kind given by the suffix. The header fields come
 * from the root group, whose name is retConsReci plus the suffix, such as retConsReciNFe. Only
 * when cStat is 104 does it add one ProtDFe entry per prot group. Each entry keeps its raw group
 * in XMLprotDFe, plus the protocol fields when it holds an infProt.
 */
#include "fiscal/dfe/uRetConsReciDFe.h"

#include <exception>

TRetConsReciDFe::TRetConsReciDFe(const QString &Sufixo) : m_sufixo(Sufixo) {}

bool TRetConsReciDFe::LerXml()
{
    using enum TfscFormatoCampo;
    try {
        bool ok = false;
        // ProtDFe is emptied before the root check, so a reading that fails still leaves no
        // protocols from a previous answer.
        ProtDFe.Clear();
        Leitor.Grupo = Leitor.Arquivo;
        const QString raiz = QStringLiteral("retConsReci") + m_sufixo;
        // With no root group, the method returns before any field is touched, so the header fields
        // keep their previous values.
        if (Leitor.ExtrairGrupo(1, raiz).isEmpty())
            return false;
        versao = Leitor.LerAtributo(QStringLiteral("versao"), raiz);
        tpAmb = StrToTipoAmbiente(ok, Leitor.LerCampo(fcTexto, QStringLiteral("tpAmb")).toString());
        verAplic = Leitor.LerCampo(fcTexto, QStringLiteral("verAplic")).toString();
        nRec = Leitor.LerCampo(fcTexto, QStringLiteral("nRec")).toString();
        cStat = Leitor.LerCampo(fcInteiro, QStringLiteral("cStat")).toInt();
        xMotivo = Leitor.LerCampo(fcTexto, QStringLiteral("xMotivo")).toString();
        cUF = Leitor.LerCampo(fcInteiro, QStringLiteral("cUF")).toInt();
        cMsg = Leitor.LerCampo(fcInteiro, QStringLiteral("cMsg")).toInt();
        xMsg = Leitor.LerCampo(fcTexto, QStringLiteral("xMsg")).toString();

        if (cStat == 104) {
            const QString grupoProtocolo = QStringLiteral("prot") + m_sufixo;
            // Items are numbered from 1, and the loop stops at the first number with no prot
            // group. For example, three protNFe groups give entries 1 to 3, and the search stops
            // at 4.
            for (int item = 1;; ++item) {
                // Protocols are looked for inside the answer's own group only.
                const QString protocolo = Leitor.ExtrairGrupo(2, grupoProtocolo, QString(), item);
                if (protocolo.isEmpty())
                    break;
                // The entry is added before infProt is checked, so a prot group without infProt
                // still yields an entry that holds only its raw XML.
                TProtDFeCollectionItem &p = ProtDFe.New();
                p.XMLprotDFe = protocolo;
                if (Leitor.ExtrairGrupo(3, QStringLiteral("infProt")).isEmpty())
                    continue;
                p.Id = Leitor.LerAtributo(QStringLiteral("Id"), QStringLiteral("infProt"));
                p.tpAmb = StrToTipoAmbiente(ok, Leitor.LerCampo(fcTexto, QStringLiteral("tpAmb")).toString());
                p.verAplic = Leitor.LerCampo(fcTexto, QStringLiteral("verAplic")).toString();
                p.chDFe = Leitor.LerCampo(fcTexto, QStringLiteral("ch") + m_sufixo).toString();
                p.dhRecbto = Leitor.LerCampo(fcDataHora, QStringLiteral("dhRecbto")).toDateTime();
                p.nProt = Leitor.LerCampo(fcTexto, QStringLiteral("nProt")).toString();
                p.digVal = Leitor.LerCampo(fcTexto, QStringLiteral("digVal")).toString();
                p.cStat = Leitor.LerCampo(fcInteiro, QStringLiteral("cStat")).toInt();
                p.xMotivo = Leitor.LerCampo(fcTexto, QStringLiteral("xMotivo")).toString();
            }
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
