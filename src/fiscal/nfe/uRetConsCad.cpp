#include "fiscal/nfe/uRetConsCad.h"

#include "fiscal/dfe/fscTexto.h"

#include <exception>

using enum TfscFormatoCampo;

namespace {

// The establishments come after the query's own fields; a field of
// infCons read with Parada "infCad" is never taken from an establishment.
QString Texto(TLeitor &Leitor, const char *Tag, const QString &Parada = QString())
{
    return Leitor.LerCampo(fcTexto, QLatin1String(Tag), Parada).toString();
}

int Inteiro(TLeitor &Leitor, const char *Tag)
{
    return Leitor.LerCampo(fcInteiro, QLatin1String(Tag)).toInt();
}

QDateTime Data(TLeitor &Leitor, const char *Tag)
{
    return Leitor.LerCampo(fcData, QLatin1String(Tag)).toDateTime();
}

// A CNPJ or CPF that some authorities write without its leading zeros.
QString Documento(TLeitor &Leitor, const char *Tag, int Tamanho, const QString &Parada = QString())
{
    const QString valor = Aparar(Texto(Leitor, Tag, Parada));
    return valor.isEmpty() ? valor : PreencherZeros(valor, Tamanho);
}

} // namespace

bool TRetConsCad::LerXml()
{
    try {
        const QString raiz = Leitor.ExtrairGrupo(1, QStringLiteral("retConsCad"));
        versao = Leitor.LerAtributo(QStringLiteral("versao"), QStringLiteral("retConsCad"));
        if (raiz.isEmpty() || Leitor.ExtrairGrupo(2, QStringLiteral("infCons")).isEmpty())
            return false;
        const QString parada = QStringLiteral("infCad");
        CNPJ = Documento(Leitor, "CNPJ", 14, parada);
        CPF = Documento(Leitor, "CPF", 11, parada);
        verAplic = Texto(Leitor, "verAplic", parada);
        cStat = Inteiro(Leitor, "cStat");
        xMotivo = Texto(Leitor, "xMotivo", parada);
        UF = Texto(Leitor, "UF", parada);
        IE = Texto(Leitor, "IE", parada);
        dhCons = Leitor.LerCampo(fcDataHora, QStringLiteral("dhCons"), parada).toDateTime();
        cUF = Leitor.LerCampo(fcInteiro, QStringLiteral("cUF"), parada).toInt();

        InfCad.Clear();
        for (int i = 1; !Leitor.ExtrairGrupo(3, QStringLiteral("infCad"), QString(), i).isEmpty(); ++i) {
            TInfCadCollectionItem &c = InfCad.Add();
            c.IE = Texto(Leitor, "IE");
            c.CNPJ = Documento(Leitor, "CNPJ", 14);
            c.CPF = Documento(Leitor, "CPF", 11);
            c.UF = Texto(Leitor, "UF");
            c.cSit = Inteiro(Leitor, "cSit");
            c.indCredNFe = Inteiro(Leitor, "indCredNFe");
            c.indCredCTe = Inteiro(Leitor, "indCredCTe");
            c.xNome = Texto(Leitor, "xNome");
            c.xFant = Texto(Leitor, "xFant");
            c.xRegApur = Texto(Leitor, "xRegApur");
            c.CNAE = Inteiro(Leitor, "CNAE");
            c.dIniAtiv = Data(Leitor, "dIniAtiv");
            c.dUltSit = Data(Leitor, "dUltSit");
            c.dBaixa = Data(Leitor, "dBaixa");
            c.IEUnica = Texto(Leitor, "IEUnica");
            c.IEAtual = Texto(Leitor, "IEAtual");
            c.xLgr = Texto(Leitor, "xLgr");
            c.nro = Texto(Leitor, "nro");
            c.xCpl = Texto(Leitor, "xCpl");
            c.xBairro = Texto(Leitor, "xBairro");
            c.cMun = Inteiro(Leitor, "cMun");
            c.xMun = Texto(Leitor, "xMun");
            c.CEP = Inteiro(Leitor, "CEP");
        }
        if (InfCad.isEmpty())
            InfCad.Add();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
