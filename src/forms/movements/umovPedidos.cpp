/*
 * Builds the sales order window on the shared document window, over the order declared on the
 * commercial data module. The constructor opens the order lists and builds the header, items and
 * conditions here. Receipts, sales and history are built in umovPedidosAcompanhamento.cpp, before
 * the menus and selection. Only then does it set the editing area, focus, modification check,
 * print rule, numbering, price tables and client-by-code. Both ways of choosing a client go
 * through EscolherCliente. m_filtro keeps the last selection so the selected-orders listing prints
 * the same set. IdFabricante limits products, selections and the title to one manufacturer.
 */
#include "forms/movements/umovPedidos.h"

#include "core/CaixaLeituraCodigo.h"
#include "core/CamposRotulados.h"
#include "core/EditoresItensGrade.h"
#include "core/ItensDocumento.h"
#include "core/PaginaSelecaoDocumento.h"
#include "data/comercial/ProdutoPorCodigo.h"
#include "data/comercial/TabelasPreco.h"
#include "data/comercial/udtmOvani.h"
#include "data/documentos/ConfiguracaoDocumentos.h"
#include "data/documentos/ProdutosItemGrade.h"
#include "data/documentos/RegrasDocumentoVenda.h"
#include "data/documentos/SituacoesDocumento.h"
#include "data/financeiro/udtmQuistavell.h"
#include "forms/movements/FormulariosVenda.h"
#include "forms/movements/umovPedidosComponentes.h"
#include "forms/movements/umovPedidosDetalhes.h"
#include "platform/base/NumberFormatting.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/StatusBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

TmovPedidos::TmovPedidos(QWidget *parent)
    : TmstDocumento(u"movPedidos"_s, dtmOvani()->Pedido, parent)
{
    setWindowTitle(u"Pedidos"_s);
    AbrirListasPedidos();

    // The steps fill the members the later calls use, such as edtCodigo, cmbTabela, cmbCliente,
    // tsCondicoes and tsRecebimentos. The page helpers also insert pcClientes pages at indexes 2
    // to 5 in turn.
    montarCabecalho();
    montarItens();
    montarCondicoes();
    montarRecebimentos();
    montarVendasHistorico();
    montarMenu();
    montarSelecao();
    SetEditingControls({GroupBox1, tsProdutos, tsCondicoes, tsRecebimentos});
    // Focus goes to the number field or, failing that, the date.
    SetFocoNumeroOu(edtData);
    // The data module decides whether the current order may be modified.
    SetConferirModificacao([] { return dtmOvani()->ConferirModificacaoPedido(); });
    SetImpressaoDocumento(u"O PEDIDO DE VENDA deve ser confirmado antes da impressão"_s,
                          [](int pedido) { ImprimirPedidoVenda(pedido, dtmOvani()->tblPedidosProdutos); });
    SetNumeracao(edtCodigo, u"OVN_PEDIDOS"_s);
    SetTabelasPreco(cmbTabela, TabelasPrecoNomeadas);
    // A typed client code is resolved by the data module, which also reports the client's
    // situation through the pointer. Leaving the client field does the same through
    // EscolherClientePedido.
    SetClientePorCodigo(cmbCliente, [this](const QString &codigo) {
        EscolherCliente([&codigo](QString *situacao) { return dtmOvani()->ClientePedidoPorCodigo(codigo, situacao); });
    });
}

void TmovPedidos::montarCabecalho()
{
    // Made before the layout so the client row can place it after the "..." button.
    lblSituacaoCliente = NovaSituacaoCliente();
    // Three fields a line, so that the items keep their room on the screen;
    // the client's "..." keeps its own width, the situation after it.
    auto *cabecalho = new QGridLayout(GroupBox1);
    // Rows 0 to 3 of labelled fields. Each Em stores the created control in its member, and fields
    // without Em are reached only through the layout.
    CamposRotulados(
        cabecalho, GroupBox1, dtsDB,
        {{0, {CampoEdit(u"Número"_s, u"edtCodigo"_s, u"CD_PEDIDO"_s).Em(edtCodigo),
              CampoData(u"Data"_s, u"edtData"_s, u"DT_PEDIDO"_s).Em(edtData),
              CampoCombo(u"Situação"_s, u"cmbSituacao"_s, u"TP_SITUACAO"_s, SituacoesPedido().Legendas(),
                         SituacoesPedido().Letras())
                  .Em(cmbSituacao)}},
         {1, {CampoLookup(u"Cliente"_s, u"cmbCliente"_s, u"TX_CLIENTE"_s)
                  .Em(cmbCliente)
                  .SeguidoDe(BotaoCadastro(GroupBox1, u"btnClientes"_s, u"..."_s, u"mnuCadClientes"_s))
                  .SeguidoDe(lblSituacaoCliente)
                  .AoSair([this] {
                      EscolherCliente([](QString *situacao) { return dtmOvani()->EscolherClientePedido(situacao); });
                  }),
              // Only the waiting and approved quotes of the order's client.
              CampoLookup(u"Orçamento"_s, u"cmbOrcamento"_s, u"CD_ORCAMENTO"_s)
                  .Restrita({&dtmOvani()->qryOrcamentosPedido, u"ID_ORCAMENTO"_s, u"CD_ORCAMENTO"_s})
                  .AoEntrar([] { dtmOvani()->OferecerOrcamentosPedido(); })
                  .AoSair([this] { Focar(dtmOvani()->ImportarOrcamentoEscolhidoPedido()); }),
              CampoCombo(u"Tabela"_s, u"cmbTabela"_s, u"TP_TABELA"_s, {}, {})
                  .Em(cmbTabela)
                  .ComBotao(BotaoCadastro(GroupBox1, u"btnTabelas"_s, u"..."_s, u"cadTabelas"_s))}},
         {2, {CampoLookup(u"Vendedor"_s, u"cmbVendedor"_s, u"TX_VENDEDOR"_s)
                  .Em(cmbVendedor)
                  .ComBotao(BotaoCadastro(GroupBox1, u"btnVendedores"_s, u"..."_s, u"mnuCadVendedores"_s)),
              // The delivery date follows the term.
              CampoEdit(u"Prazo Entrega"_s, u"edtPrazo"_s, u"NR_PRAZO"_s).Em(edtPrazo).AoSair([] {
                  dtmOvani()->AplicarPrazoPedido();
              }),
              CampoData(u"Data Entrega"_s, u"edtEntrega"_s, u"DT_ENTREGA"_s).Em(edtEntrega)}},
         {3, {CampoLookup(u"Estoque"_s, u"cmbEstoque"_s, u"TX_ESTOQUE"_s)
                  .Em(cmbEstoque)
                  .ComBotao(BotaoCadastro(GroupBox1, u"btnEstoques"_s, u"..."_s, u"mnuCadEstoques"_s))}}});
    // With three fields a row, extra width goes to columns 1, 3 and 5 in the ratio 2:1:1; the
    // client's column takes the most.
    cabecalho->setColumnStretch(1, 2);
    cabecalho->setColumnStretch(3, 1);
    cabecalho->setColumnStretch(5, 1);
    // Status letters are coloured: "T" yellow, "P" aqua and "X" red.
    PintarSituacao(cmbSituacao, {{u"T"_s, u"yellow"_s}, {u"P"_s, u"aqua"_s}, {u"X"_s, u"red"_s}});
    // As on quotes, a change of TP_TABELA reapplies the price table, here to the order.
    AplicarAoMudar(cmbTabela, u"TP_TABELA"_s, [] { return dtmOvani()->AplicarTabelaPedido(); });
}

void TmovPedidos::montarItens()
{
    grdProdutos->SetCheckBoxEditor(u"TP_PERDA"_s, u"S"_s, u"N"_s);
    MontarGradeItensDocumento(
        *this,
        [this](Query &lista, OrdemProdutos ordem) {
            // IdFabricante is read when the list opens, not when the grid is built, so a
            // manufacturer set after construction still counts.
            AbrirProdutosItem(lista, ordem, ProdutosOferecidosPedido(IdFabricante));
        },
        UnidadesProdutoItem, RecusaQuantidadeItem, [this] { stbStatus->SetPanelText(4, QString()); },
        [] { dtmOvani()->CalcularProdutoPedido(); });
    edtCodigoBarras = CriarCaixaCodigo(u"edtCodigoBarras"_s, [](const QString &codigo) {
        return ProdutoPorCodigo(codigo);
    });
    ContarLinhas(LimiteLinhasPedido, 3, edtCodigoBarras);

    MontarBotoesItens<TmovPedidosDetalhes, TmovPedidosComponentes>(
        [] { return dtmOvani()->PrepararComponentesPedido(); }, [] { return dtmOvani()->ApagarItemPedido(); });

    // The quantity cell shows the product's stock in the order's stock
    // place today while it is being typed.
    grdProdutos->OnColEnter = [this] {
        // It stays empty outside the quantity column, so the panel is blanked on any other column.
        std::optional<double> estoque;
        if (grdProdutos->SelectedField() == u"NR_QUANTIDADE")
            estoque = dtmOvani()->EstoqueItemPedido();
        stbStatus->SetPanelText(4, estoque ? u"Estoque: "_s + FloatToStr(*estoque) : QString());
    };
}

void TmovPedidos::montarCondicoes()
{
    tsCondicoes = pcClientes->InsertPage(2, u"tsCondicoes"_s, u"&Condições"_s);
    // Three freight payers stored as "1", "2" and "3", unlike the two letters quotes use.
    const ControlesFrete frete = NovosControlesFrete(tsCondicoes, {u"Emitente"_s, u"Destinatário"_s, u"Terceiros"_s},
                                                     {u"1"_s, u"2"_s, u"3"_s});
    // Rows 0 to 10, one field each. The carrier gets its register button through ComCadastro.
    CamposRotulados(
        new QGridLayout(tsCondicoes), tsCondicoes, dtsDB,
        {{0, {CampoControle(u"Transportadora"_s, ComCadastro(tsCondicoes, frete.transportadora, u"btnTransportadoras"_s,
                                                             u"mnuCadTransportadoras"_s))}},
         {1, {CampoEdit(u"Pedido do Cliente"_s, u"edtPedidoCliente"_s, u"CD_PEDIDO_CLIENTE"_s)}},
         {2, {CampoControle(u"Valor do Frete"_s, frete.valor)}},
         {3, {CampoControle(u"Frete por Conta"_s, frete.frete)}},
         {4, {CampoControle(u"Transporte"_s, frete.transporte)}},
         {5, {CampoControle(u"Contato"_s, frete.contato)}},
         {6, {CampoMemo(u"Observações"_s, u"mmoObservacoes"_s, u"TL_OBSERVACOES"_s)}},
         {7, {CampoLookup(u"Conta de Receita"_s, u"cmbContaReceita"_s, u"TX_CONTA_RECEITA"_s)
                  .ComBotao(BotaoCadastro(tsCondicoes, u"btnPlanoContas"_s, u"..."_s, u"cadPlanoContas"_s))}},
         {8, {CampoLookup(u"Tipo de Documento"_s, u"cmbTipoDocumento"_s, u"TX_TIPODOCUMENTO"_s)
                  .ComBotao(BotaoCadastro(tsCondicoes, u"btnTiposDocumentos"_s, u"..."_s, u"cadTiposDocumentos"_s))}},
         {9, {CampoLookup(u"Comissão"_s, u"cmbComissao"_s, u"TX_COMISSAO"_s)
                  .ComBotao(BotaoCadastro(tsCondicoes, u"btnComissoes"_s, u"..."_s, u"cadComissoes"_s))}},
         {10, {CampoLookup(u"CFOP"_s, u"cmbCFOP"_s, u"TX_CFOP"_s)
                   .ComBotao(BotaoCadastro(tsCondicoes, u"btnCFOP"_s, u"..."_s, u"mnuCadCFOP"_s))}}});
}

void TmovPedidos::montarMenu()
{
    QMenu *operacoes = Menu(u"Operações"_s);
    // Like the other operations, the data module's result goes to Focar.
    mnuCancelarPedido = ItemMenu(operacoes, u"mnuCancelarPedido"_s, u"Cancelar Pedido de Venda"_s,
                                 [this] { Focar(dtmOvani()->CancelarPedido()); });
    mnuExcluirNaoEntregues = ItemMenu(operacoes, u"mnuExcluirNaoEntregues"_s, u"Excluir Produtos não Entregues"_s,
                                      [this] { Focar(dtmOvani()->ExcluirProdutosNaoEntregues()); });
    mnuImprimirPedido = ItemImpressao(u"mnuImprimirPedido"_s, u"Pedido de Venda Atual"_s);
    // The listing of the orders the last selection found.
    mnuImprimirSelecionados = ItemMenu(Menu(u"Impressão"_s), u"mnuImprimirSelecionados"_s,
                                       u"Pedidos de Venda Selecionados"_s, [this] {
                                           // Printing is refused while an order is being edited,
                                           // before the listing is built.
                                           RefuseWhileEditing();
                                           // m_filtro holds what the last selection read, with its
                                           // manufacturer.
                                           ImprimirRelacaoPedidos(m_filtro);
                                       });
}

void TmovPedidos::montarSelecao()
{
    // The selection page sits at index 6, after the pages inserted at 2 to 5, with no label for
    // the empty filter.
    selecao = NovaPaginaSelecao(6, u"Selecionar"_s, dtmQuistavell()->tblClientes, SituacoesPedido().Filtro(),
                                QString(), [this] {
                                    selecao->Ler(m_filtro);
                                    // Set after Ler, so the selection is always limited to the
                                    // window's manufacturer, whatever the page holds.
                                    m_filtro.fabricante = IdFabricante;
                                    Selecionar(SelecaoPedidos(m_filtro));
                                });
}

void TmovPedidos::FormShow()
{
    TmstDocumento::FormShow();
    // The items grid's columns by the kind of business: the representatives'
    // item complement, the lumber yard's dimensions.
    ColunasItensDocumento(*this, AplicacaoDocumentos(),
                          {{{u"CD_PRODUTO", 12}, {u"TX_PRODUTO", 55}, {u"TX_UNIDADE", 3}, {u"NR_QUANTIDADE", 6},
                            {u"VL_UNITARIO", 10}, {u"PR_DESCONTO", 5}, {u"VL_TOTAL", 12}, {u"PR_IPI", 5}},
                           {{u"CD_PRODUTO", 12}, {u"TX_PRODUTO", 40}, {u"TX_COMPLEMENTO", 15}, {u"TX_UNIDADE", 3},
                            {u"NR_QUANTIDADE", 6}, {u"VL_UNITARIO", 12}, {u"PR_DESCONTO", 5}, {u"VL_TOTAL", 12}},
                           {{u"CD_PRODUTO", 12}, {u"TX_PRODUTO", 40}, {u"TX_UNIDADE", 3}, {u"NR_COMPRIMENTO", 5},
                            {u"NR_LARGURA", 5}, {u"NR_ALTURA", 5}, {u"NR_QUANTIDADE", 6}, {u"VL_UNITARIO", 12},
                            {u"PR_DESCONTO", 5}, {u"VL_TOTAL", 12}},
                           {{u"CD_PRODUTO", 12}, {u"TX_PRODUTO", 48}, {u"TX_UNIDADE", 3}, {u"NR_QUANTIDADE", 6},
                            {u"VL_UNITARIO", 15}, {u"PR_DESCONTO", 5}, {u"VL_TOTAL", 12}, {u"PR_IPI", 5}}});
    // An empty title leaves "Pedidos"; otherwise the manufacturer's orders' title replaces it.
    const QString titulo = AbrirPedidosFabricante(IdFabricante);
    if (!titulo.isEmpty())
        setWindowTitle(titulo);
}
