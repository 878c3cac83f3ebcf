/*
 * Reads a registry-consult answer (retConsCad) from Leitor into TRetConsCad. The infCons header
 * fields come first, then one InfCad entry per infCad group. After a good reading InfCad holds at
 * least one entry, and CNPJ and CPF are padded by Documento.
 */
#include "fiscal/nfe/uRetConsCad.h"
#include "fiscal/dfe/uMensagemDFe.h"

#include "fiscal/dfe/fscTexto.h"

#include <exception>

using enum TfscFormatoCampo;

namespace {

// A CNPJ or CPF that some authorities write without its leading zeros.
QString Documento(TLeitor &Leitor, const char *Tag, int Tamanho, const QString &Parada = QString())
{
    const QString valor = Aparar(LerTexto(Leitor, Tag, Parada));
    // An absent document stays empty instead of being filled out with zeros.
    return valor.isEmpty() ? valor : PreencherZeros(valor, Tamanho);
}

} // namespace

bool TRetConsCad::LerXml()
{
    try {
        const QString raiz = Leitor.ExtrairGrupo(1, QStringLiteral("retConsCad"));
        // Read before the checks, so versao is set even when the answer is rejected.
        versao = Leitor.LerAtributo(QStringLiteral("versao"), QStringLiteral("retConsCad"));
        // Both the root and infCons are required; without either, false is given and every field
        // except versao keeps its old value.
        if (raiz.isEmpty() || Leitor.ExtrairGrupo(2, QStringLiteral("infCons")).isEmpty())
            return false;
        // Header reads stop at infCad, so the IE, UF, CNPJ and CPF of the first registry entry are
        // not taken as the consult's own.
        const QString parada = QStringLiteral("infCad");
        CNPJ = Documento(Leitor, "CNPJ", 14, parada);
        CPF = Documento(Leitor, "CPF", 11, parada);
        verAplic = LerTexto(Leitor, "verAplic", parada);
        cStat = LerInteiro(Leitor, "cStat");
        xMotivo = LerTexto(Leitor, "xMotivo", parada);
        UF = LerTexto(Leitor, "UF", parada);
        IE = LerTexto(Leitor, "IE", parada);
        dhCons = Leitor.LerCampo(fcDataHora, QStringLiteral("dhCons"), parada).toDateTime();
        cUF = Leitor.LerCampo(fcInteiro, QStringLiteral("cUF"), parada).toInt();

        InfCad.Clear();
        // Each infCad group, taken at level 3, is read into a new entry, and the loop ends at the
        // first empty group.
        for (int i = 1; !Leitor.ExtrairGrupo(3, QStringLiteral("infCad"), QString(), i).isEmpty(); ++i) {
            TInfCadCollectionItem &c = InfCad.Add();
            c.IE = LerTexto(Leitor, "IE");
            c.CNPJ = Documento(Leitor, "CNPJ", 14);
            c.CPF = Documento(Leitor, "CPF", 11);
            c.UF = LerTexto(Leitor, "UF");
            c.cSit = LerInteiro(Leitor, "cSit");
            c.indCredNFe = LerInteiro(Leitor, "indCredNFe");
            c.indCredCTe = LerInteiro(Leitor, "indCredCTe");
            c.xNome = LerTexto(Leitor, "xNome");
            c.xFant = LerTexto(Leitor, "xFant");
            c.xRegApur = LerTexto(Leitor, "xRegApur");
            c.CNAE = LerInteiro(Leitor, "CNAE");
            c.dIniAtiv = LerData(Leitor, "dIniAtiv");
            c.dUltSit = LerData(Leitor, "dUltSit");
            c.dBaixa = LerData(Leitor, "dBaixa");
            c.IEUnica = LerTexto(Leitor, "IEUnica");
            c.IEAtual = LerTexto(Leitor, "IEAtual");
            c.xLgr = LerTexto(Leitor, "xLgr");
            c.nro = LerTexto(Leitor, "nro");
            c.xCpl = LerTexto(Leitor, "xCpl");
            c.xBairro = LerTexto(Leitor, "xBairro");
            c.cMun = LerInteiro(Leitor, "cMun");
            c.xMun = LerTexto(Leitor, "xMun");
            c.CEP = LerInteiro(Leitor, "CEP");
        }
        // An answer with no infCad still leaves one default entry.
        if (InfCad.isEmpty())
            InfCad.Add();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
