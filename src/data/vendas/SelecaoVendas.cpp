/*
 * Opens the sales window's list of sales and its side lists, each by closing a query, giving it
 * new SQL and opening it again. SelecionarVendas builds its WHERE clause from the optional parts
 * of a FiltroVendas, collecting each clause's text and its parameter value together, so every
 * value reaches the server as a bound parameter. FiltroVendasDaSerie gives the series, and in
 * representation mode the manufacturer, that a selection starts from. TotalSelecionado sums the
 * listed query's rows, and LocalizarVendaPorControle moves its cursor.
 */
#include "data/vendas/SelecaoVendas.h"

#include "data/comercial/udtmOvani.h"
#include "data/vendas/ConfiguracaoVenda.h"
#include "platform/base/Currency.h"
#include "platform/db/Query.h"

#include <QVariant>

#include <vector>

namespace {

// Closes, replaces the SQL and opens again. No parameter is bound, so only SQL without parameters
// goes through here.
void reabrirListaVenda(Query &lista, const QString &sql)
{
    lista.Close();
    lista.SetSQL(sql);
    lista.Open();
}

} // namespace

void EsvaziarVendas(Query &vendas)
{
    // No sale has a null key: the server finds none by the key's index at
    // once, where "WHERE 1=2" would have it test every sale of the table.
    reabrirListaVenda(vendas, QStringLiteral("SELECT * FROM OVN_VENDAS WHERE ID_VENDA IS NULL"));
}

// Every selection is held to the filter's series. Each set field adds one AND clause and its
// value, and an unset field (nullopt or empty string) adds nothing. Example: a filter with only
// situacao "A" gives "... WHERE ID_SERIE = :SERIE AND TP_SITUACAO = :SITUACAO ORDER BY CD_VENDA",
// with SERIE and SITUACAO bound.
void SelecionarVendas(Query &vendas, const FiltroVendas &filtro)
{
    QString sql = QStringLiteral("SELECT * FROM OVN_VENDAS WHERE ID_SERIE = :SERIE");
    std::vector<std::pair<QString, QVariant>> valores{{QStringLiteral("SERIE"), filtro.serie}};
    // Appends the clause and records its parameter in the same step, so the SQL text and the list
    // of values stay in step.
    auto condicao = [&](const QString &texto, const QString &parametro, const QVariant &valor) {
        sql += texto;
        valores.emplace_back(parametro, valor);
    };
    if (filtro.fabricante)
        condicao(QStringLiteral(" AND ID_FABRICANTE = :FABRICANTE"), QStringLiteral("FABRICANTE"), *filtro.fabricante);
    if (filtro.centroCusto)
        condicao(QStringLiteral(" AND ID_CENTROCUSTO = :CENTRO"), QStringLiteral("CENTRO"), *filtro.centroCusto);
    if (!filtro.codigo.isEmpty())
        condicao(QStringLiteral(" AND CD_VENDA = :CODIGO"), QStringLiteral("CODIGO"), filtro.codigo);
    if (filtro.inicio)
        condicao(QStringLiteral(" AND DT_VENDA >= :INICIO"), QStringLiteral("INICIO"), filtro.inicio->startOfDay());
    // The end date becomes an exclusive bound at midnight of the next day, so a sale at any time
    // on the last day is kept.
    if (filtro.fim)
        condicao(QStringLiteral(" AND DT_VENDA < :FIM"), QStringLiteral("FIM"), filtro.fim->addDays(1).startOfDay());
    if (filtro.cliente)
        condicao(QStringLiteral(" AND ID_CLIENTE = :CLIENTE"), QStringLiteral("CLIENTE"), *filtro.cliente);
    if (!filtro.situacao.isEmpty())
        condicao(QStringLiteral(" AND TP_SITUACAO = :SITUACAO"), QStringLiteral("SITUACAO"), filtro.situacao);
    // The NOT EXISTS arm makes a number that matches no order leave the filter without effect. A
    // number that matches keeps only the sales with an item billed from that order.
    if (!filtro.pedido.isEmpty())
        condicao(QStringLiteral(" AND (NOT EXISTS (SELECT 1 FROM OVN_PEDIDOS WHERE CD_PEDIDO = :PEDIDO) OR ID_VENDA IN "
                                "(SELECT I.ID_VENDA FROM OVN_VENDAS_PRODUTOS I JOIN OVN_PEDIDOS O ON O.ID_PEDIDO = "
                                "I.ID_PEDIDO WHERE O.CD_PEDIDO = :PEDIDO))"),
                 QStringLiteral("PEDIDO"), filtro.pedido);
    sql += QStringLiteral(" ORDER BY CD_VENDA");
    // Parameters are bound after SetSQL, whose text declares them, and before Open.
    vendas.Close();
    vendas.SetSQL(sql);
    for (const auto &[nome, valor] : valores)
        vendas.ParamByName(nome).SetValue(valor);
    vendas.Open();
}

Currency TotalSelecionado(Query &vendas)
{
    // Read row by row without moving the cursor: the window's controls and
    // the sale's details stay on the current sale.
    Currency total;
    // Looked up once for its column index, which valueAt reads in every fetched row.
    const Field &valor = vendas.FieldByName(QStringLiteral("VL_TOTAL"));
    vendas.EnsureFresh();
    // Fetches every row first, so FetchedCount covers the whole result and not only the first
    // batch.
    while (!vendas.AllFetched())
        vendas.FetchMore();
    for (int linha = 0; linha < vendas.FetchedCount(); ++linha)
        total += Currency::fromDouble(vendas.valueAt(linha, valor.Index()).toDouble());
    return total;
}

void AbrirClientesAtivosVenda(Query &clientes)
{
    reabrirListaVenda(clientes, QStringLiteral("SELECT * FROM QSV_CLIENTES WHERE TP_SITUACAO='A' ORDER BY TX_NOME"));
}

void AbrirProdutosAtivosVenda(Query &produtos)
{
    reabrirListaVenda(produtos, QStringLiteral("SELECT * FROM OVN_PRODUTOS WHERE TP_SITUACAO ='A' "));
}

void AbrirClientesSelecaoVendas(Query &clientes)
{
    reabrirListaVenda(clientes, QStringLiteral("SELECT ID_CLIENTE, TX_NOME FROM QSV_CLIENTES ORDER BY TX_NOME"));
}

void AbrirCentrosCustoSelecaoVendas(Query &centros)
{
    reabrirListaVenda(centros,
                      QStringLiteral("SELECT ID_CENTROCUSTO, TX_TITULO FROM QSV_CENTROSCUSTO ORDER BY TX_TITULO"));
}

// Outside representation mode fabricante stays unset, so it adds no clause, whatever idFabricante
// is.
FiltroVendas FiltroVendasDaSerie(int idFabricante)
{
    FiltroVendas filtro;
    // The series comes from the current row of the Ovani module's series table.
    filtro.serie = dtmOvani()->tblSeriesID_SERIE.AsInteger();
    if (RepresentacaoVenda())
        filtro.fabricante = idFabricante;
    return filtro;
}

bool LocalizarVendaPorControle(Query &vendas, const QString &controle)
{
    return vendas.Locate(QStringLiteral("CD_PEDIDO_CLIENTE"), controle);
}
