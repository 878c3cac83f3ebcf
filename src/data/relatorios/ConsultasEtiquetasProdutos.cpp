/*
 * Builds the three label statements, read in turn: the products to print, then the batches of one
 * chosen product, then the serial numbers of one batch. Each level is bound by the id from the
 * level above.
 */
#include "data/relatorios/ConsultasEtiquetasProdutos.h"

ConsultaRelatorio SqlProdutosEtiquetas()
{
    return ConsultaRelatorio(QStringLiteral(
        " SELECT OVN_PRODUTOS.*, OVN_FABRICANTES.CD_FABRICANTE, OVN_FABRICANTES.TX_NOME AS TX_FABRICANTE"
        " FROM OVN_PRODUTOS"
        " LEFT JOIN OVN_FABRICANTES ON OVN_FABRICANTES.ID_FABRICANTE = OVN_PRODUTOS.ID_FABRICANTE"
        " WHERE OVN_PRODUTOS.TP_SITUACAO = 'A' AND OVN_PRODUTOS.TP_IMPRIMIR = 'S'"
        " ORDER BY OVN_PRODUTOS.TX_DESCRICAO, OVN_PRODUTOS.CD_PRODUTO "));
}

ConsultaRelatorio SqlLotesEtiquetas(const QVariant &idProduto)
{
    ConsultaRelatorio sql(QStringLiteral(
        " SELECT ID_LOTE, CD_LOTE, TP_IMPRIMIR, DT_FABRICACAO, TX_VALIDADE FROM OVN_PRODUTOS_LOTES WHERE 1=1 "));
    // The id is bound as :P1 as it comes; a null id matches no row, since "= NULL" is never true
    // in SQL.
    sql.Igual(QStringLiteral("ID_PRODUTO"), idProduto);
    sql.Texto(QStringLiteral(" ORDER BY CD_LOTE, ID_LOTE "));
    return sql;
}

ConsultaRelatorio SqlSeriesEtiquetas(const QVariant &idLote)
{
    ConsultaRelatorio sql(QStringLiteral(" SELECT CD_SERIE FROM OVN_PRODUTOS_SERIES WHERE 1=1 "));
    sql.Igual(QStringLiteral("ID_LOTE"), idLote);
    sql.Texto(QStringLiteral(" ORDER BY CD_SERIE "));
    return sql;
}
