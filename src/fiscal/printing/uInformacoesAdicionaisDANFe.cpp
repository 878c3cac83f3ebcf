/*
 * Builds the additional-data text of a DANFE. It gathers fixed notes and the DANFE component's
 * texts, wraps them with QuebrarInformacoesAdicionais, and gives the first lines to the first
 * page's memo. Any remaining lines are rewrapped at the continuation width. Semicolons mark forced
 * breaks throughout and are stripped only from the final lines.
 */
#include "fiscal/printing/uInformacoesAdicionaisDANFe.h"

#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/uCarimbosDANFe.h"
#include "fiscal/printing/uFiscalNFeDANFEClass.h"

#include <algorithm>

namespace {

QStringList semPontoEVirgula(QStringList Linhas)
{
    for (QString &linha : Linhas)
        linha.remove(u';');
    return Linhas;
}

}  // namespace

QStringList QuebrarInformacoesAdicionais(const QString &Texto, int Largura)
{
    QString texto = Texto;
    // "\r\n" is replaced before the lone "\n" so that the pair becomes one ";" rather than two.
    texto.replace(QLatin1String("\r\n"), QLatin1String(";"));
    texto.replace(u'\n', u';');
    // With a width of at least 1, every pass consumes at least one character, so the loop ends.
    const int largura = std::max(Largura, 1);
    QStringList linhas;
    qsizetype posicao = 0;
    while (posicao < texto.size()) {
        const QString pedaco = texto.mid(posicao, largura);
        QString linha = pedaco;
        const qsizetype pontoEVirgula = pedaco.indexOf(u';');
        if (pontoEVirgula >= 0) {
            linha = pedaco.left(pontoEVirgula + 1);
        } else {
            const qsizetype ultimoBranco = pedaco.lastIndexOf(u' ');
            // A piece is cut at its last blank only when that blank is not its final character and
            // at least a full width of text remains. For example, with width 10, "abc def ghijkl"
            // gives "abc def " and then "ghijkl", because the 6-character tail is taken whole.
            const bool restoCurto = texto.size() - posicao < largura;
            if (ultimoBranco >= 0 && ultimoBranco + 1 < largura && !restoCurto)
                linha = pedaco.left(ultimoBranco + 1);
        }
        posicao += linha.size();
        // The position has already advanced past the blank, so dropping it here does not shift
        // later pieces. A line made of a single blank becomes empty and is skipped.
        if (linha.startsWith(u' '))
            linha.remove(0, 1);
        if (!linha.isEmpty())
            linhas.append(linha);
    }
    return linhas;
}

TInformacoesAdicionaisDANFe InformacoesAdicionaisDANFe(const TFiscalNFeDANFEClass &DANFe, const TNFe &NFe,
                                                       int LimiteLinhas, int Largura, int LarguraContinuacao)
{
    QStringList linhas;
    const TfscTipoEmissao tipo = NFe.ide.tpEmis;
    // The protocol line appears only for contingency or FSDA emission that was later authorised
    // with cStat 100.
    if ((tipo == TfscTipoEmissao::teContingencia || tipo == TfscTipoEmissao::teFSDA) && NFe.procNFe.cStat == 100)
        linhas += QuebrarInformacoesAdicionais(
            QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: ") + TextoProtocoloDANFe(NFe), Largura);
    if (!NFe.dest.ISUF.trimmed().isEmpty())
        linhas += QuebrarInformacoesAdicionais(QStringLiteral("INSCRIÇÃO SUFRAMA: ") + NFe.dest.ISUF.trimmed(),
                                               Largura);
    // These texts are concatenated without separators; any breaks come from the ";" or line breaks
    // inside them.
    const QString texto = DANFe.TextoDocumentosReferenciados(NFe) + DANFe.TextoInfAdFisco(NFe) +
                          DANFe.TextoObsFisco(NFe) + DANFe.TextoProcessosReferenciados(NFe) +
                          DANFe.TextoObsContribuinte(NFe) + DANFe.TextoInfComplementar(NFe) +
                          DANFe.TextoAvisoContingencia(NFe);
    linhas += QuebrarInformacoesAdicionais(texto, Largura);

    TInformacoesAdicionaisDANFe resultado;
    // A negative limit counts as 0, which sends every line to the continuation.
    const qsizetype limite = std::max(LimiteLinhas, 0);
    resultado.Rodape = semPontoEVirgula(linhas.mid(0, limite));
    if (linhas.size() > limite)
        resultado.Continuacao =
            semPontoEVirgula(QuebrarInformacoesAdicionais(linhas.mid(limite).join(QString()), LarguraContinuacao));
    return resultado;
}
