// The statements of the sold-products report.

#include "data/relatorios/ConsultasVendasProdutos.h"

namespace {

const TabelasItens TabelasVendas{QStringLiteral("OVN_VENDAS"), QStringLiteral("OVN_VENDAS_PRODUTOS"),
                                 QStringLiteral("ID_VENDA"), QStringLiteral("DT_VENDA")};

QString ordemVendasProdutos(const FiltroVendasProdutos &filtro)
{
    using F = FiltroItensDocumento::Formato;
    const QString produto = OrdemProdutoItens(filtro);
    switch (filtro.formato) {
    case F::Produto:
        return QStringLiteral(" ORDER BY OVN_PRODUTOS.TX_DESCRICAO, OVN_PRODUTOS.CD_PRODUTO ");
    case F::Documento:
    case F::Kits:
        return QStringLiteral(" ORDER BY OVN_VENDAS.ID_VENDA, %1 ").arg(produto);
    case F::Lote:
        return QStringLiteral(" ORDER BY OVN_VENDAS.DT_VENDA, OVN_VENDAS.CD_VENDA");
    case F::Cliente:
        return QStringLiteral(" ORDER BY OVN_VENDAS.ID_CLIENTE, %1 ").arg(produto);
    case F::Fabricante:
        return QStringLiteral(" ORDER BY OVN_PRODUTOS.ID_FABRICANTE, %1 ").arg(produto);
    case F::NumeroSerie:
        return QStringLiteral(" ORDER BY QSV_FORNECEDORES_COMPRA.TX_NOME, QSV_CLIENTES.TX_NOME, %1,"
                              " OVN_VENDAS_PRODUTOS.CD_SERIE ")
            .arg(produto);
    case F::Vendedor:
        return QStringLiteral(" ORDER BY OVN_VENDAS.ID_VENDEDOR, %1 ").arg(produto);
    case F::ClasseGrupo:
        return QStringLiteral(" ORDER BY OVN_PRODUTOS.ID_CLASSE, OVN_PRODUTOS.ID_GRUPO, %1 ").arg(produto);
    }
    return {};
}

// The consigned choice: the consigned sales (status C) alone, or every sale
// but those. A fixed text, not a parameter: the server compares each sale
// with a constant for less than with a parameter.
QString situacaoVendasProdutos(const FiltroVendasProdutos &filtro)
{
    return filtro.consignado ? QStringLiteral("OVN_VENDAS.TP_SITUACAO = 'C'")
                             : QStringLiteral("OVN_VENDAS.TP_SITUACAO <> 'C'");
}

// The conditions of the report's filters, each " AND ..." (the consigned
// choice apart).
void filtrarVendasProdutos(ConsultaRelatorio &consulta, const FiltroVendasProdutos &filtro)
{
    FiltrarItens(consulta, filtro, TabelasVendas);
    if (!filtro.lote.isEmpty())
        consulta.Compara(QStringLiteral("OVN_VENDAS_PRODUTOS.CD_LOTE"), QStringLiteral("LIKE"),
                         u'%' + filtro.lote + u'%');
    consulta.IgualSeHouver(QStringLiteral("OVN_VENDAS.ID_SERIE"), filtro.serie);
    consulta.IgualSeHouver(QStringLiteral("OVN_VENDAS.ID_CONTA_RECEITA"), filtro.tipoVenda);
}

// The summary by code sums every line, returned ones (negative) too, of
// every sale (a sale cancelled keeps no items). The server sums the
// period's items by product alone, reading no more than the sums and the
// filters need: the items of the period's sales, and the product or the
// client of an item only when a filter names one of their columns (each
// would cost a read per item). The 1 000 or so sums then get their
// product's code and description, a read by key each. With the sales'
// date index measured, the server reads the period's sales by that index,
// their items by the sale, and sums in one sort: the cost of the lean
// statement of the sums. The rows are ordered by code (the product's id
// among equal codes) by the program once read: the server would sort them
// in a sort of their own, description and all, which took nearly a tenth
// of the statement's time. The conditions start from the consigned choice
// rather than from a constant one (" 1=1 "), which the server would test
// again for every sale and item it reads.
ConsultaRelatorio somaPorCodigo(const FiltroVendasProdutos &filtro)
{
    ConsultaRelatorio condicoes;
    filtrarVendasProdutos(condicoes, filtro);
    QString juncoes;
    if (condicoes.Sql().contains(QStringLiteral("OVN_PRODUTOS.")))
        juncoes += QStringLiteral(" JOIN OVN_PRODUTOS ON OVN_PRODUTOS.ID_PRODUTO = OVN_VENDAS_PRODUTOS.ID_PRODUTO");
    if (condicoes.Sql().contains(QStringLiteral("QSV_CLIENTES.")))
        juncoes += QStringLiteral(" LEFT JOIN QSV_CLIENTES ON QSV_CLIENTES.ID_CLIENTE = OVN_VENDAS.ID_CLIENTE");
    ConsultaRelatorio consulta(
        QStringLiteral(" SELECT S.ID_PRODUTO, P.CD_PRODUTO, P.TX_DESCRICAO AS TX_PRODUTO, S.QTDTOT, S.VL_TOTAL FROM ("
                       " SELECT OVN_VENDAS_PRODUTOS.ID_PRODUTO, SUM(OVN_VENDAS_PRODUTOS.NR_QUANTIDADE) AS QTDTOT,"
                       " SUM(OVN_VENDAS_PRODUTOS.VL_VENDA) AS VL_TOTAL FROM OVN_VENDAS"
                       " JOIN OVN_VENDAS_PRODUTOS ON OVN_VENDAS_PRODUTOS.ID_VENDA = OVN_VENDAS.ID_VENDA")
        + juncoes + QStringLiteral(" WHERE ") + situacaoVendasProdutos(filtro));
    filtrarVendasProdutos(consulta, filtro);
    return consulta
        .Texto(QStringLiteral(" GROUP BY OVN_VENDAS_PRODUTOS.ID_PRODUTO) S"
                              " JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = S.ID_PRODUTO"))
        .OrdemNoCliente(QStringLiteral("CD_PRODUTO;ID_PRODUTO"));
}

}  // namespace

ConsultaRelatorio SqlVendasProdutos(const FiltroVendasProdutos &filtro)
{
    const bool serie = filtro.formato == FiltroItensDocumento::Formato::NumeroSerie;
    const bool porCodigo = filtro.formato == FiltroItensDocumento::Formato::Produto && !filtro.porDescricao;
    if (porCodigo)
        return somaPorCodigo(filtro);
    QString sql = QStringLiteral(" SELECT OVN_VENDAS.ID_VENDA, OVN_VENDAS.ID_CLIENTE, OVN_VENDAS.ID_PEDIDO,"
                                 " OVN_VENDAS.TP_VENDA, OVN_VENDAS.CD_VENDA, OVN_VENDAS.DT_VENDA, OVN_VENDAS.PR_DESCONTO,"
                                 " OVN_VENDAS.TX_PEDIDOS, OVN_VENDAS.TX_ORDENS, OVN_VENDAS.ID_VENDEDOR,"
                                 " OVN_PEDIDOS.CD_PEDIDO, OVN_VENDAS_PRODUTOS.NR_QUANTIDADE,"
                                 " OVN_VENDAS_PRODUTOS.VL_UNITARIO, OVN_VENDAS_PRODUTOS.VL_VENDA AS VL_TOTAL,")
        + ColunasItens(TabelasVendas);
    if (serie)
        sql += QStringLiteral(", OVN_COMPRAS.DT_COMPRA, OVN_COMPRAS.CD_COMPRA, OVN_COMPRAS_PRODUTOS.VL_UNITARIO AS VL_COMPRA,"
                              " QSV_FORNECEDORES_COMPRA.TX_NOME AS TX_FORNECEDOR,"
                              " OVN_VENDAS_PRODUTOS.VL_UNITARIO AS VL_VENDA ");
    sql += QStringLiteral(" FROM OVN_VENDAS") + JuncoesItens(TabelasVendas, ClienteItens::Obrigatorio)
        + QStringLiteral(" LEFT JOIN OVN_PEDIDOS ON OVN_PEDIDOS.ID_PEDIDO = OVN_VENDAS.ID_PEDIDO ");
    if (serie)
        sql += QStringLiteral(" JOIN OVN_COMPRAS_PRODUTOS ON OVN_COMPRAS_PRODUTOS.ID_PRODUTO = OVN_VENDAS_PRODUTOS.ID_PRODUTO"
                              " AND OVN_COMPRAS_PRODUTOS.CD_SERIE = OVN_VENDAS_PRODUTOS.CD_SERIE"
                              " JOIN OVN_COMPRAS ON OVN_COMPRAS.ID_COMPRA = OVN_COMPRAS_PRODUTOS.ID_COMPRA"
                              " JOIN QSV_FORNECEDORES QSV_FORNECEDORES_COMPRA"
                              " ON QSV_FORNECEDORES_COMPRA.ID_FORNECEDOR = OVN_COMPRAS.ID_FORNECEDOR ");
    ConsultaRelatorio consulta(sql + QStringLiteral(" WHERE OVN_VENDAS.TP_SITUACAO <> 'X'"
                                                    " AND OVN_VENDAS_PRODUTOS.NR_QUANTIDADE > 0 AND ")
                               + situacaoVendasProdutos(filtro));
    filtrarVendasProdutos(consulta, filtro);
    return consulta.Texto(ordemVendasProdutos(filtro));
}
