/*
 * Builds the consMDFeNaoEnc request in the member generator. It writes the root group with
 * namespace and version, then the environment, the fixed service text, and the issuer's CNPJ or
 * CPF reduced to digits.
 */
#include "fiscal/mdfe/uConsMDFeNaoEnc.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/mdfe/MDFeConstantes.h"

namespace mdfe {

using enum TfscFormatoCampo;

bool TConsMDFeNaoEnc::GerarXML()
{
    TGerador &g = Gerador;
    // Alerts and text are emptied first, so the result and the XML come from this call alone.
    g.ListaDeAlertas.clear();
    g.ArquivoFormatoXML.clear();
    g.EscreverGrupo(QStringLiteral("consMDFeNaoEnc ") + AtributoNamespaceMDFe() + QStringLiteral(" versao=\"")
                    + Versao + QLatin1Char('"'));
    g.EscreverCampo(fcTexto, QStringLiteral("CP03"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
                    QStringLiteral("Identificação do Ambiente"));
    // The schema fixes this text with its accent: it is written without
    // the accent removal of free text.
    g.EscreverCampo(fcTexto, QStringLiteral("CP04"), QStringLiteral("xServ"), 24, 24, 1,
                    QStringLiteral("CONSULTAR NÃO ENCERRADOS"), QStringLiteral("Serviço Solicitado"), false);
    g.EscreverCampoCNPJCPF(QStringLiteral("CP05"), QStringLiteral("CP05a"), SomenteNumeros(CNPJCPF));
    g.EscreverGrupo(QStringLiteral("/consMDFeNaoEnc"));
    // True only when no alert was raised while writing.
    return g.ListaDeAlertas.isEmpty();
}

} // namespace mdfe
