// The stock of every product at a date: per stock place, its start (the
// last processed inventory up to the date) and the statements that read
// each kind of movement of the place from that day to the date and sum the
// signed quantities per product: one per kind of document and one for the
// other movements (and, after a period a report reads itself, one per kind
// of document after it), all run at the same time (ParallelReads) and added
// up in a fixed order. The movements and their signs are those of
// the per-product routine (udtmOvaniEstoque.cpp), whose results these must
// equal product by product.

#include "data/relatorios/EstoquesData.h"

#include "data/estoque/VendasNoEstoque.h"

#include "platform/db/Field.h"
#include "platform/db/ParallelReads.h"
#include "platform/db/Query.h"

#include <QDateTime>

#include <algorithm>

namespace {

// The movements of the documents a report of a period also sums, one
// statement per kind (they read different tables, at the same time):
// purchases, sales, transfers in and out, entries and exits, dated between
// :DESDE and :ATE (the comparisons {DESDE} and {ATE}: DATE holds a time
// too, so the bounds of a period left out are strict); the sales as they
// stand at the stock's date :DATA.
const char *const MovimentosDocumentos[] = {
    R"SQL(
 SELECT CP.ID_PRODUTO, {COMPRADA} AS NR_QUANTIDADE
   FROM OVN_COMPRAS C LEFT JOIN OVN_COMPRAS_PRODUTOS CP ON CP.ID_COMPRA = C.ID_COMPRA
   LEFT JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = CP.ID_PRODUTO
   WHERE C.ID_ESTOQUE = :ESTOQUE AND C.DT_LANCAMENTO {DESDE} :DESDE AND C.DT_LANCAMENTO {ATE} :ATE
   AND C.TP_SITUACAO <> 'X'
)SQL",
    R"SQL(
 SELECT VP.ID_PRODUTO, {VENDIDA} AS NR_QUANTIDADE
   FROM OVN_VENDAS V LEFT JOIN OVN_VENDAS_PRODUTOS VP ON VP.ID_VENDA = V.ID_VENDA
   WHERE V.ID_ESTOQUE = :ESTOQUE AND V.DT_VENDA {DESDE} :DESDE AND V.DT_VENDA {ATE} :ATE AND V.TP_SITUACAO <> 'X'
   AND {VENDA V}
)SQL",
    R"SQL(
 SELECT TP.ID_PRODUTO, CAST(TP.NR_QUANTIDADE AS DOUBLE PRECISION) AS NR_QUANTIDADE
   FROM OVN_TRANSFERENCIAS T LEFT JOIN OVN_TRANSFERENCIAS_PRODUTOS TP ON TP.ID_TRANSFERENCIA = T.ID_TRANSFERENCIA
   WHERE T.ID_ESTOQUE_ENTRADA = :ESTOQUE AND T.DT_ENTRADA {DESDE} :DESDE AND T.DT_ENTRADA {ATE} :ATE
   AND T.TP_SITUACAO <> 'X'
)SQL",
    R"SQL(
 SELECT TP.ID_PRODUTO, CAST(-TP.NR_QUANTIDADE AS DOUBLE PRECISION) AS NR_QUANTIDADE
   FROM OVN_TRANSFERENCIAS T LEFT JOIN OVN_TRANSFERENCIAS_PRODUTOS TP ON TP.ID_TRANSFERENCIA = T.ID_TRANSFERENCIA
   WHERE T.ID_ESTOQUE_SAIDA = :ESTOQUE AND T.DT_TRANSFERENCIA {DESDE} :DESDE AND T.DT_TRANSFERENCIA {ATE} :ATE
   AND T.TP_SITUACAO <> 'X'
)SQL",
    R"SQL(
 SELECT EP.ID_PRODUTO, CAST(EP.NR_QUANTIDADE AS DOUBLE PRECISION) AS NR_QUANTIDADE
   FROM OVN_ENTRADAS E LEFT JOIN OVN_ENTRADAS_PRODUTOS EP ON EP.ID_ENTRADA = E.ID_ENTRADA
   WHERE E.ID_ESTOQUE = :ESTOQUE AND E.DT_ENTRADA {DESDE} :DESDE AND E.DT_ENTRADA {ATE} :ATE AND E.TP_SITUACAO <> 'X'
)SQL",
    R"SQL(
 SELECT SP.ID_PRODUTO, CAST(-SP.NR_QUANTIDADE AS DOUBLE PRECISION) AS NR_QUANTIDADE
   FROM OVN_SAIDAS S LEFT JOIN OVN_SAIDAS_PRODUTOS SP ON SP.ID_SAIDA = S.ID_SAIDA
   WHERE S.ID_ESTOQUE = :ESTOQUE AND S.DT_SAIDA {DESDE} :DESDE AND S.DT_SAIDA {ATE} :ATE AND S.TP_SITUACAO <> 'X'
)SQL",
};

// The other movements: the starting inventory (of :BASE), kit components,
// returns and production, between :BASE and :DATA.
const char *const MovimentosProprios = R"SQL(
 SELECT IP.ID_PRODUTO, CAST(IP.NR_CONTAGEM AS DOUBLE PRECISION) AS NR_QUANTIDADE
   FROM OVN_INVENTARIO I LEFT JOIN OVN_INVENTARIO_PRODUTOS IP ON IP.ID_INVENTARIO = I.ID_INVENTARIO
   WHERE I.ID_ESTOQUE = :ESTOQUE AND I.DT_INVENTARIO = :BASE AND I.TP_SITUACAO = 'P'
 UNION ALL
 SELECT VC.ID_COMPONENTE, CAST(-(VC.NR_QUANTIDADE * VP.NR_QUANTIDADE) AS DOUBLE PRECISION)
   FROM OVN_VENDAS_COMPONENTES VC JOIN OVN_VENDAS_PRODUTOS VP ON VP.ID_ITEM = VC.ID_ITEM
   JOIN OVN_VENDAS V ON V.ID_VENDA = VP.ID_VENDA
   WHERE V.ID_ESTOQUE = :ESTOQUE AND V.DT_VENDA >= :BASE AND V.DT_VENDA <= :DATA AND V.TP_SITUACAO <> 'X'
   AND {VENDA V}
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
)SQL";

// Each movement as (product, signed quantity) rows of the place in its
// span, read from the place's documents of the span (their
// place-and-date indexes) and then their items: the outer joins fix that
// order whatever the index statistics say (an inner join lets the server
// walk every item of the table instead), and the WHERE conditions on the
// documents keep only theirs; documents without items give a null product,
// left out at the end. The components of kits are the exception: there the
// inner joins let the server start from the components (few, often none)
// instead of walking every sale item of the span a second time.
QString somaPorProduto(const QString &movimentos)
{
    return QStringLiteral("SELECT M.ID_PRODUTO, SUM(M.NR_QUANTIDADE) AS NR_ESTOQUE FROM (%1) M"
                          " WHERE M.ID_PRODUTO IS NOT NULL GROUP BY M.ID_PRODUTO")
        .arg(movimentos)
        .replace(QStringLiteral("{VENDA V}"), CondicaoVendaNoEstoque(QStringLiteral("V")));
}

QStringList documentos(const QString &desde, const QString &ate)
{
    const QString comprada = QuantidadeEstoqueCompra(QStringLiteral("CP"), QStringLiteral("P"));
    const QString vendida = QuantidadeEstoqueVenda(QStringLiteral("VP"));
    QStringList movimentos;
    for (const char *movimento : MovimentosDocumentos)
        movimentos << QString::fromLatin1(movimento)
                          .replace(QStringLiteral("{COMPRADA}"), comprada)
                          .replace(QStringLiteral("{VENDIDA}"), vendida)
                          .replace(QStringLiteral("{DESDE}"), desde)
                          .replace(QStringLiteral("{ATE}"), ate);
    return movimentos;
}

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

// Reads one statement of a place's sums into its rows, in the order read.
void lerSoma(Connection &conexao, EstoquesEmLeitura::Soma &soma)
{
    Query movimentos(conexao);
    movimentos.SetSQL(soma.sql);
    // Each statement takes the parameters it names.
    for (const auto &parametro : movimentos.Params()) {
        const QString &nome = parametro->Name();
        if (nome == QLatin1String("ESTOQUE"))
            parametro->SetAsInteger(soma.estoque);
        else
            parametro->SetAsDateTime(nome == QLatin1String("DESDE") ? soma.desde
                                     : nome == QLatin1String("ATE") ? soma.ate
                                     : nome == QLatin1String("DATA") ? soma.data
                                                                     : soma.base);
    }
    for (movimentos.Open(); !movimentos.Eof(); movimentos.Next())
        soma.linhas.emplace_back(movimentos.Fields().front()->AsInteger(), movimentos.Fields().at(1)->AsFloat());
    movimentos.Close();
}

}  // namespace

QString QuantidadeEstoqueVenda(const QString &itens)
{
    return QStringLiteral("CAST(CASE WHEN %1.TP_PRODUTO = 'E' THEN %1.NR_QUANTIDADE ELSE -%1.NR_QUANTIDADE END"
                          " AS DOUBLE PRECISION)")
        .arg(itens);
}

QString QuantidadeEstoqueCompra(const QString &itens, const QString &produto)
{
    return QStringLiteral("CAST(CASE WHEN COALESCE(%2.NR_FATOR_COMPRA, 0) <> 0"
                          " AND COALESCE(TRIM(%2.TX_UNIDADE_COMPRA), '') = COALESCE(TRIM(%1.TX_UNIDADE), '')"
                          " THEN TRUNC(CASE WHEN %2.TP_FATOR_COMPRA = 'X' THEN %1.NR_QUANTIDADE * %2.NR_FATOR_COMPRA"
                          " ELSE %1.NR_QUANTIDADE / %2.NR_FATOR_COMPRA END * 100) / 100"
                          " ELSE %1.NR_QUANTIDADE END AS DOUBLE PRECISION)")
        .arg(itens, produto);
}

InicioEstoques IniciosEstoquesNaData(Connection &conexao, const QDate &data, const std::optional<QVariantList> &estoques)
{
    Query inicio(conexao);
    inicio.SetSQL(QStringLiteral("SELECT MAX(DT_INVENTARIO) FROM OVN_INVENTARIO WHERE TP_SITUACAO = 'P'"
                                 " AND ID_ESTOQUE = :ESTOQUE AND DT_INVENTARIO <= :DATA"));
    InicioEstoques inicios;
    for (const QVariant &lugar : estoques ? *estoques : todosEstoques(conexao))
        inicios.push_back({lugar.toInt(), inicioEstoque(inicio, lugar.toInt(), data.startOfDay()).date()});
    return inicios;
}

EstoquesProdutos EstoquesNaData(Connection &conexao, const QDate &data, const std::optional<QVariantList> &estoques,
                                const std::function<void()> &passo)
{
    return EstoquesNaData(conexao, data, IniciosEstoquesNaData(conexao, data, estoques), passo, std::nullopt);
}

EstoquesProdutos EstoquesNaData(Connection &conexao, const QDate &data, const InicioEstoques &inicios,
                                const std::function<void()> &passo, const std::optional<PeriodoDocumentos> &semDocumentosDe)
{
    ParallelReads leituras(conexao);
    EstoquesEmLeitura estoques(leituras, data, inicios, semDocumentosDe);
    return estoques.Somar(passo);
}

EstoquesEmLeitura::EstoquesEmLeitura(ParallelReads &leituras, const QDate &data, const InicioEstoques &inicios,
                                     const std::optional<PeriodoDocumentos> &semDocumentosDe)
    : m_leituras(leituras)
{
    const QDateTime dia = data.startOfDay();
    // The place's documents dated `desde` to `ate` (the comparisons given),
    // with its other movements of its span or without them.
    const auto somar = [&](const InicioEstoque &lugar, bool comOutros, const char *desde, const QDateTime &inicio,
                           const char *ate, const QDateTime &fim) {
        QStringList movimentos = documentos(QString::fromLatin1(desde), QString::fromLatin1(ate));
        if (comOutros)
            movimentos.prepend(QString::fromLatin1(MovimentosProprios));
        for (const QString &sql : movimentos) {
            auto soma = std::make_shared<Soma>();
            soma->sql = somaPorProduto(sql);
            soma->estoque = lugar.estoque;
            soma->desde = inicio;
            soma->ate = fim;
            soma->data = dia;
            soma->base = lugar.dia.startOfDay();
            // The read keeps its statement alive while it runs, past a stop.
            soma->leitura = leituras.Start([soma](Connection &conexao) { lerSoma(conexao, *soma); });
            m_lugares.back().push_back(soma);
        }
    };
    const bool periodo = semDocumentosDe && semDocumentosDe->inicio <= semDocumentosDe->fim;
    for (const InicioEstoque &lugar : inicios) {
        m_lugares.emplace_back();
        const QDateTime base = lugar.dia.startOfDay();
        if (!periodo) {
            somar(lugar, true, ">=", base, "<=", dia);
            continue;
        }
        // The documents before the period, with the other movements; then
        // those after it, when the date lies beyond it.
        const QDateTime inicio = semDocumentosDe->inicio.startOfDay();
        const QDateTime fim = semDocumentosDe->fim.startOfDay();
        if (dia < inicio)
            somar(lugar, true, ">=", base, "<=", dia);
        else
            somar(lugar, true, ">=", base, "<", inicio);
        if (dia > fim)
            somar(lugar, false, base > fim ? ">=" : ">", std::max(base, fim), "<=", dia);
    }
}

EstoquesEmLeitura::~EstoquesEmLeitura() = default;

EstoquesProdutos EstoquesEmLeitura::Somar(const std::function<void()> &passo)
{
    EstoquesProdutos resultado;
    for (const auto &lugar : m_lugares) {
        if (passo)
            passo();
        for (const auto &soma : lugar) {
            m_leituras.Wait(soma->leitura);
            for (const auto &[produto, quantidade] : soma->linhas)
                resultado[produto] += quantidade;
        }
    }
    return resultado;
}
