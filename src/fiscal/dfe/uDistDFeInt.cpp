/*
 * Builds the DF-e distribution request: an optional wrapper group around distDFeInt, the
 * environment, an optional author state code and the CNPJ or CPF. It then writes exactly one
 * query: a single NSU, a single access key, or everything after the last NSU received. The
 * wrapper, key group and key tag names are given at creation.
 */
#include "fiscal/dfe/uDistDFeInt.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscTexto.h"

#include <limits>

TDistDFeInt::TDistDFeInt(const QString &Versao, const QString &AtributoNamespace, const QString &GrupoEnvoltorio,
                         const QString &GrupoConsChave, const QString &TagChave, bool IncluirCUFAutor)
    : Versao(Versao), AtributoNamespace(AtributoNamespace), GrupoEnvoltorio(GrupoEnvoltorio),
      GrupoConsChave(GrupoConsChave), TagChave(TagChave), IncluirCUFAutor(IncluirCUFAutor)
{
}

QString FormatarNSU(const QString &NSU)
{
    bool ok = false;
    const qlonglong n = Aparar(NSU).toLongLong(&ok);
    // Text that is not a number, is negative or is above the 32-bit signed maximum becomes 0. For
    // example, "123" gives 000000000000123 and "abc" gives fifteen zeros.
    const qlonglong valor = ok && n >= 0 && n <= std::numeric_limits<qint32>::max() ? n : 0;
    return IntParaStrZeros(valor, 15);
}

bool TDistDFeInt::GerarXML()
{
    using enum TfscFormatoCampo;
    TGerador &g = Gerador;
    // Output and alerts are cleared here, and indentation starts at zero, because the root may sit
    // inside the wrapper group.
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    g.Opcoes.NivelIdentacao = 0;
    if (!GrupoEnvoltorio.isEmpty())
        g.EscreverGrupo(GrupoEnvoltorio);
    g.EscreverGrupo(QStringLiteral("distDFeInt ") + AtributoNamespace + QStringLiteral(" versao=\"") + Versao
                    + QLatin1Char('"'));
    g.EscreverCampo(fcTexto, QStringLiteral("A03"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
                    QStringLiteral("Identificação do Ambiente"));
    if (IncluirCUFAutor)
        g.EscreverCampo(fcInteiro, QStringLiteral("A04"), QStringLiteral("cUFAutor"), 2, 2, 0, cUFAutor,
                        QStringLiteral("Sigla da UF"));
    g.EscreverCampoCNPJCPF(QStringLiteral("A05"), QStringLiteral("A06"), CNPJCPF);

    // NSU takes precedence over chDFe. With neither, distNSU is written from ultNSU, and an empty
    // ultNSU formats as fifteen zeros.
    if (!Aparar(NSU).isEmpty()) {
        g.EscreverGrupo(QStringLiteral("consNSU"));
        g.EscreverCampo(fcTexto, QStringLiteral("A10"), QStringLiteral("NSU"), 1, 15, 1, FormatarNSU(NSU),
                        QStringLiteral("NSU específico"));
        g.EscreverGrupo(QStringLiteral("/consNSU"));
    } else if (!Aparar(chDFe).isEmpty()) {
        g.EscreverGrupo(GrupoConsChave);
        g.EscreverCampo(fcTexto, QStringLiteral("A12"), TagChave, 44, 44, 1, chDFe, QStringLiteral("Chave do DFe"));
        // An invalid key is still written, and the added alert makes the result false.
        if (!ValidarChaveAcesso(chDFe))
            g.RegistrarAlerta(QStringLiteral("A12"), TagChave, QStringLiteral("Chave do DFe"),
                              QStringLiteral("Chave do DFe inválida"));
        g.EscreverGrupo(QLatin1Char('/') + GrupoConsChave);
    } else {
        g.EscreverGrupo(QStringLiteral("distNSU"));
        g.EscreverCampo(fcTexto, QStringLiteral("A08"), QStringLiteral("ultNSU"), 1, 15, 1, FormatarNSU(ultNSU),
                        QStringLiteral("Último NSU recebido pela Empresa"));
        g.EscreverGrupo(QStringLiteral("/distNSU"));
    }
    g.EscreverGrupo(QStringLiteral("/distDFeInt"));
    // The wrapper is closed after the root, mirroring the opening order.
    if (!GrupoEnvoltorio.isEmpty())
        g.EscreverGrupo(QLatin1Char('/') + GrupoEnvoltorio);
    return g.ListaDeAlertas.isEmpty();
}
