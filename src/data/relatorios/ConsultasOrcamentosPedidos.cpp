// The statements of the quotes, orders and ordered-products reports.

#include "data/relatorios/ConsultasOrcamentosPedidos.h"

namespace {

void umDeSeLista(ConsultaRelatorio &sql, const QString &coluna, const std::optional<QVariantList> &lista)
{
    if (lista)
        sql.UmDe(coluna, *lista);
}

QString ordemPedidosProdutos(const FiltroPedidosProdutos &filtro)
{
    using F = FiltroPedidosProdutos::Formato;
    const QString produto =
        filtro.porDescricao ? QStringLiteral("OVN_PRODUTOS.TX_DESCRICAO") : QStringLiteral("OVN_PRODUTOS.CD_PRODUTO");
    switch (filtro.formato) {
    case F::Produto:
        return QStringLiteral(" ORDER BY %1 ").arg(produto);
    case F::Pedido:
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
    return {};
}

}  // namespace

ConsultaRelatorio SqlOrcamentos(const FiltroOrcamentos &filtro)
{
    ConsultaRelatorio sql(QStringLiteral(
        " SELECT OVN_ORCAMENTOS.*, QSV_CLIENTES.TX_NOME AS TX_CLIENTE,"
        " CAST(CASE OVN_ORCAMENTOS.TP_SITUACAO WHEN 'A' THEN 'Aguardando' WHEN 'P' THEN 'Aprovado'"
        " WHEN 'R' THEN 'Reprovado' WHEN 'X' THEN 'Cancelado' ELSE '' END AS VARCHAR(20)) AS TX_SITUACAO"
        " FROM OVN_ORCAMENTOS LEFT JOIN QSV_CLIENTES ON QSV_CLIENTES.ID_CLIENTE = OVN_ORCAMENTOS.ID_CLIENTE"
        " WHERE 1=1 "));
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
        " CAST(CASE OVN_PEDIDOS.TP_SITUACAO WHEN 'A' THEN 'Aguardando' WHEN 'X' THEN 'Cancelado'"
        " WHEN 'T' THEN 'Faturado Total' WHEN 'P' THEN 'Faturado Parcial' ELSE '' END AS VARCHAR(20)) AS TX_SITUACAO"
        " FROM OVN_PEDIDOS"
        " LEFT JOIN QSV_CLIENTES ON QSV_CLIENTES.ID_CLIENTE = OVN_PEDIDOS.ID_CLIENTE"
        " LEFT JOIN QSV_PLANOCONTAS ON QSV_PLANOCONTAS.ID_PLANOCONTA = OVN_PEDIDOS.ID_CONTA_RECEITA"
        " LEFT JOIN OVN_FABRICANTES ON OVN_FABRICANTES.ID_FABRICANTE = OVN_PEDIDOS.ID_FABRICANTE"
        " WHERE 1=1 "));
    sql.Desde(QStringLiteral("OVN_PEDIDOS.DT_PEDIDO"), filtro.inicio).Ate(QStringLiteral("OVN_PEDIDOS.DT_PEDIDO"), filtro.fim);
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS.ID_CLIENTE"), filtro.cliente);
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS.ID_CONTA_RECEITA"), filtro.contaReceita);
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS.ID_FABRICANTE"), filtro.fabricante);
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS.ID_CENTROCUSTO"), filtro.centroCusto);
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS.TP_SITUACAO"), filtro.situacao);
    sql.Texto(QStringLiteral(" ORDER BY OVN_PEDIDOS.DT_PEDIDO"));
    return sql;
}

ConsultaRelatorio SqlPedidosProdutos(const FiltroPedidosProdutos &filtro)
{
    ConsultaRelatorio sql(QStringLiteral(
        " SELECT OVN_PEDIDOS.ID_PEDIDO, OVN_PEDIDOS.ID_CLIENTE, OVN_PEDIDOS.CD_PEDIDO, OVN_PEDIDOS.DT_PEDIDO,"
        " OVN_PEDIDOS.PR_DESCONTO, OVN_PEDIDOS_PRODUTOS.NR_QUANTIDADE, OVN_PEDIDOS_PRODUTOS.VL_UNITARIO,"
        " OVN_PEDIDOS_PRODUTOS.VL_TOTAL, OVN_PEDIDOS_PRODUTOS.CD_LOTE, OVN_PEDIDOS_PRODUTOS.CD_SERIE,"
        " OVN_PEDIDOS.ID_VENDEDOR, OVN_PRODUTOS.CD_PRODUTO, OVN_PRODUTOS.TX_DESCRICAO AS TX_PRODUTO,"
        " OVN_PRODUTOS.ID_CONSIGNATARIO, OVN_PRODUTOS.ID_CLASSE, OVN_PRODUTOS.ID_GRUPO, OVN_PRODUTOS.ID_FABRICANTE,"
        " QSV_CLIENTES.TX_NOME AS TX_CLIENTE, QSV_CLIENTES.TX_ESTADO,"
        " OVN_VENDEDORES.TX_NOME AS TX_VENDEDOR, OVN_CLASSES.TX_DESCRICAO AS TX_CLASSE,"
        " OVN_GRUPOS.TX_DESCRICAO AS TX_GRUPO, OVN_FABRICANTES.TX_NOME AS TX_FABRICANTE"
        " FROM OVN_PEDIDOS"
        " JOIN OVN_PEDIDOS_PRODUTOS ON OVN_PEDIDOS_PRODUTOS.ID_PEDIDO = OVN_PEDIDOS.ID_PEDIDO"
        " JOIN OVN_PRODUTOS ON OVN_PRODUTOS.ID_PRODUTO = OVN_PEDIDOS_PRODUTOS.ID_PRODUTO"
        " JOIN QSV_CLIENTES ON QSV_CLIENTES.ID_CLIENTE = OVN_PEDIDOS.ID_CLIENTE"
        " LEFT JOIN OVN_VENDEDORES ON OVN_VENDEDORES.ID_VENDEDOR = OVN_PEDIDOS.ID_VENDEDOR"
        " LEFT JOIN OVN_CLASSES ON OVN_CLASSES.ID_CLASSE = OVN_PRODUTOS.ID_CLASSE"
        " LEFT JOIN OVN_GRUPOS ON OVN_GRUPOS.ID_GRUPO = OVN_PRODUTOS.ID_GRUPO"
        " LEFT JOIN OVN_FABRICANTES ON OVN_FABRICANTES.ID_FABRICANTE = OVN_PRODUTOS.ID_FABRICANTE"
        " WHERE OVN_PEDIDOS.TP_SITUACAO <> 'X' AND OVN_PEDIDOS_PRODUTOS.NR_QUANTIDADE > 0 "));
    umDeSeLista(sql, QStringLiteral("OVN_PEDIDOS.ID_CLIENTE"), filtro.clientes);
    umDeSeLista(sql, QStringLiteral("OVN_PRODUTOS.ID_CLASSE"), filtro.classes);
    umDeSeLista(sql, QStringLiteral("QSV_CLIENTES.TX_BAIRRO"), filtro.bairros);
    umDeSeLista(sql, QStringLiteral("QSV_CLIENTES.TX_CIDADE"), filtro.cidades);
    umDeSeLista(sql, QStringLiteral("QSV_CLIENTES.TX_ESTADO"), filtro.estados);
    sql.Desde(QStringLiteral("OVN_PEDIDOS.DT_PEDIDO"), filtro.inicio).Ate(QStringLiteral("OVN_PEDIDOS.DT_PEDIDO"), filtro.fim);
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS.ID_CLIENTE"), filtro.cliente);
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS.ID_VENDEDOR"), filtro.vendedor);
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS.ID_CENTROCUSTO"), filtro.centroCusto);
    sql.IgualSeHouver(QStringLiteral("OVN_PRODUTOS.ID_CLASSE"), filtro.classe);
    sql.IgualSeHouver(QStringLiteral("OVN_PRODUTOS.ID_GRUPO"), filtro.grupo);
    sql.IgualSeHouver(QStringLiteral("OVN_PRODUTOS.ID_CONSIGNATARIO"), filtro.consignatario);
    sql.IgualSeHouver(QStringLiteral("OVN_PRODUTOS.ID_FABRICANTE"), filtro.fabricante);
    if (filtro.cfops)
        sql.UmDe(QStringLiteral("OVN_PEDIDOS.ID_CFOP"), *filtro.cfops);
    else
        sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS.ID_CFOP"), filtro.cfop);
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS_PRODUTOS.ID_PRODUTO"), filtro.produto);
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS_PRODUTOS.CD_LOTE"), filtro.lote);
    sql.IgualSeHouver(QStringLiteral("OVN_PEDIDOS_PRODUTOS.CD_SERIE"), filtro.numeroSerie);
    sql.IgualSeHouver(QStringLiteral("QSV_CLIENTES.TX_CIDADE"), filtro.cidade);
    sql.IgualSeHouver(QStringLiteral("QSV_CLIENTES.TX_ESTADO"), filtro.estado);
    if (filtro.formato != FiltroPedidosProdutos::Formato::Produto)
        return sql.Texto(ordemPedidosProdutos(filtro));
    // One line per product: the server sums the items.
    return sql.Envolver(QStringLiteral(" SELECT I.CD_PRODUTO, I.TX_PRODUTO, SUM(I.NR_QUANTIDADE) AS NR_QUANTIDADE,"
                                       " SUM(I.VL_TOTAL) AS VL_TOTAL FROM ("),
                        QStringLiteral(") I GROUP BY I.CD_PRODUTO, I.TX_PRODUTO ORDER BY %1")
                            .arg(filtro.porDescricao ? QStringLiteral("I.TX_PRODUTO, I.CD_PRODUTO")
                                                     : QStringLiteral("I.CD_PRODUTO")));
}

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
    return ConsultaRelatorio(QStringLiteral("SELECT DISTINCT %1, COUNT(*) AS NR_QUANTIDADE FROM QSV_CLIENTES"
                                            " GROUP BY %1 ORDER BY %1")
                                 .arg(ColunaLocalClientes(local)));
}
