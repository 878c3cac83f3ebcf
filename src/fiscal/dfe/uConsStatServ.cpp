/*
 * Builds the service-status request for the NF-e or MDF-e. The root is consStatServ followed by
 * the kind's suffix and holds the environment, the state code when IncluirCUF is set, and the
 * fixed service name STATUS.
 */
#include "fiscal/dfe/uConsStatServ.h"

#include "fiscal/dfe/uMensagemDFe.h"

TConsStatServ::TConsStatServ(const QString &Versao, const QString &AtributoNamespace, const QString &SufixoTag,
                             bool IncluirCUF)
    : Versao(Versao), AtributoNamespace(AtributoNamespace), SufixoTag(SufixoTag), IncluirCUF(IncluirCUF)
{
}

bool TConsStatServ::GerarXML()
{
    using enum TfscFormatoCampo;
    const QString raiz = QStringLiteral("consStatServ") + SufixoTag;
    IniciarMensagem(Gerador, raiz, AtributoNamespace, Versao);
    Gerador.EscreverCampo(fcTexto, QStringLiteral("FP03"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
                          QStringLiteral("Identificação do Ambiente"));
    // With IncluirCUF off the field is left out entirely, so the value of cUF does not matter
    // then.
    if (IncluirCUF)
        Gerador.EscreverCampo(fcInteiro, QStringLiteral("FP04"), QStringLiteral("cUF"), 2, 2, 1, cUF,
                              QStringLiteral("Código do UF (Unidade da Federação)"));
    // The requested service is always the literal STATUS.
    Gerador.EscreverCampo(fcTexto, QStringLiteral("FP05"), QStringLiteral("xServ"), 6, 6, 1, QStringLiteral("STATUS"),
                          QStringLiteral("Serviço Solicitado"));
    // The closing tag is built from the same root string, so the NF-e gives /consStatServ and the
    // MDF-e /consStatServMDFe.
    Gerador.EscreverGrupo(QLatin1Char('/') + raiz);
    return Gerador.ListaDeAlertas.isEmpty();
}
