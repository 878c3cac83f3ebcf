/*
 * Builds the order-picking window on the commercial data module. A number box opens one order,
 * whose packing fields have their own confirm and cancel, and a grid shows the order's items.
 * Buttons split an item, merge lines of the same lot or open the components dialog, and each calls
 * a shared picking routine and only shows its refusal. habilitarAcoes enables the three item
 * buttons only when the order is open and not empty and its items are open. It runs again after
 * every step that opens or closes those datasets. Two helper objects live as long as the window
 * and are released in FormClose before the base close.
 */
#include "forms/movements/umovSeparacao.h"

#include "core/BaseFormSupport.h"
#include "core/JanelasCadastro.h"
#include "core/umstCadastro.h"
#include "data/comercial/udtmOvani.h"
#include "data/documentos/SeparacaoPedidos.h"
#include "data/documentos/SituacoesDocumento.h"
#include "forms/movements/umovSeparacaoComponentes.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FocusTracker.h"
#include "platform/ui/StatusBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TmovSeparacao::TmovSeparacao(QWidget *owner) : TmstMaster(u"movSeparacao"_s, owner)
{
    setWindowTitle(u"Separação de Pedidos"_s);
    TdtmOvani *ovani = dtmOvani();
    AbrirUsuarios();
    AbrirDatasets({&ovani->tblConfiguracao, &ovani->tblProdutos});
    // Both helpers are built after the configuration and products datasets are opened, and both
    // live until FormClose resets them.
    m_pedidos = std::make_unique<SelecaoTemporaria>(ovani->tblPedidos);
    m_lotes = std::make_unique<AjusteLoteAoGravar>(ovani->tblPedidosProdutos, DigitosLoteSeparacao(*ovani));

    QWidget *area = ClientArea();
    auto *coluna = new QVBoxLayout(area);

    edtPedido = new QLineEdit(area);
    edtPedido->setObjectName(u"edtPedido"_s);
    edtPedido->setMaxLength(10);
    btnVisualizar = NovoBotao(area, u"btnVisualizar"_s, u"Visualizar"_s);
    OnClick(btnVisualizar, [this] { btnVisualizarClick(); });
    // Entering the box closes the items unless something is being edited. Leaving it with
    // non-blank text opens that order, so tabbing out works like Visualizar. Leaving it blank
    // changes nothing.
    ControlEvents::Of(edtPedido).OnEnter = [this] { edtPedidoEnter(); };
    ControlEvents::Of(edtPedido).OnExit = [this] {
        if (!edtPedido->text().trimmed().isEmpty())
            btnVisualizarClick();
    };
    auto *linhaPedido = new QHBoxLayout;
    linhaPedido->addWidget(Rotulo(u"Pedido"_s, edtPedido));
    linhaPedido->addWidget(edtPedido);
    linhaPedido->addWidget(btnVisualizar);
    linhaPedido->addStretch(1);
    coluna->addLayout(linhaPedido);

    dtsPedidos = NovaFonte(this, u"dtsPedidos"_s, &ovani->tblPedidos);
    QGroupBox *grpPedido = NovoGrupo(area, u"grpPedido"_s, u" Embalagem "_s);
    auto *campos = new QGridLayout(grpPedido);
    edtVolumes = NovoEdit(grpPedido, u"edtVolumes"_s, dtsPedidos, u"NR_VOLUMES"_s);
    edtEspecie = NovoEdit(grpPedido, u"edtEspecie"_s, dtsPedidos, u"TX_ESPECIE"_s);
    edtPesoBruto = NovoEdit(grpPedido, u"edtPesoBruto"_s, dtsPedidos, u"NR_PESO_BRUTO"_s);
    edtPesoLiquido = NovoEdit(grpPedido, u"edtPesoLiquido"_s, dtsPedidos, u"NR_PESO_LIQUIDO"_s);
    cmbSeparacao = NovoCombo(grpPedido, u"cmbSeparacao"_s, dtsPedidos, u"TP_SEPARACAO"_s,
                             SituacoesSeparacao().Legendas(), SituacoesSeparacao().Letras());
    LinhaRotulada(campos, 0, {{u"Volumes"_s, edtVolumes}, {u"Espécie"_s, edtEspecie}, {u"Separação"_s, cmbSeparacao}});
    LinhaRotulada(campos, 1, {{u"Peso Bruto"_s, edtPesoBruto}, {u"Peso Líquido"_s, edtPesoLiquido}});
    navPedido = new DBNavigator(grpPedido);
    navPedido->setObjectName(u"navPedido"_s);
    // Only Post and Cancel buttons are added, so the packing navigator has no move, insert or
    // delete buttons.
    navPedido->AddButton(DBNavigator::Post, u"btnConfirmarPedido"_s, u"Confirmar"_s);
    navPedido->AddButton(DBNavigator::Cancel, u"btnCancelarPedido"_s, u"Cancelar"_s);
    navPedido->SetDataSource(dtsPedidos);
    campos->addWidget(navPedido, 1, 4, 1, 2, Qt::AlignRight);
    coluna->addWidget(grpPedido);

    QWidget *itens = new QWidget(area);
    // The shared picking grid builder supplies the grid with no row insertion and the lot titled
    // Nº Lote. The serial column is added only in this window.
    const PartesGrade partes =
        MontarGradeSeparacao(itens, &ovani->tblPedidosProdutos, u"Produtos"_s, u"Produto"_s, u"Nº Lote"_s);
    grdProdutos = partes.grade;
    navProdutos = partes.navegador;
    dtsProdutos = grdProdutos->GetDataSource();
    grdProdutos->AddColumn(u"CD_SERIE"_s, 20, u"Nº Série"_s);
    coluna->addWidget(itens, 1);

    btnDuplicar = NovoBotao(area, u"btnDuplicar"_s, u"&Duplicar Produto"_s);
    OnClick(btnDuplicar, [this] { btnDuplicarClick(); });
    btnUnir = NovoBotao(area, u"btnUnir"_s, u"Unir Mesmo Lote"_s);
    OnClick(btnUnir, [this] { btnUnirClick(); });
    btnComponentes = NovoBotao(area, u"btnComponentes"_s, u"Componentes"_s);
    OnClick(btnComponentes, [this] { btnComponentesClick(); });
    coluna->addLayout(LinhaBotoes({btnDuplicar, btnUnir, btnComponentes}));

    // Every data change the orders source reports re-evaluates the three item buttons.
    dtsPedidos->OnDataChange = [this] { habilitarAcoes(); };
    resize(800, 540);
}

TmovSeparacao::~TmovSeparacao() = default;

void TmovSeparacao::FormShow()
{
    TmstMaster::FormShow();
    // Until an order is opened there is none to pick.
    dtmOvani()->tblPedidos.Close();
    // With tblPedidos just closed, aberto is false, so all three item buttons start disabled
    // whatever was open before.
    habilitarAcoes();
    edtPedido->setFocus();
}

void TmovSeparacao::FormActivate()
{
    TmstMaster::FormActivate();
    // The status bar changes only when QualityIdentification returns a value for this title;
    // otherwise it keeps its text.
    if (const std::optional<QString> identificacao = QualityIdentification(windowTitle()))
        stbStatus->SetSimpleText(*identificacao);
}

void TmovSeparacao::edtPedidoEnter()
{
    TdtmOvani *ovani = dtmOvani();
    // While the order or an item is being edited, entering the number box closes nothing, so the
    // edit in progress is left as it is.
    if (EmEdicao(ovani->tblPedidosProdutos) || EmEdicao(ovani->tblPedidos))
        return;
    // Closing the items disables the item buttons until the next order is opened.
    ovani->tblPedidosProdutos.Close();
    habilitarAcoes();
}

void TmovSeparacao::btnVisualizarClick()
{
    TdtmOvani *ovani = dtmOvani();
    // Both datasets go back to browse mode before the lookup. The items only when open, since
    // entering the number box may have closed them.
    ovani->tblPedidos.CheckBrowseMode();
    if (ovani->tblPedidosProdutos.Active())
        ovani->tblPedidosProdutos.CheckBrowseMode();
    // AbrirPedidoSeparacao reports whether the typed number matched an order. The buttons are
    // refreshed either way, before any warning.
    const bool achou = AbrirPedidoSeparacao(*ovani, edtPedido->text());
    habilitarAcoes();
    if (!achou) {
        Dialogs().Warning(u"PEDIDO NÃO ENCONTRADO"_s);
        // On a miss the focus stays in the box and the whole text is selected, so the next number
        // typed replaces it.
        FocusRefused(edtPedido);
        edtPedido->selectAll();
    }
}

void TmovSeparacao::btnDuplicarClick()
{
    TdtmOvani *ovani = dtmOvani();
    // With no items open, or none in the order, there is nothing to split and nothing is shown.
    if (!ovani->tblPedidosProdutos.Active() || ovani->tblPedidosProdutos.IsEmpty())
        return;
    ovani->tblPedidosProdutos.CheckBrowseMode();
    // A cancelled question gives nothing. An unparsable answer arrives as 0, and DividirItemPedido
    // decides whether to accept or refuse it.
    const std::optional<double> quantidade =
        PerguntarQuantidadeSeparacao(u"Digite a quantidade do primeiro lote:"_s);
    if (!quantidade)
        return;
    const ResultadoSeparacao resultado = DividirItemPedido(*ovani, *quantidade);
    // A refused split shows its recusa text. A split that is done shows nothing here.
    if (!resultado.Feito())
        Dialogs().Warning(resultado.recusa);
}

void TmovSeparacao::btnUnirClick()
{
    TdtmOvani *ovani = dtmOvani();
    // Unlike the split, merging runs on an empty item list too. Any refusal comes from
    // UnirMesmoLote.
    if (!ovani->tblPedidosProdutos.Active())
        return;
    const ResultadoSeparacao resultado = UnirMesmoLote(*ovani);
    if (!resultado.Feito())
        Dialogs().Warning(resultado.recusa);
}

void TmovSeparacao::btnComponentesClick()
{
    TdtmOvani *ovani = dtmOvani();
    if (!ovani->tblPedidosProdutos.Active() || ovani->tblPedidosProdutos.IsEmpty())
        return;
    // The item goes to browse mode before its components are read. The components dataset is
    // opened on first use and this window never closes it.
    ovani->tblPedidosProdutos.CheckBrowseMode();
    if (!ovani->tblPedidosComponentes.Active())
        ovani->tblPedidosComponentes.Open();
    // An item without components gets a notice instead of an empty dialog.
    if (ovani->tblPedidosComponentes.IsEmpty()) {
        Dialogs().Information(u"Este produto não é formado por componentes."_s);
        return;
    }
    // QPointer guards the delete: if the dialog is destroyed during ShowModal, data() is null and
    // deleting it does nothing.
    QPointer<TmovSeparacaoComponentes> componentes = new TmovSeparacaoComponentes(this);
    componentes->ShowModal();
    delete componentes.data();
}

void TmovSeparacao::habilitarAcoes()
{
    // Example: an order opened and then the number box entered, which closes the items, gives
    // aberto true and itens false, so all three buttons are disabled.
    const bool aberto = dtmOvani()->tblPedidos.Active() && !dtmOvani()->tblPedidos.IsEmpty();
    const bool itens = aberto && dtmOvani()->tblPedidosProdutos.Active();
    for (QWidget *acao : {static_cast<QWidget *>(btnDuplicar), static_cast<QWidget *>(btnUnir),
                          static_cast<QWidget *>(btnComponentes)})
        acao->setEnabled(itens);
}

void TmovSeparacao::FormCloseQuery(bool &canClose)
{
    TdtmOvani *ovani = dtmOvani();
    // The items are checked only when open, since edtPedidoEnter may have closed them.
    if (EmEdicao(ovani->tblPedidos) || (ovani->tblPedidosProdutos.Active() && EmEdicao(ovani->tblPedidosProdutos))) {
        // Closing is refused after the pending-changes notice, so the user must confirm or cancel
        // the edit first.
        Dialogs().Message(DialogService::Kind::Confirmation, TmstCadastro::PendingChangesText(), DialogService::Ok);
        canClose = false;
    }
}

void TmovSeparacao::FormClose()
{
    TdtmOvani *ovani = dtmOvani();
    // The items' sort field is cleared and both helpers are released before the base close. Per
    // the class comment, this is where the orders statement is given back.
    ovani->tblPedidosProdutos.SetSortField(QString());
    m_lotes.reset();
    m_pedidos.reset();
    TmstMaster::FormClose();
}
