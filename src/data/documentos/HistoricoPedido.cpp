/*
 * Builds an order's plain-text item snapshot and puts it in front of the order's history. Every
 * column is trimmed, then padded or cut to its width, so the item lines line up under the header.
 */
#include "data/documentos/HistoricoPedido.h"

#include "platform/base/NumberFormatting.h"

using namespace Qt::StringLiterals;

namespace {

// Trimmed, padded with spaces on the right and cut to `largura`.
QString colunaHistorico(const QString &texto, int largura)
{
    // Truncation is on: e.g. "ABC" at width 5 gives "ABC  ", and a 20-character code at width 15
    // keeps only its first 15.
    return texto.trimmed().leftJustified(largura, u' ', true);
}

} // namespace

QString BlocoHistoricoPedido(const QDateTime &quando, const QString &usuario,
                             const std::vector<LinhaHistoricoPedido> &itens)
{
    const QString fim = u"\r\n"_s;
    const QString tracos = QString(79, u'-') + fim;
    QString bloco = tracos;
    bloco += u"Data: "_s + quando.toString(u"dd/MM/yyyy hh:mm"_s) + fim;
    bloco += u"Usuário: "_s + usuario + fim;
    bloco += tracos;
    bloco += u"QTD CÓDIGO          DESCRIÇÃO                                 V.UNIT.   V.TOTAL"_s + fim;
    bloco += tracos;
    for (const LinhaHistoricoPedido &item : itens) {
        // Widths 3+1+15+1+40+2+6+2+9 add up to 79, the length of the dash lines; a quantity or a
        // price longer than its column is cut.
        bloco += colunaHistorico(FloatToStr(item.quantidade), 3) + u' ' + colunaHistorico(item.codigo, 15) + u' '
                 + colunaHistorico(item.descricao, 40) + u"  "_s
                 + colunaHistorico(FormatCurr(u"##0.00"_s, item.unitario), 6) + u"  "_s
                 + colunaHistorico(FormatCurr(u"##,##0.00"_s, item.total), 9) + fim;
    }
    bloco += tracos;
    return bloco;
}

QString HistoricoPedidoComBloco(const QString &bloco, const QString &anterior)
{
    return bloco + u'\r' + anterior;
}
