// The product, unit and quantity editors of a document's items grid.

#include "core/EditoresItensGrade.h"

#include "core/JanelasCadastro.h"
#include "core/udtmSistema.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"

using namespace Qt::StringLiterals;

// The parent grid owns this object, so it is destroyed with the grid. The single product query
// m_produtos is shared by both product editors, so code and description list the same rows and one
// reopening serves either.
EditoresItensGrade::EditoresItensGrade(DBGrid *grade, const Nomes &nomes)
    : QObject(grade), m_grade(grade), m_produtos(std::make_unique<Query>(dtmSistema()->IBODatabase))
{
    // The code and description editors differ only in the lookup's display field and the listing
    // order passed to AbrirProdutos.
    Codigo = editorProduto(nomes.codigo, u"CD_PRODUTO"_s, OrdemProdutos::Codigo);
    Descricao = editorProduto(nomes.descricao, u"TX_PRODUTO"_s, OrdemProdutos::Descricao);

    Unidade = new DBComboBox(grade);
    Unidade->setObjectName(nomes.unidade);
    Unidade->setEditable(true);
    // Wider than its three-character column, so that a unit shows beside the arrow.
    Unidade->setMinimumWidth(Unidade->fontMetrics().horizontalAdvance(u"WWWWWW"_s) + 24);
    Unidade->Bind(grade->GetDataSource(), u"TX_UNIDADE"_s);
    grade->SetCustomEditor(u"TX_UNIDADE"_s, Unidade);
    // The item's unit is remembered on entry so that OnExit can tell a real change from a pass
    // through the cell.
    ControlEvents::Of(Unidade).OnEnter = [this] {
        Dataset *itens = m_grade->DataSet();
        m_unidade = itens->FieldByName(u"TX_UNIDADE"_s).AsString();
        // Without an Unidades handler the editor offers an empty list, but it stays editable, so a
        // unit can still be typed.
        Unidade->SetItems(Unidades ? Unidades() : QStringList());
        Unidade->SetValue(m_unidade);
    };
    // Only another unit counts: passing through the cell keeps what the
    // item holds.
    ControlEvents::Of(Unidade).OnExit = [this] {
        Dataset *itens = m_grade->DataSet();
        // UnidadeTrocada runs only with a handler set, the item in edit and the field's text
        // different from the one read on entry.
        if (UnidadeTrocada && EmEdicao(*itens) && itens->FieldByName(u"TX_UNIDADE"_s).AsString() != m_unidade)
            UnidadeTrocada();
    };
}

EditoresItensGrade::~EditoresItensGrade() = default;

// Each editor looks up ID_PRODUTO in the shared query and shows CD_PRODUTO or TX_DESCRICAO,
// depending on `ordem`.
DBLookupCombo *EditoresItensGrade::editorProduto(const QString &nome, const QString &coluna, OrdemProdutos ordem)
{
    auto *editor = new DBLookupCombo(m_grade);
    editor->setObjectName(nome);
    editor->SetLookup(m_produtos.get(), u"ID_PRODUTO"_s,
                      ordem == OrdemProdutos::Codigo ? u"CD_PRODUTO"_s : u"TX_DESCRICAO"_s);
    m_grade->SetCustomEditor(coluna, editor);
    ControlEvents::Of(editor).OnEnter = [this, editor, ordem] { entrarProduto(editor, ordem); };
    ControlEvents::Of(editor).OnExit = [this, editor] { sairProduto(editor); };
    return editor;
}

void EditoresItensGrade::entrarProduto(DBLookupCombo *editor, OrdemProdutos ordem)
{
    Dataset &itens = *m_grade->DataSet();
    // The product on entry is the baseline that sairProduto compares against.
    m_produto = itens.FieldByName(u"ID_PRODUTO"_s).AsInteger();
    // A new line starts on the products list's current product, unpriced:
    // choosing that same product still gives the line its price and unit.
    if (itens.State() == DatasetState::Insert && itens.FieldByName(u"VL_UNITARIO"_s).IsNull())
        m_produto = 0;
    // Without an AbrirProdutos handler the query is left as it was, possibly never opened.
    if (AbrirProdutos)
        AbrirProdutos(*m_produtos, ordem);
    // A baseline of 0 becomes a null key, so the editor shows no product chosen.
    editor->SetKeyValue(m_produto == 0 ? QVariant() : QVariant(m_produto));
}

void EditoresItensGrade::sairProduto(DBLookupCombo *editor)
{
    // This runs on every exit, even when nothing is being edited or the text resolves to no
    // product.
    if (AoSairProduto)
        AoSairProduto();
    Dataset &itens = *m_grade->DataSet();
    // Nothing is written unless the dataset is in edit and the editor's text resolves to a listed
    // product.
    if (!EmEdicao(itens) || !editor->ResolveText())
        return;
    const int escolhido = editor->KeyValue().toInt();
    // For example, an item on product 7 left on product 7 changes nothing. A new unpriced line had
    // its baseline set to 0, so choosing 7 there writes 7 and runs ProdutoTrocado.
    if (escolhido == 0 || escolhido == m_produto)
        return;
    itens.FieldByName(u"ID_PRODUTO"_s).SetAsInteger(escolhido);
    // The new product becomes the baseline, so leaving the other product editor on the same
    // product does not fire ProdutoTrocado a second time.
    m_produto = escolhido;
    if (ProdutoTrocado)
        ProdutoTrocado();
}

DBEdit *EditoresItensGrade::EditorQuantidade(const QString &nome)
{
    // The editor is made and bound once; later calls return it and ignore `nome`.
    if (!m_quantidade) {
        m_quantidade = new DBEdit(m_grade);
        m_quantidade->setObjectName(nome);
        m_quantidade->Bind(m_grade->GetDataSource(), u"NR_QUANTIDADE"_s);
        m_grade->SetCustomEditor(u"NR_QUANTIDADE"_s, m_quantidade);
    }
    return m_quantidade;
}
