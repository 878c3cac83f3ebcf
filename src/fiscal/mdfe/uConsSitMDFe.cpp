/*
 * Builds the consSitMDFe situation query for one manifest key in the member generator:
 * environment, fixed service text and the key reduced to digits. On top of the generator's own
 * length rules, the key is checked as an access key, and any alert makes GerarXML return false.
 */
#include "fiscal/mdfe/uConsSitMDFe.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/mdfe/MDFeConstantes.h"

namespace mdfe {

using enum TfscFormatoCampo;

bool TConsSitMDFe::GerarXML()
{
    TGerador &g = Gerador;
    g.ListaDeAlertas.clear();
    g.ArquivoFormatoXML.clear();
    g.EscreverGrupo(QStringLiteral("consSitMDFe ") + AtributoNamespaceMDFe() + QStringLiteral(" versao=\"") + Versao
                    + QLatin1Char('"'));
    g.EscreverCampo(fcTexto, QStringLiteral("CP03"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
                    QStringLiteral("Identificação do Ambiente"));
    g.EscreverCampo(fcTexto, QStringLiteral("CP04"), QStringLiteral("xServ"), 9, 9, 1, QStringLiteral("CONSULTAR"),
                    QStringLiteral("Serviço Solicitado"));
    const QString chave = SomenteNumeros(chMDFe);
    const QString descricao = QStringLiteral("Chave de acesso do MDF-e");
    g.EscreverCampo(fcDigitos, QStringLiteral("CP05"), QStringLiteral("chMDFe"), 44, 44, 1, chave, descricao);
    // The key is written even when the check fails: the failure only adds an alert, so the caller
    // learns of it through the return value.
    if (!ValidarChaveAcesso(chave))
        g.RegistrarAlerta(QStringLiteral("CP05"), QStringLiteral("chMDFe"), descricao,
                          QStringLiteral("Chave do MDFe inválida"));
    g.EscreverGrupo(QStringLiteral("/consSitMDFe"));
    return g.ListaDeAlertas.isEmpty();
}

} // namespace mdfe
