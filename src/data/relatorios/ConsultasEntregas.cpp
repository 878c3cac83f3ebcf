/*
 * Builds the delivery statements. The sale list and the product loading totals share the same
 * conditions, added by two helpers in a fixed order: period and not cancelled, then route and
 * driver. Both reports therefore select the same sales. Each caller starts with its own SELECT
 * ending in an open WHERE (1=1 or join conditions) so the helpers' " AND ..." pieces can follow,
 * then closes with its own ORDER BY or GROUP BY.
 */
#include "data/relatorios/ConsultasEntregas.h"

namespace {

void condicoesEntregas(ConsultaRelatorio &sql, const FiltroEntregas &filtro)
{
    // Both bounds are always added: a null date stands for 30/12/1899, so an empty picker limits
    // the period rather than widening it.
    sql.Periodo(QStringLiteral("OVN_VENDAS.DT_ENTREGA"), filtro.inicio, filtro.fim)
        .Texto(QStringLiteral(" AND OVN_VENDAS.TP_SITUACAO <> 'X' "));
}

void rotaMotoristaEntregas(ConsultaRelatorio &sql, const FiltroEntregas &filtro)
{
    // Route and driver are skipped only for an invalid variant; a valid one is compared as given.
    if (filtro.rota.isValid())
        sql.Igual(QStringLiteral("OVN_VENDAS.ID_ROTA"), filtro.rota);
    if (filtro.motorista.isValid())
        sql.Igual(QStringLiteral("OVN_VENDAS.ID_MOTORISTA"), filtro.motorista);
}

}  // namespace

ConsultaRelatorio SqlEntregas(const FiltroEntregas &filtro)
{
    ConsultaRelatorio sql(QStringLiteral(
        " SELECT OVN_VENDAS.*, QSV_CLIENTES.CD_CLIENTE, QSV_CLIENTES.TX_NOME AS TX_CLIENTE,"
        " QSV_CLIENTES.TX_ENDERECO, QSV_CLIENTES.TX_COMPLEMENTO, QSV_CLIENTES.NR_NUMERO, QSV_CLIENTES.TX_BAIRRO,"
        " QSV_CLIENTES.TX_CIDADE, QSV_CLIENTES.TX_ESTADO, QSV_CLIENTES.TX_PAIS,"
        " QSV_FORMASRECEBIMENTO.TX_DESCRICAO AS TX_FORMARECEBIMENTO,"
        " QSV_PRAZOSRECEBIMENTO.TX_DESCRICAO AS TX_PRAZORECEBIMENTO"
        " FROM OVN_VENDAS"
        " LEFT JOIN QSV_CLIENTES ON QSV_CLIENTES.ID_CLIENTE = OVN_VENDAS.ID_CLIENTE"
        " LEFT JOIN QSV_FORMASRECEBIMENTO ON QSV_FORMASRECEBIMENTO.ID_FORMARECEBIMENTO = OVN_VENDAS.ID_FORMARECEBIMENTO"
        " LEFT JOIN QSV_PRAZOSRECEBIMENTO ON QSV_PRAZOSRECEBIMENTO.ID_PRAZORECEBIMENTO = OVN_VENDAS.ID_PRAZORECEBIMENTO"
        " WHERE 1=1 "));
    condicoesEntregas(sql, filtro);
    rotaMotoristaEntregas(sql, filtro);
    sql.Texto(QStringLiteral(" ORDER BY OVN_VENDAS.DT_VENDA, OVN_VENDAS.CD_VENDA "));
    return sql;
}

ConsultaRelatorio SqlEntregasProdutos(const FiltroEntregas &filtro)
{
    // The joins here are inner, so a sale without items, or an item whose product row is missing,
    // adds nothing to the totals.
    ConsultaRelatorio sql(QStringLiteral(
        " SELECT OVN_PRODUTOS.CD_PRODUTO AS CD_PRODUTO, OVN_PRODUTOS.TX_DESCRICAO AS TX_PRODUTO,"
        " OVN_PRODUTOS.TX_UNIDADE_ESTOQUE AS TX_UNIDADE, SUM(OVN_VENDAS_PRODUTOS.NR_QUANTIDADE) AS NR_QUANTIDADE"
        " FROM OVN_VENDAS, OVN_VENDAS_PRODUTOS, OVN_PRODUTOS"
        " WHERE OVN_VENDAS.ID_VENDA = OVN_VENDAS_PRODUTOS.ID_VENDA"
        " AND OVN_VENDAS_PRODUTOS.ID_PRODUTO = OVN_PRODUTOS.ID_PRODUTO "));
    condicoesEntregas(sql, filtro);
    rotaMotoristaEntregas(sql, filtro);
    sql.Texto(QStringLiteral(" GROUP BY OVN_PRODUTOS.CD_PRODUTO, OVN_PRODUTOS.TX_DESCRICAO, OVN_PRODUTOS.TX_UNIDADE_ESTOQUE"
                             " ORDER BY OVN_PRODUTOS.TX_DESCRICAO "));
    return sql;
}
