/*
 * Builds the batch-receipt query: the root tag is consReci followed by the kind's suffix, opened
 * with the kind's namespace and version, holding the environment and the receipt number, then
 * closed with the matching tag.
 */
#include "fiscal/dfe/uConsReciDFe.h"

#include "fiscal/dfe/uMensagemDFe.h"

TConsReciDFe::TConsReciDFe(const QString &Versao, const QString &AtributoNamespace, const QString &SufixoTag)
    : Versao(Versao), AtributoNamespace(AtributoNamespace), SufixoTag(SufixoTag)
{
}

bool TConsReciDFe::GerarXML()
{
    using enum TfscFormatoCampo;
    // The closing tag is built from this same string, so "NFe" yields consReciNFe ...
    // /consReciNFe.
    const QString raiz = QStringLiteral("consReci") + SufixoTag;
    IniciarMensagem(Gerador, raiz, AtributoNamespace, Versao);
    Gerador.EscreverCampo(fcTexto, QStringLiteral("BP03"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
                          QStringLiteral("Identificação do Ambiente"));
    Gerador.EscreverCampo(fcDigitos, QStringLiteral("BP04"), QStringLiteral("nRec"), 15, 15, 1, nRec,
                          QStringLiteral("Numero do recibo"));
    Gerador.EscreverGrupo(QLatin1Char('/') + raiz);
    // The result depends only on the alert list, so the XML text stays in Gerador even when false
    // is returned.
    return Gerador.ListaDeAlertas.isEmpty();
}
