#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class Connection;
class Dataset;
class EditoresItensGrade;
class Query;
class TmstDocumento;
enum class OrdemProdutos;

// The items grid of a document window as the kit builds it.

// A column of the items grid: its field and width in characters; the title
// is the field's own (CD_PRODUTO "Código", NR_COMPRIMENTO "Compr.",
// TP_APROVADO "Aprov."...) unless the table gives its own.
struct ColunaItemDocumento {
    const char16_t *campo;
    int largura;
    // The total typed in rather than only worked out (the sale's
    // representation and lumber-yard layouts).
    bool totalDigitado = false;
};
// The items grid's columns by the kind of business (TP_APLICACAO): "C" or
// none, "R" (representation), "M" (lumber yard), and the default layout of
// the other kinds.
struct ColunasPorAplicacao {
    std::vector<ColunaItemDocumento> comercial;
    std::vector<ColunaItemDocumento> representacao;
    std::vector<ColunaItemDocumento> madeireira;
    std::vector<ColunaItemDocumento> padrao;
    // Titles of the window's own over the fields' (the sale's "Quant.",
    // "Vlr Unitário"...).
    std::vector<std::pair<const char16_t *, QString>> titulos = {};
    // The grid as wide as its columns, all of them in view at once beside
    // the totals; false: it keeps the window's width and scrolls sideways
    // (the sale's).
    bool todasAVista = true;
};
// The items grid shows the columns of the kind of business `aplicacao`, in
// their order; the total alone is read-only, unless the column says it is
// typed.
void ColunasItensDocumento(TmstDocumento &janela, const QString &aplicacao, const ColunasPorAplicacao &colunas);

// The items grid as the user types in it: the editors of the product by
// code (edtProdutosCodigo) and by description (edtProdutosDescricao)
// listing the products `abrirProdutos` opens, of the unit (edtUnidade)
// offering the product's `unidades`, and of the quantity (edtQuantidade).
// A column left while an item is being typed runs `calcular`; leaving the
// quantity's, the quantity is checked first by the document's rule
// `recusaQuantidade` (its refusal is said and the cell stays current), then
// `aoSairQuantidade` runs. Leaving the grid keeps only the
// items with a product.
EditoresItensGrade *MontarGradeItensDocumento(TmstDocumento &janela,
                                              std::function<void(Query &lista, OrdemProdutos ordem)> abrirProdutos,
                                              QStringList (*unidades)(Connection &conexao, int produto),
                                              QString (*recusaQuantidade)(const Dataset &item),
                                              std::function<void()> aoSairQuantidade, std::function<void()> calcular);
