// The client account statement and the largest-clients ranking.

#include "data/relatorios/MovimentacaoClientes.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace {

// To the cent, halves away from zero.
Currency centavosMovimento(Currency valor)
{
    // Rounds half away from zero by adding or subtracting half of 100 before the truncating
    // division. For example, raw 12350 becomes 12400, then 124, then 12400. Raw -12350 becomes
    // -12400, then -124, then -12400. Raw -12349 becomes -12399, then -123, then -12300.
    const std::int64_t cem = 100, bruto = valor.raw();
    const std::int64_t centavos = (bruto >= 0 ? bruto + cem / 2 : bruto - cem / 2) / cem;
    return Currency::fromRaw(centavos * cem);
}

// The client's receivables are those booked against its account.
void contaClienteMovimento(ConsultaRelatorio &sql, const FiltroMovimentacaoFinanceira &filtro)
{
    // The test is on the client, but the match is on its account. Receivables are filtered only
    // when a client is chosen, so with none every account's receivables count.
    if (filtro.cliente.isValid())
        sql.Igual(QStringLiteral("QSV_RECEBIMENTOS.ID_CONTA_DEBITO"), filtro.contaCliente);
}

void clienteVendasMovimento(ConsultaRelatorio &sql, const FiltroMovimentacaoFinanceira &filtro)
{
    if (filtro.cliente.isValid())
        sql.Igual(QStringLiteral("OVN_VENDAS.ID_CLIENTE"), filtro.cliente);
}

// Receipts of the period: per day, or one per receivable received.
ConsultaRelatorio creditosMovimento(const FiltroMovimentacaoFinanceira &filtro)
{
    // The COALESCEs keep a receivable with no code or description from turning the whole
    // description NULL. The summed form yields one row per receipt date.
    ConsultaRelatorio sql(
        filtro.detalhado
            ? QStringLiteral(" SELECT DT_RECEBIMENTO AS DT_MOVIMENTO, 'RECEBIMENTO ' || COALESCE(CD_CREDITO, '') || ' '"
                             " || COALESCE(TX_DESCRICAO, '') AS TX_DESCRICAO, VL_RECEBIMENTO AS VL_VALOR"
                             " FROM QSV_RECEBIMENTOS WHERE DT_RECEBIMENTO IS NOT NULL ")
            : QStringLiteral(" SELECT DT_RECEBIMENTO AS DT_MOVIMENTO, 'RECEBIMENTOS' AS TX_DESCRICAO,"
                             " SUM(VL_RECEBIMENTO) AS VL_VALOR FROM QSV_RECEBIMENTOS WHERE DT_RECEBIMENTO IS NOT NULL "));
    sql.Periodo(QStringLiteral("QSV_RECEBIMENTOS.DT_RECEBIMENTO"), filtro.inicio, filtro.fim);
    // Outside the receivables mode, only receivables of type 'OVN' count as receipts, matching the
    // sales that are the charges.
    if (!filtro.recebimentos)
        sql.Texto(QStringLiteral(" AND QSV_RECEBIMENTOS.TP_LANCAMENTO = 'OVN' "));
    contaClienteMovimento(sql, filtro);
    // In the summed form, GROUP BY must follow every WHERE condition added above, so this clause
    // comes last.
    sql.Texto(filtro.detalhado ? QStringLiteral(" ORDER BY DT_RECEBIMENTO, ID_RECEBIMENTO ")
                               : QStringLiteral(" GROUP BY DT_RECEBIMENTO ORDER BY DT_RECEBIMENTO "));
    return sql;
}

// Charges of the period: the sales, or the receivables falling due (what
// each one is worth, VL_DOCUMENTO: an open receivable has no amount received).
ConsultaRelatorio debitosMovimento(const FiltroMovimentacaoFinanceira &filtro)
{
    // Sales are always listed one per sale, whatever detalhado says. Only the receivables mode
    // sums per due date.
    if (!filtro.recebimentos) {
        ConsultaRelatorio sql(QStringLiteral(" SELECT DT_VENDA AS DT_MOVIMENTO, 'VENDA ' || COALESCE(CD_VENDA, '')"
                                             " AS TX_DESCRICAO, VL_TOTAL AS VL_VALOR FROM OVN_VENDAS"
                                             " WHERE OVN_VENDAS.TP_SITUACAO <> 'X' "));
        sql.Periodo(QStringLiteral("OVN_VENDAS.DT_VENDA"), filtro.inicio, filtro.fim);
        clienteVendasMovimento(sql, filtro);
        sql.Texto(QStringLiteral(" ORDER BY DT_VENDA, CD_VENDA "));
        return sql;
    }
    // `WHERE 1=1` lets Periodo and the client filter append their conditions with AND.
    ConsultaRelatorio sql(
        filtro.detalhado
            ? QStringLiteral(" SELECT DT_VENCIMENTO AS DT_MOVIMENTO, 'COMPRA ' || COALESCE(CD_CREDITO, '') || ' '"
                             " || COALESCE(TX_DESCRICAO, '') AS TX_DESCRICAO, VL_DOCUMENTO AS VL_VALOR"
                             " FROM QSV_RECEBIMENTOS WHERE 1=1 ")
            : QStringLiteral(" SELECT DT_VENCIMENTO AS DT_MOVIMENTO, 'COMPRAS' AS TX_DESCRICAO,"
                             " SUM(VL_DOCUMENTO) AS VL_VALOR FROM QSV_RECEBIMENTOS WHERE 1=1 "));
    sql.Periodo(QStringLiteral("QSV_RECEBIMENTOS.DT_VENCIMENTO"), filtro.inicio, filtro.fim);
    contaClienteMovimento(sql, filtro);
    sql.Texto(filtro.detalhado ? QStringLiteral(" ORDER BY DT_VENCIMENTO, ID_RECEBIMENTO ")
                               : QStringLiteral(" GROUP BY DT_VENCIMENTO ORDER BY DT_VENCIMENTO "));
    return sql;
}

// Returns the first column of the first row, or a zero Currency when the statement yields no row.
Currency somaMovimento(Query &consulta, const ConsultaRelatorio &sql)
{
    sql.Aplicar(consulta);
    consulta.Open();
    return consulta.Eof() ? Currency() : consulta.Fields().front()->AsCurrency();
}

// The debt before the first date.
Currency saldoAnteriorMovimento(Query &consulta, const FiltroMovimentacaoFinanceira &filtro)
{
    // Open receivables are those with no receipt date, taken at their full document value.
    ConsultaRelatorio abertos(QStringLiteral(" SELECT SUM(VL_DOCUMENTO) FROM QSV_RECEBIMENTOS"
                                             " WHERE DT_RECEBIMENTO IS NULL "));
    abertos.Compara(QStringLiteral("QSV_RECEBIMENTOS.DT_VENCIMENTO"), QStringLiteral("<"),
                    filtro.inicio.isValid() ? filtro.inicio : ConsultaRelatorio::DataVazia());
    if (!filtro.recebimentos)
        abertos.Texto(QStringLiteral(" AND QSV_RECEBIMENTOS.TP_LANCAMENTO = 'OVN' "));
    contaClienteMovimento(abertos, filtro);
    // The same Query is reused for each statement, since each call applies its SQL before opening.
    const Currency emAberto = somaMovimento(consulta, abertos);
    // In the receivables mode, the opening debt is just what fell due before the start and is
    // still open.
    if (filtro.recebimentos)
        return emAberto;
    ConsultaRelatorio vendas(QStringLiteral(" SELECT SUM(VL_TOTAL) FROM OVN_VENDAS WHERE OVN_VENDAS.TP_SITUACAO <> 'X' "));
    vendas.Compara(QStringLiteral("OVN_VENDAS.DT_VENDA"), QStringLiteral("<"),
                   filtro.inicio.isValid() ? filtro.inicio : ConsultaRelatorio::DataVazia());
    clienteVendasMovimento(vendas, filtro);
    // Otherwise the result is the sales before the start less the open receivables. For example,
    // sales of 1000 and 300 open give 700.
    return somaMovimento(consulta, vendas) - emAberto;
}

// Credit rows fill `credito` and debit rows fill `debito`. Each value is rounded to the cent.
void lerLinhasMovimento(Query &consulta, const ConsultaRelatorio &sql, bool credito,
                        std::vector<LinhaMovimentoFinanceiro> &linhas)
{
    sql.Aplicar(consulta);
    for (consulta.Open(); !consulta.Eof(); consulta.Next()) {
        LinhaMovimentoFinanceiro linha;
        linha.data = consulta.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime().date();
        // Descriptions are trimmed and cut to 60 characters.
        linha.descricao = consulta.FieldByName(QStringLiteral("TX_DESCRICAO")).AsString().trimmed().left(60);
        (credito ? linha.credito : linha.debito) = centavosMovimento(consulta.FieldByName(QStringLiteral("VL_VALOR")).AsCurrency());
        linhas.push_back(linha);
    }
}

}  // namespace

std::vector<LinhaMovimentoFinanceiro> CalcularMovimentacaoFinanceira(Connection &conexao,
                                                                     const FiltroMovimentacaoFinanceira &filtro)
{
    Query consulta(conexao);
    std::vector<LinhaMovimentoFinanceiro> linhas;
    // The opening debt is rounded like every other line so the running balance stays in cents.
    const Currency divida = centavosMovimento(saldoAnteriorMovimento(consulta, filtro));
    // Only a positive debt becomes a line: a debit dated at the period's start, with no credit.
    if (divida > Currency())
        linhas.push_back({filtro.inicio, DescricaoSaldoDevedor, {}, divida, {}});
    // Debits are appended before credits. The stable sort below then keeps, within each date, the
    // opening debt first, then the charges, then the receipts.
    lerLinhasMovimento(consulta, debitosMovimento(filtro), false, linhas);
    lerLinhasMovimento(consulta, creditosMovimento(filtro), true, linhas);
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const LinhaMovimentoFinanceiro &a, const LinhaMovimentoFinanceiro &b) { return a.data < b.data; });
    // The balance is credits less debits, so a debt shows as negative. For example, an opening
    // debt of 700 gives -700, and a receipt of 200 then gives -500.
    Currency saldo;
    for (LinhaMovimentoFinanceiro &linha : linhas) {
        saldo = saldo + linha.credito - linha.debito;
        linha.saldo = saldo;
    }
    return linhas;
}

ConsultaRelatorio SqlMaioresClientes(const FiltroMaioresClientes &filtro)
{
    // The LEFT OUTER JOIN keeps sales without a client, whose NULL name forms one group.
    ConsultaRelatorio sql(QStringLiteral(" SELECT  QSV_CLIENTES.TX_NOME,  SUM(OVN_VENDAS.VL_VENDA) AS VL_TOTAL "
                                         " FROM OVN_VENDAS  LEFT OUTER JOIN QSV_CLIENTES "
                                         " ON (OVN_VENDAS.ID_CLIENTE = QSV_CLIENTES.ID_CLIENTE)  WHERE 1=1 "));
    // Periodo returns the query, so the fixed conditions chain onto it.
    sql.Periodo(QStringLiteral("OVN_VENDAS.DT_VENDA"), filtro.inicio, filtro.fim)
        .Texto(QStringLiteral(" AND OVN_VENDAS.TP_SITUACAO <> 'X' AND OVN_VENDAS.VL_VENDA > 0 "));
    if (filtro.estoque.isValid())
        sql.Igual(QStringLiteral("OVN_VENDAS.ID_ESTOQUE"), filtro.estoque);
    // Grouping is by name, so clients sharing a name are summed together. `ORDER BY 2 DESC, 1`
    // ranks by total and breaks ties by name.
    sql.Texto(QStringLiteral(" GROUP BY QSV_CLIENTES.TX_NOME ORDER BY 2 DESC, 1 "));
    return sql;
}
