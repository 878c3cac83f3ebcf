/*
 * Writes the consSitNFe query in the configured version: the environment, the fixed service
 * CONSULTAR and the access key.
 */
#include "fiscal/nfe/uConsSitNFe.h"

#include "fiscal/dfe/uMensagemDFe.h"
#include "fiscal/nfe/NFeConstantes.h"

bool TConsSitNFe::GerarXML()
{
    using enum TfscFormatoCampo;
    IniciarMensagem(Gerador, QStringLiteral("consSitNFe"), AtributoNamespaceNFe(), Versao);
    Gerador.EscreverCampo(fcTexto, QStringLiteral("EP03"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
                          QStringLiteral("Identificação do Ambiente"));
    Gerador.EscreverCampo(fcTexto, QStringLiteral("EP04"), QStringLiteral("xServ"), 9, 9, 1,
                          QStringLiteral("CONSULTAR"), QStringLiteral("Serviço Solicitado"));
    // The key is written as digits with both length limits at 44, so any other length is outside
    // the field's rule.
    Gerador.EscreverCampo(fcDigitos, QStringLiteral("EP05"), QStringLiteral("chNFe"), 44, 44, 1, chNFe,
                          QStringLiteral("Chave da NFe"));
    Gerador.EscreverGrupo(QStringLiteral("/consSitNFe"));
    return Gerador.ListaDeAlertas.isEmpty();
}
