// The stock of every product at a date: per stock place, its start (the
// last processed inventory up to the date) and one statement that reads
// each kind of movement of the place from that day to the date and sums the
// signed quantities per product. The movements and their signs are those of
// the per-product routine (udtmOvaniEstoque.cpp), whose results these must
// equal product by product.

#include "data/relatorios/EstoquesData.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace {

// Each movement as (product, signed quantity) rows of the place between
// :BASE and :DATA, read from the place's documents of the span (their
// place-and-date indexes) and then their items: the outer joins fix that
// order whatever the index statistics say (an inner join lets the server
// walk every item of the table instead), and the WHERE conditions on the
// documents keep only theirs; documents without items give a null product,
// left out at the end. The components of kits are the exception: there the
// inner joins let the server start from the components (few, often none)
// instead of walking every sale item of the span a second time.
const char *const MovimentosEstoques = R"SQL(
SELECT M.ID_PRODUTO, SUM(M.NR_QUANTIDADE) AS NR_ESTOQUE FROM (
 SELECT IP.ID_PRODUTO, CAST(IP.NR_CONTAGEM AS DOUBLE PRECISION) AS NR_QUANTIDADE
   FROM OVN_INVENTARIO I LEFT JOIN OVN_INVENTARIO_PRODUTOS IP ON IP.ID_INVENTARIO = I.ID_INVENTARIO
   WHERE I.ID_ESTOQUE = :ESTOQUE AND I.DT_INVENTARIO = :BASE AND I.TP_SITUACAO = 'P'
 UNION ALL
 SELECT CP.ID_PRODUTO, CAST(CASE WHEN COALESCE(P.NR_FATOR_COMPRA, 0) <> 0
                   AND COALESCE(TRIM(P.TX_UNIDADE_COMPRA), '') = COALESCE(TRIM(CP.TX_UNIDADE), '')
              THEN TRUNC(CASE WHEN P.TP_FATOR_COMPRA = 'X' THEN CP.NR_QUANTIDADE * P.NR_FATOR_COMPRA
                              ELSE CP.NR_QUANTIDADE / P.NR_FATOR_COMPRA END * 100) / 100
              ELSE CP.NR_QUANTIDADE END AS DOUBLE PRECISION)
   FROM OVN_COMPRAS C LEFT JOIN OVN_COMPRAS_PRODUTOS CP ON CP.ID_COMPRA = C.ID_COMPRA
   LEFT JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = CP.ID_PRODUTO
   WHERE C.ID_ESTOQUE = :ESTOQUE AND C.DT_LANCAMENTO >= :BASE AND C.DT_LANCAMENTO <= :DATA
   AND C.TP_SITUACAO <> 'X'
 UNION ALL
 SELECT VP.ID_PRODUTO, CAST(CASE WHEN VP.TP_PRODUTO = 'E' THEN VP.NR_QUANTIDADE ELSE -VP.NR_QUANTIDADE END
                            AS DOUBLE PRECISION)
   FROM OVN_VENDAS V LEFT JOIN OVN_VENDAS_PRODUTOS VP ON VP.ID_VENDA = V.ID_VENDA
   WHERE V.ID_ESTOQUE = :ESTOQUE AND V.DT_VENDA >= :BASE AND V.DT_VENDA <= :DATA AND V.TP_SITUACAO <> 'X'
 UNION ALL
 SELECT VC.ID_COMPONENTE, CAST(-(VC.NR_QUANTIDADE * VP.NR_QUANTIDADE) AS DOUBLE PRECISION)
   FROM OVN_VENDAS_COMPONENTES VC JOIN OVN_VENDAS_PRODUTOS VP ON VP.ID_ITEM = VC.ID_ITEM
   JOIN OVN_VENDAS V ON V.ID_VENDA = VP.ID_VENDA
   WHERE V.ID_ESTOQUE = :ESTOQUE AND V.DT_VENDA >= :BASE AND V.DT_VENDA <= :DATA AND V.TP_SITUACAO <> 'X'
 UNION ALL
 SELECT TP.ID_PRODUTO, CAST(TP.NR_QUANTIDADE AS DOUBLE PRECISION)
   FROM OVN_TRANSFERENCIAS T LEFT JOIN OVN_TRANSFERENCIAS_PRODUTOS TP ON TP.ID_TRANSFERENCIA = T.ID_TRANSFERENCIA
   WHERE T.ID_ESTOQUE_ENTRADA = :ESTOQUE AND T.DT_ENTRADA >= :BASE AND T.DT_ENTRADA <= :DATA
   AND T.TP_SITUACAO <> 'X'
 UNION ALL
 SELECT TP.ID_PRODUTO, CAST(-TP.NR_QUANTIDADE AS DOUBLE PRECISION)
   FROM OVN_TRANSFERENCIAS T LEFT JOIN OVN_TRANSFERENCIAS_PRODUTOS TP ON TP.ID_TRANSFERENCIA = T.ID_TRANSFERENCIA
   WHERE T.ID_ESTOQUE_SAIDA = :ESTOQUE AND T.DT_TRANSFERENCIA >= :BASE AND T.DT_TRANSFERENCIA <= :DATA
   AND T.TP_SITUACAO <> 'X'
 UNION ALL
 SELECT EP.ID_PRODUTO, CAST(EP.NR_QUANTIDADE AS DOUBLE PRECISION)
   FROM OVN_ENTRADAS E LEFT JOIN OVN_ENTRADAS_PRODUTOS EP ON EP.ID_ENTRADA = E.ID_ENTRADA
   WHERE E.ID_ESTOQUE = :ESTOQUE AND E.DT_ENTRADA >= :BASE AND E.DT_ENTRADA <= :DATA AND E.TP_SITUACAO <> 'X'
 UNION ALL
 SELECT SP.ID_PRODUTO, CAST(-SP.NR_QUANTIDADE AS DOUBLE PRECISION)
   FROM OVN_SAIDAS S LEFT JOIN OVN_SAIDAS_PRODUTOS SP ON SP.ID_SAIDA = S.ID_SAIDA
   WHERE S.ID_ESTOQUE = :ESTOQUE AND S.DT_SAIDA >= :BASE AND S.DT_SAIDA <= :DATA AND S.TP_SITUACAO <> 'X'
 UNION ALL
 SELECT DP.ID_PRODUTO, CAST(DP.NR_QUANTIDADE AS DOUBLE PRECISION)
   FROM OVN_DEVOLUCOES D LEFT JOIN OVN_DEVOLUCOES_PRODUTOS DP ON DP.ID_DEVOLUCAO = D.ID_DEVOLUCAO
   WHERE D.ID_ESTOQUE = :ESTOQUE AND D.DT_DEVOLUCAO >= :BASE AND D.DT_DEVOLUCAO <= :DATA
   AND D.TP_SITUACAO <> 'X'
 UNION ALL
 SELECT GC.ID_COMPONENTE, CAST(-GC.NR_TOTAL AS DOUBLE PRECISION)
   FROM GRV_ORDENS G LEFT JOIN GRV_ORDENS_COMPOSICAO GC ON GC.ID_ORDEM = G.ID_ORDEM
   WHERE G.ID_ESTOQUE_ENTRADA = :ESTOQUE AND G.DT_ENCERRAMENTO >= :BASE AND G.DT_ENCERRAMENTO <= :DATA
   AND (G.TP_SITUACAO = 'E' OR G.TP_SITUACAO = 'P')
 UNION ALL
 SELECT G.ID_PRODUTO, CAST(G.NR_FABRICADA AS DOUBLE PRECISION)
   FROM GRV_ORDENS G
   WHERE G.ID_ESTOQUE_ENTRADA = :ESTOQUE AND G.DT_ENCERRAMENTO >= :BASE AND G.DT_ENCERRAMENTO <= :DATA
   AND G.TP_SITUACAO = 'E'
 UNION ALL
 SELECT G.ID_PRODUTO, CAST(GP.NR_QUANTIDADE AS DOUBLE PRECISION)
   FROM GRV_ORDENS_PARCIAIS GP LEFT JOIN GRV_ORDENS G ON G.ID_ORDEM = GP.ID_ORDEM
   WHERE G.ID_ESTOQUE_ENTRADA = :ESTOQUE AND GP.DT_FABRICACAO >= :BASE AND GP.DT_FABRICACAO <= :DATA
) M WHERE M.ID_PRODUTO IS NOT NULL GROUP BY M.ID_PRODUTO
)SQL";

QVariantList todosEstoques(Connection &conexao)
{
    Query lugares(conexao);
    lugares.SetSQL(QStringLiteral("SELECT ID_ESTOQUE FROM OVN_ESTOQUES"));
    QVariantList ids;
    for (lugares.Open(); !lugares.Eof(); lugares.Next())
        ids << lugares.Fields().front()->Value();
    return ids;
}

// The day of the place's last processed inventory up to the date; without
// one the zero date, before every movement.
QDateTime inicioEstoque(Query &consulta, int estoque, const QDateTime &data)
{
    consulta.ParamByName(QStringLiteral("ESTOQUE")).SetAsInteger(estoque);
    consulta.ParamByName(QStringLiteral("DATA")).SetAsDateTime(data);
    consulta.Open();
    const QDateTime ultimo = consulta.Fields().front()->AsDateTime();
    consulta.Close();
    return ultimo.isValid() ? ultimo.date().startOfDay() : QDate(1899, 12, 30).startOfDay();
}

}  // namespace

EstoquesProdutos EstoquesNaData(Connection &conexao, const QDate &data, const std::optional<QVariantList> &estoques,
                                const std::function<void()> &passo)
{
    const QDateTime dia = data.startOfDay();
    Query inicio(conexao);
    inicio.SetSQL(QStringLiteral("SELECT MAX(DT_INVENTARIO) FROM OVN_INVENTARIO WHERE TP_SITUACAO = 'P'"
                                 " AND ID_ESTOQUE = :ESTOQUE AND DT_INVENTARIO <= :DATA"));
    Query movimentos(conexao);
    movimentos.SetSQL(QString::fromLatin1(MovimentosEstoques));
    EstoquesProdutos resultado;
    for (const QVariant &lugar : estoques ? *estoques : todosEstoques(conexao)) {
        if (passo)
            passo();
        const int estoque = lugar.toInt();
        movimentos.ParamByName(QStringLiteral("ESTOQUE")).SetAsInteger(estoque);
        movimentos.ParamByName(QStringLiteral("BASE")).SetAsDateTime(inicioEstoque(inicio, estoque, dia));
        movimentos.ParamByName(QStringLiteral("DATA")).SetAsDateTime(dia);
        for (movimentos.Open(); !movimentos.Eof(); movimentos.Next())
            resultado[movimentos.Fields().front()->AsInteger()] += movimentos.Fields().at(1)->AsFloat();
        movimentos.Close();
    }
    return resultado;
}
