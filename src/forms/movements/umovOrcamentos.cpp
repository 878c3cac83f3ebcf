/*
 * Builds the sales quote window on the shared document window, and hands the data work to the
 * commercial data module (dtmOvani). The constructor opens the quote lists and then builds the
 * header, items, conditions page, menus and selection page. Only after those steps does it give
 * the base the editing area, focus, print rule, numbering and price tables, because those calls
 * use the controls the steps create. On every show, FormShow picks the item grid's columns for the
 * kind of business. btnNovoClick runs the base's new quote first and then offers only sold
 * products.
 */
#include "forms/movements/umovOrcamentos.h"

#include "core/CaixaLeituraCodigo.h"
#include "core/EditoresItensGrade.h"
#include "core/ItensDocumento.h"
#include "core/LinhasFormulario.h"
#include "core/PaginaSelecaoDocumento.h"
#include "data/comercial/ProdutoPorCodigo.h"
#include "data/comercial/TabelasPreco.h"
#include "data/comercial/udtmOvani.h"
#include "data/documentos/ConfiguracaoDocumentos.h"
#include "data/documentos/ProdutosItemGrade.h"
#include "data/documentos/RegrasDocumentoVenda.h"
#include "data/documentos/SelecaoOrcamentos.h"
#include "data/documentos/SituacoesDocumento.h"
#include "data/financeiro/udtmQuistavell.h"
#include "forms/movements/FormulariosVenda.h"
#include "forms/movements/umovOrcamentosComponentes.h"
#include "forms/movements/umovOrcamentosDetalhes.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/PageControl.h"

#include <QGroupBox>

using namespace Qt::StringLiterals;

TmovOrcamentos::TmovOrcamentos(QWidget *parent)
    : TmstDocumento(u"movOrcamentos"_s, dtmOvani()->Orcamento, parent)
{
    setWindowTitle(u"Orçamentos"_s);
    AbrirListasOrcamentos();

    // This order matters. montarCabecalho creates edtCodigo, edtData and cmbTabela, and
    // montarCondicoes creates tsCondicoes. The calls below pass these members on, and before those
    // steps they are uninitialised pointers.
    montarCabecalho();
    montarItens();
    montarCondicoes();
    montarMenu();
    montarSelecao();
    SetEditingControls({GroupBox1, tsProdutos, tsCondicoes});
    // The focus target is given as a callable, so the edit is read when the base needs it rather
    // than at construction.
    SetFocoEdicao([this] { return edtData; });
    // The message is the refusal shown for an unconfirmed quote. Otherwise the callback gets the
    // quote's number and prints it with the quote products table.
    SetImpressaoDocumento(u"O ORÇAMENTO deve ser confirmado antes da impressão"_s, [](int orcamento) {
        ImprimirOrcamentoVenda(orcamento, dtmOvani()->tblOrcamentosProdutos);
    });
    // A change of TP_TABELA makes the data module reapply the chosen price table to the quote.
    AplicarAoMudar(cmbTabela, u"TP_TABELA"_s, [] { return dtmOvani()->AplicarTabelaOrcamento(); });
    SetNumeracao(edtCodigo, u"OVN_ORCAMENTOS"_s);
    // cmbTabela was created with empty captions and values; the named price tables fill it here.
    SetTabelasPreco(cmbTabela, TabelasPrecoNomeadas);
}

void TmovOrcamentos::montarCabecalho()
{
    // Each New* call binds its control to the named field of dtsDB, so edits go straight to the
    // current quote's record.
    edtCodigo = NovoEdit(GroupBox1, u"edtCodigo"_s, dtsDB, u"CD_ORCAMENTO"_s);
    edtData = NovaData(GroupBox1, u"edtData"_s, dtsDB, u"DT_ORCAMENTO"_s);
    // The captions and the stored letters come from the same status list, so the combo and the
    // menu items in montarMenu agree.
    cmbSituacao = NovoCombo(GroupBox1, u"cmbSituacao"_s, dtsDB, u"TP_SITUACAO"_s, SituacoesOrcamento().Legendas(),
                            SituacoesOrcamento().Letras());
    cmbCliente = NovoLookup(GroupBox1, u"cmbCliente"_s, dtsDB, u"TX_CLIENTE"_s);
    // The client's table, else the settings' one.
    ControlEvents::Of(cmbCliente).OnExit = [] { dtmOvani()->AplicarClienteOrcamento(); };
    // Created empty on purpose; the constructor's SetTabelasPreco fills it once the header exists.
    cmbTabela = NovoCombo(GroupBox1, u"cmbTabela"_s, dtsDB, u"TP_TABELA"_s, {}, {});
    cmbVendedor = NovoLookup(GroupBox1, u"cmbVendedor"_s, dtsDB, u"TX_VENDEDOR"_s);
    edtPrazo = NovoEdit(GroupBox1, u"edtPrazo"_s, dtsDB, u"NR_PRAZO"_s);
    edtValidade = NovoEdit(GroupBox1, u"edtValidade"_s, dtsDB, u"NR_VALIDADE"_s);
    // The label and control pairs are laid out in this order, one per line.
    NovoFormulario(GroupBox1, {{u"Número"_s, edtCodigo},
                               {u"Data"_s, edtData},
                               {u"Situação"_s, cmbSituacao},
                               {u"Cliente"_s, cmbCliente},
                               {u"Tabela"_s, cmbTabela},
                               {u"Vendedor"_s, cmbVendedor},
                               {u"Prazo Entrega"_s, edtPrazo},
                               {u"Validade (dias)"_s, edtValidade}});
}

void TmovOrcamentos::montarItens()
{
    // Both flags are stored as "S" or "N" and shown as check boxes. Orders only have TP_PERDA;
    // TP_APROVADO is a quote's own item flag.
    grdProdutos->SetCheckBoxEditor(u"TP_PERDA"_s, u"S"_s, u"N"_s);
    grdProdutos->SetCheckBoxEditor(u"TP_APROVADO"_s, u"S"_s, u"N"_s);
    // The products of a type that is sold, which the shop sells, active.
    MontarGradeItensDocumento(
        *this,
        [](Query &lista, OrdemProdutos ordem) {
            // Only the sold and sold-type flags are set; every other offer flag keeps its default.
            ProdutosOferecidos oferecidos;
            oferecidos.vendidos = true;
            oferecidos.tiposVendidos = true;
            AbrirProdutosItem(lista, ordem, oferecidos);
        },
        UnidadesProdutoItem, RecusaQuantidadeItem, [] { dtmOvani()->AplicarFaixaPrecoOrcamento(); },
        [] { dtmOvani()->CalcularProdutoOrcamento(); });

    // The box resolves a typed or scanned code to a product through ProdutoPorCodigo.
    edtCodigoBarras = CriarCaixaCodigo(u"edtCodigoBarras"_s, [](const QString &codigo) {
        return ProdutoPorCodigo(codigo);
    });
    ContarLinhas(LimiteLinhasOrcamento, 3, edtCodigoBarras);

    // Template arguments pick the details and components dialogs. The first callback prepares the
    // current item's components, the second deletes the current item.
    MontarBotoesItens<TmovOrcamentosDetalhes, TmovOrcamentosComponentes>(
        [] { return dtmOvani()->PrepararComponentesOrcamento(); }, [] { return dtmOvani()->ApagarItemOrcamento(); });
}

TmovOrcamentos::~TmovOrcamentos() = default;

void TmovOrcamentos::montarCondicoes()
{
    // The page goes in at index 2 of pcClientes.
    tsCondicoes = pcClientes->InsertPage(2, u"tsCondicoes"_s, u"&Condições"_s);
    // Orders offer three payers stored as "1", "2" and "3", but quotes offer two stored as
    // letters: "D" for the recipient and "E" for the issuer.
    const ControlesFrete frete = NovosControlesFrete(tsCondicoes, {u"Destinatário"_s, u"Emitente"_s}, {u"D"_s, u"E"_s});
    edtSolicitacao = NovoEdit(tsCondicoes, u"edtSolicitacao"_s, dtsDB, u"CD_SOLICITACAO_CLIENTE"_s);
    cmbFormaRecebimento = NovoLookup(tsCondicoes, u"cmbFormaRecebimento"_s, dtsDB, u"TX_FORMARECEBIMENTO"_s);
    cmbPrazoRecebimento = NovoLookup(tsCondicoes, u"cmbPrazoRecebimento"_s, dtsDB, u"TX_PRAZORECEBIMENTO"_s);
    NovoFormulario(tsCondicoes, {{u"Transportadora"_s, frete.transportadora},
                                 {u"Valor do Frete"_s, frete.valor},
                                 {u"Frete por Conta"_s, frete.frete},
                                 {u"Transporte"_s, frete.transporte},
                                 {u"Contato"_s, frete.contato},
                                 {u"Nº Solicitação"_s, edtSolicitacao},
                                 {u"Forma de Recebimento"_s, cmbFormaRecebimento},
                                 {u"Prazo de Recebimento"_s, cmbPrazoRecebimento}});
}

void TmovOrcamentos::montarMenu()
{
    // The statuses a quote is moved to by hand.
    const SituacoesDocumento &situacoes = SituacoesOrcamento();
    QMenu *operacoes = Menu(u"Operações"_s);
    // The caption is the status's own legend. The data module's result for the move is passed to
    // Focar, the same way as for cancelling.
    mnuAprovado = ItemMenu(operacoes, u"mnuAprovado"_s, situacoes.Legenda(u"P"_s),
                           [this] { Focar(dtmOvani()->MudarSituacaoOrcamento(u"P"_s)); });
    mnuReprovado = ItemMenu(operacoes, u"mnuReprovado"_s, situacoes.Legenda(u"R"_s),
                            [this] { Focar(dtmOvani()->MudarSituacaoOrcamento(u"R"_s)); });
    mnuCancelarOrcamento = ItemMenu(operacoes, u"mnuCancelarOrcamento"_s, u"Cancelar Orçamento de Venda"_s,
                                    [this] { Focar(dtmOvani()->CancelarOrcamento()); });
    mnuImprimirOrcamento = ItemImpressao(u"mnuImprimirOrcamento"_s, u"Orçamento de Venda"_s);
}

void TmovOrcamentos::montarSelecao()
{
    // Page index 3, over the clients table and the quote status filter, with "Todas" as the label.
    selecao = NovaPaginaSelecao(3, u"Selecionar"_s, dtmQuistavell()->tblClientes, SituacoesOrcamento().Filtro(),
                                u"Todas"_s, [this] {
                                    // A fresh filter on every run: unlike orders, quotes keep no
                                    // last selection to print.
                                    FiltroOrcamentos filtro;
                                    selecao->Ler(filtro);
                                    Selecionar(SelecaoOrcamentos(filtro));
                                });
}

void TmovOrcamentos::FormShow()
{
    // The base's show runs first; the columns are set after it.
    TmstDocumento::FormShow();
    // The items grid's columns by the kind of business: the representatives'
    // item complement, the lumber yard's dimensions and loss.
    ColunasItensDocumento(*this, AplicacaoDocumentos(),
                          {{{u"CD_PRODUTO", 12}, {u"TX_PRODUTO", 48}, {u"TX_UNIDADE", 3}, {u"NR_QUANTIDADE", 6},
                            {u"VL_UNITARIO", 10}, {u"PR_DESCONTO", 5}, {u"VL_TOTAL", 11}, {u"PR_IPI", 5},
                            {u"TP_APROVADO", 1}},
                           {{u"CD_PRODUTO", 12}, {u"TX_PRODUTO", 40}, {u"TX_COMPLEMENTO", 15}, {u"TX_UNIDADE", 3},
                            {u"NR_QUANTIDADE", 6}, {u"VL_UNITARIO", 12}, {u"PR_DESCONTO", 5}, {u"VL_TOTAL", 12},
                            {u"TP_APROVADO", 1}},
                           {{u"CD_PRODUTO", 10}, {u"TX_PRODUTO", 32}, {u"TX_UNIDADE", 3}, {u"NR_COMPRIMENTO", 5},
                            {u"NR_LARGURA", 5}, {u"NR_ALTURA", 5}, {u"NR_QUANTIDADE", 6}, {u"VL_UNITARIO", 9},
                            {u"PR_DESCONTO", 5}, {u"VL_TOTAL", 10}, {u"TP_PERDA", 1}, {u"TP_APROVADO", 1}},
                           {{u"CD_PRODUTO", 10}, {u"TX_PRODUTO", 40}, {u"TX_UNIDADE", 3}, {u"NR_QUANTIDADE", 8},
                            {u"VL_UNITARIO", 12}, {u"PR_DESCONTO", 10}, {u"VL_TOTAL", 13}, {u"PR_IPI", 5},
                            {u"TP_APROVADO", 1}}});
}

void TmovOrcamentos::btnNovoClick()
{
    // The base creates the new quote first, so the product offer applies to it.
    TmstDocumento::btnNovoClick();
    dtmOvani()->OferecerProdutosVendidos(true);
}

