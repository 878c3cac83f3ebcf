/*
 * Builds the returns window on top of TmstDocumento, wiring its header, item grid, notes page,
 * menu and selection page to the returns document of TdtmDevolucoes and to the return tables of
 * TdtmOvani. documentoDevolucoes runs inside the base-class initialiser to supply the Documento,
 * creating a TdtmDevolucoes when none exists; the member initialiser then takes that object over
 * through devolucoesCriadas. The edit buttons switch OferecerProdutosVendidos on TdtmOvani: on for
 * new and modify, off on cancel, off after a confirmation that leaves editing, and off in the
 * destructor.
 */
#include "forms/movements/umovDevolucoes.h"

#include "core/Documento.h"
#include "core/JanelasCadastro.h"
#include "core/PaginaSelecaoDocumento.h"
#include "data/comercial/ProdutoPorCodigo.h"
#include "data/comercial/TabelasPreco.h"
#include "data/comercial/udtmOvani.h"
#include "data/documentos/SituacoesDocumento.h"
#include "data/documentos/udtmDevolucoes.h"
#include "data/financeiro/udtmQuistavell.h"
#include "forms/movements/FormulariosVenda.h"
#include "platform/base/Exception.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/PageControl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The returns document the window being made created (it takes it over).
TdtmDevolucoes *devolucoesCriadas = nullptr;

// Runs from the constructor's base initialiser, before any member exists, so a new object can only
// be parked in devolucoesCriadas. When dtmDevolucoes() already returns one, the pointer stays null
// and m_devolucoes ends up owning nothing.
Documento &documentoDevolucoes()
{
    if (!dtmDevolucoes())
        devolucoesCriadas = new TdtmDevolucoes(*dtmOvani());
    return dtmDevolucoes()->Devolucao;
}

} // namespace

// Base initialisers run first, so documentoDevolucoes has already set the pointer; std::exchange
// takes it and resets it to null so that a later window does not adopt the same object.
TmovDevolucoes::TmovDevolucoes(QWidget *parent)
    : TmstDocumento(u"movDevolucoes"_s, documentoDevolucoes(), parent), m_devolucoes(std::exchange(devolucoesCriadas, nullptr))
{
    setWindowTitle(u"Devoluções"_s);
    dtmDevolucoes()->AbrirListas();

    montarCabecalho();
    montarItens();
    montarObservacoes();
    montarMenu();
    montarSelecao();
    // The record page of the base holds nothing of a return.
    pcClientes->SetActivePageIndex(pcClientes->indexOf(tsProdutos));
    // tsObservacoes only exists after montarObservacoes, so the montar calls must come before this
    // list is given.
    SetEditingControls({GroupBox1, tsProdutos, tsObservacoes});
    SetFocoEdicao([this] { return edtData; });
    SetConferirModificacao([] { return dtmDevolucoes()->ConferirModificacao(); });
    SetImpressao(u"A DEVOLUÇÃO deve ser confirmada antes da impressão"_s, [] {
        ImprimirDevolucao(dtmOvani()->tblDevolucoes.FieldByName(u"ID_DEVOLUCAO"_s).AsInteger(),
                          dtmOvani()->tblDevolucoesProdutos);
    });
    SetNumeracao(edtCodigo, u"OVN_DEVOLUCOES"_s);
    SetTabelasPreco(cmbTabela, TabelasPrecoNomeadas);
    SetSearchColumns({{u"CD_DEVOLUCAO"_s, 10, u"Número"_s}, {u"DT_DEVOLUCAO"_s, 10, u"Data"_s}}, u"CD_DEVOLUCAO"_s);
    ShowRecords(dtmOvani()->tblDevolucoes);
}

TmovDevolucoes::~TmovDevolucoes()
{
    // dtmOvani() is checked for null before switching off the offer of sold products.
    if (TdtmOvani *o = dtmOvani())
        o->OferecerProdutosVendidos(false);
}

void TmovDevolucoes::montarCabecalho()
{
    auto *grade = new QGridLayout(GroupBox1);
    edtCodigo = NovoEdit(GroupBox1, u"edtCodigo"_s, dtsDB, u"CD_DEVOLUCAO"_s);
    edtData = NovaData(GroupBox1, u"edtData"_s, dtsDB, u"DT_DEVOLUCAO"_s);
    // The captions and the stored letters both come from SituacoesDevolucao and pair by position;
    // the situation stored as "X" is painted red.
    cmbSituacao = NovoCombo(GroupBox1, u"cmbSituacao"_s, dtsDB, u"TP_SITUACAO"_s, SituacoesDevolucao().Legendas(),
                            SituacoesDevolucao().Letras());
    PintarSituacao(cmbSituacao, {{u"X"_s, u"red"_s}});
    cmbCliente = NovoLookup(GroupBox1, u"cmbCliente"_s, dtsDB, u"TX_CLIENTE"_s);
    // Only the client's sales are offered.
    cmbVenda = NovoLookup(GroupBox1, u"cmbVenda"_s, dtsDB, u"CD_VENDA"_s,
                          ListaRestrita{&dtmDevolucoes()->qryVendas, u"ID_VENDA"_s, u"CD_VENDA"_s});
    cmbEstoque = NovoLookup(GroupBox1, u"cmbEstoque"_s, dtsDB, u"TX_ESTOQUE"_s);
    cmbTipoDevolucao = NovoLookup(GroupBox1, u"cmbTipoDevolucao"_s, dtsDB, u"TX_CONTA_RECEITA"_s);
    cmbTipoDocumento = NovoLookup(GroupBox1, u"cmbTipoDocumento"_s, dtsDB, u"TX_TIPODOCUMENTO"_s);
    // Built with empty lists; its items come from SetTabelasPreco in the constructor.
    cmbTabela = NovoCombo(GroupBox1, u"cmbTabela"_s, dtsDB, u"TP_TABELA"_s, {}, {});
    cmbVendedor = NovoLookup(GroupBox1, u"cmbVendedor"_s, dtsDB, u"TX_VENDEDOR"_s);
    btnCliente = BotaoCadastro(GroupBox1, u"btnCliente"_s, u"..."_s, u"mnuCadClientes"_s);
    btnTabela = BotaoCadastro(GroupBox1, u"btnTabela"_s, u"..."_s, u"cadTabelas"_s);
    btnEstoque = BotaoCadastro(GroupBox1, u"btnEstoque"_s, u"..."_s, u"mnuCadEstoques"_s);
    btnTipoDevolucao = BotaoCadastro(GroupBox1, u"btnTipoDevolucao"_s, u"..."_s, u"cadPlanoContas"_s);
    btnTipoDocumento = BotaoCadastro(GroupBox1, u"btnTipoDocumento"_s, u"..."_s, u"cadTiposDocumentos"_s);
    // Each "..." button is capped at 28 pixels wide.
    for (QPushButton *botao : {btnCliente, btnTabela, btnEstoque, btnTipoDevolucao, btnTipoDocumento})
        botao->setMaximumWidth(28);

    LinhaRotulada(grade, 0, {{u"Número"_s, edtCodigo}, {u"Data"_s, edtData}, {u"Situação"_s, cmbSituacao}});
    LinhaRotulada(grade, 2, {{u"Cliente"_s, cmbCliente}, {QString(), btnCliente}, {u"Nota de Venda"_s, cmbVenda}});
    LinhaRotulada(grade, 4, {{u"Estoque"_s, cmbEstoque}, {QString(), btnEstoque},
                             {u"Tipo de Devolução"_s, cmbTipoDevolucao}, {QString(), btnTipoDevolucao}});
    LinhaRotulada(grade, 6, {{u"Tipo de Documento"_s, cmbTipoDocumento}, {QString(), btnTipoDocumento},
                             {u"Tabela de Preços"_s, cmbTabela}, {QString(), btnTabela}});
    LinhaRotulada(grade, 8, {{u"Vendedor"_s, cmbVendedor}});

    // Leaving the client box applies that client's price table through AplicarTabelaCliente.
    ControlEvents::Of(cmbCliente).OnExit = [] { RunEvent([] { dtmDevolucoes()->AplicarTabelaCliente(); }); };
    // Only the client's sales are offered; a sale chosen for a return
    // without items is copied whole.
    ControlEvents::Of(cmbVenda).OnEnter = [] {
        RunEvent([] {
            // The sales list is reloaded on each entry with the ID_CLIENTE of the current return,
            // so a client changed since the last entry is picked up.
            dtmDevolucoes()->AbrirVendasCliente(
                dtmOvani()->tblDevolucoes.FieldByName(u"ID_CLIENTE"_s).AsInteger());
        });
    };
    ControlEvents::Of(cmbVenda).OnExit = [] { RunEvent([] { dtmDevolucoes()->CopiarVenda(); }); };
}

void TmovDevolucoes::montarItens()
{
    // The code column is a lookup column, unlike the plain columns that follow.
    ColunaLookup(grdProdutos, u"CD_PRODUTO_LISTA"_s, 10, u"Código"_s);
    grdProdutos->AddColumn(u"TX_PRODUTO"_s, 40, u"Descrição"_s, true);
    grdProdutos->AddColumn(u"TX_UNIDADE"_s, 4, u"Un."_s);
    grdProdutos->AddColumn(u"CD_LOTE"_s, 10, u"Lote"_s);
    grdProdutos->AddColumn(u"NR_QUANTIDADE"_s, 8, u"Quantidade"_s);
    grdProdutos->AddColumn(u"VL_UNITARIO"_s, 12, u"Valor Unitário"_s);
    grdProdutos->AddColumn(u"PR_DESCONTO"_s, 8, u"Desc. %"_s);
    grdProdutos->AddColumn(u"VL_TOTAL"_s, 13, u"Valor Total"_s, true);

    // A code typed or read in the box is resolved through ProdutoPorCodigo.
    edtCodigoBarras = CriarCaixaCodigo(u"edtCodigoBarras"_s, [](const QString &codigo) {
        return ProdutoPorCodigo(codigo);
    });
    btnApagarProduto = NovoBotao(pnlCodigo, u"btnApagarProduto"_s, u"Apagar Produto"_s);
    pnlCodigo->layout()->addWidget(btnApagarProduto);
    // Whatever ApagarItem returns is handed to Focar, as with the other item actions.
    OnClick(btnApagarProduto, [this] { Focar(dtmDevolucoes()->ApagarItem()); });

    edtDescontoPercentual = Total(u"edtDescontoPercentual"_s);
    edtDesconto = Total(u"edtDesconto"_s);
    edtTotal = Total(u"edtTotal"_s);

    // The row is only recalculated while the items table is in edit state, so moving between
    // columns while browsing computes nothing.
    grdProdutos->OnColExit = [] {
        if (EmEdicao(dtmOvani()->tblDevolucoesProdutos))
            dtmDevolucoes()->CalcularProduto();
    };
    // Leaving the grid while the document is editing lets ArrumarItens tidy the items; its result
    // goes to Focar.
    ControlEvents::Of(grdProdutos).OnExit = [this] {
        if (documento().Editando())
            RunEvent([this] { Focar(dtmDevolucoes()->ArrumarItens()); });
    };
    ContarLinhas({});
}

void TmovDevolucoes::montarObservacoes()
{
    // The notes page is inserted at index 2 of pcClientes.
    tsObservacoes = pcClientes->InsertPage(2, u"tsObservacoes"_s, u"Observações"_s);
    memObservacoes = OcupandoPagina(NovoMemo(tsObservacoes, u"memObservacoes"_s, dtsDB, u"TL_OBSERVACOES"_s));
}

void TmovDevolucoes::montarMenu()
{
    mnuCancelarDevolucao = ItemMenu(Menu(u"Operações"_s), u"mnuCancelarDevolucao"_s, u"Cancelar Devolução"_s,
                                    [this] { Focar(dtmDevolucoes()->CancelarDevolucao()); });
    mnuNotaDevolucao = ItemImpressao(u"mnuNotaDevolucao"_s, u"Nota de Devolução"_s);
}

void TmovDevolucoes::montarSelecao()
{
    // The boxes are emptied after each selection.
    selecao = NovaPaginaSelecao(3, u"&Selecionar"_s, dtmQuistavell()->tblClientes, SituacoesDevolucao().Filtro(),
                                u"Todas"_s, [this] {
                                    // The filter is read from the page before Limpar empties the
                                    // boxes; the other order would run an empty filter.
                                    FiltroDevolucoes filtro;
                                    selecao->Ler(filtro);
                                    Selecionar(SelecaoDevolucoes(filtro));
                                    selecao->Limpar();
                                });
}

void TmovDevolucoes::FormShow()
{
    // The base FormShow runs first.
    TmstDocumento::FormShow();
    // The list stays for the selections; the window opens on the last return.
    AbrirUltimaDevolucao(dtmOvani()->tblDevolucoes);
}

void TmovDevolucoes::habilitarEdicao(bool editando)
{
    // This is the one place, besides the destructor, where the window switches the offer of sold
    // products.
    dtmOvani()->OferecerProdutosVendidos(editando);
}

void TmovDevolucoes::btnNovoClick()
{
    TmstDocumento::btnNovoClick();
    habilitarEdicao(true);
}

void TmovDevolucoes::btnModificarClick()
{
    TmstDocumento::btnModificarClick();
    habilitarEdicao(true);
}

void TmovDevolucoes::btnConfirmarClick()
{
    // The base ends with an abort whatever became of the confirmation.
    try {
        TmstDocumento::btnConfirmarClick();
    } catch (const EAbort &) {
        // After the abort, the offer is switched off only when the document has left editing,
        // which is the confirmed case; a failed confirmation keeps editing with the offer on. The
        // abort is rethrown for the caller.
        if (!documento().Editando())
            habilitarEdicao(false);
        throw;
    }
}

void TmovDevolucoes::btnCancelarClick()
{
    TmstDocumento::btnCancelarClick();
    // Switched off after the base cancel has run.
    habilitarEdicao(false);
}
