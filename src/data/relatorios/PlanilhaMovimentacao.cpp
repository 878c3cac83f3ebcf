// The movement summary: four grouped sums for the stock movement and one
// for the sales, spread over the products and points of sale in memory.

#include "data/relatorios/PlanilhaMovimentacao.h"

#include "data/relatorios/ConsultaRelatorio.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QHash>

namespace {

using ChavePlanilha = std::pair<int, int>;  // product, stock place or cost centre

// Running totals for one (product, place) key. A key missing from the hash reads back as zero
// quantity and zero value through QHash::value.
struct SomaPlanilha {
    double quantidade = 0;
    Currency valor;
};

// "SELECT product, place, SUM(quantity), SUM(value) ... GROUP BY 1, 2" of the
// period, added with `sinal` into `somas`.
void somarPlanilha(Query &consulta, const QString &inicio, const QString &colunaData, const FiltroPlanilhaMovimentacao &filtro,
                   int sinal, QHash<ChavePlanilha, SomaPlanilha> &somas)
{
    // The query is the caller's SELECT head, then the period filter on colunaData, then GROUP BY
    // 1, 2, so there is one row per product and place (or cost centre).
    ConsultaRelatorio sql(inicio);
    sql.Periodo(colunaData, filtro.inicio, filtro.fim).Texto(QStringLiteral(" GROUP BY 1, 2 "));
    sql.Aplicar(consulta);
    for (consulta.Open(); !consulta.Eof(); consulta.Next()) {
        // Rows with a null place are skipped, because the key needs an integer place. These are
        // documents without a stock place or sales without a cost centre.
        if (consulta.Fields()[1]->IsNull())
            continue;
        SomaPlanilha &soma = somas[{consulta.Fields()[0]->AsInteger(), consulta.Fields()[1]->AsInteger()}];
        // The sign applies to the quantity only. For example, 5 entered and 2 exited in the same
        // place gives 5 + (-1 × 2) = 3. The value is always added unsigned; the movement queries
        // select 0 for it.
        soma.quantidade += sinal * consulta.Fields()[2]->AsFloat();
        soma.valor += consulta.Fields()[3]->AsCurrency();
    }
    consulta.Close();
}

// Adds every field of the part into the destination. The same call fills product totals, class
// columns and class totals.
void acumularPlanilha(CelulaPlanilha &destino, const CelulaPlanilha &parcela)
{
    destino.estoque += parcela.estoque;
    destino.valor += parcela.valor;
    destino.quantidade += parcela.quantidade;
}

}  // namespace

std::vector<ClassePlanilha> CalcularPlanilhaMovimentacao(Connection &conexao, const FiltroPlanilhaMovimentacao &filtro)
{
    Query consulta(conexao);
    // Net stock movement per (product, stock place), summed over the four queries below: entries
    // and incoming transfers add, exits and outgoing transfers subtract.
    QHash<ChavePlanilha, SomaPlanilha> estoque;
    const struct {
        const char *sql, *data;
        int sinal;
    } movimentos[] = {
        {" SELECT I.ID_PRODUTO, D.ID_ESTOQUE, SUM(I.NR_QUANTIDADE), 0 FROM OVN_ENTRADAS D"
         " JOIN OVN_ENTRADAS_PRODUTOS I ON I.ID_ENTRADA = D.ID_ENTRADA WHERE D.TP_SITUACAO = 'E' ",
         "D.DT_ENTRADA", 1},
        {" SELECT I.ID_PRODUTO, D.ID_ESTOQUE_ENTRADA, SUM(I.NR_QUANTIDADE), 0 FROM OVN_TRANSFERENCIAS D"
         " JOIN OVN_TRANSFERENCIAS_PRODUTOS I ON I.ID_TRANSFERENCIA = D.ID_TRANSFERENCIA WHERE D.TP_SITUACAO = 'E' ",
         "D.DT_TRANSFERENCIA", 1},
        {" SELECT I.ID_PRODUTO, D.ID_ESTOQUE, SUM(I.NR_QUANTIDADE), 0 FROM OVN_SAIDAS D"
         " JOIN OVN_SAIDAS_PRODUTOS I ON I.ID_SAIDA = D.ID_SAIDA WHERE D.TP_SITUACAO = 'E' ",
         "D.DT_SAIDA", -1},
        {" SELECT I.ID_PRODUTO, D.ID_ESTOQUE_SAIDA, SUM(I.NR_QUANTIDADE), 0 FROM OVN_TRANSFERENCIAS D"
         " JOIN OVN_TRANSFERENCIAS_PRODUTOS I ON I.ID_TRANSFERENCIA = D.ID_TRANSFERENCIA WHERE D.TP_SITUACAO = 'E' ",
         "D.DT_TRANSFERENCIA", -1},
    };
    // Each pass reuses the same Query; somarPlanilha closes it before returning, so the next SQL
    // can be applied.
    for (const auto &movimento : movimentos)
        somarPlanilha(consulta, QString::fromLatin1(movimento.sql), QString::fromLatin1(movimento.data), filtro,
                      movimento.sinal, estoque);
    // Sales are kept apart, keyed by (product, cost centre), and always added with a positive
    // sign.
    QHash<ChavePlanilha, SomaPlanilha> vendas;
    somarPlanilha(consulta,
                  QStringLiteral(" SELECT I.ID_PRODUTO, V.ID_CENTROCUSTO, SUM(I.NR_QUANTIDADE), SUM(I.VL_TOTAL)"
                                 " FROM OVN_VENDAS V JOIN OVN_VENDAS_PRODUTOS I ON I.ID_VENDA = V.ID_VENDA"
                                 " WHERE V.TP_SITUACAO = 'E' "),
                  QStringLiteral("V.DT_VENDA"), filtro, 1, vendas);

    std::vector<ClassePlanilha> classes;
    // One products query per class id, in the filter's order, so the result keeps that order.
    for (const QVariant &idClasse : filtro.classes) {
        ClassePlanilha classe;
        ConsultaRelatorio sql(QStringLiteral(" SELECT C.TX_DESCRICAO AS TX_CLASSE, P.ID_PRODUTO, P.TX_DESCRICAO,"
                                             " P.CD_PRODUTO FROM OVN_CLASSES C"
                                             " JOIN OVN_PRODUTOS P ON P.ID_CLASSE = C.ID_CLASSE WHERE 1=1 "));
        sql.Igual(QStringLiteral("C.ID_CLASSE"), idClasse).Texto(QStringLiteral(" ORDER BY P.TX_DESCRICAO "));
        sql.Aplicar(consulta);
        // Sized up front so that classe.pontos[p] below can be indexed for each point of sale.
        classe.pontos.resize(filtro.pontos.size());
        for (consulta.Open(); !consulta.Eof(); consulta.Next()) {
            // Set again on every row; all rows of one class carry the same description.
            classe.descricao = consulta.FieldByName(QStringLiteral("TX_CLASSE")).AsString();
            ProdutoPlanilha produto;
            const int id = consulta.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger();
            produto.descricao = consulta.FieldByName(QStringLiteral("TX_DESCRICAO")).AsString();
            produto.codigo = consulta.FieldByName(QStringLiteral("CD_PRODUTO")).AsString();
            for (std::size_t p = 0; p < filtro.pontos.size(); ++p) {
                const PontoPlanilha &ponto = filtro.pontos[p];
                CelulaPlanilha celula;
                // The stock comes from the point's stock place and the sales from its cost centre.
                // A pair with no movement gives zeros.
                celula.estoque = estoque.value({id, ponto.estoque.toInt()}).quantidade;
                const SomaPlanilha vendido = vendas.value({id, ponto.centroCusto.toInt()});
                celula.valor = vendido.valor;
                celula.quantidade = vendido.quantidade;
                produto.pontos.push_back(celula);
                acumularPlanilha(produto.total, celula);
                acumularPlanilha(classe.pontos[p], celula);
            }
            acumularPlanilha(classe.total, produto.total);
            classe.produtos.push_back(produto);
        }
        consulta.Close();
        // A class with no products is dropped. This keeps the header's rule that produtos is never
        // empty.
        if (!classe.produtos.empty())
            classes.push_back(classe);
    }
    return classes;
}
