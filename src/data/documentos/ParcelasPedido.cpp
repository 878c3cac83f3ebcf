/*
 * Splits an order's total into provisional instalments, one for each day offset of its payment
 * term, each with a lettered code and a due date. Every amount is a whole number of cents. The
 * shares sum exactly to the rounded total. No instalments come back when there are no offsets or
 * more than the allowed count.
 */
#include "data/documentos/ParcelasPedido.h"

#include "core/FuncoesMoeda.h"

std::vector<ParcelaPedido> ParcelasPedido(const QString &codigoPedido, const QDate &data, Currency total,
                                          const std::vector<int> &prazos)
{
    const int quantidade = int(prazos.size());
    std::vector<ParcelaPedido> parcelas;
    if (quantidade == 0 || quantidade > MaximoParcelasPedido)
        return parcelas;
    // Each share cut down to cents; what the cuts leave goes on the last.
    const std::int64_t centavos = Arredondar(total).raw() / 100;
    const std::int64_t parte = centavos / quantidade;
    for (int i = 0; i < quantidade; ++i) {
        ParcelaPedido parcela;
        // Letters go A, B, C up to L, since there are at most 12 instalments.
        parcela.codigo = codigoPedido + u'-' + QChar(u'A' + i);
        parcela.numero = i + 1;
        parcela.parcelas = quantidade;
        // In the 100.00 example the first two take 3333 and the last takes 10000 - 6666 = 3334.
        const std::int64_t valor = i + 1 < quantidade ? parte : centavos - parte * (quantidade - 1);
        parcela.valor = Currency::fromRaw(valor * 100);
        parcela.vencimento = data.addDays(prazos[std::size_t(i)]);
        parcelas.push_back(parcela);
    }
    return parcelas;
}
