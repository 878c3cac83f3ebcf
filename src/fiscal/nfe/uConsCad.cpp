/*
 * Writes the ConsCad registry query inside infCons: the fixed service name CONS-CAD, the state,
 * and one taxpayer identifier.
 */
#include "fiscal/nfe/uConsCad.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uMensagemDFe.h"
#include "fiscal/nfe/NFeConstantes.h"

bool TConsCad::GerarXML()
{
    using enum TfscFormatoCampo;
    TGerador &g = Gerador;
    IniciarMensagem(g, QStringLiteral("ConsCad"), AtributoNamespaceNFe(), Versao);
    g.EscreverGrupo(QStringLiteral("infCons"));
    g.EscreverCampo(fcTexto, QStringLiteral("GP04"), QStringLiteral("xServ"), 8, 8, 1, QStringLiteral("CONS-CAD"),
                    QStringLiteral("Serviço Solicitado"));
    g.EscreverCampo(fcTexto, QStringLiteral("GP05"), QStringLiteral("UF"), 2, 2, 1, UF, QStringLiteral("Sigla da UF"));
    // IE wins over CNPJ, and CNPJ over CPF; blank or space-only values are skipped, and when all
    // three are empty no identifier is written.
    if (!Aparar(IE).isEmpty())
        g.EscreverCampo(fcTexto, QStringLiteral("GP06"), QStringLiteral("IE"), 2, 14, 1, IE,
                        QStringLiteral("Inscrição Estadual"));
    else if (!Aparar(CNPJ).isEmpty())
        g.EscreverCampoCNPJCPF(QStringLiteral("GP07"), QStringLiteral("GP08"), CNPJ);
    else if (!Aparar(CPF).isEmpty())
        g.EscreverCampoCNPJCPF(QStringLiteral("GP07"), QStringLiteral("GP08"), CPF);
    g.EscreverGrupo(QStringLiteral("/infCons"));
    g.EscreverGrupo(QStringLiteral("/ConsCad"));
    return g.ListaDeAlertas.isEmpty();
}
