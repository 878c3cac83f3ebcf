#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupCombo;
class Query;

// The order a product editor of an items grid lists the products in.
enum class OrdemProdutos { Codigo, Descricao };

// The embedded editors of a document's items grid (quotes, orders, sales):
// the product by code (column CD_PRODUTO) and by description (TX_PRODUTO),
// two lookup combos over one product listing; the unit (TX_UNIDADE) among
// the units of the item's product; and, where the window has one, the
// quantity (NR_QUANTIDADE). The window's data layer says which products are
// listed, which units a product is sold in and what an item takes from a
// product put on it:
//
//   auto *editores = new EditoresItensGrade(grdProdutos, {u"edtProdutosCodigo"_s, u"edtProdutosDescricao"_s,
//                                                         u"edtUnidade"_s});
//   editores->AbrirProdutos = [](Query &lista, OrdemProdutos ordem) { AbrirProdutosItem(lista, ordem, {...}); };
//   editores->Unidades = [] { return UnidadesProdutoItem(...); };
//
// Entering a product editor lists the products in the editor's order and
// remembers the item's product; leaving it with another product (typed or
// chosen) puts that product on the item (ID_PRODUTO) and runs
// ProdutoTrocado; a text that is no listed product's beeps and goes back to
// the item's. Entering the unit editor offers Unidades(); leaving it with
// another unit runs UnidadeTrocada. The editors belong to the grid.
class EditoresItensGrade : public QObject {
public:
    struct Nomes {
        QString codigo;
        QString descricao;
        QString unidade;
    };
    EditoresItensGrade(DBGrid *grade, const Nomes &nomes);
    ~EditoresItensGrade() override;

    DBLookupCombo *Codigo;
    DBLookupCombo *Descricao;
    DBComboBox *Unidade;

    // The quantity cell's editor, named `nome`, made on first call.
    DBEdit *EditorQuantidade(const QString &nome);

    // Entering a product editor: `lista` opened with the products it offers
    // (at least ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO), in `ordem`.
    std::function<void(Query &lista, OrdemProdutos ordem)> AbrirProdutos;
    // Every exit of a product editor, before the product is looked at.
    std::function<void()> AoSairProduto;
    // The item, being edited, has just taken another product.
    std::function<void()> ProdutoTrocado;
    // The units the unit editor offers for the current item.
    std::function<QStringList()> Unidades;
    // The unit editor was left with another unit.
    std::function<void()> UnidadeTrocada;

private:
    DBLookupCombo *editorProduto(const QString &nome, const QString &coluna, OrdemProdutos ordem);
    void entrarProduto(DBLookupCombo *editor, OrdemProdutos ordem);
    void sairProduto(DBLookupCombo *editor);

    DBGrid *m_grade;
    std::unique_ptr<Query> m_produtos;
    DBEdit *m_quantidade = nullptr;
    int m_produto = 0;
    QString m_unidade;
};
