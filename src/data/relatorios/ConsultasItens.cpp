// What the statements of the item reports share: the item's descriptive
// columns and joins, and the filter conditions.

#include "data/relatorios/ConsultasItens.h"

namespace {

// An absent list adds nothing; an engaged empty one goes to UmDe and leaves no row.
void umDeSeListaItens(ConsultaRelatorio &sql, const QString &coluna, const std::optional<QVariantList> &lista)
{
    if (lista)
        sql.UmDe(coluna, *lista);
}

}  // namespace

// %1 is the item table, so the product id, batch and serial come from the items and the rest from
// the joined tables; TX_PRODUTO is the name SomarPorProduto groups on.
QString ColunasItens(const TabelasItens &tabelas)
{
    return QStringLiteral(
               " %1.ID_PRODUTO, %1.CD_LOTE, %1.CD_SERIE, OVN_PRODUTOS.CD_PRODUTO, OVN_PRODUTOS.TX_DESCRICAO AS TX_PRODUTO,"
               " OVN_PRODUTOS.ID_CONSIGNATARIO, OVN_PRODUTOS.ID_CLASSE, OVN_PRODUTOS.ID_GRUPO, OVN_PRODUTOS.ID_FABRICANTE,"
               " QSV_CLIENTES.CD_CLIENTE, QSV_CLIENTES.TX_NOME AS TX_CLIENTE, QSV_CLIENTES.TX_ESTADO,"
               " OVN_VENDEDORES.TX_NOME AS TX_VENDEDOR, OVN_CLASSES.TX_DESCRICAO AS TX_CLASSE,"
               " OVN_GRUPOS.TX_DESCRICAO AS TX_GRUPO, OVN_FABRICANTES.TX_NOME AS TX_FABRICANTE,"
               " QSV_FORNECEDORES.TX_NOME AS TX_CONSIGNATARIO ")
        .arg(tabelas.itens);
}

// %1 is the document table, %2 the item table, %3 the key they share, and %4 makes the client join
// a LEFT one for ClienteItens::Opcional. The text starts at JOIN, so the caller must already have
// written the document table in its FROM. For example, documento OVN_VENDAS, itens
// OVN_VENDAS_PRODUTOS and chave ID_VENDA give " JOIN OVN_VENDAS_PRODUTOS ON
// OVN_VENDAS_PRODUTOS.ID_VENDA = OVN_VENDAS.ID_VENDA".
QString JuncoesItens(const TabelasItens &tabelas, ClienteItens cliente)
{
    return QStringLiteral(
               " JOIN %2 ON %2.%3 = %1.%3"
               " JOIN OVN_PRODUTOS ON OVN_PRODUTOS.ID_PRODUTO = %2.ID_PRODUTO"
               " %4JOIN QSV_CLIENTES ON QSV_CLIENTES.ID_CLIENTE = %1.ID_CLIENTE"
               " LEFT JOIN OVN_VENDEDORES ON OVN_VENDEDORES.ID_VENDEDOR = %1.ID_VENDEDOR"
               " LEFT JOIN OVN_CLASSES ON OVN_CLASSES.ID_CLASSE = OVN_PRODUTOS.ID_CLASSE"
               " LEFT JOIN OVN_GRUPOS ON OVN_GRUPOS.ID_GRUPO = OVN_PRODUTOS.ID_GRUPO"
               " LEFT JOIN OVN_FABRICANTES ON OVN_FABRICANTES.ID_FABRICANTE = OVN_PRODUTOS.ID_FABRICANTE"
               " LEFT JOIN QSV_FORNECEDORES ON QSV_FORNECEDORES.ID_FORNECEDOR = OVN_PRODUTOS.ID_CONSIGNATARIO ")
        .arg(tabelas.documento, tabelas.itens, tabelas.chave,
             cliente == ClienteItens::Opcional ? QStringLiteral("LEFT ") : QString());
}

// Conditions go in a fixed order, and the parameter names follow it. The statement must already be
// past its WHERE, as each piece starts with " AND". Dates go through Desde and Ate, so either
// bound may be left out.
void FiltrarItens(ConsultaRelatorio &sql, const FiltroItensDocumento &filtro, const TabelasItens &tabelas)
{
    const QString documento = tabelas.documento + u'.';
    umDeSeListaItens(sql, documento + QStringLiteral("ID_CLIENTE"), filtro.clientes);
    umDeSeListaItens(sql, QStringLiteral("OVN_PRODUTOS.ID_CLASSE"), filtro.classes);
    umDeSeListaItens(sql, QStringLiteral("QSV_CLIENTES.TX_BAIRRO"), filtro.bairros);
    umDeSeListaItens(sql, QStringLiteral("QSV_CLIENTES.TX_CIDADE"), filtro.cidades);
    umDeSeListaItens(sql, QStringLiteral("QSV_CLIENTES.TX_ESTADO"), filtro.estados);
    sql.Desde(documento + tabelas.data, filtro.inicio).Ate(documento + tabelas.data, filtro.fim);
    sql.IgualSeHouver(documento + QStringLiteral("ID_CLIENTE"), filtro.cliente);
    sql.IgualSeHouver(documento + QStringLiteral("ID_VENDEDOR"), filtro.vendedor);
    sql.IgualSeHouver(documento + QStringLiteral("ID_CENTROCUSTO"), filtro.centroCusto);
    sql.IgualSeHouver(QStringLiteral("OVN_PRODUTOS.ID_CLASSE"), filtro.classe);
    sql.IgualSeHouver(QStringLiteral("OVN_PRODUTOS.ID_GRUPO"), filtro.grupo);
    sql.IgualSeHouver(QStringLiteral("OVN_PRODUTOS.ID_CONSIGNATARIO"), filtro.consignatario);
    sql.IgualSeHouver(QStringLiteral("OVN_PRODUTOS.ID_FABRICANTE"), filtro.fabricante);
    // An engaged CFOP list takes precedence, and the single cfop is then ignored.
    if (filtro.cfops)
        sql.UmDe(documento + QStringLiteral("ID_CFOP"), *filtro.cfops);
    else
        sql.IgualSeHouver(documento + QStringLiteral("ID_CFOP"), filtro.cfop);
    sql.IgualSeHouver(tabelas.itens + QStringLiteral(".ID_PRODUTO"), filtro.produto);
    sql.IgualSeHouver(tabelas.itens + QStringLiteral(".CD_SERIE"), filtro.numeroSerie);
    sql.IgualSeHouver(QStringLiteral("QSV_CLIENTES.TX_CIDADE"), filtro.cidade);
    sql.IgualSeHouver(QStringLiteral("QSV_CLIENTES.TX_ESTADO"), filtro.estado);
}

QString OrdemProdutoItens(const FiltroItensDocumento &filtro)
{
    return filtro.porDescricao ? QStringLiteral("OVN_PRODUTOS.TX_DESCRICAO") : QStringLiteral("OVN_PRODUTOS.CD_PRODUTO");
}

// Wraps the item statement as the derived table I, which must yield ID_PRODUTO, CD_PRODUTO,
// TX_PRODUTO, NR_QUANTIDADE and VL_TOTAL. The quantity sum is named by campoQuantidade, and rows
// are ordered by description then code, or by code alone.
ConsultaRelatorio &SomarPorProduto(ConsultaRelatorio &sql, bool porDescricao, const QString &campoQuantidade)
{
    return sql.Envolver(QStringLiteral(" SELECT I.ID_PRODUTO, I.CD_PRODUTO, I.TX_PRODUTO, SUM(I.NR_QUANTIDADE) AS %1,"
                                       " SUM(I.VL_TOTAL) AS VL_TOTAL FROM (")
                            .arg(campoQuantidade),
                        QStringLiteral(") I GROUP BY I.ID_PRODUTO, I.CD_PRODUTO, I.TX_PRODUTO ORDER BY %1")
                            .arg(porDescricao ? QStringLiteral("I.TX_PRODUTO, I.CD_PRODUTO") : QStringLiteral("I.CD_PRODUTO")));
}
