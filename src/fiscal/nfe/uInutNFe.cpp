/*
 * Writes the number-voiding request. It first builds the Id from the range's fields and then
 * writes infInut one field at a time through the generator. Each invalid value is recorded as an
 * alert instead of stopping the writing. The signature block is appended when a URI is set. The
 * return value only reports whether the alert list stayed empty.
 */
#include "fiscal/nfe/uInutNFe.h"

#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/fscValidacoes.h"
#include "fiscal/dfe/uMensagemDFe.h"
#include "fiscal/nfe/NFeConstantes.h"

namespace {

// The length is 2 + 2 + 2 + 14 + 2 + 3 + 9 + 9: "ID", state, year, CNPJ, model, series, and the
// first and last numbers, each zero-padded.
constexpr int tamanhoIdInutilizacao = 43;

} // namespace

bool TinutNFe::GerarXML()
{
    using enum TfscFormatoCampo;
    TGerador &g = Gerador;
    const QString cnpj = SomenteNumeros(CNPJ);
    // The Id is built before ano is shortened. The year is padded to four digits and its last two
    // are kept, so 2024 gives "2024" and then "24", while 24 gives "0024" and then "24". The CNPJ
    // is reduced to its digits first.
    Id = QStringLiteral("ID") + IntParaStrZeros(cUF, 2) + IntParaStrZeros(ano, 4).right(2)
         + cnpj + IntParaStrZeros(mod, 2) + IntParaStrZeros(serie, 3) + IntParaStrZeros(nNFIni, 9)
         + IntParaStrZeros(nNFFin, 9);
    // The member itself is changed, so a second call sees 24 and still produces the same Id and
    // year field.
    if (ano > 2000)
        ano -= 2000;

    IniciarMensagem(g, QStringLiteral("inutNFe"), AtributoNamespaceNFe(), Versao);
    g.EscreverGrupo(QStringLiteral("infInut Id=\"") + EscaparTextoXML(Id) + QLatin1Char('"'));
    // A shorter Id comes from a CNPJ with fewer than 14 digits. Any wider value lengthens it
    // instead.
    if (Id.size() < tamanhoIdInutilizacao)
        g.RegistrarAlerta(QStringLiteral("DP04"), QStringLiteral("ID"), QString(),
                          QStringLiteral("ID de inutilização inválido"));
    g.EscreverCampo(fcTexto, QStringLiteral("DP05"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
                    QStringLiteral("Identificação do Ambiente"));
    g.EscreverCampo(fcTexto, QStringLiteral("DP06"), QStringLiteral("xServ"), 10, 10, 1, QStringLiteral("INUTILIZAR"),
                    QStringLiteral("Serviço Solicitado"));
    g.EscreverCampo(fcInteiro, QStringLiteral("DP07"), QStringLiteral("cUF"), 2, 2, 1, cUF,
                    QStringLiteral("Código do UF (Unidade da Federação)"));
    if (!ValidarCodigoUF(cUF))
        g.RegistrarAlerta(QStringLiteral("DP07"), QStringLiteral("cUF"), QStringLiteral("Código do UF (Unidade da Federação)"),
                          MsgConteudoInvalidoNFe());
    g.EscreverCampo(fcInteiro, QStringLiteral("DP08"), QStringLiteral("ano"), 2, 2, 1, ano, QStringLiteral("Ano"));
    g.EscreverCampo(fcDigitos, QStringLiteral("DP09"), QStringLiteral("CNPJ"), 14, 14, 1, cnpj,
                    QStringLiteral("CNPJ(MF)"));
    if (!ValidarCNPJ(cnpj))
        g.RegistrarAlerta(QStringLiteral("DP09"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                          MsgConteudoInvalidoNFe());
    g.EscreverCampo(fcInteiro, QStringLiteral("DP10"), QStringLiteral("mod"), 2, 2, 1, mod, QStringLiteral("Modelo"));
    g.EscreverCampo(fcInteiro, QStringLiteral("DP11"), QStringLiteral("serie"), 1, 3, 1, serie,
                    QStringLiteral("Série do Documento Fiscal"));
    g.EscreverCampo(fcInteiro, QStringLiteral("DP12"), QStringLiteral("nNFIni"), 1, 9, 1, nNFIni,
                    QStringLiteral("Numero inicial"));
    g.EscreverCampo(fcInteiro, QStringLiteral("DP13"), QStringLiteral("nNFFin"), 1, 9, 1, nNFFin,
                    QStringLiteral("Numero final"));
    // The range is still written when it is reversed. Only an alert marks it.
    if (nNFFin < nNFIni)
        g.RegistrarAlerta(QStringLiteral("DP13"), QStringLiteral("nNFFin"), QStringLiteral("Numero final"),
                          QStringLiteral("O numero final não pode ser menor que o inicial"));
    // The justification is cleaned according to the generator's options for spaces and accents,
    // and its XML entities are decoded before it is written with a length of 15 to 255.
    const QString justificativa = TratarTextoXML(g.Opcoes.RetirarEspacos, xJust, g.Opcoes.RetirarAcentos, true,
                                                 QStringLiteral(";"));
    g.EscreverCampo(fcTexto, QStringLiteral("CP14"), QStringLiteral("xJust"), 15, 255, 1,
                    DecodificarEntidadesXML(justificativa), QStringLiteral("Justificativa"));
    g.EscreverGrupo(QStringLiteral("/infInut"));
    // The signature takes the generator's indentation setting so that its inserted XML matches the
    // surrounding message.
    if (!signature.URI.isEmpty()) {
        signature.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
        signature.GerarXML();
        g.InserirXML(signature.Gerador.ArquivoFormatoXML);
    }
    g.EscreverGrupo(QStringLiteral("/inutNFe"));
    return g.ListaDeAlertas.isEmpty();
}
