#pragma once

// Qt first: moc cannot read the standard library's concepts before it.
#include <QObject>

#include "core/Documento.h"
#include "core/InstanciaGlobal.h"
#include "platform/base/Currency.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"

#include <QChar>
#include <QString>

#include <functional>
#include <optional>

class Connection;
class TDateTime;

// The commercial module's data module: one dataset per OVN_ table (and the
// two SHP_ consultation tables, the receivables and payables the module
// writes into the financial tables, and the views that list the documents
// linked to a document), with the rules that run in their events. Created
// once at start, after the financial module, and reached through dtmOvani().
//
// Creating it gives the module its fixed rows once (the first sales series,
// the five product types and the settings row), whatever number of
// workstations start together, and runs the module's idempotent fix-ups.
//
// The stock of a product is never stored: EstoqueData computes it at a date
// from the last processed inventory count and the movements since.
//
// Rules that copy a default from "the current" row of a registration
// dataset (the current series, product, CFOP, manufacturer, product type,
// stock place, point of sale) read the row the windows keep that dataset on.
class TdtmOvani : public QObject {
    Q_OBJECT

public:
    explicit TdtmOvani(QObject *owner = nullptr);
    ~TdtmOvani() override;

    // The kind of sale being worked on ('C' fiscal coupon, 'B' counter note,
    // 'E' delivery note, 'V' sales note); no letter (the character 0) until a
    // window sets one. A sale receivable's description starts with it.
    QChar TipoVenda = QChar(0);

    // Stock (udtmOvaniEstoque.cpp) ------------------------------------------

    // The balance of a product in a stock place at a date (the day's
    // movements included), in one lot or in all of them (an empty, blank or
    // "000000" lot): the last processed inventory count of the place up to
    // that date, plus the movements of the place from that count's date to
    // the date.
    double EstoqueData(int ProdutoId, int EstoqueId, const TDateTime &Data, const QString &Lote);
    // The sum of EstoqueData over every stock place (inactive ones too), all
    // lots; the stock places dataset is left after its last row.
    double EstoqueTotal(int ProdutoId, const TDateTime &Data);
    // The quantity of the product on the items not yet invoiced of orders
    // neither cancelled nor fully invoiced, in one stock place (0: all).
    double QuantidadePedidos(int ProdutoId, int EstoqueId);

    // Prices (udtmOvaniPrecos.cpp) ------------------------------------------

    // A price rounded by the settings' rounding mode (TP_ARREDONDAMENTO), then
    // to cents.
    Currency ArredondarPreco(Currency Valor);
    // The six prices of the current product from its cost and margins, and
    // the six margins from its cost and prices; only while the product is
    // being edited and computes its prices (TP_CALCULO "S").
    void CalcularPrecos();
    void CalcularMargens();

    // Orders and clients (udtmOvaniPedidos.cpp) -----------------------------

    // Posts the current order with the status its items give: 'A' none
    // invoiced (or no items), 'P' some, 'T' all.
    void AtualizarSituacaoPedido();
    // Recomputes the available credit and the purchase statistics of the
    // current client of the financial module, whose row the caller has put
    // in edit (and posts afterwards). The second form works on any clients
    // dataset positioned on a client row in edit.
    void AtualizarCreditoCliente();
    void AtualizarCreditoCliente(Dataset &clientes);

    // Point-of-sale action log (udtmOvaniAcaoPDV.cpp) -----------------------

    // In the point-of-sale edition, appends a line for the current sale with
    // the action to the scrambled log beside the executable; elsewhere does
    // nothing. Never fails the caller.
    void RegistrarAcaoPDV(const QString &Acao);

    // Registrations and settings --------------------------------------------

    Query tblConfiguracao{conexao()};
    Field &tblConfiguracaoTP_ARREDONDAMENTO = tblConfiguracao.DeclareField(QStringLiteral("TP_ARREDONDAMENTO"));
    DataSource dtsConfiguracao;

    Query tblEstoques{conexao()};
    Field &tblEstoquesID_ESTOQUE = tblEstoques.DeclareField(QStringLiteral("ID_ESTOQUE"));
    Query tblFabricantes{conexao()};
    Field &tblFabricantesID_FABRICANTE = tblFabricantes.DeclareField(QStringLiteral("ID_FABRICANTE"));
    Query tblClasses{conexao()};
    Query tblGrupos{conexao()};
    // The groups of the current class.
    Query tblClassesGrupos{conexao()};
    Query tblUnidades{conexao()};
    Query tblTipos{conexao()};
    Field &tblTiposID_TIPO = tblTipos.DeclareField(QStringLiteral("ID_TIPO"));

    Query tblProdutos{conexao()};
    Field &tblProdutosID_PRODUTO = tblProdutos.DeclareField(QStringLiteral("ID_PRODUTO"));
    Field &tblProdutosCD_CST = tblProdutos.DeclareField(QStringLiteral("CD_CST"));
    Field &tblProdutosCD_CSOSN = tblProdutos.DeclareField(QStringLiteral("CD_CSOSN"));
    Field &tblProdutosTP_CALCULO = tblProdutos.DeclareField(QStringLiteral("TP_CALCULO"));
    Field &tblProdutosVL_CUSTO = tblProdutos.DeclareField(QStringLiteral("VL_CUSTO"));
    // The products made here (TP_FABRICACAO 'S'), read only: the choices of
    // components and compositions.
    Query tblListagemProdutos{conexao()};
    Query tblProdutosEstoques{conexao()};
    Query tblProdutosFornecedores{conexao()};
    Query tblProdutosFotos{conexao()};
    Query tblProdutosLotes{conexao()};
    Query tblProdutosComponentes{conexao()};
    Query tblProdutosPrecos{conexao()};
    Query tblProdutosFormatos{conexao()};
    Query tblProdutosAplicacoes{conexao()};
    Query tblProdutosEAN{conexao()};
    // Serial numbers of the current lot of the current product.
    Query tblProdutosSeries{conexao()};

    Query tblVendedores{conexao()};
    // The employees (DRK_FUNCIONARIOS: id and name) that name a seller who is
    // one: the list of tblVendedores' TX_FUNCIONARIO. The module's own, as
    // the people module is created after this one and may come and go.
    Query lstFuncionarios{conexao()};
    Query tblVendedoresPDV{conexao()};
    Query tblVendedoresFabricantes{conexao()};
    Query tblComissoes{conexao()};
    Query tblIndicacoes{conexao()};
    Query tblRotas{conexao()};
    Query tblTransportadoras{conexao()};
    Query tblTransportadorasContatos{conexao()};
    Query tblCFOP{conexao()};
    Field &tblCFOPTP_NF = tblCFOP.DeclareField(QStringLiteral("TP_NF"));
    Query tblAliquotas{conexao()};
    Query tblAliquotasCFOP{conexao()};
    Query tblIcms{conexao()};
    Query tblSeries{conexao()};
    Field &tblSeriesID_SERIE = tblSeries.DeclareField(QStringLiteral("ID_SERIE"));
    Field &tblSeriesTP_NFE = tblSeries.DeclareField(QStringLiteral("TP_NFE"));
    DataSource dtsSeries;
    Query tblPontosVenda{conexao()};
    Field &tblPontosVendaID_CENTROCUSTO = tblPontosVenda.DeclareField(QStringLiteral("ID_CENTROCUSTO"));
    Field &tblPontosVendaID_ESTOQUE = tblPontosVenda.DeclareField(QStringLiteral("ID_ESTOQUE"));
    Field &tblPontosVendaID_CONTA_CREDITO = tblPontosVenda.DeclareField(QStringLiteral("ID_CONTA_CREDITO"));
    Field &tblPontosVendaTP_VENDA_INICIO = tblPontosVenda.DeclareField(QStringLiteral("TP_VENDA_INICIO"));
    Query tblHistorico{conexao()};
    Query tblAcabamentos{conexao()};
    // The special prices of one client (parameter ID_CLIENTE).
    Query tblClientesProdutos{conexao()};
    // The purchase history of the current client of the financial module.
    Query tblClientesMovimento{conexao()};
    Query tblAplicacoes{conexao()};
    Query tblMotoristas{conexao()};
    Query tblTamanhos{conexao()};
    Query tblVeiculos{conexao()};

    // Documents -------------------------------------------------------------

    Query tblOrcamentos{conexao()};
    Query tblOrcamentosProdutos{conexao()};
    Query tblOrcamentosComponentes{conexao()};

    Query tblPedidos{conexao()};
    Field &tblPedidosCD_PEDIDO = tblPedidos.DeclareField(QStringLiteral("CD_PEDIDO"));
    Query tblPedidosProdutos{conexao()};
    Query tblPedidosComponentes{conexao()};
    // Provisional receivables of the current order (origin "SPD", 'P').
    Query tblPedidosRecebimentos{conexao()};
    // The sales that invoiced items of the current order.
    Query tblPedidosVendas{conexao()};
    // The quotes the order's quote box offers (AbrirOrcamentosOferecidos).
    Query qryOrcamentosPedido{conexao()};

    Query tblVendas{conexao()};
    Field &tblVendasID_VENDA = tblVendas.DeclareField(QStringLiteral("ID_VENDA"));
    Field &tblVendasCD_VENDA = tblVendas.DeclareField(QStringLiteral("CD_VENDA"));
    Field &tblVendasID_SERIE = tblVendas.DeclareField(QStringLiteral("ID_SERIE"));
    Field &tblVendasTP_SITUACAO = tblVendas.DeclareField(QStringLiteral("TP_SITUACAO"));
    Query tblVendasProdutos{conexao()};
    Query tblVendasComponentes{conexao()};
    // Receivables of the current sale (origin "OVN", 'R'), by due date.
    Query tblVendasRecebimentos{conexao()};
    // The orders and the service orders whose items the current sale invoiced.
    Query tblVendasPedidos{conexao()};
    Query tblVendasOrdens{conexao()};

    // The sale as a document (udtmOvaniVendasDocumento.cpp): its totals
    // follow its items; its actions each run in one transaction.
    Documento Venda{tblVendas};
    // The header sums over the items, then the total; the total alone, the
    // box the user left named by its column ("PR_DESCONTO", "VL_DESCONTO",
    // "PR_ADICIONAL", "VL_ADICIONAL") or none.
    void SomarProdutos();
    void CalcularTotal(const QString &campoAlterado = QString());
    // "Confirmar" with "Venda Consignada" ticked or not; "Cancelar Nota de
    // Venda"; "Apagar"; "&Duplicar".
    ResultadoDocumento ConfirmarVenda(bool consignada);
    ResultadoDocumento CancelarVenda();
    // Why the current sale may not be cancelled (an NF-e on record, money
    // already received), or an empty text: asked before the question.
    QString RecusaCancelamentoVenda();
    ResultadoDocumento ApagarVenda();
    ResultadoDocumento DuplicarVenda();
    // "Cancelar" answered Yes on a new sale that its first item stored and
    // that was never confirmed: it is removed as "Apagar" removes it (items,
    // components, instalments, its order lines pending again, its number
    // given back when it is the last). Desistiu when the sale is not such
    // a one (a sale confirmed before keeps the plain cancel of its edits).
    ResultadoDocumento DescartarVendaNaoConfirmada();
    // The client chosen on the sale, whose situation is `situacao`
    // (SituacaoClienteVenda; empty: free): a restricted client the user may
    // not sell to needs a release in the password prompt; refused, the sale
    // keeps it and the focus goes back to "edtCliente".
    ResultadoDocumento LiberarClienteVenda(const QString &situacao);
    // The products a quote or a return offers while it is edited
    // (`editando`): the active ones the shop sells; every one again after.
    void OferecerProdutosVendidos(bool editando);

    // The quote as a document (udtmOvaniOrcamentosDocumento.cpp): its header
    // sums follow its items; its actions each run in one transaction.
    Documento Orcamento{tblOrcamentos};
    // The current quote item's amounts from its quantity, dimensions and
    // losses, price, discount and IPI rate (the item stays in its state).
    void CalcularProdutoOrcamento();
    // The current quote item's price from the product's quantity bands of
    // the quote's table (the last matching band; none: the price stays).
    void AplicarFaixaPrecoOrcamento();
    // The product of the current quote item changed: its price of the
    // quote's table, stock unit, dimensions and IPI rate; quantity 1 when
    // none; its components replaced by the first alternative of each
    // position of the product's composition (the item posted first).
    void TrocarProdutoOrcamento();
    // The quote's total; the box the user left named by its column
    // ("PR_DESCONTO", "VL_DESCONTO", "PR_ADICIONAL", "VL_ADICIONAL") or none.
    void CalcularTotalOrcamento(const QString &campoAlterado = QString());
    // The client just chosen on the quote: its price table, else the
    // settings' one.
    void AplicarClienteOrcamento();
    // The "Componentes" button: refused for an item whose product has no
    // components (none on the item).
    ResultadoDocumento PrepararComponentesOrcamento();
    // "Aprovado" ('P') and "Reprovado" ('R'); "Cancelar Orçamento de Venda";
    // "Apagar" (the number given back once the delete committed).
    ResultadoDocumento MudarSituacaoOrcamento(const QString &situacao);
    ResultadoDocumento CancelarOrcamento();
    ResultadoDocumento ApagarOrcamento();
    // The price-table combo left: every item takes its product's price of
    // the quote's new table (also a zero one), after the question.
    ResultadoDocumento AplicarTabelaOrcamento();
    // "Atualizar" of the components dialog: the first alternative of each
    // position of the item's product appended once more.
    ResultadoDocumento AtualizarComponentesOrcamento();
    // The item delete button: asks, then the item's components and the item.
    ResultadoDocumento ApagarItemOrcamento();

    // The sales order as a document (udtmOvaniPedidosDocumento.cpp): its
    // header sums follow its items; its actions each run in one transaction.
    Documento Pedido{tblPedidos};
    // The current order item: its quantity from its dimensions and losses,
    // its amounts from price, discount and IPI rate.
    void CalcularProdutoPedido();
    // The order's total; the box the user left named by its column
    // ("PR_ADICIONAL", "VL_ADICIONAL") or none.
    void CalcularTotalPedido(const QString &campoAlterado = QString());
    // The product of the current order item changed: its components go, it
    // takes the product's price of the order's table, stock unit, height and
    // IPI rate, and quantity 1 when it had none.
    void TrocarProdutoPedido();
    // The client just chosen: the order takes the client's price table (else
    // the settings' one) and seller; returns the client's situation
    // ("BLOQUEADO ", "EM ATRASO ", "COM CHEQUE DEVOLVIDO"; empty: free).
    QString AplicarClientePedido();
    // After AplicarClientePedido: a restricted client the user may not sell
    // to needs a release in the password prompt; refused, it is taken off
    // the order and the focus goes back to "cmbCliente".
    ResultadoDocumento LiberarClientePedido(const QString &situacao);
    // The client box left: while the order is being edited with a client,
    // AplicarClientePedido then LiberarClientePedido; `situacao` (when given)
    // takes the client's situation for the window to show. Nothing happens,
    // and `situacao` stays as it was, without a client or out of editing.
    ResultadoDocumento EscolherClientePedido(QString *situacao);
    // The client typed by its code (F10 on the client box): the active client
    // with that code goes on the order, then EscolherClientePedido; an
    // unknown code is refused with "Código Inexistente".
    ResultadoDocumento ClientePedidoPorCodigo(const QString &digitado, QString *situacao);
    // The stock, today, of the current item's product in the order's stock
    // place; none for an item without a product.
    std::optional<double> EstoqueItemPedido();
    // "Modificar": a cancelled order is never modified again.
    ResultadoDocumento ConferirModificacaoPedido();
    // The term left: the delivery date is the order's date plus the term.
    void AplicarPrazoPedido();
    // The price-table combo left: every item takes its product's price of
    // the new table (a zero price keeps the item's), after the question.
    ResultadoDocumento AplicarTabelaPedido();
    // The approved items of the quote (and, on an order still without
    // items, the quote's conditions); nothing when the order has items.
    ResultadoDocumento ImportarOrcamentoPedido(int orcamento);
    // The quote box entered: while the order is being edited, the quotes it
    // offers are those of the order's client.
    void OferecerOrcamentosPedido();
    // The quote box left: while the order is being edited with a quote,
    // ImportarOrcamentoPedido of it.
    ResultadoDocumento ImportarOrcamentoEscolhidoPedido();
    // "Lançar Recebimentos": the provisional instalments of the order's
    // payment term, in cents, the remainder on the last.
    ResultadoDocumento LancarRecebimentosPedido();
    // The "Componentes" button: the first alternative of each position of
    // the item's product when the item has no components yet; refused for a
    // product that is not composed.
    ResultadoDocumento PrepararComponentesPedido();
    // The item delete button: refused for an invoiced item; asks first.
    ResultadoDocumento ApagarItemPedido();
    // "Excluir Produtos não Entregues".
    ResultadoDocumento ExcluirProdutosNaoEntregues();
    // "Confirmar" (serial numbers, status, history), "Cancelar Pedido de
    // Venda", "Apagar" (the number given back once the delete committed).
    ResultadoDocumento ConfirmarPedido();
    ResultadoDocumento CancelarPedido();
    ResultadoDocumento ApagarPedido();

    Query tblDevolucoes{conexao()};
    Query tblDevolucoesProdutos{conexao()};

    Query tblRequisicoes{conexao()};
    Query tblRequisicoesProdutos{conexao()};
    Query tblCotacoes{conexao()};
    Query tblCotacoesProdutos{conexao()};
    Query tblOrdensCompra{conexao()};
    Query tblOrdensCompraProdutos{conexao()};
    // Provisional payables of the current purchase order (origin "SOC", 'P').
    Query tblOrdensCompraPagamentos{conexao()};
    Query tblCompras{conexao()};
    Query tblComprasProdutos{conexao()};
    // Payables of the current purchase (origin "SCP", 'R').
    Query tblComprasPagamentos{conexao()};
    // The purchase orders that the current purchase delivered.
    Query tblComprasOrdensCompra{conexao()};
    Query tblRetorno{conexao()};
    Query tblRetornoProdutos{conexao()};

    Query tblInventario{conexao()};
    Query tblInventarioProdutos{conexao()};
    Query tblTransferencias{conexao()};
    Query tblTransferenciasProdutos{conexao()};
    Query tblEntradas{conexao()};
    Query tblEntradasProdutos{conexao()};
    Query tblSaidas{conexao()};
    Query tblSaidasProdutos{conexao()};

    Query tblConsultas{conexao()};
    Query tblConsultasProdutos{conexao()};

    Query tblManifestos{conexao()};
    Query tblManifestosVendas{conexao()};

    // Dataset events with a decision of their own ---------------------------

    void tblProdutosAfterInsert(Dataset &DataSet);
    void tblVendasBeforeInsert(Dataset &DataSet);
    void tblVendasAfterInsert(Dataset &DataSet);
    void tblVendasBeforePost(Dataset &DataSet);
    void tblVendasProdutosAfterInsert(Dataset &DataSet);
    void tblVendasProdutosBeforePost(Dataset &DataSet);
    void tblVendasProdutosCalcFields(Dataset &DataSet);
    void tblVendasRecebimentosAfterInsert(Dataset &DataSet);
    void tblVendasRecebimentosBeforePost(Dataset &DataSet);

private:
    static Connection &conexao();
    // The settings dataset, opened when it is closed.
    Dataset &configuracao();
    // A new row's default read from the settings row when the row is made;
    // an id of 0 is NULL.
    std::function<QVariant()> padraoConfiguracao(const QString &campo);

    // Creation (udtmOvaniCriacao.cpp).
    void DataModuleCreate();
    void semearTabelas();
    void corrigirTabelas();
    void relatarOrfaosVenda();

    // Dataset declarations (udtmOvaniCadastros.cpp, udtmOvaniDocumentos.cpp,
    // udtmOvaniVendas.cpp) and their lookups.
    void prepararCadastros();
    void prepararProdutos();
    void prepararDocumentosVenda();
    void prepararDocumentosCompra();
    void prepararMovimentosEstoque();
    void prepararRecebimentos();
    void prepararVendas();
    void declararPesquisas();

    // Sales (udtmOvaniVendas.cpp).
    QString mensagemFiscal(Dataset &venda);
    bool bloqueiaVendaAguardando();
    void recusarVendaAguardando();
    // A sale without a code takes the next one of its series' numbering key
    // and the series; one with a code keeps both.
    void numerarVenda();
    void postarVendaEmTransacao(Dataset &venda, bool bloquear, bool consignar);
    void calcularICMS();
    void calcularST();

    // The sale as a document (udtmOvaniVendasDocumento.cpp).
    void prepararDocumentoVenda();
    void prepararDocumentoOrcamento();
    void prepararDocumentoPedido();
    void somarProdutosPedido(LinhasDocumento &itens);
    void conferirSeriesPedido();
    void registrarHistoricoPedido();
    // While a quote's items are copied: they keep the quote's amounts.
    bool m_importandoOrcamento = false;
    // A client's price table (its own, else the settings'), and its seller
    // when `vendedor` is given.
    QString tabelaPrecoCliente(int cliente, QVariant *vendedor = nullptr);
    // The price column of the current quote's table.
    QString colunaPrecoOrcamento();
    void somarProdutos(LinhasDocumento &itens);
    void confirmarVenda(bool consignada);
    void conferirValorParcelasVenda();
    void conferirParcelasVenda();
    void conferirItemVenda(Dataset &produto);
    void registrarGarantia(Dataset &produto);
    void ratearValorVenda();
    void liberarItemPedido(bool peloItemPedido);
    void releituraPedidosVenda();
    void postarVendaAntesItem();
    int m_serieVendaApagada = 0;
    // The new sale its first item stored, while it was not confirmed (0: none).
    int m_vendaNaoConfirmada = 0;
    // Inside the post that the sale's BeforePost runs itself.
    bool m_postandoVenda = false;

    InstanciaGlobal<TdtmOvani> m_instancia{this};
};

// The commercial data module of the run (null before it is created and after
// it is destroyed).
TdtmOvani *dtmOvani();
