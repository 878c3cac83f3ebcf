// The statements of the quotes, orders and ordered-products reports.

#include "data/relatorios/ConsultasOrcamentosPedidos.h"

#include "data/documentos/SituacoesDocumento.h"

namespace {

// The order tables handed to ColunasItens, JuncoesItens and FiltrarItens, so that the shared item
// columns, joins and filters name OVN_PEDIDOS and OVN_PEDIDOS_PRODUTOS, joined on ID_PEDIDO, with
// DT_PEDIDO as the period column.
const TabelasItens TabelasPedidos{QStringLiteral("OVN_PEDIDOS"), QStringLiteral("OVN_PEDIDOS_PRODUTOS"),
                                  QStringLiteral("ID_PEDIDO"), QStringLiteral("DT_PEDIDO")};

// Builds the ORDER BY of the ordered-products statement from the format. Most formats end with the
// product column of the order option, so with porDescricao set the Cliente format gives " ORDER BY
// QSV_CLIENTES.TX_NOME, OVN_PEDIDOS.CD_PEDIDO, OVN_PRODUTOS.TX_DESCRICAO ". Lote ignores the
// option and orders by order code and then batch, and Kits orders just as Cliente does.
QString ordemPedidosProdutos(const FiltroItensDocumento &filtro)
{
    using F = FiltroItensDocumento::Formato;
    const QString produto = OrdemProdutoItens(filtro);
    switch (filtro.formato) {
    case F::Produto:
        return QStringLiteral(" ORDER BY %1 ").arg(produto);
    case F::Documento:
        return QStringLiteral(" ORDER BY OVN_PEDIDOS.CD_PEDIDO, %1 ").arg(produto);
    case F::Lote:
        return QStringLiteral(" ORDER BY OVN_PEDIDOS.CD_PEDIDO, OVN_PEDIDOS_PRODUTOS.CD_LOTE");
    case F::Cliente:
        return QStringLiteral(" ORDER BY QSV_CLIENTES.TX_NOME, OVN_PEDIDOS.CD_PEDIDO, %1 ").arg(produto);
    case F::Fabricante:
        return QStringLiteral(" ORDER BY OVN_PRODUTOS.ID_FABRICANTE, %1 ").arg(produto);
    case F::NumeroSerie:
        return QStringLiteral(" ORDER BY QSV_CLIENTES.TX_NOME, %1, OVN_PEDIDOS_PRODUTOS.CD_SERIE ").arg(produto);
    case F::Kits:
        return QStringLiteral(" ORDER BY QSV_CLIENTES.TX_NOME, OVN_PEDIDOS.CD_PEDIDO, %1 ").arg(produto);
    case F::Vendedor:
        return QStringLiteral(" ORDER BY OVN_PEDIDOS.ID_VENDEDOR, %1 ").arg(produto);
    case F::ClasseGrupo:
        return QStringLiteral(" ORDER BY OVN_PRODUTOS.ID_CLASSE, OVN_PRODUTOS.ID_GRUPO, %1 ").arg(produto);
    }
    // Reached only for a value outside the enum; the empty text adds no ORDER BY.
    return {};
}

}  // namespace

ConsultaRelatorio SqlOrcamentos(const FiltroOrcamentos &filtro)
{
    // %1 takes the status expression that CasoSql builds over TP_SITUACAO, cast to VARCHAR(20) as
    // TX_SITUACAO. The LEFT JOIN keeps quotes whose client has no row, with TX_CLIENTE null, and
    // 1=1 lets every condition added after it start with AND.
    ConsultaRelatorio sql(QStringLiteral(
        " SELECT OVN_ORCAMENTOS.*, QSV_CLIENTES.TX_NOME AS TX_CLIENTE,"
        " CAST(%1 AS VARCHAR(20)) AS TX_SITUACAO"
        " FROM OVN_ORCAMENTOS LEFT JOIN QSV_CLIENTES ON QSV_CLIENTES.ID_CLIENTE = OVN_ORCAMENTOS.ID_CLIENTE"
        " WHERE 1=1 ").arg(SituacoesOrcamento().CasoSql(QStringLiteral("OVN_ORCAMENTOS.TP_SITUACAO"))));
    sql.Periodo(QStringLiteral("OVN_ORCAMENTOS.DT_ORCAMENTO"), filtro.inicio, filtro.fim);
    sql.IgualSeHouver(QStringLiteral("OVN_ORCAMENTOS.ID_CLIENTE"), filtro.cliente);
    sql.IgualSeHouver(QStringLiteral("OVN_ORCAMENTOS.ID_CENTROCUSTO"), filtro.centroCusto);
    sql.IgualSeHouver(QStringLiteral("OVN_ORCAMENTOS.TP_SITUACAO"), filtro.situacao);
    sql.Texto(QStringLiteral(" ORDER BY OVN_ORCAMENTOS.DT_ORCAMENTO"));
    return sql;
}

ConsultaRelatorio SqlPedidos(const FiltroPedidos &filtro)
{
    ConsultaRelatorio sql(QStringLiteral(
        " SELECT OVN_PEDIDOS.*, QSV_CLIENTES.TX_NOME AS TX_CLIENTE, QSV_PLANOCONTAS.TX_TITULO AS TX_CONTA_RECEITA,"
        " OVN_FABRICANTES.TX_NOME AS TX_FABRICANTE,"
        " CAST(%1 AS VARCHAR(20)) AS TX_SITUACAO"
        " FROM OVN_PEDIDOS"
        " LEFT JOIN QSV_CLIENTES ON QSV_CLIENTES.ID_CLIENTE = OVN_PEDIDOS.ID_CLIENTE"
        " LEFT JOIN QSV_PLANOCONTAS ON QSV_PLANOCONTAS.ID_PLANOCONTA = OVN_PEDIDOS.ID_CONTA_RECEITA"
        " LEFT JOIN OVN_FABRICANTES ON OVN_FABRICANTES.ID_FABRICANTE = OVN_PEDIDOS.ID_FABRICANTE"
        " WHERE 1=1 ").arg(SituacoesPedido().CasoSql(QStringLiteral("OVN_PEDIDOS.TP_SITUACAO"))));
    // Unlike the quotes' Periodo, each bound is added on its own, so a report may give only a
    // start or only an end date.
    sql.Desde(QStringLiteral("OVN_PEDIDOS.DT_PEDIDO"), filtro.inicio).Ate(QStringLiteral("OVN_PEDIDOS.DT_PEDIDO"), filtro.fim);
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS.ID_CLIENTE"), filtro.cliente);
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS.ID_CONTA_RECEITA"), filtro.contaReceita);
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS.ID_FABRICANTE"), filtro.fabricante);
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS.ID_CENTROCUSTO"), filtro.centroCusto);
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS.TP_SITUACAO"), filtro.situacao);
    // Appended after every condition, since Texto adds its text at the end of the statement built
    // so far.
    sql.Texto(QStringLiteral(" ORDER BY OVN_PEDIDOS.DT_PEDIDO"));
    return sql;
}

ConsultaRelatorio SqlPedidosProdutos(const FiltroPedidosProdutos &filtro)
{
    // Fixed conditions leave out cancelled orders (status X) and items of quantity 0 or less. The
    // item columns and joins come from ColunasItens and JuncoesItens, with the client join
    // required by default.
    ConsultaRelatorio sql(QStringLiteral(" SELECT OVN_PEDIDOS.ID_PEDIDO, OVN_PEDIDOS.ID_CLIENTE, OVN_PEDIDOS.CD_PEDIDO,"
                                         " OVN_PEDIDOS.DT_PEDIDO, OVN_PEDIDOS.PR_DESCONTO, OVN_PEDIDOS.ID_VENDEDOR,"
                                         " OVN_PEDIDOS_PRODUTOS.NR_QUANTIDADE, OVN_PEDIDOS_PRODUTOS.VL_UNITARIO,"
                                         " OVN_PEDIDOS_PRODUTOS.VL_TOTAL,")
                          + ColunasItens(TabelasPedidos) + QStringLiteral(" FROM OVN_PEDIDOS")
                          + JuncoesItens(TabelasPedidos)
                          + QStringLiteral(" WHERE OVN_PEDIDOS.TP_SITUACAO <> 'X' AND OVN_PEDIDOS_PRODUTOS.NR_QUANTIDADE > 0 "));
    FiltrarItens(sql, filtro, TabelasPedidos);
    // The batch is matched exactly here, unlike the sold-products report, which looks for it
    // inside CD_LOTE.
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS_PRODUTOS.CD_LOTE"), filtro.lote);
    // Every format but by product lists each item under its ORDER BY. By product, the rows go to
    // SomarPorProduto instead, which sums them per product with the quantity named NR_QUANTIDADE.
    if (filtro.formato != FiltroItensDocumento::Formato::Produto)
        return sql.Texto(ordemPedidosProdutos(filtro));
    return SomarPorProduto(sql, filtro.porDescricao, QStringLiteral("NR_QUANTIDADE"));
}

// Maps the place choice to its QSV_CLIENTES column; an out-of-range value gives an empty text.
QString ColunaLocalClientes(LocalClientes local)
{
    switch (local) {
    case LocalClientes::Cidade:
        return QStringLiteral("TX_CIDADE");
    case LocalClientes::Estado:
        return QStringLiteral("TX_ESTADO");
    case LocalClientes::Bairro:
        return QStringLiteral("TX_BAIRRO");
    }
    return {};
}

ConsultaRelatorio SqlLocaisClientes(LocalClientes local)
{
    // arg fills each %1 with the same column, so Estado gives "SELECT DISTINCT TX_ESTADO, COUNT(*)
    // AS NR_QUANTIDADE FROM QSV_CLIENTES GROUP BY TX_ESTADO ORDER BY TX_ESTADO": one row per state
    // with its client count.
    return ConsultaRelatorio(QStringLiteral("SELECT DISTINCT %1, COUNT(*) AS NR_QUANTIDADE FROM QSV_CLIENTES"
                                            " GROUP BY %1 ORDER BY %1")
                                 .arg(ColunaLocalClientes(local)));
}
