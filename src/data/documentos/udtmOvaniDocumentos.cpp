// The document datasets of the commercial module other than the sale:
// quotes, orders, returns, the purchase side, inventories and stock
// movements, supplier consultations and cargo manifests; the receivables and
// payables the module writes into the financial tables; the views of the
// documents linked to a document.

#include "data/comercial/udtmOvani.h"

#include "core/RegrasDataset.h"
#include "core/udtmSistema.h"
#include "data/comercial/OvaniDatasets.h"
#include "data/documentos/ValoresItemDocumento.h"

using namespace OvaniDatasets;

namespace OvaniDocumentos {
namespace {

// The product columns every items join shows unless a caller passes its own list; callers that
// want more append to it, each addition starting with a comma, as the purchase-side datasets do.
const QString ProdutoCodigoDescricao = QStringLiteral("P.CD_PRODUTO, P.TX_DESCRICAO AS TX_PRODUTO");

// A document read whole in the order of its code (or the order given), with
// its id, its status 'A', its date today, its code from the numbering key of
// its table and its stamps; the caller adds the document's own defaults.
RegrasDataset documento(Query &dataset, const QString &nome, const QString &tabela, const QString &chave,
                        const QString &campoData, const QString &campoCodigo, const QString &ordem = QString())
{
    // The order defaults to the code column; the inventory passes its date column instead, so its
    // headers come in date order. Table and column names go into the statement as text, not as
    // bound values.
    Declarar(dataset, nome,
             QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tabela, ordem.isEmpty() ? campoCodigo : ordem));
    RegrasDataset regras(dataset);
    // Each default is given either as a value or as a function; the date is a function returning
    // Hoje(), so it is worked out when the default is applied rather than fixed here.
    regras.Id(chave, tabela).Padrao(QStringLiteral("TP_SITUACAO"), QStringLiteral("A")).Padrao(campoData, [] {
        return Hoje();
    });
    // The code is drawn from the numbering key named by the table, e.g. OVN_ORCAMENTOS for quotes,
    // the same key the quote's delete check and number give-back use.
    regras.Codigo(campoCodigo, tabela).Carimbo();
    // Handed back so each caller can chain its own defaults on the same rules, as
    // prepararDocumentosVenda does for quotes, orders and returns.
    return regras;
}

// The items of a document joined with their product, with their id, the
// document posted first when it is new, and their stamps.
void itens(Query &dataset, const QString &nome, const QString &tabela, const QString &campoMestre, Query &mestre,
           const QString &colunasProduto = ProdutoCodigoDescricao, const QString &ordem = QString(),
           Juncao juncao = Juncao::Interna)
{
    // The items are read through a join with the product, keyed on ID_ITEM and linked to the
    // header by campoMestre; with the default inner join an item whose product row is missing is
    // not read, which the purchase items avoid by asking for the outer join.
    DeclararItens(dataset, nome, tabela, QStringLiteral("ID_ITEM"), campoMestre, mestre, colunasProduto, ordem, juncao);
    RegrasDataset(dataset).Id(QStringLiteral("ID_ITEM"), tabela).MestreAntes(mestre).Carimbo();
}

// Items whose product is chosen in the window's grid: the product's code and
// description show the new product at once; the post writes neither.
void produtoEscolhidoNaGrade(Query &itens)
{
    // Only these two joined columns are made writable; any further product columns a caller adds
    // stay as declared.
    for (const QString &campo : {QStringLiteral("CD_PRODUTO"), QStringLiteral("TX_PRODUTO")})
        itens.DeclareField(campo).SetReadOnly(false);
}

// The component rows under each item of a document get their own id and stamps but no rule posting
// the item before them; TrocarProdutoOrcamento posts the item itself before adding components.
void componentes(Query &dataset, const QString &nome, const QString &tabela, Query &itensDoDocumento)
{
    DeclararComponentes(dataset, nome, tabela, itensDoDocumento);
    RegrasDataset(dataset).Id(QStringLiteral("ID_ITEM_COMPONENTE"), tabela).Carimbo();
}

} // namespace
} // namespace OvaniDocumentos

using namespace OvaniDocumentos;

void TdtmOvani::prepararDocumentosVenda()
{
    // A quote's price table starts as the settings' one; AplicarClienteOrcamento later replaces it
    // with the client's when a client is set while editing.
    RegrasDataset orcamentos =
        documento(tblOrcamentos, QStringLiteral("tblOrcamentos"), QStringLiteral("OVN_ORCAMENTOS"),
                  QStringLiteral("ID_ORCAMENTO"), QStringLiteral("DT_ORCAMENTO"), QStringLiteral("CD_ORCAMENTO"));
    orcamentos.Padrao(QStringLiteral("TP_TABELA"), padraoConfiguracao(QStringLiteral("TP_TABELA")));
    LegendaSituacao(tblOrcamentos, SituacoesOrcamento());
    // Quote items accept a product chosen in the grid and carry components; their checks and
    // calculation are added in prepararDocumentoOrcamento.
    itens(tblOrcamentosProdutos, QStringLiteral("tblOrcamentosProdutos"), QStringLiteral("OVN_ORCAMENTOS_PRODUTOS"),
          QStringLiteral("ID_ORCAMENTO"), tblOrcamentos);
    produtoEscolhidoNaGrade(tblOrcamentosProdutos);
    componentes(tblOrcamentosComponentes, QStringLiteral("tblOrcamentosComponentes"),
                QStringLiteral("OVN_ORCAMENTOS_COMPONENTES"), tblOrcamentosProdutos);

    RegrasDataset pedidos =
        documento(tblPedidos, QStringLiteral("tblPedidos"), QStringLiteral("OVN_PEDIDOS"), QStringLiteral("ID_PEDIDO"),
                  QStringLiteral("DT_PEDIDO"), QStringLiteral("CD_PEDIDO"));
    // An order draws its stock place from ID_ESTOQUE_PEDIDO, unlike returns, stock entries and
    // exits, which use ID_ESTOQUE_VENDA.
    pedidos.Padrao(QStringLiteral("ID_ESTOQUE"), padraoConfiguracao(QStringLiteral("ID_ESTOQUE_PEDIDO")))
        .Padrao(QStringLiteral("TP_TABELA"), padraoConfiguracao(QStringLiteral("TP_TABELA")))
        .Padrao(QStringLiteral("ID_COMISSAO"), padraoConfiguracao(QStringLiteral("ID_COMISSAO")))
        .Padrao(QStringLiteral("ID_FABRICANTE"), [this] {
            // In representation mode an order belongs to the current manufacturer.
            return configuracao().FieldByName(QStringLiteral("TP_APLICACAO")).AsString() == u"R"
                       ? IdOuNulo(tblFabricantesID_FABRICANTE)
                       : QVariant();
        });
    LegendaSituacao(tblPedidos, SituacoesPedido());
    itens(tblPedidosProdutos, QStringLiteral("tblPedidosProdutos"), QStringLiteral("OVN_PEDIDOS_PRODUTOS"),
          QStringLiteral("ID_PEDIDO"), tblPedidos);
    produtoEscolhidoNaGrade(tblPedidosProdutos);
    // 'S' once the item is invoiced into a sale.
    Field &faturado = tblPedidosProdutos.AddCalculatedField(QStringLiteral("TP_FATURADO"), FieldType::String, 1);
    // The handler is assigned, not added, so it replaces any earlier one on this dataset, and it
    // holds the field by reference. Example: ID_VENDA 57 gives 'S', ID_VENDA 0 gives 'N'.
    tblPedidosProdutos.OnCalcFields = [&faturado](Dataset &item) {
        faturado.SetAsString(item.FieldByName(QStringLiteral("ID_VENDA")).AsInteger() != 0 ? QStringLiteral("S")
                                                                                           : QStringLiteral("N"));
    };
    componentes(tblPedidosComponentes, QStringLiteral("tblPedidosComponentes"),
                QStringLiteral("OVN_PEDIDOS_COMPONENTES"), tblPedidosProdutos);
    // The sales linked to the current order, read from a view by ID_PEDIDO, ordered by sale code
    // and labelled with the sale statuses rather than the order ones.
    DeclararVisao(tblPedidosVendas, QStringLiteral("tblPedidosVendas"), QStringLiteral("OVN_VW_PEDIDOS_VENDAS"),
                  QStringLiteral("ID_VENDA, CD_VENDA, DT_VENDA, TP_SITUACAO"), QStringLiteral("ID_PEDIDO"), tblPedidos,
                  QStringLiteral("CD_VENDA"));
    LegendaSituacao(tblPedidosVendas, SituacoesVenda());
    // Only named here; this function gives it no statement.
    qryOrcamentosPedido.SetName(QStringLiteral("qryOrcamentosPedido"));

    RegrasDataset devolucoes =
        documento(tblDevolucoes, QStringLiteral("tblDevolucoes"), QStringLiteral("OVN_DEVOLUCOES"),
                  QStringLiteral("ID_DEVOLUCAO"), QStringLiteral("DT_DEVOLUCAO"), QStringLiteral("CD_DEVOLUCAO"));
    // A return takes the settings' price table and the sales stock place; AplicarTabelaCliente can
    // switch the table to the client's afterwards.
    devolucoes.Padrao(QStringLiteral("TP_TABELA"), padraoConfiguracao(QStringLiteral("TP_TABELA")))
        .Padrao(QStringLiteral("ID_ESTOQUE"), padraoConfiguracao(QStringLiteral("ID_ESTOQUE_VENDA")));
    // Unlike quote and order items, return items get no writable product columns here.
    itens(tblDevolucoesProdutos, QStringLiteral("tblDevolucoesProdutos"), QStringLiteral("OVN_DEVOLUCOES_PRODUTOS"),
          QStringLiteral("ID_DEVOLUCAO"), tblDevolucoes);
    RotularValoresItem(tblDevolucoesProdutos);
    // Return items are only checked at post; no calculation rule is added here, so their amounts
    // are worked out by TdtmDevolucoes's calculations rather than at post.
    tblDevolucoesProdutos.AddBeforePostRule([](Dataset &item) { RecusarValoresItem(item); });
}

void TdtmOvani::prepararDocumentosCompra()
{
    documento(tblRequisicoes, QStringLiteral("tblRequisicoes"), QStringLiteral("OVN_REQUISICOES"),
              QStringLiteral("ID_REQUISICAO"), QStringLiteral("DT_REQUISICAO"), QStringLiteral("CD_REQUISICAO"));
    // Requisitions keep only the base rules; their items also show the manufacturer's product
    // code.
    itens(tblRequisicoesProdutos, QStringLiteral("tblRequisicoesProdutos"), QStringLiteral("OVN_REQUISICOES_PRODUTOS"),
          QStringLiteral("ID_REQUISICAO"), tblRequisicoes,
          ProdutoCodigoDescricao + QStringLiteral(", P.CD_PRODUTO_FABRICANTE"));

    documento(tblCotacoes, QStringLiteral("tblCotacoes"), QStringLiteral("OVN_COTACOES"), QStringLiteral("ID_COTACAO"),
              QStringLiteral("DT_COTACAO"), QStringLiteral("CD_COTACAO"));
    LegendaSituacao(tblCotacoes, SituacoesCotacao());
    itens(tblCotacoesProdutos, QStringLiteral("tblCotacoesProdutos"), QStringLiteral("OVN_COTACOES_PRODUTOS"),
          QStringLiteral("ID_COTACAO"), tblCotacoes);

    RegrasDataset ordens =
        documento(tblOrdensCompra, QStringLiteral("tblOrdensCompra"), QStringLiteral("OVN_ORDENSCOMPRA"),
                  QStringLiteral("ID_ORDEMCOMPRA"), QStringLiteral("DT_ORDEMCOMPRA"), QStringLiteral("CD_ORDEMCOMPRA"));
    // Purchase orders and purchases draw their stock place from ID_ESTOQUE_COMPRA.
    ordens.Padrao(QStringLiteral("ID_ESTOQUE"), padraoConfiguracao(QStringLiteral("ID_ESTOQUE_COMPRA")));
    LegendaSituacao(tblOrdensCompra, SituacoesOrdemCompra());
    // The product columns the manufactured-products list also gives.
    itens(tblOrdensCompraProdutos, QStringLiteral("tblOrdensCompraProdutos"),
          QStringLiteral("OVN_ORDENSCOMPRA_PRODUTOS"), QStringLiteral("ID_ORDEMCOMPRA"), tblOrdensCompra,
          ProdutoCodigoDescricao + QStringLiteral(", P.CD_PRODUTO_FABRICANTE, P.TX_NORMA_TECNICA"));

    // Purchases are declared by hand: ordered by date, with both the posting and the purchase date
    // defaulting to today, a zero discount, and no code rule, so no number is drawn for them.
    Declarar(tblCompras, QStringLiteral("tblCompras"), QStringLiteral("SELECT * FROM OVN_COMPRAS ORDER BY DT_COMPRA"));
    RegrasDataset(tblCompras)
        .Id(QStringLiteral("ID_COMPRA"), QStringLiteral("OVN_COMPRAS"))
        .Padrao(QStringLiteral("ID_ESTOQUE"), padraoConfiguracao(QStringLiteral("ID_ESTOQUE_COMPRA")))
        .Padrao(QStringLiteral("TP_SITUACAO"), QStringLiteral("A"))
        .Padrao(QStringLiteral("DT_LANCAMENTO"), [] { return Hoje(); })
        .Padrao(QStringLiteral("DT_COMPRA"), [] { return Hoje(); })
        .Padrao(QStringLiteral("PR_DESCONTO"), QVariant(0))
        .Carimbo();
    // Purchase items show the product's fiscal class and tax situation; an
    // item whose product is missing is still shown.
    itens(tblComprasProdutos, QStringLiteral("tblComprasProdutos"), QStringLiteral("OVN_COMPRAS_PRODUTOS"),
          QStringLiteral("ID_COMPRA"), tblCompras,
          ProdutoCodigoDescricao
              + QStringLiteral(", P.CD_PRODUTO_FABRICANTE, P.CD_CLASSIFICACAO_FISCAL "
                               "AS CD_CLASSIFICACAO_PRODUTO, "
                               "P.CD_SITUACAO_TRIBUTARIA AS CD_SITUACAO"),
          QString(), Juncao::Externa);
    // The purchase orders linked to a purchase, the reverse direction of the order-to-sale view of
    // the sales side.
    DeclararVisao(tblComprasOrdensCompra, QStringLiteral("tblComprasOrdensCompra"),
                  QStringLiteral("OVN_VW_COMPRAS_ORDENSCOMPRA"),
                  QStringLiteral("ID_ORDEMCOMPRA, CD_ORDEMCOMPRA, DT_ORDEMCOMPRA, TP_SITUACAO"),
                  QStringLiteral("ID_COMPRA"), tblCompras, QStringLiteral("CD_ORDEMCOMPRA"));
    LegendaSituacao(tblComprasOrdensCompra, SituacoesOrdemCompra());

    RegrasDataset retorno =
        documento(tblRetorno, QStringLiteral("tblRetorno"), QStringLiteral("OVN_RETORNO"), QStringLiteral("ID_RETORNO"),
                  QStringLiteral("DT_RETORNO"), QStringLiteral("CD_RETORNO"));
    retorno.Padrao(QStringLiteral("ID_ESTOQUE"), padraoConfiguracao(QStringLiteral("ID_ESTOQUE_VENDA")));
    itens(tblRetornoProdutos, QStringLiteral("tblRetornoProdutos"), QStringLiteral("OVN_RETORNO_PRODUTOS"),
          QStringLiteral("ID_RETORNO"), tblRetorno);
}

void TdtmOvani::prepararMovimentosEstoque()
{
    documento(tblInventario, QStringLiteral("tblInventario"), QStringLiteral("OVN_INVENTARIO"),
              QStringLiteral("ID_INVENTARIO"), QStringLiteral("DT_INVENTARIO"), QStringLiteral("CD_INVENTARIO"),
              QStringLiteral("DT_INVENTARIO"));
    // Inventory items are ordered by the product's code.
    itens(tblInventarioProdutos, QStringLiteral("tblInventarioProdutos"), QStringLiteral("OVN_INVENTARIO_PRODUTOS"),
          QStringLiteral("ID_INVENTARIO"), tblInventario, ProdutoCodigoDescricao, QStringLiteral("P.CD_PRODUTO"));

    RegrasDataset transferencias = documento(tblTransferencias, QStringLiteral("tblTransferencias"),
                                             QStringLiteral("OVN_TRANSFERENCIAS"), QStringLiteral("ID_TRANSFERENCIA"),
                                             QStringLiteral("DT_TRANSFERENCIA"), QStringLiteral("CD_TRANSFERENCIA"));
    // Transfers always start on table 'A' whatever the settings say; the leaving stock place is
    // filled only in the QZV module and left null otherwise.
    transferencias.Padrao(QStringLiteral("TP_TABELA"), QStringLiteral("A"))
        .Padrao(QStringLiteral("ID_ESTOQUE_SAIDA"), [this] {
            // At a point of sale goods leave the point's own stock place.
            return dtmSistema()->Modulo == u"QZV" ? IdOuNulo(tblPontosVendaID_ESTOQUE) : QVariant();
        });
    // Transfer items are read plainly, without the product join, so they carry no joined product
    // code or description.
    DeclararDetalhe(tblTransferenciasProdutos, QStringLiteral("tblTransferenciasProdutos"),
                    QStringLiteral("SELECT * FROM OVN_TRANSFERENCIAS_PRODUTOS "
                                   "WHERE ID_TRANSFERENCIA = :ID_TRANSFERENCIA"),
                    tblTransferencias, QStringLiteral("ID_TRANSFERENCIA"));
    // The same id, master-first and stamp rules as other items, set up by hand because itens()
    // would also add the product join.
    RegrasDataset(tblTransferenciasProdutos)
        .Id(QStringLiteral("ID_ITEM"), QStringLiteral("OVN_TRANSFERENCIAS_PRODUTOS"))
        .MestreAntes(tblTransferencias)
        .Carimbo();

    RegrasDataset entradas =
        documento(tblEntradas, QStringLiteral("tblEntradas"), QStringLiteral("OVN_ENTRADAS"),
                  QStringLiteral("ID_ENTRADA"), QStringLiteral("DT_ENTRADA"), QStringLiteral("CD_ENTRADA"));
    entradas.Padrao(QStringLiteral("ID_ESTOQUE"), padraoConfiguracao(QStringLiteral("ID_ESTOQUE_VENDA")))
        .Padrao(QStringLiteral("TP_TABELA"), QStringLiteral("A"));
    itens(tblEntradasProdutos, QStringLiteral("tblEntradasProdutos"), QStringLiteral("OVN_ENTRADAS_PRODUTOS"),
          QStringLiteral("ID_ENTRADA"), tblEntradas);

    RegrasDataset saidas =
        documento(tblSaidas, QStringLiteral("tblSaidas"), QStringLiteral("OVN_SAIDAS"), QStringLiteral("ID_SAIDA"),
                  QStringLiteral("DT_SAIDA"), QStringLiteral("CD_SAIDA"));
    saidas.Padrao(QStringLiteral("ID_ESTOQUE"), padraoConfiguracao(QStringLiteral("ID_ESTOQUE_VENDA")))
        .Padrao(QStringLiteral("TP_TABELA"), QStringLiteral("A"));
    itens(tblSaidasProdutos, QStringLiteral("tblSaidasProdutos"), QStringLiteral("OVN_SAIDAS_PRODUTOS"),
          QStringLiteral("ID_SAIDA"), tblSaidas);

    documento(tblConsultas, QStringLiteral("tblConsultas"), QStringLiteral("SHP_CONSULTAS"),
              QStringLiteral("ID_CONSULTA"), QStringLiteral("DT_CONSULTA"), QStringLiteral("CD_CONSULTA"));
    LegendaSituacao(tblConsultas, SituacoesOrcamento());
    itens(tblConsultasProdutos, QStringLiteral("tblConsultasProdutos"), QStringLiteral("SHP_CONSULTAS_PRODUTOS"),
          QStringLiteral("ID_CONSULTA"), tblConsultas);

    // A manifest takes its id when it is first posted, and a code whenever it
    // has none; it carries no stamps.
    Declarar(tblManifestos, QStringLiteral("tblManifestos"), QStringLiteral("SELECT * FROM OVN_MANIFESTOS"));
    tblManifestos.BeforePost = [](Dataset &manifesto) {
        if (manifesto.State() == DatasetState::Insert)
            manifesto.FieldByName(QStringLiteral("ID_MANIFESTO"))
                .SetAsInteger(dtmSistema()->GerarID(QStringLiteral("OVN_MANIFESTOS")));
    };
    RegrasDataset(tblManifestos).CodigoSeVazio(QStringLiteral("CD_MANIFESTO"), QStringLiteral("OVN_MANIFESTOS"));
    // Closing the manifests also closes their sales, so the detail is not left open under a closed
    // master.
    tblManifestos.AfterClose = [this](Dataset &) { tblManifestosVendas.Close(); };
    DeclararDetalhe(tblManifestosVendas, QStringLiteral("tblManifestosVendas"),
                    QStringLiteral("SELECT * FROM OVN_MANIFESTOS_VENDAS WHERE "
                                   "ID_MANIFESTO = :ID_MANIFESTO"),
                    tblManifestos, QStringLiteral("ID_MANIFESTO"));
    // Manifest sales get only an id: no stamps and no rule posting the manifest first.
    RegrasDataset(tblManifestosVendas).Id(QStringLiteral("ID_ITEM"), QStringLiteral("OVN_MANIFESTOS_VENDAS"));
}

namespace OvaniDocumentos {
namespace {

// Instalments of one origin of the current document, in the financial table.
void parcelas(Query &dataset, const QString &nome, const QString &tabela, const QString &origem,
              const QString &campoTipo, const QString &tipo, Query &documento, const QString &chaveDocumento,
              const QString &ordem = QString())
{
    // The origin and type go in as quoted literals, the document id as the :ID_LANCAMENTO
    // parameter. Example: an order's receivables read WHERE ID_LANCAMENTO = :ID_LANCAMENTO AND
    // TP_LANCAMENTO = 'SPD' AND TP_RECEBIMENTO = 'P'. The multi-argument arg fills %1 to %4 in one
    // pass, so a value holding a percent sign is not read as a further marker.
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE ID_LANCAMENTO = "
                                 ":ID_LANCAMENTO AND TP_LANCAMENTO = '%2' "
                                 "AND %3 = '%4'")
                      .arg(tabela, origem, campoTipo, tipo);
    // An empty order adds no ORDER BY clause.
    if (!ordem.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordem;
    // The link pairs the parameter with the document's key field, e.g. ID_LANCAMENTO=ID_PEDIDO, so
    // the instalments follow the current document.
    DeclararDetalhe(dataset, nome, sql, documento, QStringLiteral("ID_LANCAMENTO=") + chaveDocumento);
}

} // namespace
} // namespace OvaniDocumentos

void TdtmOvani::prepararRecebimentos()
{
    // Provisional receivables of an order: its client's account, its revenue
    // account, form and document type, its stock place's cost centre.
    parcelas(tblPedidosRecebimentos, QStringLiteral("tblPedidosRecebimentos"), QStringLiteral("QSV_RECEBIMENTOS"),
             QStringLiteral("SPD"), QStringLiteral("TP_RECEBIMENTO"), QStringLiteral("P"), tblPedidos,
             QStringLiteral("ID_PEDIDO"));
    // The defaults repeat the filter's origin and type, so a new instalment matches the statement
    // and stays in the list when it is read again.
    RegrasDataset(tblPedidosRecebimentos)
        .Id(QStringLiteral("ID_RECEBIMENTO"), QStringLiteral("QSV_RECEBIMENTOS"))
        .Padrao(QStringLiteral("TP_LANCAMENTO"), QStringLiteral("SPD"))
        .Padrao(QStringLiteral("TP_RECEBIMENTO"), QStringLiteral("P"))
        .Carimbo();
    // Runs at every post, not only the first, so the instalment follows the order's current
    // client, accounts and stock place each time it is saved.
    tblPedidosRecebimentos.BeforePost = [this](Dataset &parcela) {
        const QVariant conta = ContaAnalitica(conexao(), QStringLiteral("QSV_CLIENTES"), QStringLiteral("ID_CLIENTE"),
                                              tblPedidos.FieldByName(QStringLiteral("ID_CLIENTE")).AsInteger());
        // When no account is found for the client, the instalment keeps the debit account it
        // already had.
        if (conta.isValid())
            parcela.FieldByName(QStringLiteral("ID_CONTA_DEBITO")).SetValue(conta);
        CopiarId(parcela.FieldByName(QStringLiteral("ID_CONTA_RECEITA")),
                 tblPedidos.FieldByName(QStringLiteral("ID_CONTA_RECEITA")));
        CopiarId(parcela.FieldByName(QStringLiteral("ID_FORMA_DEBITO")),
                 tblPedidos.FieldByName(QStringLiteral("ID_FORMARECEBIMENTO")));
        CopiarId(parcela.FieldByName(QStringLiteral("ID_TIPODOCUMENTO")),
                 tblPedidos.FieldByName(QStringLiteral("ID_TIPODOCUMENTO")));
        const Field &estoque = tblPedidos.FieldByName(QStringLiteral("ID_ESTOQUE"));
        // No stock place (0) gives a null cost centre; otherwise the stock place's own centre is
        // read from OVN_ESTOQUES.
        parcela.FieldByName(QStringLiteral("ID_CENTROCUSTO"))
            .SetValue(estoque.AsInteger() == 0 ? QVariant()
                                               : LerValor(conexao(),
                                                          QStringLiteral("SELECT ID_CENTROCUSTO FROM OVN_ESTOQUES "
                                                                         "WHERE ID_ESTOQUE = :ID"),
                                                          estoque.AsInteger()));
        parcela.FieldByName(QStringLiteral("TX_DESCRICAO"))
            .SetAsString(QStringLiteral("Pedido nº ") + tblPedidosCD_PEDIDO.AsString());
    };

    // Provisional payables of a purchase order, filled from the order and its
    // supplier when made.
    parcelas(tblOrdensCompraPagamentos, QStringLiteral("tblOrdensCompraPagamentos"), QStringLiteral("QSV_PAGAMENTOS"),
             QStringLiteral("SOC"), QStringLiteral("TP_PAGAMENTO"), QStringLiteral("P"), tblOrdensCompra,
             QStringLiteral("ID_ORDEMCOMPRA"));
    // No MestreAntes here, unlike the purchase's payables; these instalments also get today's
    // posting date and status 'A'.
    RegrasDataset(tblOrdensCompraPagamentos)
        .Id(QStringLiteral("ID_PAGAMENTO"), QStringLiteral("QSV_PAGAMENTOS"))
        .Padrao(QStringLiteral("DT_LANCAMENTO"), [] { return Hoje(); })
        .Padrao(QStringLiteral("TP_LANCAMENTO"), QStringLiteral("SOC"))
        .Padrao(QStringLiteral("TP_PAGAMENTO"), QStringLiteral("P"))
        .Padrao(QStringLiteral("TP_SITUACAO"), QStringLiteral("A"))
        .Carimbo();
    // Filled once, as the instalment is made, from the order as it stands then; later changes to
    // the order do not reach existing instalments, unlike the receivable and purchase handlers
    // that refill at every post. The credit account is set from whatever ContaAnalitica returns.
    tblOrdensCompraPagamentos.AddNewRecordRule([this](Dataset &parcela) {
        Dataset &ordem = tblOrdensCompra;
        CopiarValor(parcela.FieldByName(QStringLiteral("DT_EMISSAO")),
                    ordem.FieldByName(QStringLiteral("DT_ORDEMCOMPRA")));
        CopiarId(parcela.FieldByName(QStringLiteral("ID_LANCAMENTO")),
                 ordem.FieldByName(QStringLiteral("ID_ORDEMCOMPRA")));
        parcela.FieldByName(QStringLiteral("ID_CONTA_CREDITO"))
            .SetValue(ContaAnalitica(conexao(), QStringLiteral("QSV_FORNECEDORES"), QStringLiteral("ID_FORNECEDOR"),
                                     ordem.FieldByName(QStringLiteral("ID_FORNECEDOR")).AsInteger()));
        CopiarId(parcela.FieldByName(QStringLiteral("ID_CONTA_DESPESA")),
                 ordem.FieldByName(QStringLiteral("ID_CONTA_DESPESA")));
        CopiarId(parcela.FieldByName(QStringLiteral("ID_CENTROCUSTO")),
                 ordem.FieldByName(QStringLiteral("ID_CENTROCUSTO")));
        CopiarId(parcela.FieldByName(QStringLiteral("ID_FORMA_CREDITO")),
                 ordem.FieldByName(QStringLiteral("ID_FORMAPAGAMENTO")));
        CopiarId(parcela.FieldByName(QStringLiteral("ID_TIPODOCUMENTO")),
                 ordem.FieldByName(QStringLiteral("ID_TIPODOCUMENTO")));
        parcela.FieldByName(QStringLiteral("TX_DESCRICAO"))
            .SetAsString(QStringLiteral("O.C. nº ") + ordem.FieldByName(QStringLiteral("CD_ORDEMCOMPRA")).AsString());
    });

    // Payables of a purchase: its supplier's account (kept when the supplier
    // is not found), its expense account, cost centre, form and document type.
    parcelas(tblComprasPagamentos, QStringLiteral("tblComprasPagamentos"), QStringLiteral("QSV_PAGAMENTOS"),
             QStringLiteral("SCP"), QStringLiteral("TP_PAGAMENTO"), QStringLiteral("R"), tblCompras,
             QStringLiteral("ID_COMPRA"));
    // Purchase payables are type 'R' where the order's are 'P', and the purchase is posted before
    // its first instalment.
    RegrasDataset(tblComprasPagamentos)
        .Id(QStringLiteral("ID_PAGAMENTO"), QStringLiteral("QSV_PAGAMENTOS"))
        .Padrao(QStringLiteral("TP_LANCAMENTO"), QStringLiteral("SCP"))
        .Padrao(QStringLiteral("TP_PAGAMENTO"), QStringLiteral("R"))
        .MestreAntes(tblCompras)
        .Carimbo();
    // Refilled at every post from the current purchase, like the order's receivables.
    tblComprasPagamentos.BeforePost = [this](Dataset &parcela) {
        const QVariant conta =
            ContaAnalitica(conexao(), QStringLiteral("QSV_FORNECEDORES"), QStringLiteral("ID_FORNECEDOR"),
                           tblCompras.FieldByName(QStringLiteral("ID_FORNECEDOR")).AsInteger());
        if (conta.isValid())
            parcela.FieldByName(QStringLiteral("ID_CONTA_CREDITO")).SetValue(conta);
        // Destination and source names differ only for the form: the instalment's ID_FORMA_CREDITO
        // takes the purchase's ID_FORMAPAGAMENTO.
        for (const auto &[destino, origem] :
             {std::pair{"ID_CONTA_DESPESA", "ID_CONTA_DESPESA"}, std::pair{"ID_CENTROCUSTO", "ID_CENTROCUSTO"},
              std::pair{"ID_FORMA_CREDITO", "ID_FORMAPAGAMENTO"}, std::pair{"ID_TIPODOCUMENTO", "ID_TIPODOCUMENTO"}})
            CopiarId(parcela.FieldByName(QString::fromLatin1(destino)),
                     tblCompras.FieldByName(QString::fromLatin1(origem)));
    };
}

QString TdtmOvani::tabelaPrecoCliente(int cliente, QVariant *vendedor)
{
    // A fresh query on the module's connection, opened for one client and read on its current row.
    Query dados(conexao());
    dados.SetSQL(QStringLiteral("SELECT TP_TABELA, ID_VENDEDOR FROM QSV_CLIENTES WHERE ID_CLIENTE = :ID"));
    dados.ParamByName(QStringLiteral("ID")).SetValue(cliente);
    dados.Open();
    // The seller is handed back only when the caller passes somewhere to put it; null skips it.
    if (vendedor)
        *vendedor = dados.FieldByName(QStringLiteral("ID_VENDEDOR")).Value();
    const QString tabela = dados.FieldByName(QStringLiteral("TP_TABELA")).AsString().trimmed();
    // Spaces are trimmed first, so a table of blanks falls back to the settings' table, which is
    // returned untrimmed. Example: ' B ' gives 'B', '  ' gives the settings' TP_TABELA.
    return tabela.isEmpty() ? configuracao().FieldByName(QStringLiteral("TP_TABELA")).AsString() : tabela;
}

void TdtmOvani::OferecerProdutosVendidos(bool editando)
{
    // While editing, the product list offers only active products for sale; otherwise the filter
    // is switched off and its text left as it was.
    if (editando)
        tblProdutos.SetFilter(QStringLiteral("TP_VENDAS = 'S' AND TP_SITUACAO = 'A'"));
    tblProdutos.SetFiltered(editando);
}
