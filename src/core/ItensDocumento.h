#pragma once

#include <QString>
#include <QStringList>

#include <functional>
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
// TP_APROVADO "Aprov."...).
struct ColunaItemDocumento {
    const char16_t *campo;
    int largura;
};
// The items grid's columns by the kind of business (TP_APLICACAO): "C" or
// none, "R" (representation), "M" (lumber yard), and the default layout of
// the other kinds.
struct ColunasPorAplicacao {
    std::vector<ColunaItemDocumento> comercial;
    std::vector<ColunaItemDocumento> representacao;
    std::vector<ColunaItemDocumento> madeireira;
    std::vector<ColunaItemDocumento> padrao;
};
// The items grid shows the columns of the kind of business `aplicacao`, in
// their order, all of them at once beside the totals; the total alone is
// read-only.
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
