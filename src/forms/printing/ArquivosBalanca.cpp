/*
 * Turns a product list into the scale's products and sections files plus one preview line per
 * written product. Each product is trimmed and checked first. A refused product is reported with
 * its reason and written to neither file.
 */
#include "forms/printing/ArquivosBalanca.h"

#include "core/FuncoesMoeda.h"
#include "core/FuncoesTexto.h"
#include "platform/base/Win1252.h"

namespace {

// Accepts only ASCII digits, at most `largura` of them. An empty text passes, so an empty shortcut
// is allowed and is later zero-filled to "000".
bool digitosAteBalanca(const QString &texto, int largura)
{
    if (texto.size() > largura)
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Why the product cannot go to the scale, or empty.
QString motivoRecusaBalanca(const ProdutoBalanca &produto, const QString &codigo, const QString &atalho)
{
    // The code is checked for emptiness separately, since an empty code would pass the digit test.
    if (codigo.isEmpty() || !digitosAteBalanca(codigo, 6))
        return QStringLiteral("o código não cabe em 6 dígitos");
    // Seven digits of cents allow 0 up to 99.999,99; negative prices are refused too.
    if (produto.preco < Currency(0) || produto.preco >= Currency(100000))
        return QStringLiteral("o preço não cabe em 7 dígitos");
    if (!digitosAteBalanca(atalho, 3))
        return QStringLiteral("o atalho não cabe em 3 dígitos");
    return {};
}

// Characters the code page lacks become "?" (the scale shows them so).
QByteArray win1252Balanca(const QString &texto)
{
    QString seguro = texto;
    // Each UTF-16 unit is tested alone, and any the code page cannot hold is replaced in place.
    for (qsizetype i = 0; i < seguro.size(); ++i)
        if (!Win1252::canEncode(seguro.mid(i, 1)))
            seguro[i] = u'?';
    return Win1252::encode(seguro);
}

}  // namespace

ArquivosBalanca MontarArquivosBalanca(const QList<ProdutoBalanca> &produtos)
{
    ArquivosBalanca arquivos;
    int sequencia = 0;
    for (const ProdutoBalanca &produto : produtos) {
        const QString codigoLido = produto.codigo.trimmed();
        const QString atalhoLido = produto.atalho.trimmed();
        const QString motivo = motivoRecusaBalanca(produto, codigoLido, atalhoLido);
        if (!motivo.isEmpty()) {
            arquivos.recusados << QStringLiteral("%1 %2: %3").arg(codigoLido, produto.descricao.trimmed(), motivo);
            continue;
        }
        // Example: code "42" becomes "000042". The validation above guarantees it never exceeds 6
        // digits.
        const QString codigo = ZerosEsquerda(codigoLido, 6);
        const QString descricao = AlinharEsquerda(produto.descricao, 22);
        const QString preco = ValorSemSeparador(7, produto.preco);
        arquivos.produtos += win1252Balanca(codigo + u'P' + descricao + preco) + "\r\n";
        // The sequence counts only written products. If the second of three products is refused,
        // the others get 0001 and 0002.
        arquivos.setores += win1252Balanca(AlinharEsquerda(QStringLiteral("GERAL"), 12) + codigo
                                           + ZerosEsquerda(QString::number(++sequencia), 4)
                                           + ZerosEsquerda(atalhoLido, 3))
            + "\r\n";
        arquivos.linhas << codigo + u'|' + descricao + u'|' + preco;
    }
    return arquivos;
}
