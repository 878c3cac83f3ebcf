// The sales window's item dialogs, an item's deletion, the grouping of
// equal lines, and the instalments' cheques and slips.
#include "forms/movements/umovVendas.h"

#include "core/EditoresItensGrade.h"
#include "core/JanelasCadastro.h"
#include "data/comercial/udtmOvani.h"
#include "data/documentos/ProdutosItemGrade.h"
#include "data/documentos/RegrasDocumentoVenda.h"
#include "data/vendas/CalculoItemVenda.h"
#include "data/vendas/ConferenciaEmissaoVenda.h"
#include "data/vendas/ConferenciaValoresVenda.h"
#include "data/vendas/ConfiguracaoVenda.h"
#include "data/vendas/DetalhesItemVenda.h"
#include "data/vendas/FaturamentoVenda.h"
#include "data/vendas/ItensVenda.h"
#include "data/vendas/RecebimentosVenda.h"
#include "data/vendas/ValeDevolucaoVenda.h"
#include "forms/movements/umovVendasCheque.h"
#include "forms/movements/umovVendasComponentes.h"
#include "forms/movements/umovVendasDetalhes.h"
#include "forms/movements/umovVendasImpostosNFe.h"
#include "core/udtmSistema.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/base/NumberFormatting.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The click runs clique through RunEvent. janela is the context object, so the connection ends
// when that window is destroyed.
QPushButton *botaoVenda(QWidget *janela, QWidget *pai, const QString &nome, const QString &texto,
                        std::function<void()> clique)
{
    QPushButton *botao = NovoBotao(pai, nome, texto);
    QObject::connect(botao, &QPushButton::clicked, janela, [clique] { RunEvent(clique); });
    return botao;
}

// This is true when the item table is closed or has no rows. It guards each item button, so no
// dialog opens without a current item.
bool semItemAtual()
{
    Query &itens = dtmOvani()->tblVendasProdutos;
    return !itens.Active() || itens.IsEmpty();
}

} // namespace

void TmovVendas::montarBotoesItens()
{
    btnDetalhes = botaoVenda(this, tsProdutos, u"btnDetalhes"_s, u"&Detalhes"_s, [this] { btnDetalhesClick(); });
    btnComponentes =
        botaoVenda(this, tsProdutos, u"btnComponentes"_s, u"Componentes"_s, [this] { btnComponentesClick(); });
    btnImpostos = botaoVenda(this, tsProdutos, u"btnImpostos"_s, u"Impostos"_s, [this] { btnImpostosClick(); });
    btnProdApagar =
        botaoVenda(this, tsProdutos, u"btnProdApagar"_s, u"Apagar Produto"_s, [this] { btnProdApagarClick(); });
    // "&Produtos": the product registration; the sale is edited again after it.
    btnProdutos = BotaoCadastro(tsProdutos, u"btnProdutos"_s, u"&Produtos"_s, u"mnuCadProdutos"_s, true);
    // This assumes the page's layout is a QVBoxLayout. The buttons are added as one row, in the
    // order listed.
    static_cast<QVBoxLayout *>(tsProdutos->layout())
        ->addLayout(LinhaBotoes({btnProdApagar, btnProdutos, btnDetalhes, btnComponentes, btnImpostos}));

    // "Devolução": the client's returns with a balance; the one chosen gives
    // the sale its returned value.
    m_vales = std::make_unique<Query>(dtmSistema()->IBODatabase);
    AbrirValesDevolucaoVenda(*m_vales);
    cmbDevolucao = NovoLookup(tsProdutos, u"cmbDevolucao"_s, dtsDB, u"ID_DEVOLUCAO"_s, m_vales.get(),
                              u"ID_DEVOLUCAO"_s, u"CD_DEVOLUCAO"_s);
    pnlTotais->layout()->addWidget(Rotulo(u"Devolução"_s, cmbDevolucao));
    pnlTotais->layout()->addWidget(cmbDevolucao);
    ControlEvents::Of(cmbDevolucao).OnEnter = [this] {
        if (EmEdicao(dtmOvani()->tblVendas))
            AbrirValesDevolucaoVenda(*m_vales);
    };
    // When the box is left during editing, the chosen return's balance goes into VL_DEVOLUCAO and
    // the sale total is recomputed. Outside editing nothing changes.
    ControlEvents::Of(cmbDevolucao).OnExit = [] {
        Query &venda = dtmOvani()->tblVendas;
        if (!EmEdicao(venda))
            return;
        venda.FieldByName(u"VL_DEVOLUCAO"_s)
            .SetAsCurrency(SaldoValeDevolucaoVenda(venda.FieldByName(u"ID_DEVOLUCAO"_s).AsInteger()));
        dtmOvani()->CalcularTotal();
    };
}

// The Part's item rules bound to the boxes: repricing, the stock shown while
// a quantity is typed, a zero quantity refused, the grid's clean-up, the
// freight in the totals.
void TmovVendas::montarRegrasItens()
{
    // Repricing is offered only while the sale is edited and has items, and only after the user
    // confirms.
    ControlEvents::Of(edtTabela).OnExit = [this] {
        Query &itens = dtmOvani()->tblVendasProdutos;
        if (!EmEdicao(dtmOvani()->tblVendas) || !itens.Active() || itens.IsEmpty())
            return;
        if (Dialogs().Question(u"Todos os valores dos produtos serão alterados para a tabela selecionada. Confirma?"_s))
            RunEvent([] { ReprecarItensVenda(); });
    };
    // Entering the quantity cell stores the quantity before the edit, which quantidadeCabeNoPedido
    // compares against. It also shows the stock for the server's date in status panel 3.
    grdProdutos->OnColEnter = [this] {
        if (grdProdutos->SelectedField() != u"NR_QUANTIDADE")
            return;
        m_quantidadeEditor = dtmOvani()->tblVendasProdutos.FieldByName(u"NR_QUANTIDADE"_s).AsFloat();
        stbStatus->SetPanelText(3, EstoqueItemVenda(dtmSistema()->DataHoraServidor().toQDateTime().date()));
    };
    // The grid's earlier column-exit handler is kept. The new handler runs it last, only after
    // both quantity checks pass. Other columns go straight to it.
    const std::function<void()> calcular = grdProdutos->OnColExit;
    grdProdutos->OnColExit = [this, calcular] {
        Query &itens = dtmOvani()->tblVendasProdutos;
        if (grdProdutos->SelectedField() == u"NR_QUANTIDADE") {
            stbStatus->SetPanelText(3, QString());
            // aceita starts false. If the check does not run to its end, the handler returns
            // without running calcular.
            bool aceita = false;
            RunEvent([this, &aceita] { aceita = quantidadeCabeNoPedido(); });
            if (!aceita)
                return;
            // A refusal for the item itself, which takes the complementary-invoice flag into
            // account, puts the cursor back on the quantity cell.
            if (const QString recusa = RecusaQuantidadeItemVenda(itens, chkComplementar->isChecked());
                !recusa.isEmpty()) {
                Dialogs().Warning(recusa);
                grdProdutos->SetSelectedField(u"NR_QUANTIDADE"_s);
                return;
            }
        }
        if (calcular)
            calcular();
    };
    // Leaving the grid during editing tidies the item lines.
    ControlEvents::Of(grdProdutos).OnExit = [] {
        if (EmEdicao(dtmOvani()->tblVendas))
            RunEvent([] { LimparItensVenda(); });
    };
    // The item's ICMS rate by the client's state.
    const auto icmsEstado = [this] { RunEvent([this] { IcmsEstadoItemVendaAtual(chkComplementar->isChecked()); }); };
    ControlEvents::Of(edtCFOP).OnExit = icmsEstado;
    connect(chkComplementar, &QCheckBox::clicked, this, icmsEstado);
    // The freight boxes are looked up by name, and any that are not found are skipped. On exit the
    // typed freight is checked, then the products are summed again.
    for (const char16_t *nome : {u"edtFrete", u"edtTipoFrete"})
        if (QWidget *caixa = findChild<QWidget *>(QString::fromUtf16(nome)))
            ControlEvents::Of(caixa).OnExit = [] {
                if (!EmEdicao(dtmOvani()->tblVendas))
                    return;
                ConferirDigitadoVenda(u"VL_FRETE"_s);
                dtmOvani()->SomarProdutos();
            };
}

void TmovVendas::montarEditoresItens()
{
    auto *editores = new EditoresItensGrade(grdProdutos, {u"edtProdutoCodigo"_s, u"edtProdutoDescricao"_s,
                                                          u"edtUnidade"_s});
    edtProdutoCodigo = editores->Codigo;
    edtProdutoDescricao = editores->Descricao;
    edtUnidade = editores->Unidade;
    // In a representation sale, the product list is limited to sold products of the manufacturer
    // IdFabricante. Otherwise no limit is set.
    editores->AbrirProdutos = [this](Query &lista, OrdemProdutos ordem) {
        ProdutosOferecidos oferecidos;
        if (RepresentacaoVenda()) {
            oferecidos.vendidos = true;
            oferecidos.fabricante = IdFabricante;
        }
        AbrirProdutosItem(lista, ordem, oferecidos);
    };
    // Leaving the product cell removes any filter on tblProdutos.
    editores->AoSairProduto = [] { dtmOvani()->tblProdutos.SetFiltered(false); };
    editores->ProdutoTrocado = [this] { preencherProduto(); };
    editores->Unidades = [] { return UnidadesItemVendaAtual(); };
    // Another unit reprices: passing through the cell keeps a price typed
    // or billed from an order.
    editores->UnidadeTrocada = [] { PrecoUnidadeItemVendaAtual(); };

    // The CSOSN codes serve as both the stored values and the shown items. The combo is sized for
    // at least four characters.
    cmbCSOSN = NovoCombo(tsProdutos, u"cmbCSOSN"_s, grdProdutos->GetDataSource(), u"CD_CSOSN"_s, CodigosCSOSN(),
                         CodigosCSOSN());
    cmbCSOSN->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbCSOSN->setMinimumContentsLength(4);
    // A new CSOSN recomputes the item's ICMS rate by state right away.
    cmbCSOSN->OnChange = [this] { IcmsEstadoItemVendaAtual(chkComplementar->isChecked()); };
    // Beside the options of the page ("NF Complementar", "Venda Consignada").
    QLayout *pagina = tsProdutos->layout();
    // Each horizontal row holding chkConsignada gets the combo and then the label at the same
    // index, which pushes the combo right. For example, with chkConsignada at 1: the combo goes to
    // 2, then the label goes to 2 and the combo moves to 3.
    for (int i = 0; i < pagina->count(); ++i)
        if (auto *opcoes = qobject_cast<QHBoxLayout *>(pagina->itemAt(i)->layout());
            opcoes && opcoes->indexOf(chkConsignada) >= 0) {
            const int depois = opcoes->indexOf(chkConsignada) + 1;
            opcoes->insertWidget(depois, cmbCSOSN);
            opcoes->insertWidget(depois, Rotulo(u"CSOSN"_s, cmbCSOSN));
        }
}

// The check is against the quantity held when the cell was entered. On refusal the message is
// shown, the quantity cell is selected again, and false is returned.
bool TmovVendas::quantidadeCabeNoPedido()
{
    const QString recusa = RecusaQuantidadePedidoVenda(dtmOvani()->tblVendasProdutos, m_quantidadeEditor);
    if (recusa.isEmpty())
        return true;
    Dialogs().Warning(recusa);
    grdProdutos->SetSelectedField(u"NR_QUANTIDADE"_s);
    return false;
}

void TmovVendas::montarBotoesRecebimentos()
{
    btnDetalhesCheque = botaoVenda(this, tsRecebimentos, u"btnDetalhesCheque"_s, u"Detalhes Cheque"_s,
                                   [this] { btnDetalhesChequeClick(); });
    btnCopiarCheques = botaoVenda(this, tsRecebimentos, u"btnCopiarCheques"_s, u"Copiar Cheques"_s,
                                  [this] { btnCopiarChequesClick(); });
    // Both print buttons share one handler. 'C' means a bank slip and 'D' a duplicata, which
    // changes only the warning text.
    btnImprimirCobranca = botaoVenda(this, tsRecebimentos, u"btnImprimirCobranca"_s, u"Imprimir Cobrança"_s,
                                     [this] { btnImprimirCobrancaClick(u'C'); });
    btnImprimirDuplicata = botaoVenda(this, tsRecebimentos, u"btnImprimirDuplicata"_s, u"Imprimir Duplicata"_s,
                                      [this] { btnImprimirCobrancaClick(u'D'); });
    static_cast<QVBoxLayout *>(tsRecebimentos->layout())
        ->addLayout(LinhaBotoes({btnImprimirCobranca, btnImprimirDuplicata, btnDetalhesCheque, btnCopiarCheques}));
}

void TmovVendas::btnDetalhesClick()
{
    if (semItemAtual())
        return;
    // The item is posted after the modal if it is still in edit, so the details are saved.
    MostrarModal<TmovVendasDetalhes>(this);
    Query &itens = dtmOvani()->tblVendasProdutos;
    if (EmEdicao(itens))
        itens.Post();
}

void TmovVendas::btnComponentesClick()
{
    if (semItemAtual())
        return;
    // For a product without components, only a message is shown and the dialog is not opened.
    if (!PrepararComponentesItemVenda()) {
        Dialogs().Information(u"Este produto não é formado por componentes."_s);
        return;
    }
    MostrarModal<TmovVendasComponentes>(this);
}

void TmovVendas::btnImpostosClick()
{
    if (semItemAtual())
        return;
    MostrarModal<TmovVendasImpostosNFe>(this);
}

void TmovVendas::btnProdApagarClick()
{
    // Deletion needs a current item and the user's confirmation.
    if (semItemAtual() || !Dialogs().Question(u"Deseja apagar este registro?"_s))
        return;
    ApagarItemVenda();
}

void TmovVendas::mnuAgruparClick()
{
    // Equal lines are grouped only while the window is editing.
    if (!Editing())
        return;
    AgruparItensVenda();
}

void TmovVendas::btnDetalhesChequeClick()
{
    Query &parcelas = dtmOvani()->tblVendasRecebimentos;
    // The cheque dialog needs at least one instalment row.
    if (!parcelas.Active() || parcelas.IsEmpty())
        return;
    MostrarModal<TmovVendasCheque>(this);
}

void TmovVendas::btnCopiarChequesClick()
{
    CopiarChequesVenda();
}

void TmovVendas::btnImprimirCobrancaClick(QChar tipo)
{
    if (dtmOvani()->tblVendas.IsEmpty())
        return;
    // Without an active credit account, a warning is shown and Abort() ends the event.
    if (!ContaCreditoAtivaVenda()) {
        Dialogs().Warning(tipo == u'C'
                              ? u"Você deve selecionar uma CONTA DE CRÉDITO antes de imprimir o boleto."_s
                              : u"Você deve selecionar uma CONTA DE CRÉDITO antes de imprimir a duplicata."_s);
        Abort();
    }
    // When no printing function is set, a message is shown instead.
    if (!AbrirCobrancaImpressao) {
        Dialogs().Information(u"A impressão de cobranças ainda não está disponível nesta versão."_s);
        return;
    }
    AbrirCobrancaImpressao(this, dtmOvani()->tblVendasID_VENDA.AsInteger(), tipo);
}
