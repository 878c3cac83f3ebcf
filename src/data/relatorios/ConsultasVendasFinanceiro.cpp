// The sales financial report's statement.

#include "data/relatorios/ConsultasVendasFinanceiro.h"

namespace {

// Builds the sale rows of every format but the open receivables. Each lookup is a LEFT JOIN, so a
// sale with no client, account, payment form, term, cost centre or seller still appears, with
// those columns null. VL_LIQUIDO takes the payment form's administration percentage off VL_TOTAL.
// COALESCE makes a sale with no form use 0, a factor of (100 - 0) / 100.
ConsultaRelatorio vendasFinanceiro(const FiltroVendasFinanceiro &filtro)
{
    ConsultaRelatorio sql(QStringLiteral(
        " SELECT OVN_VENDAS.*, QSV_CLIENTES.CD_CLIENTE, QSV_CLIENTES.TX_NOME AS TX_CLIENTE,"
        " QSV_CLIENTES.TX_ENDERECO, QSV_CLIENTES.TX_COMPLEMENTO, QSV_CLIENTES.NR_NUMERO, QSV_CLIENTES.TX_BAIRRO,"
        " QSV_CLIENTES.TX_CIDADE, QSV_CLIENTES.TX_ESTADO, QSV_CLIENTES.TX_PAIS,"
        " QSV_PLANOCONTAS.TX_TITULO AS TX_TIPOVENDA,"
        " QSV_FORMASRECEBIMENTO.TX_DESCRICAO AS TX_FORMARECEBIMENTO, QSV_FORMASRECEBIMENTO.PR_ADMINISTRACAO,"
        " OVN_VENDAS.VL_TOTAL * ((100 - COALESCE(QSV_FORMASRECEBIMENTO.PR_ADMINISTRACAO, 0)) / 100) AS VL_LIQUIDO,"
        " QSV_PRAZOSRECEBIMENTO.TX_DESCRICAO AS TX_PRAZORECEBIMENTO,"
        " QSV_CENTROSCUSTO.TX_TITULO AS TX_CENTROCUSTO, OVN_VENDEDORES.TX_NOME AS TX_VENDEDOR"
        " FROM OVN_VENDAS"
        " LEFT JOIN QSV_CLIENTES ON QSV_CLIENTES.ID_CLIENTE = OVN_VENDAS.ID_CLIENTE"
        " LEFT JOIN QSV_PLANOCONTAS ON QSV_PLANOCONTAS.ID_PLANOCONTA = OVN_VENDAS.ID_CONTA_RECEITA"
        " LEFT JOIN QSV_FORMASRECEBIMENTO ON QSV_FORMASRECEBIMENTO.ID_FORMARECEBIMENTO = OVN_VENDAS.ID_FORMARECEBIMENTO"
        " LEFT JOIN QSV_PRAZOSRECEBIMENTO ON QSV_PRAZOSRECEBIMENTO.ID_PRAZORECEBIMENTO = OVN_VENDAS.ID_PRAZORECEBIMENTO"
        " LEFT JOIN QSV_CENTROSCUSTO ON QSV_CENTROSCUSTO.ID_CENTROCUSTO = OVN_VENDAS.ID_CENTROCUSTO"
        " LEFT JOIN OVN_VENDEDORES ON OVN_VENDEDORES.ID_VENDEDOR = OVN_VENDAS.ID_VENDEDOR"
        " WHERE 1=1 "));
    // A VL_VENDA below 0 is always left out. Each flag swaps an exclusion for a selection: with
    // neither set, cancelled (X) and consigned (C) sales are both dropped; canceladas keeps only
    // the X sales, and consignadas only the C ones.
    sql.Periodo(QStringLiteral("OVN_VENDAS.DT_VENDA"), filtro.inicio, filtro.fim)
        .Texto(QStringLiteral(" AND OVN_VENDAS.VL_VENDA >= 0 "))
        .Texto(filtro.canceladas ? QStringLiteral(" AND OVN_VENDAS.TP_SITUACAO = 'X' ")
                                 : QStringLiteral(" AND OVN_VENDAS.TP_SITUACAO <> 'X' "))
        .Texto(filtro.consignadas ? QStringLiteral(" AND OVN_VENDAS.TP_SITUACAO = 'C' ")
                                  : QStringLiteral(" AND OVN_VENDAS.TP_SITUACAO <> 'C' "));
    if (filtro.serie.isValid())
        sql.Igual(QStringLiteral("OVN_VENDAS.ID_SERIE"), filtro.serie);
    // A present cfops list, even an empty one, takes the place of the single CFOP, which is then
    // ignored.
    if (filtro.cfops)
        sql.EmLista(QStringLiteral("OVN_VENDAS.ID_CFOP"), *filtro.cfops);
    else if (filtro.cfop.isValid())
        sql.Igual(QStringLiteral("OVN_VENDAS.ID_CFOP"), filtro.cfop);
    return sql;
}

// Builds one row per open instalment. The comma joins are inner, so a sale without a matching
// seller or client row is left out. Only receivables of type OVN that point at the sale and have
// no receipt date count. VL_VENDA must be above 0 here, where the other statement allows 0, and
// the cancelled, consigned, series and CFOP choices are not read.
ConsultaRelatorio recebimentosAbertosFinanceiro(const FiltroVendasFinanceiro &filtro)
{
    ConsultaRelatorio sql(QStringLiteral(
        " SELECT OVN_VENDAS.CD_VENDA, OVN_VENDAS.DT_VENDA, OVN_VENDAS.VL_VENDA, QSV_CLIENTES.CD_CLIENTE,"
        " QSV_CLIENTES.TX_NOME AS TX_CLIENTE, OVN_VENDEDORES.TX_NOME AS TX_VENDEDOR, QSV_RECEBIMENTOS.*"
        " FROM OVN_VENDAS, QSV_RECEBIMENTOS, QSV_CLIENTES, OVN_VENDEDORES"
        " WHERE OVN_VENDEDORES.ID_VENDEDOR = OVN_VENDAS.ID_VENDEDOR"
        " AND QSV_CLIENTES.ID_CLIENTE = OVN_VENDAS.ID_CLIENTE"
        " AND QSV_RECEBIMENTOS.ID_LANCAMENTO = OVN_VENDAS.ID_VENDA"
        " AND QSV_RECEBIMENTOS.TP_LANCAMENTO = 'OVN'"
        " AND QSV_RECEBIMENTOS.DT_RECEBIMENTO IS NULL "));
    sql.Periodo(QStringLiteral("OVN_VENDAS.DT_VENDA"), filtro.inicio, filtro.fim)
        .Texto(QStringLiteral(" AND OVN_VENDAS.TP_SITUACAO <> 'X' AND OVN_VENDAS.VL_VENDA > 0 "));
    return sql;
}

// Each ORDER BY names only tables that its own statement joins. QSV_RECEBIMENTOS appears only for
// RecebimentosAberto, the one format that reads it, and the lookup names of the other formats come
// from the joins of vendasFinanceiro. Relacao and ResumoDiario share the date-and-code order.
const char *ordemVendasFinanceiro(FiltroVendasFinanceiro::Formato formato)
{
    switch (formato) {
    case FiltroVendasFinanceiro::Relacao:
    case FiltroVendasFinanceiro::ResumoDiario:
        return " ORDER BY OVN_VENDAS.DT_VENDA, OVN_VENDAS.CD_VENDA ";
    case FiltroVendasFinanceiro::PorCliente:
        return " ORDER BY QSV_CLIENTES.TX_NOME, OVN_VENDAS.DT_VENDA, OVN_VENDAS.CD_VENDA ";
    case FiltroVendasFinanceiro::RecebimentosAberto:
        return " ORDER BY QSV_CLIENTES.TX_NOME, OVN_VENDAS.DT_VENDA, OVN_VENDAS.CD_VENDA, QSV_RECEBIMENTOS.DT_VENCIMENTO ";
    case FiltroVendasFinanceiro::PorVendedor:
        return " ORDER BY OVN_VENDEDORES.TX_NOME, OVN_VENDAS.DT_VENDA, OVN_VENDAS.CD_VENDA ";
    case FiltroVendasFinanceiro::PorCentroCusto:
        return " ORDER BY QSV_CENTROSCUSTO.TX_TITULO, OVN_VENDAS.DT_VENDA, OVN_VENDAS.CD_VENDA ";
    case FiltroVendasFinanceiro::PorTipoVenda:
        return " ORDER BY QSV_PLANOCONTAS.TX_TITULO, OVN_VENDAS.DT_VENDA, OVN_VENDAS.CD_VENDA ";
    case FiltroVendasFinanceiro::PorFormaRecebimento:
        return " ORDER BY QSV_FORMASRECEBIMENTO.TX_DESCRICAO, OVN_VENDAS.DT_VENDA, OVN_VENDAS.CD_VENDA ";
    case FiltroVendasFinanceiro::PorPrazoRecebimento:
        return " ORDER BY QSV_PRAZOSRECEBIMENTO.TX_DESCRICAO, OVN_VENDAS.DT_VENDA, OVN_VENDAS.CD_VENDA ";
    case FiltroVendasFinanceiro::PorCidade:
        return " ORDER BY QSV_CLIENTES.TX_ESTADO, QSV_CLIENTES.TX_CIDADE ";
    case FiltroVendasFinanceiro::PorEstado:
        return " ORDER BY QSV_CLIENTES.TX_ESTADO ";
    case FiltroVendasFinanceiro::PorPais:
        return " ORDER BY QSV_CLIENTES.TX_PAIS ";
    }
    // An out-of-range format adds no ORDER BY.
    return "";
}

}  // namespace

ConsultaRelatorio SqlVendasFinanceiro(const FiltroVendasFinanceiro &filtro)
{
    ConsultaRelatorio sql = filtro.formato == FiltroVendasFinanceiro::RecebimentosAberto
        ? recebimentosAbertosFinanceiro(filtro)
        : vendasFinanceiro(filtro);
    // The id filters common to both statements, each given as a column and a pointer to the filter
    // value. Each one is added as an equality only when its value is valid.
    const std::pair<const char *, const QVariant *> ids[] = {
        {"OVN_VENDAS.ID_CLIENTE", &filtro.cliente},
        {"OVN_VENDAS.ID_VENDEDOR", &filtro.vendedor},
        {"OVN_VENDAS.ID_CENTROCUSTO", &filtro.centroCusto},
        {"OVN_VENDAS.ID_CONTA_RECEITA", &filtro.tipoVenda},
        {"OVN_VENDAS.ID_FORMARECEBIMENTO", &filtro.formaRecebimento},
        {"OVN_VENDAS.ID_PRAZORECEBIMENTO", &filtro.prazoRecebimento},
    };
    for (const auto &[coluna, valor] : ids) {
        if (valor->isValid())
            sql.Igual(QString::fromLatin1(coluna), *valor);
    }
    // The test is for null, not for empty: a default QString is skipped, but an empty non-null
    // text still adds a comparison with ''.
    if (!filtro.cidade.isNull())
        sql.Igual(QStringLiteral("QSV_CLIENTES.TX_CIDADE"), filtro.cidade);
    if (!filtro.estado.isNull())
        sql.Igual(QStringLiteral("QSV_CLIENTES.TX_ESTADO"), filtro.estado);
    // The ORDER BY goes last, after every condition above.
    sql.Texto(QString::fromLatin1(ordemVendasFinanceiro(filtro.formato)));
    return sql;
}
