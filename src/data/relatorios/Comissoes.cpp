// Seller, representative and referral commissions.

#include "data/relatorios/Comissoes.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QHash>

namespace {

// Own sales (VL_TOTAL by ID_VENDEDOR) or managed sales (VL_VENDA by ID_GERENTE).
ConsultaRelatorio somasComissoes(const FiltroComissoes &filtro, bool gerente)
{
    // The same query serves both sums. With gerente it selects OVN_VENDAS.ID_GERENTE AS
    // ID_VENDEDOR and SUM(VL_VENDA) AS VL_TOTAL, grouped by ID_GERENTE; the aliases stay the same
    // so lerSomasComissoes reads either result.
    const QString chave = gerente ? QStringLiteral("ID_GERENTE") : QStringLiteral("ID_VENDEDOR");
    const QString valor = gerente ? QStringLiteral("VL_VENDA") : QStringLiteral("VL_TOTAL");
    // Only sales with VL_TOTAL above zero and TP_SITUACAO 'E' are summed. The join drops any sale
    // whose key column matches no row of OVN_VENDEDORES.
    ConsultaRelatorio sql(QStringLiteral(" SELECT OVN_VENDAS.%1 AS ID_VENDEDOR, SUM(OVN_VENDAS.%2) AS VL_TOTAL"
                                         " FROM OVN_VENDAS, OVN_VENDEDORES"
                                         " WHERE OVN_VENDAS.%1 = OVN_VENDEDORES.ID_VENDEDOR"
                                         " AND OVN_VENDAS.VL_TOTAL > 0 AND OVN_VENDAS.TP_SITUACAO = 'E' ")
                              .arg(chave, valor));
    sql.Periodo(QStringLiteral("OVN_VENDAS.DT_VENDA"), filtro.inicio, filtro.fim);
    // The seller filter compares OVN_VENDAS.ID_VENDEDOR in both queries, so in the managed sum it
    // keeps that seller's sales and sums them by their manager.
    if (filtro.vendedor.isValid())
        sql.Igual(QStringLiteral("OVN_VENDAS.ID_VENDEDOR"), filtro.vendedor);
    if (filtro.centroCusto.isValid())
        sql.Igual(QStringLiteral("OVN_VENDAS.ID_CENTROCUSTO"), filtro.centroCusto);
    sql.Texto(QStringLiteral(" GROUP BY OVN_VENDAS.%1").arg(chave));
    return sql;
}

// Maps each grouped id to its sum; GROUP BY yields one row per id, so no key is inserted twice.
QHash<qint64, Currency> lerSomasComissoes(Connection &conexao, const ConsultaRelatorio &sql)
{
    Query consulta(conexao);
    sql.Aplicar(consulta);
    consulta.Open();
    QHash<qint64, Currency> somas;
    for (; !consulta.Eof(); consulta.Next())
        somas.insert(consulta.FieldByName(QStringLiteral("ID_VENDEDOR")).AsInteger(),
                     consulta.FieldByName(QStringLiteral("VL_TOTAL")).AsCurrency());
    return somas;
}

}  // namespace

std::vector<LinhaComissao> CalcularComissoesVendedores(Connection &conexao, const FiltroComissoes &filtro)
{
    // Both sums are read before the sellers are listed, so each seller is matched with two hash
    // lookups instead of a query per seller.
    const QHash<qint64, Currency> proprias = lerSomasComissoes(conexao, somasComissoes(filtro, false));
    const QHash<qint64, Currency> gerenciadas = lerSomasComissoes(conexao, somasComissoes(filtro, true));

    Query vendedores(conexao);
    vendedores.SetSQL(QStringLiteral(" SELECT ID_VENDEDOR, TX_NOME, TP_COMISSAO, PR_COMISSAO FROM OVN_VENDEDORES"
                                     " ORDER BY TX_NOME"));
    vendedores.Open();
    std::vector<LinhaComissao> linhas;
    for (; !vendedores.Eof(); vendedores.Next()) {
        const qint64 id = vendedores.FieldByName(QStringLiteral("ID_VENDEDOR")).AsInteger();
        LinhaComissao linha;
        linha.idVendedor = id;
        linha.vendedor = vendedores.FieldByName(QStringLiteral("TX_NOME")).AsString();
        linha.percentual = vendedores.FieldByName(QStringLiteral("PR_COMISSAO")).AsFloat();
        // A seller missing from a sum keeps that optional empty rather than holding zero.
        if (proprias.contains(id))
            linha.vendas = proprias.value(id);
        if (gerenciadas.contains(id))
            linha.vendasGerente = gerenciadas.value(id);
        const bool vendeu = linha.vendas.value_or(Currency()) != Currency();
        const bool gerenciou = linha.vendasGerente.value_or(Currency()) != Currency();
        // Sellers whose own and managed sums are both empty or zero get no line.
        if (!vendeu && !gerenciou)
            continue;
        // The seller's single percentage applies to both sums. For example, 1000 own and 500
        // managed at 5% give 50 + 25 = 75.
        linha.comissaoVendedor = linha.vendas.value_or(Currency()) * (linha.percentual / 100.0);
        linha.comissaoGerente = linha.vendasGerente.value_or(Currency()) * (linha.percentual / 100.0);
        linha.total = linha.comissaoVendedor + linha.comissaoGerente;
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

ConsultaRelatorio SqlComissoesRepresentante(const FiltroComissoes &filtro)
{
    // This gives one row per receipt of a sale, found through TP_LANCAMENTO 'OVN' and
    // ID_LANCAMENTO = ID_VENDA. The commission is the amount received times the
    // seller-manufacturer percentage. VL_PARCELA divides the total by the installment count, with
    // 0 or null read as 1: 900 over 3 gives 300, and over 0 gives 900.
    ConsultaRelatorio sql(QStringLiteral(
        " SELECT OVN_VENDAS.CD_VENDA, OVN_VENDAS.DT_VENDA, OVN_VENDAS.VL_VENDA,"
        " OVN_VENDAS.VL_TOTAL / COALESCE(NULLIF(QSV_PRAZOSRECEBIMENTO.NR_PARCELAS, 0), 1) AS VL_PARCELA,"
        " QSV_CLIENTES.TX_NOME AS TX_CLIENTE, OVN_FABRICANTES.TX_NOME AS TX_FABRICANTE,"
        " OVN_VENDEDORES.TX_NOME AS TX_VENDEDOR, OVN_VENDEDORES_FABRICANTES.PR_COMISSAO,"
        " QSV_RECEBIMENTOS.CD_CREDITO, QSV_RECEBIMENTOS.CD_DEBITO, QSV_RECEBIMENTOS.VL_DOCUMENTO,"
        " QSV_RECEBIMENTOS.DT_VENCIMENTO, QSV_RECEBIMENTOS.VL_RECEBIMENTO, QSV_RECEBIMENTOS.DT_RECEBIMENTO,"
        " QSV_RECEBIMENTOS.VL_RECEBIMENTO * OVN_VENDEDORES_FABRICANTES.PR_COMISSAO / 100 AS VL_COMISSAO,"
        " QSV_RECEBIMENTOS.TL_OBSERVACAO"
        " FROM OVN_VENDAS"
        " JOIN QSV_CLIENTES ON QSV_CLIENTES.ID_CLIENTE = OVN_VENDAS.ID_CLIENTE"
        " JOIN QSV_PRAZOSRECEBIMENTO ON QSV_PRAZOSRECEBIMENTO.ID_PRAZORECEBIMENTO = OVN_VENDAS.ID_PRAZORECEBIMENTO"
        " JOIN OVN_FABRICANTES ON OVN_FABRICANTES.ID_FABRICANTE = OVN_VENDAS.ID_FABRICANTE"
        " JOIN OVN_VENDEDORES ON OVN_VENDEDORES.ID_VENDEDOR = OVN_VENDAS.ID_VENDEDOR"
        " JOIN OVN_VENDEDORES_FABRICANTES ON OVN_VENDEDORES_FABRICANTES.ID_VENDEDOR = OVN_VENDAS.ID_VENDEDOR"
        " AND OVN_VENDEDORES_FABRICANTES.ID_FABRICANTE = OVN_VENDAS.ID_FABRICANTE"
        " JOIN QSV_RECEBIMENTOS ON QSV_RECEBIMENTOS.ID_LANCAMENTO = OVN_VENDAS.ID_VENDA"
        " AND QSV_RECEBIMENTOS.TP_LANCAMENTO = 'OVN'"
        " WHERE 1=1 "));
    // The period filters on the receipt date, not the sale date, so a commission falls in the
    // period in which the money came in.
    sql.Periodo(QStringLiteral("QSV_RECEBIMENTOS.DT_RECEBIMENTO"), filtro.inicio, filtro.fim);
    sql.Igual(QStringLiteral("OVN_VENDAS.ID_VENDEDOR"), filtro.vendedor);
    sql.Texto(QStringLiteral(" ORDER BY OVN_VENDEDORES.TX_NOME, QSV_RECEBIMENTOS.DT_RECEBIMENTO"));
    return sql;
}

ConsultaRelatorio SqlComissoesIndicacao(const FiltroComissoesIndicacao &filtro)
{
    // The commission is the sale total times the referral's percentage, for example 2000 at 3%
    // gives 60. Sales with TP_SITUACAO 'X' are excluded, and only clients whose ID_INDICACAO
    // matches a referral appear.
    ConsultaRelatorio sql(QStringLiteral(
        "SELECT OVN_VENDAS.CD_VENDA, OVN_VENDAS.DT_VENDA, OVN_VENDAS.VL_TOTAL, QSV_CLIENTES.TX_NOME AS TX_CLIENTE,"
        " OVN_INDICACOES.TX_NOME AS TX_INDICACAO, OVN_INDICACOES.PR_COMISSAO,"
        " OVN_VENDAS.VL_TOTAL * OVN_INDICACOES.PR_COMISSAO / 100 AS VL_COMISSAO"
        " FROM OVN_VENDAS, OVN_INDICACOES, QSV_CLIENTES"
        " WHERE OVN_VENDAS.ID_CLIENTE = QSV_CLIENTES.ID_CLIENTE"
        " AND QSV_CLIENTES.ID_INDICACAO = OVN_INDICACOES.ID_INDICACAO"
        " AND OVN_VENDAS.TP_SITUACAO <> 'X' "));
    sql.Periodo(QStringLiteral("OVN_VENDAS.DT_VENDA"), filtro.inicio, filtro.fim);
    // The referral filter is passed to Igual without the isValid check used for centroCusto.
    sql.Igual(QStringLiteral("QSV_CLIENTES.ID_INDICACAO"), filtro.indicacao);
    if (filtro.centroCusto.isValid())
        sql.Igual(QStringLiteral("OVN_VENDAS.ID_CENTROCUSTO"), filtro.centroCusto);
    sql.Texto(QStringLiteral(" ORDER BY OVN_VENDAS.CD_VENDA"));
    return sql;
}
