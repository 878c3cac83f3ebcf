/*
 * Every table's serials are read through the same helper, then the order and sale serials are
 * subtracted from the purchased list one entry per use. The product description is read by a
 * separate single-row lookup.
 */
#include "data/estoque/SeriesLivres.h"

#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace {

// The trimmed, non-blank serials of a product in one table's items.
QStringList seriesDaTabela(Connection &conexao, const QString &tabela, int produto)
{
    Query consulta(conexao);
    // The table names are fixed here; the product is a parameter.
    consulta.SetSQL(u"SELECT CD_SERIE FROM %1 WHERE ID_PRODUTO = :PRODUTO AND CD_SERIE IS NOT NULL "
                    "ORDER BY CD_SERIE"_s.arg(tabela));
    consulta.ParamByName(u"PRODUTO"_s).SetValue(produto);
    consulta.Open();
    QStringList series;
    for (; !consulta.Eof(); consulta.Next()) {
        // Trimming makes a padded serial equal to its unpadded copy when removeOne compares them
        // later; text that is blank after trimming is dropped.
        const QString serie = consulta.FieldByName(u"CD_SERIE"_s).AsString().trimmed();
        if (!serie.isEmpty())
            series.append(serie);
    }
    return series;
}

} // namespace

QStringList SeriesLivres(Connection &conexao, int produto)
{
    QStringList livres = seriesDaTabela(conexao, u"OVN_COMPRAS_PRODUTOS"_s, produto);
    // removeOne drops only the first equal entry, and does nothing for a used serial that was
    // never bought. For example, bought A, A, B and sold A, X leaves A, B.
    for (const QString &tabela : {u"OVN_PEDIDOS_PRODUTOS"_s, u"OVN_VENDAS_PRODUTOS"_s})
        for (const QString &usada : seriesDaTabela(conexao, tabela, produto))
            livres.removeOne(usada);
    return livres;
}

QString DescricaoProdutoSerie(Connection &conexao, int produto)
{
    Query consulta(conexao);
    consulta.SetSQL(QStringLiteral("SELECT TX_DESCRICAO FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"));
    consulta.ParamByName(QStringLiteral("ID")).SetValue(produto);
    consulta.Open();
    // When no row exists, IsEmpty gives an empty QString without reading the field.
    return consulta.IsEmpty() ? QString() : consulta.FieldByName(QStringLiteral("TX_DESCRICAO")).AsString();
}
