/*
 * Builds the components dialog for the current row of the sale items dataset: a label with the
 * item's code and description, then a navigable grid over the module's components dataset that
 * offers only a post ("Confirmar") and a cancel ("Cancelar") button. The component column is a
 * lookup into m_alternativas, a query of its own on the system database.
 * AbrirAlternativasComponente refills that query before the grid is built and again on each entry
 * into that column, so the offered list follows the current component. Leaving the lot column
 * while the row is in edit rewrites the lot through LoteVenda.
 */
#include "forms/movements/umovVendasComponentes.h"

#include "core/JanelasCadastro.h"
#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/vendas/DetalhesItemVenda.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TmovVendasComponentes::TmovVendasComponentes(QWidget *owner)
    : TmstMaster(u"movVendasComponentes"_s, owner),
      m_alternativas(std::make_unique<Query>(dtmSistema()->IBODatabase))
{
    setWindowTitle(u"Vendas  - Componentes"_s);
    TdtmOvani &ovani = *dtmOvani();
    Query &componentes = ovani.tblVendasComponentes;
    auto *pagina = new QVBoxLayout(ClientArea());
    // Filled once, from the item current when the dialog is built; later moves of the items
    // dataset do not change the label.
    lblProduto = new QLabel(ovani.tblVendasProdutos.FieldByName(u"CD_PRODUTO"_s).AsString() + u" - "_s
                                + ovani.tblVendasProdutos.FieldByName(u"TX_PRODUTO"_s).AsString(),
                            ClientArea());
    lblProduto->setObjectName(u"lblProduto"_s);
    pagina->addWidget(lblProduto);

    // Filled before the grid takes it as its lookup list, so the component column has alternatives
    // from the first row on.
    AbrirAlternativasComponente(*m_alternativas);
    auto *area = new QWidget(ClientArea());
    pagina->addWidget(area, 1);
    const PartesGrade partes = MontarGradeNavegavel(
        area, &componentes, u"Componentes"_s,
        {{DBNavigator::Post, u"btnConfirmar"_s, u"Confirmar"_s}, {DBNavigator::Cancel, u"btnCancelar"_s, u"Cancelar"_s}},
        Qt::AlignRight);
    grdComponentes = partes.grade;
    navComponentes = partes.navegador;
    grdComponentes->SetColumns({{u"ID_COMPONENTE"_s, 10, u"Código"_s}, {u"TX_PRODUTO"_s, 45, u"Descrição"_s, true},
                                {u"TX_UNIDADE"_s, 4, u"Unid."_s, true}, {u"NR_QUANTIDADE"_s, 6, u"Quant."_s, true},
                                {u"CD_LOTE"_s, 10, u"Lote"_s}});
    grdComponentes->SetLookupList(u"ID_COMPONENTE"_s, m_alternativas.get(), u"ID_PRODUTO"_s, u"CD_PRODUTO"_s);
    // The rows come from the item's composition: the grid may change a component or its lot but
    // cannot add one.
    grdComponentes->SetAllowInsert(false);
    // Only the alternatives of the component's own position are offered.
    grdComponentes->OnColEnter = [this] {
        if (grdComponentes->SelectedField() == u"ID_COMPONENTE")
            AbrirAlternativasComponente(*m_alternativas);
    };
    grdComponentes->OnColExit = [this, &componentes] {
        // Only while the row is in edit, so just passing through the lot column writes nothing.
        if (grdComponentes->SelectedField() == u"CD_LOTE" && EmEdicao(componentes)) {
            Field &lote = componentes.FieldByName(u"CD_LOTE"_s);
            lote.SetAsString(LoteVenda(lote.AsString()));
        }
    };
    resize(720, 360);
}

TmovVendasComponentes::~TmovVendasComponentes() = default;
