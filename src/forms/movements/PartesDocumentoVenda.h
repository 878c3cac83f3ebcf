#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class DBComboBox;
class DBEdit;
class DBLookupCombo;
class Dataset;
class EditoresItensGrade;
class Query;
class TmstDocumento;
enum class OrdemProdutos;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

// What the quotes and orders windows build alike.

// A menu entry named `nome` whose action runs as an event handler (a
// silent abort ends it).
QAction *ItemMenuDocumento(QWidget *janela, QMenu *menu, const QString &nome, const QString &texto,
                           std::function<void()> acao);

// On show: the number box takes typing only when the numbering of
// `chaveNumeracao` is manual, and the price-table combo lists the tables
// by their names.
void PrepararNumeroETabela(DBEdit *codigo, DBComboBox *tabela, const QString &chaveNumeracao);

// `controle` with a button at its right, in one row of a form.
QWidget *ComBotao(QWidget *controle, QPushButton *botao);

// The "Selecionar" page's boxes (number, client, first and last date,
// status) and its "&Selecionar" button, laid out on `pagina`; the status
// combo lists the captions with their letters (the first entry: no status).
struct FiltrosDocumentoVenda {
    QLineEdit *codigo = nullptr;
    DBLookupCombo *cliente = nullptr;
    QLineEdit *inicio = nullptr;
    QLineEdit *fim = nullptr;
    QComboBox *situacao = nullptr;
    QPushButton *selecionar = nullptr;

    // What the boxes hold: the number trimmed, the client's id (0: none),
    // the dates typed (invalid: none), the status letter, its caption.
    QString Codigo() const;
    int Cliente() const;
    QDate Inicio() const;
    QDate Fim() const;
    QString Situacao() const;
    QString LegendaSituacao() const;
    // The filled boxes into a selection's filter of the same fields.
    template <class Filtro>
    void Ler(Filtro &filtro) const
    {
        filtro.codigo = Codigo();
        filtro.cliente = Cliente();
        filtro.inicio = Inicio();
        filtro.fim = Fim();
        filtro.situacao = Situacao();
    }
};
FiltrosDocumentoVenda MontarSelecaoDocumentoVenda(QWidget *pagina,
                                                  const std::vector<std::pair<QString, QString>> &situacoes,
                                                  std::function<void()> selecionar);

// The line limit of a document window: with `limite` > 0 and at least that
// many items, neither the grid nor the code box takes one more; the status
// bar shows "Linhas: " and the count.
void LimitarLinhasDocumento(TmstDocumento &janela, QWidget *caixaCodigo, Dataset &itens, int limite);

// The total worked out again when a header box it reads is left, while the
// document is being added or modified: `calcular` with the box's column
// (empty: none that changes another).
void RecalcularAoSair(TmstDocumento &janela, QWidget *caixa, const QString &campo,
                      std::function<void(const QString &campo)> calcular);

// A column of a quote's or an order's items grid: its field and width in
// characters; the title is the field's own (CD_PRODUTO "Código", NR_COMPRIMENTO
// "Compr.", TP_APROVADO "Aprov."...).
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

// The items grid of a quote or an order as the user types in it: the editors
// of the product by code (edtProdutosCodigo) and by description
// (edtProdutosDescricao) listing the products `abrirProdutos` opens, of the
// unit (edtUnidade) offering the product's stock and packaging units, and of
// the quantity (edtQuantidade). A column left while an item is being typed
// runs `calcular`; leaving the quantity's, a quantity not above 0 is refused
// first (the cell stays current), then `aoSairQuantidade` runs. Leaving the
// grid keeps only the items with a product.
EditoresItensGrade *MontarGradeItensDocumento(TmstDocumento &janela,
                                              std::function<void(Query &lista, OrdemProdutos ordem)> abrirProdutos,
                                              std::function<void()> aoSairQuantidade, std::function<void()> calcular);

// "&Produtos" (btnProdutos) on the items page: the product registration,
// modal; a document that was being edited is edited again after it.
QPushButton *BotaoCadastroProdutos(TmstDocumento &janela);

// An item with a product takes a quantity above 0: otherwise "A quantidade
// deve ser maior ou igual a 1" is said and false returned.
bool QuantidadeItemAceita(const Dataset &item);
