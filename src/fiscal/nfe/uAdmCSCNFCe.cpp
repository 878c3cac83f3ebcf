/*
 * Builds the admCscNFCe request in the writer: the root with namespace and version, then
 * environment, operation and CNPJ root, and the dadosCsc group only when a code is being revoked.
 */
#include "fiscal/nfe/uAdmCSCNFCe.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uMensagemDFe.h"
#include "fiscal/nfe/NFeConstantes.h"

bool TAdmCSCNFCe::GerarXML()
{
    using enum TfscFormatoCampo;
    TGerador &g = Gerador;
    IniciarMensagem(g, QStringLiteral("admCscNFCe"), AtributoNamespaceNFe(), Versao);
    g.EscreverCampo(fcTexto, QStringLiteral("AP03"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
                    QStringLiteral("Identificação do Ambiente"));
    g.EscreverCampo(fcTexto, QStringLiteral("AP04"), QStringLiteral("indOp"), 1, 1, 1, OperacaoCSCToStr(indOp),
                    QStringLiteral("Indicador de Operação"));
    g.EscreverCampo(fcTexto, QStringLiteral("AP05"), QStringLiteral("raizCNPJ"), 8, 8, 1, raizCNPJ,
                    QStringLiteral("Raiz do CNPJ"));
    // Consult and new-code requests end after raizCNPJ; only a revocation names the code it
    // revokes.
    if (indOp == TfscOperacaoCSC::ocRevogaCSC) {
        g.EscreverGrupo(QStringLiteral("dadosCsc"));
        // The numeric id is left-padded to six digits, so 12 becomes 000012.
        g.EscreverCampo(fcTexto, QStringLiteral("AP07"), QStringLiteral("idCsc"), 6, 6, 1, IntParaStrZeros(idCsc, 6),
                        QStringLiteral("Identificador do CSC"));
        g.EscreverCampo(fcTexto, QStringLiteral("AP08"), QStringLiteral("codigoCsc"), 16, 16, 1, codigoCsc,
                        QStringLiteral("Código do CSC"));
        g.EscreverGrupo(QStringLiteral("/dadosCsc"));
    }
    g.EscreverGrupo(QStringLiteral("/admCscNFCe"));
    // Success is judged only after the whole message is written, by the alerts the writer
    // collected.
    return g.ListaDeAlertas.isEmpty();
}
