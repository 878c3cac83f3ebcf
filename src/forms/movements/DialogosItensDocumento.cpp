/*
 * Item dialogs for quotes and orders. TmstItensDocumento puts a grid with Confirmar and Cancelar
 * over a dataset it holds by reference, and TmstComponentesDocumento adds the product label and a
 * component combo above that grid. The base fills in the lot through preencherLote and drops
 * pending edits on close. The derived dialog keeps its alternatives query in step with the
 * component row under the cursor.
 */
#include "forms/movements/DialogosItensDocumento.h"

#include "core/JanelasCadastro.h"
#include "core/LinhasFormulario.h"
#include "core/udtmSistema.h"
#include "data/documentos/ProdutoItemDocumento.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DataSource.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TmstItensDocumento::TmstItensDocumento(const QString &nome, const QString &titulo, Dataset &linhas, QWidget *parent)
    : TmstMaster(nome, parent), m_linhas(linhas)
{
    setWindowTitle(titulo);
    auto *pagina = new QWidget(ClientArea());
    const PartesGrade partes =
        MontarGradeNavegavel(pagina, &linhas, u"Itens"_s,
                             {{DBNavigator::Post, u"btnConfirmar"_s, u"Confirmar"_s},
                              {DBNavigator::Cancel, u"btnCancelar"_s, u"Cancelar"_s}},
                             Qt::AlignRight);
    grdItens = partes.grade;
    navItens = partes.navegador;
    grdItens->SetAllowInsert(false);
    // The page's own layout from MontarGradeNavegavel, kept so derived dialogs can insert rows
    // above the grid. qobject_cast yields null if it is of another type.
    m_area = qobject_cast<QVBoxLayout *>(pagina->layout());
    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(pagina);
    // The lot is filled in at two points: when the CD_LOTE cell is left, and when the data source
    // writes the record back.
    grdItens->OnColExit = [this] {
        if (grdItens->SelectedField() == u"CD_LOTE")
            preencherLote();
    };
    grdItens->GetDataSource()->OnUpdateData = [this] { preencherLote(); };
    resize(720, 420);
}

void TmstItensDocumento::preencherLote()
{
    // Does nothing when there is no CD_LOTE or the dataset is only browsing. The field is written
    // only when the filled value differs, so an unchanged lot does not modify the row.
    Field *lote = m_linhas.FindField(u"CD_LOTE"_s);
    if (!lote || m_linhas.State() == DatasetState::Browse)
        return;
    const QString preenchido = LotePreenchido(lote->AsString());
    if (preenchido != lote->AsString())
        lote->SetAsString(preenchido);
}

void TmstItensDocumento::FormClose()
{
    if (m_linhas.Active() && m_linhas.State() != DatasetState::Browse)
        m_linhas.Cancel();
    TmstMaster::FormClose();
}

TmstComponentesDocumento::TmstComponentesDocumento(const QString &nome, const QString &titulo, Dataset &itens,
                                                   Dataset &componentes, QWidget *parent)
    : TmstItensDocumento(nome, titulo, componentes, parent), qryAlternativas(dtmSistema()->IBODatabase),
      m_itens(itens)
{
    qryAlternativas.SetName(u"qryAlternativas"_s);
    lblProduto = new QLabel(this);
    lblProduto->setObjectName(u"lblProduto"_s);
    lblProduto->setText(itens.FieldByName(u"CD_PRODUTO"_s).AsString() + u" - "_s
                        + itens.FieldByName(u"TX_PRODUTO"_s).AsString());
    cmbComponente = NovoLookup(this, u"cmbComponente"_s, grdItens->GetDataSource(), u"ID_COMPONENTE"_s,
                               &qryAlternativas, u"ID_PRODUTO"_s, u"TX_DESCRICAO"_s);
    // Index 0 puts the product and component rows above the grid and its navigator.
    Area()->insertLayout(0, NovoFormulario(nullptr, {{u"Produto"_s, lblProduto}, {u"Componente"_s, cmbComponente}}));
    grdItens->AddColumn(u"CD_PRODUTO"_s, 12, u"Código"_s, true);
    grdItens->AddColumn(u"TX_PRODUTO"_s, 40, u"Descrição"_s, true);
    grdItens->AddColumn(u"TX_UNIDADE"_s, 4, u"Un."_s);
    grdItens->AddColumn(u"NR_QUANTIDADE"_s, 8, u"Quantidade"_s);
    grdItens->AddColumn(u"CD_LOTE"_s, 10, u"Lote"_s);
    // Another component row: the alternatives of its own position.
    auto *fonte = new DataSource(this);
    fonte->SetDataSet(&componentes);
    fonte->OnDataChange = [this] { lerAlternativas(); };
    lerAlternativas();
}

int TmstComponentesDocumento::ProdutoDoItem() const
{
    return m_itens.FieldByName(u"ID_PRODUTO"_s).AsInteger();
}

void TmstComponentesDocumento::lerAlternativas()
{
    // The position is the row's NR_ITEM, or 0 while the dataset is closed. m_posicao starts at -1,
    // so the first call always opens the query. Later calls reopen it only on a new position:
    // moving between two rows of position 2 keeps the open query.
    const int posicao = Linhas().Active() ? Linhas().FieldByName(u"NR_ITEM"_s).AsInteger() : 0;
    if (qryAlternativas.Active() && m_posicao == posicao)
        return;
    m_posicao = posicao;
    AbrirAlternativasComponente(qryAlternativas, ProdutoDoItem(), posicao);
}
