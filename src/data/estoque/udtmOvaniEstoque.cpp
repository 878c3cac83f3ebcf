// Stock at a date. No balance is stored: the balance of a product in a stock
// place at a date is the count of the last processed inventory of the place
// up to that date, plus the movements of the place from that inventory's
// date to the date, both days included. Dates count as days: the bounds
// are taken at 00:00, so a movement counts on its day.
//
// The movements, with the sign they enter the balance with:
//   + purchases (DT_LANCAMENTO), converted from the purchase unit
//   - sale items of sales not cancelled, every status and kind; items of an
//     entry invoice (kind 'E') raise the stock instead; a consigned sale no
//     longer from the day of the final sale that settled it (its goods are
//     counted there)
//   - components of the sale items, likewise
//   + transfers in (DT_ENTRADA), - transfers out (DT_TRANSFERENCIA)
//   + other entries, - other exits, + client returns
//   - components consumed by production orders closed in the window
//   + production orders finished in the window, + their partial productions
// Purchases and production components count for every lot.

#include "data/comercial/udtmOvani.h"

#include "data/estoque/VendasNoEstoque.h"

#include "platform/base/DateTime.h"

#include <QDateTime>
#include <QRegularExpression>

namespace OvaniEstoque {
namespace {

// One aggregate per movement, each a column of a single row, so that one
// round trip gives them all. :LOTE conditions are kept only when a lot is
// asked for.
//
// Each movement is read from the place's documents of the period (their
// place-and-date indexes), then their items, whatever the index statistics
// of the database say: the cost follows the movements since the inventory,
// however long the history before it. The outer joins fix that order and
// "+ 0" keeps the product's own indexes out (on a product with a long
// history they would read all of it, or be merged with every document's
// items); the WHERE conditions on the joined rows make the outer joins
// inner ones.
const char *const SaldoMovimentos = R"SQL(
SELECT
 (SELECT SUM(IP.NR_CONTAGEM) FROM OVN_INVENTARIO I
   LEFT JOIN OVN_INVENTARIO_PRODUTOS IP ON IP.ID_INVENTARIO = I.ID_INVENTARIO
   WHERE IP.ID_PRODUTO + 0 = :PRODUTO AND I.DT_INVENTARIO = :BASE AND I.TP_SITUACAO = 'P'
   AND I.ID_ESTOQUE = :ESTOQUE {LOTE IP}) AS NR_INVENTARIO,
 (SELECT SUM(CASE WHEN COALESCE(P.NR_FATOR_COMPRA, 0) <> 0
                   AND COALESCE(TRIM(P.TX_UNIDADE_COMPRA), '') = COALESCE(TRIM(CP.TX_UNIDADE), '')
              THEN TRUNC(CASE WHEN P.TP_FATOR_COMPRA = 'X' THEN CP.NR_QUANTIDADE * P.NR_FATOR_COMPRA
                              ELSE CP.NR_QUANTIDADE / P.NR_FATOR_COMPRA END * 100) / 100
              ELSE CP.NR_QUANTIDADE END)
   FROM OVN_COMPRAS C
   LEFT JOIN OVN_COMPRAS_PRODUTOS CP ON CP.ID_COMPRA = C.ID_COMPRA
   LEFT JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = CP.ID_PRODUTO
   WHERE CP.ID_PRODUTO + 0 = :PRODUTO AND C.TP_SITUACAO <> 'X' AND C.ID_ESTOQUE = :ESTOQUE
   AND C.DT_LANCAMENTO >= :BASE AND C.DT_LANCAMENTO <= :DATA) AS NR_COMPRAS,
 (SELECT SUM(CASE WHEN VP.TP_PRODUTO = 'E' THEN VP.NR_QUANTIDADE ELSE -VP.NR_QUANTIDADE END)
   FROM OVN_VENDAS V LEFT JOIN OVN_VENDAS_PRODUTOS VP ON VP.ID_VENDA = V.ID_VENDA
   WHERE VP.ID_PRODUTO + 0 = :PRODUTO AND V.TP_SITUACAO <> 'X' AND V.ID_ESTOQUE = :ESTOQUE
   AND V.DT_VENDA >= :BASE AND V.DT_VENDA <= :DATA {LOTE VP} AND {VENDA V}) AS NR_VENDAS,
 (SELECT SUM(VC.NR_QUANTIDADE * VP.NR_QUANTIDADE)
   FROM OVN_VENDAS V LEFT JOIN OVN_VENDAS_PRODUTOS VP ON VP.ID_VENDA = V.ID_VENDA
   LEFT JOIN OVN_VENDAS_COMPONENTES VC ON VC.ID_ITEM = VP.ID_ITEM
   WHERE VC.ID_COMPONENTE + 0 = :PRODUTO AND V.TP_SITUACAO <> 'X' AND V.ID_ESTOQUE = :ESTOQUE
   AND V.DT_VENDA >= :BASE AND V.DT_VENDA <= :DATA {LOTE VC} AND {VENDA V}) AS NR_COMPONENTES,
 (SELECT SUM(TP.NR_QUANTIDADE)
   FROM OVN_TRANSFERENCIAS T LEFT JOIN OVN_TRANSFERENCIAS_PRODUTOS TP ON TP.ID_TRANSFERENCIA = T.ID_TRANSFERENCIA
   WHERE TP.ID_PRODUTO + 0 = :PRODUTO AND T.TP_SITUACAO <> 'X' AND T.ID_ESTOQUE_ENTRADA = :ESTOQUE
   AND T.DT_ENTRADA >= :BASE AND T.DT_ENTRADA <= :DATA {LOTE TP}) AS NR_TRANSFERIDO_ENTRADA,
 (SELECT SUM(TP.NR_QUANTIDADE)
   FROM OVN_TRANSFERENCIAS T LEFT JOIN OVN_TRANSFERENCIAS_PRODUTOS TP ON TP.ID_TRANSFERENCIA = T.ID_TRANSFERENCIA
   WHERE TP.ID_PRODUTO + 0 = :PRODUTO AND T.TP_SITUACAO <> 'X' AND T.ID_ESTOQUE_SAIDA = :ESTOQUE
   AND T.DT_TRANSFERENCIA >= :BASE AND T.DT_TRANSFERENCIA <= :DATA {LOTE TP}) AS NR_TRANSFERIDO_SAIDA,
 (SELECT SUM(EP.NR_QUANTIDADE)
   FROM OVN_ENTRADAS E LEFT JOIN OVN_ENTRADAS_PRODUTOS EP ON EP.ID_ENTRADA = E.ID_ENTRADA
   WHERE EP.ID_PRODUTO + 0 = :PRODUTO AND E.TP_SITUACAO <> 'X' AND E.ID_ESTOQUE = :ESTOQUE
   AND E.DT_ENTRADA >= :BASE AND E.DT_ENTRADA <= :DATA {LOTE EP}) AS NR_ENTRADAS,
 (SELECT SUM(SP.NR_QUANTIDADE)
   FROM OVN_SAIDAS S LEFT JOIN OVN_SAIDAS_PRODUTOS SP ON SP.ID_SAIDA = S.ID_SAIDA
   WHERE SP.ID_PRODUTO + 0 = :PRODUTO AND S.TP_SITUACAO <> 'X' AND S.ID_ESTOQUE = :ESTOQUE
   AND S.DT_SAIDA >= :BASE AND S.DT_SAIDA <= :DATA {LOTE SP}) AS NR_SAIDAS,
 (SELECT SUM(DP.NR_QUANTIDADE)
   FROM OVN_DEVOLUCOES D LEFT JOIN OVN_DEVOLUCOES_PRODUTOS DP ON DP.ID_DEVOLUCAO = D.ID_DEVOLUCAO
   WHERE DP.ID_PRODUTO + 0 = :PRODUTO AND D.TP_SITUACAO <> 'X' AND D.ID_ESTOQUE = :ESTOQUE
   AND D.DT_DEVOLUCAO >= :BASE AND D.DT_DEVOLUCAO <= :DATA {LOTE DP}) AS NR_DEVOLUCOES,
 (SELECT SUM(GC.NR_TOTAL)
   FROM GRV_ORDENS G LEFT JOIN GRV_ORDENS_COMPOSICAO GC ON GC.ID_ORDEM = G.ID_ORDEM
   WHERE GC.ID_COMPONENTE + 0 = :PRODUTO AND G.ID_ESTOQUE_ENTRADA = :ESTOQUE
   AND (G.TP_SITUACAO = 'E' OR G.TP_SITUACAO = 'P') AND G.DT_ENCERRAMENTO IS NOT NULL
   AND G.DT_ENCERRAMENTO >= :BASE AND G.DT_ENCERRAMENTO <= :DATA) AS NR_CONSUMIDO,
 (SELECT SUM(G.NR_FABRICADA) FROM GRV_ORDENS G
   WHERE G.ID_PRODUTO + 0 = :PRODUTO AND G.DT_ENCERRAMENTO IS NOT NULL AND G.TP_SITUACAO = 'E'
   AND G.ID_ESTOQUE_ENTRADA = :ESTOQUE
   AND G.DT_ENCERRAMENTO >= :BASE AND G.DT_ENCERRAMENTO <= :DATA {LOTE G}) AS NR_FABRICADO,
 (SELECT SUM(GP.NR_QUANTIDADE)
   FROM GRV_ORDENS_PARCIAIS GP LEFT JOIN GRV_ORDENS G ON G.ID_ORDEM = GP.ID_ORDEM
   WHERE G.ID_PRODUTO + 0 = :PRODUTO AND G.ID_ESTOQUE_ENTRADA + 0 = :ESTOQUE
   AND GP.DT_FABRICACAO >= :BASE AND GP.DT_FABRICACAO <= :DATA {LOTE G}) AS NR_PARCIAIS
FROM RDB$DATABASE
)SQL";

// The sign with which each column enters the balance, in its order.
const std::pair<const char *, int> Parcelas[] = {
    {"NR_INVENTARIO", 1},
    {"NR_COMPRAS", 1},
    {"NR_VENDAS", 1},
    {"NR_COMPONENTES", -1},
    {"NR_TRANSFERIDO_ENTRADA", 1},
    {"NR_TRANSFERIDO_SAIDA", -1},
    {"NR_ENTRADAS", 1},
    {"NR_SAIDAS", -1},
    {"NR_DEVOLUCOES", 1},
    {"NR_CONSUMIDO", -1},
    {"NR_FABRICADO", 1},
    {"NR_PARCIAIS", 1},
};

// The statement with or without the lot conditions. Without a processed
// inventory the period is the whole history: every document of the place
// would be read for each product, so the product's items are read by the
// product's own indexes instead (inner joins, which the conditions on the
// joined rows make them anyway; the product's own row stays an outer join).
QString saldoMovimentos(bool comLote, bool historiaToda)
{
    QString sql = QString::fromLatin1(SaldoMovimentos);
    static const QRegularExpression marca(QStringLiteral("\\{LOTE (\\w+)\\}"));
    sql.replace(marca, comLote ? QStringLiteral("AND \\1.CD_LOTE = :LOTE") : QString());
    if (historiaToda) {
        static const QRegularExpression juncaoItens(QStringLiteral("LEFT JOIN (?!OVN_PRODUTOS )"));
        sql.replace(juncaoItens, QStringLiteral("JOIN "));
        sql.replace(QStringLiteral(" + 0 = :PRODUTO"), QStringLiteral(" = :PRODUTO"));
    }
    return sql.replace(QStringLiteral("{VENDA V}"), CondicaoVendaNoEstoque(QStringLiteral("V")));
}

} // namespace
} // namespace OvaniEstoque

using namespace OvaniEstoque;

double TdtmOvani::EstoqueData(int ProdutoId, int EstoqueId, const TDateTime &Data, const QString &Lote)
{
    const bool comLote = !Lote.trimmed().isEmpty() && Lote != u"000000";
    const QDateTime data = DateOf(Data).toQDateTime();

    // The day of the last processed inventory up to the date; without one,
    // every movement up to the date counts.
    Query base(conexao());
    base.SetSQL(QStringLiteral("SELECT MAX(DT_INVENTARIO) FROM OVN_INVENTARIO WHERE "
                               "TP_SITUACAO = 'P' AND "
                               "ID_ESTOQUE = :ESTOQUE AND DT_INVENTARIO <= :DATA"));
    base.ParamByName(QStringLiteral("ESTOQUE")).SetAsInteger(EstoqueId);
    base.ParamByName(QStringLiteral("DATA")).SetAsDateTime(data);
    base.Open();
    const TDateTime inventario = TDateTime::fromQDateTime(base.Fields().front()->AsDateTime());
    const bool semInventario = base.Fields().front()->IsNull();

    Query saldo(conexao());
    saldo.SetSQL(saldoMovimentos(comLote, semInventario));
    saldo.ParamByName(QStringLiteral("PRODUTO")).SetAsInteger(ProdutoId);
    saldo.ParamByName(QStringLiteral("ESTOQUE")).SetAsInteger(EstoqueId);
    saldo.ParamByName(QStringLiteral("BASE")).SetAsDateTime(DateOf(inventario).toQDateTime());
    saldo.ParamByName(QStringLiteral("DATA")).SetAsDateTime(data);
    if (comLote)
        saldo.ParamByName(QStringLiteral("LOTE")).SetAsString(Lote);
    saldo.Open();
    double resultado = 0;
    for (const auto &[coluna, sinal] : Parcelas)
        resultado += sinal * saldo.FieldByName(QString::fromLatin1(coluna)).AsFloat();
    return resultado;
}

double TdtmOvani::EstoqueTotal(int ProdutoId, const TDateTime &Data)
{
    if (!tblEstoques.Active())
        tblEstoques.Open();
    double total = 0;
    for (tblEstoques.First(); !tblEstoques.Eof(); tblEstoques.Next())
        total += EstoqueData(ProdutoId, tblEstoquesID_ESTOQUE.AsInteger(), Data, QString());
    return total;
}

double TdtmOvani::QuantidadePedidos(int ProdutoId, int EstoqueId)
{
    // The items themselves, then the items holding the product as a
    // component (each counted once per component row, with the item's
    // quantity).
    QString sql = QStringLiteral("SELECT (SELECT SUM(PP.NR_QUANTIDADE) FROM OVN_PEDIDOS P "
                                 "JOIN OVN_PEDIDOS_PRODUTOS PP ON PP.ID_PEDIDO = P.ID_PEDIDO "
                                 "WHERE PP.ID_PRODUTO = :PRODUTO AND P.TP_SITUACAO <> 'X' AND "
                                 "P.TP_SITUACAO <> 'T' "
                                 "AND PP.ID_VENDA IS NULL {ESTOQUE}) AS NR_ITENS, "
                                 "(SELECT SUM(PP.NR_QUANTIDADE) FROM OVN_PEDIDOS P "
                                 "JOIN OVN_PEDIDOS_PRODUTOS PP ON PP.ID_PEDIDO = P.ID_PEDIDO "
                                 "JOIN OVN_PEDIDOS_COMPONENTES PC ON PC.ID_ITEM = PP.ID_ITEM "
                                 "WHERE PC.ID_COMPONENTE = :PRODUTO AND P.TP_SITUACAO <> 'X' AND "
                                 "P.TP_SITUACAO <> 'T' "
                                 "AND PP.ID_VENDA IS NULL {ESTOQUE}) AS NR_COMPONENTES FROM RDB$DATABASE");
    sql.replace(QStringLiteral("{ESTOQUE}"),
                EstoqueId != 0 ? QStringLiteral("AND P.ID_ESTOQUE = :ESTOQUE") : QString());
    Query pedidos(conexao());
    pedidos.SetSQL(sql);
    pedidos.ParamByName(QStringLiteral("PRODUTO")).SetAsInteger(ProdutoId);
    if (EstoqueId != 0)
        pedidos.ParamByName(QStringLiteral("ESTOQUE")).SetAsInteger(EstoqueId);
    pedidos.Open();
    return pedidos.FieldByName(QStringLiteral("NR_ITENS")).AsFloat()
           + pedidos.FieldByName(QStringLiteral("NR_COMPONENTES")).AsFloat();
}
