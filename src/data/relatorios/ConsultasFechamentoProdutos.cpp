/*
 * Builds the daily closing statement and the product register statement. The closing one groups
 * its period branches in parentheses so the optional filters after them apply to either branch.
 * The product one adds a join and a supplier column only when a supplier is chosen. It then
 * appends its conditions in a fixed order and an ORDER BY that ordemProdutos picks from the layout
 * format.
 */
#include "data/relatorios/ConsultasFechamentoProdutos.h"

namespace {

// Class layouts sort by class, and ClasseGrupo also by group, before the product; every other
// format sorts by the product alone, by description or code. For example, ClasseGrupo with
// porDescricao gives " ORDER BY OVN_PRODUTOS.ID_CLASSE, OVN_PRODUTOS.ID_GRUPO,
// OVN_PRODUTOS.TX_DESCRICAO".
QString ordemProdutos(const FiltroProdutos &filtro)
{
    const QString produto =
        filtro.porDescricao ? QStringLiteral("OVN_PRODUTOS.TX_DESCRICAO") : QStringLiteral("OVN_PRODUTOS.CD_PRODUTO");
    switch (filtro.formato) {
    case FiltroProdutos::Formato::Classe:
        return QStringLiteral(" ORDER BY OVN_PRODUTOS.ID_CLASSE, %1").arg(produto);
    case FiltroProdutos::Formato::ClasseGrupo:
        return QStringLiteral(" ORDER BY OVN_PRODUTOS.ID_CLASSE, OVN_PRODUTOS.ID_GRUPO, %1").arg(produto);
    case FiltroProdutos::Formato::Lista:
    case FiltroProdutos::Formato::Fornecedor:
    case FiltroProdutos::Formato::TabelaPrecos:
    case FiltroProdutos::Formato::Inventario:
        break;
    }
    return QStringLiteral(" ORDER BY %1").arg(produto);
}

}  // namespace

ConsultaRelatorio SqlFechamentoDiario(const FiltroFechamentoDiario &filtro)
{
    ConsultaRelatorio sql(QStringLiteral(
        " SELECT QSV_FORMASRECEBIMENTO.TX_DESCRICAO AS TX_FORMARECEBIMENTO, QSV_CLIENTES.TX_NOME AS TX_CLIENTE,"
        " QSV_RECEBIMENTOS.DT_EMISSAO, QSV_RECEBIMENTOS.DT_RECEBIMENTO, QSV_RECEBIMENTOS.CD_CREDITO,"
        " QSV_RECEBIMENTOS.CD_DEBITO, QSV_RECEBIMENTOS.VL_DOCUMENTO, QSV_RECEBIMENTOS.VL_RECEBIMENTO"
        " FROM QSV_RECEBIMENTOS"
        " LEFT JOIN QSV_FORMASRECEBIMENTO ON QSV_FORMASRECEBIMENTO.ID_FORMARECEBIMENTO = QSV_RECEBIMENTOS.ID_FORMA_DEBITO"
        " LEFT JOIN QSV_CLIENTES ON QSV_CLIENTES.ID_PLANOCONTA = QSV_RECEBIMENTOS.ID_CONTA_DEBITO"
        " WHERE ("));
    // Null dates become the empty picker's date here because this range is written by hand rather
    // than through Periodo.
    const QDate inicio = filtro.inicio.isValid() ? filtro.inicio : ConsultaRelatorio::DataVazia();
    const QDate fim = filtro.fim.isValid() ? filtro.fim : ConsultaRelatorio::DataVazia();
    sql.Texto(QStringLiteral("(QSV_RECEBIMENTOS.DT_EMISSAO >= %1 AND QSV_RECEBIMENTOS.DT_EMISSAO <= %2)")
                  .arg(sql.Parametro(inicio), sql.Parametro(fim)));
    // Each branch binds its own pair of parameters: with recebimentos, the dates go in as P1 and
    // P2 and again as P3 and P4.
    if (filtro.recebimentos)
        sql.Texto(QStringLiteral(" OR (QSV_RECEBIMENTOS.DT_RECEBIMENTO >= %1 AND QSV_RECEBIMENTOS.DT_RECEBIMENTO <= %2)")
                      .arg(sql.Parametro(inicio), sql.Parametro(fim)));
    // Closes the parenthesis opened after WHERE; without it, the AND conditions below would bind
    // only to the last OR branch.
    sql.Texto(QStringLiteral(") "));
    // Each narrowing is skipped for an invalid, null or empty-text value.
    sql.IgualSeHouver(QStringLiteral("QSV_RECEBIMENTOS.ID_CENTROCUSTO"), filtro.centroCusto);
    sql.IgualSeHouver(QStringLiteral("QSV_RECEBIMENTOS.ID_CONTA_CREDITO"), filtro.contaCredito);
    sql.IgualSeHouver(QStringLiteral("QSV_RECEBIMENTOS.ID_FORMA_CREDITO"), filtro.formaRecebimento);
    sql.IgualSeHouver(QStringLiteral("QSV_RECEBIMENTOS.ID_CONTA_RECEITA"), filtro.contaReceita);
    sql.Texto(QStringLiteral(" ORDER BY QSV_FORMASRECEBIMENTO.TX_DESCRICAO"));
    return sql;
}

ConsultaRelatorio SqlProdutos(const FiltroProdutos &filtro)
{
    // A supplier counts only when valid and not null; the same flag gates both the extra column
    // and the join, which must agree.
    const bool fornecedor = filtro.fornecedor.isValid() && !filtro.fornecedor.isNull();
    ConsultaRelatorio sql(QStringLiteral(
        "SELECT OVN_PRODUTOS.*, QSV_FORNECEDORES.TX_NOME AS TX_CONSIGNATARIO, OVN_FABRICANTES.TX_NOME AS TX_FABRICANTE,"
        " OVN_GRUPOS.TX_DESCRICAO AS TX_GRUPO, OVN_CLASSES.TX_DESCRICAO AS TX_CLASSE"));
    if (fornecedor)
        sql.Texto(QStringLiteral(", OVN_PRODUTOS_FORNECEDORES.VL_COMPRA AS VL_COMPRA_FORNECEDOR"));
    sql.Texto(QStringLiteral(" FROM OVN_PRODUTOS"));
    // An inner join with the supplier bound in its ON clause, so products he does not supply drop
    // out.
    if (fornecedor)
        sql.Texto(QStringLiteral(" JOIN OVN_PRODUTOS_FORNECEDORES ON OVN_PRODUTOS_FORNECEDORES.ID_PRODUTO = "
                                 "OVN_PRODUTOS.ID_PRODUTO AND OVN_PRODUTOS_FORNECEDORES.ID_FORNECEDOR = %1")
                      .arg(sql.Parametro(filtro.fornecedor)));
    sql.Texto(QStringLiteral(
        " LEFT JOIN QSV_FORNECEDORES ON QSV_FORNECEDORES.ID_FORNECEDOR = OVN_PRODUTOS.ID_CONSIGNATARIO"
        " LEFT JOIN OVN_FABRICANTES ON OVN_FABRICANTES.ID_FABRICANTE = OVN_PRODUTOS.ID_FABRICANTE"
        " LEFT JOIN OVN_GRUPOS ON OVN_GRUPOS.ID_GRUPO = OVN_PRODUTOS.ID_GRUPO"
        " LEFT JOIN OVN_CLASSES ON OVN_CLASSES.ID_CLASSE = OVN_PRODUTOS.ID_CLASSE"
        " WHERE 1=1 "));
    if (filtro.estoque.isValid() && !filtro.estoque.isNull())
        sql.Texto(QStringLiteral(" AND (OVN_PRODUTOS.TP_ESTOQUE = 'N' OR OVN_PRODUTOS.TP_ESTOQUE IS NULL"
                                 " OR OVN_PRODUTOS.ID_PRODUTO IN (SELECT ID_PRODUTO FROM OVN_PRODUTOS_ESTOQUES"
                                 " WHERE OVN_PRODUTOS_ESTOQUES.ID_ESTOQUE = %1)) ")
                      .arg(sql.Parametro(filtro.estoque)));
    // An engaged list goes through EmLista, which throws when it is empty; classe below can still
    // add a second class condition.
    if (filtro.classes)
        sql.EmLista(QStringLiteral("OVN_PRODUTOS.ID_CLASSE"), *filtro.classes);
    sql.IgualSeHouver(QStringLiteral("OVN_PRODUTOS.ID_CLASSE"), filtro.classe);
    sql.IgualSeHouver(QStringLiteral("OVN_PRODUTOS.ID_GRUPO"), filtro.grupo);
    sql.IgualSeHouver(QStringLiteral("OVN_PRODUTOS.ID_CONSIGNATARIO"), filtro.consignatario);
    sql.IgualSeHouver(QStringLiteral("OVN_PRODUTOS.ID_FABRICANTE"), filtro.fabricante);
    sql.IgualSeHouver(QStringLiteral("OVN_PRODUTOS.ID_TIPO"), filtro.tipo);
    if (filtro.semEan)
        sql.Texto(QStringLiteral(" AND ((OVN_PRODUTOS.CD_EAN IS NULL) OR (OVN_PRODUTOS.CD_EAN = '')) "));
    if (filtro.semPreco)
        sql.Texto(QStringLiteral(" AND (OVN_PRODUTOS.VL_VENDA_A IS NULL OR OVN_PRODUTOS.VL_VENDA_A = 0) "));
    if (filtro.situacao == FiltroProdutos::Situacao::Ativos)
        sql.Texto(QStringLiteral(" AND OVN_PRODUTOS.TP_SITUACAO = 'A' "));
    else if (filtro.situacao == FiltroProdutos::Situacao::Inativos)
        sql.Texto(QStringLiteral(" AND OVN_PRODUTOS.TP_SITUACAO = 'I' "));
    sql.Texto(ordemProdutos(filtro));
    return sql;
}
