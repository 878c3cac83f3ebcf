#pragma once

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
// The product's price in the sale's price table (VL_VENDA_<TP_TABELA>,
// table "A" when the sale has none) and its stock unit, on the current
// item (the product read by its key). Unless the note is a complementary
// one, also the product's IPI rate on sale (PR_IPI_VENDA), and a zero
// quantity becomes 1.
void PrecoItemVendaAtual(bool nfComplementar);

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
