#pragma once

#include "platform/base/Currency.h"

#include <QString>
#include <QStringList>

class Dataset;

// What an item's calculation takes from outside the item: whether the
// sale's CFOP charges IPI and ICMS, and the commission rate (the product's
// when not zero, else the seller's).
struct RegrasItemVenda {
    bool cobraIpi = true;
    bool cobraIcms = true;
    double comissaoProduto = 0;
    double comissaoVendedor = 0;
};

// The sale item's figures from its quantity (or dimensions), unit price,
// discount, addition and rates, on the item being edited: subtotal, the
// discounted unit price (the discount per unit rounded to cents), total,
// discount, ICMS base and value (before the addition), FCP-ST, the IPI base
// (after the addition) and commission rate. 10.00 x 3 at 5 %: 28.50; with a 10 %
// addition 31.35 and the ICMS base still 28.50.
void CalcularItemVenda(Dataset &item, const RegrasItemVenda &regras);

// The rules of the sale and item current in the Ovani data module: its
// CFOP's TP_IPI and TP_ICMS, the product's and the seller's commission.
RegrasItemVenda RegrasItemVendaAtual();
// The product put on the current item (the product read by its key): its
// price in the sale's price table (VL_VENDA_<TP_TABELA>, table "A" when the
// sale has none) with its four decimals, its stock unit, its dimensions, its CSOSN and CST
// (CD_SITUACAO_TRIBUTARIA), the goods' origin (the first digit of its
// three-digit CD_CST); the item's joined code, description, NCM and
// weights show it at once. Unless the note is a complementary one, also
// the product's IPI rate on sale (PR_IPI_VENDA), and a zero quantity
// becomes 1.
void PrecoItemVendaAtual(bool nfComplementar);

// The units a product is sold in, with what turns its table price into the
// price of each.
struct UnidadesProduto {
    QString estoque;           // TX_UNIDADE_ESTOQUE
    QString embalagem;         // TX_UNIDADE_EMBALAGEM
    double quantidadeEmbalagem = 0;
    QString compra;            // TX_UNIDADE_COMPRA
    double fatorCompra = 0;    // NR_FATOR_COMPRA
    QString tipoFator;         // TP_FATOR_COMPRA: "/" divides, else multiplies
};
// The unit price in `unidade` from the table price `preco`, rounded to
// cents: the stock unit `preco`; the packaging unit `preco` times the
// packaging quantity; the purchase unit `preco` divided by the purchase
// factor when the factor type is "/" (a zero factor keeps `preco`), else
// times the factor. A unit the product lacks keeps `preco`.
Currency PrecoPorUnidade(Currency preco, const QString &unidade, const UnidadesProduto &produto);
// The units the unit editor offers for the current item's product: stock,
// packaging and purchase unit, each only when not empty.
QStringList UnidadesItemVendaAtual();
// The unit editor left: the current item's unit price in the unit it holds,
// from the product's price in the sale's table.
void PrecoUnidadeItemVendaAtual();
// The current item calculated with the current rules, then the sale's header
// sums when its total is not zero.
void CalcularItemVendaAtual();
// A product put on the current item (a code read, a quick entry): its price
// and unit, the item calculated, the header sums.
void LancarProdutoItemVenda(bool nfComplementar);

// The current item's ICMS rate by the client's state (the CSOSN box
// changed, "NF Complementar" clicked, the CFOP box left): only while the
// sale and the item are both being edited and the note is not a
// complementary one; and only under tax regime 3 (TP_NFE_CRT), for a product
// whose ICMS is charged on sale (TP_ICMS_VENDA "S"), or with a return CFOP
// for a client under regime 3. The rate is the ICMS table's for the
// client's state, or the settings' PR_ICMS_VENDA when that state has none.
void IcmsEstadoItemVendaAtual(bool nfComplementar);
