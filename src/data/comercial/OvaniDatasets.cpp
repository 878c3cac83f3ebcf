/*
 * Builds the SQL of the commercial module's detail datasets, hands it to DeclararDetalhe, and
 * supplies small field and value helpers. declararComProduto is the shared core of DeclararItens
 * and DeclararComponentes. It assembles one SELECT that joins the rows with OVN_PRODUTOS, then
 * uses it filtered on the master field to list the rows, and filtered on the row's own key to read
 * a single row again. IdOuNulo turns an id of 0 into an invalid QVariant, and CopiarId and
 * ContaAnalitica rest on it or on the same rule. LerValor runs a one-parameter statement on a
 * Query of its own. OrdemItensConfigurada, outside the namespace, maps the settings' letter to the
 * column the items are ordered by.
 */
#include "data/comercial/OvaniDatasets.h"

#include "platform/base/DateTime.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace OvaniDatasets {

namespace {

// Rows of `tabela` (alias I) joined with their product (alias P) on
// `colunaProduto`, for the current row of the master.
void declararComProduto(Query &dataset, const QString &nome, const QString &tabela, const QString &chave,
                        const QString &campoMestre, Dataset &mestre, const QString &colunasProduto,
                        const QString &colunaProduto, const QString &ordem, Juncao juncao)
{
    // The SELECT without a WHERE, kept apart so the list statement and the refresh statement share
    // the same columns; %3 becomes JOIN for Juncao::Interna and LEFT JOIN for any other value.
    const QString selecao =
        QStringLiteral("SELECT I.*, %1 FROM %2 I %3 OVN_PRODUTOS P ON P.ID_PRODUTO = I.%4 ")
            .arg(colunasProduto, tabela,
                 juncao == Juncao::Interna ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN"), colunaProduto);
    // The parameter takes the master field's name, e.g. campoMestre ID_VENDA gives "WHERE
    // I.ID_VENDA = :ID_VENDA"; ORDER BY is added only for a non-empty ordem.
    QString sql = selecao + QStringLiteral("WHERE I.%1 = :%1").arg(campoMestre);
    if (!ordem.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordem;
    DeclararDetalhe(dataset, nome, sql, mestre, campoMestre);
    // The key link is written with the table's own name, not the alias I.
    dataset.SetKeyLinks(tabela + u'.' + chave);
    // The refresh reuses the same SELECT but filters on the row's own key, so the joined product
    // columns are read again for that one row.
    dataset.SetRefreshSQL(selecao + QStringLiteral("WHERE I.%1 = :%1").arg(chave));
}

} // namespace

void DeclararItens(Query &dataset, const QString &nome, const QString &tabela, const QString &chave,
                   const QString &campoMestre, Dataset &mestre, const QString &colunasProduto, const QString &ordem,
                   Juncao juncao)
{
    declararComProduto(dataset, nome, tabela, chave, campoMestre, mestre, colunasProduto, QStringLiteral("ID_PRODUTO"),
                       ordem, juncao);
}

void DeclararComponentes(Query &dataset, const QString &nome, const QString &tabela, Dataset &itens)
{
    // Components join on ID_COMPONENTE rather than ID_PRODUTO and always use the outer join, so a
    // component whose product row is missing is still listed.
    declararComProduto(dataset, nome, tabela, QStringLiteral("ID_ITEM_COMPONENTE"), QStringLiteral("ID_ITEM"), itens,
                       QStringLiteral("P.CD_PRODUTO, P.TX_DESCRICAO AS TX_PRODUTO"), QStringLiteral("ID_COMPONENTE"),
                       QStringLiteral("I.NR_ITEM"), Juncao::Externa);
}

void DeclararVisao(Query &dataset, const QString &nome, const QString &visao, const QString &colunas,
                   const QString &campoMestre, Dataset &mestre, const QString &ordem)
{
    // Unlike declararComProduto, ORDER BY is always appended here, so callers pass a non-empty
    // ordem.
    DeclararDetalhe(
        dataset, nome,
        QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 = :%3 ORDER BY %4").arg(colunas, visao, campoMestre, ordem),
        mestre, campoMestre);
}

void LegendaSituacao(Query &dataset, const SituacoesDocumento &situacoes)
{
    Field &legenda = dataset.AddCalculatedField(QStringLiteral("TX_SITUACAO"), FieldType::String, 40);
    // The lambda keeps references to the field and to situacoes, so both must outlive the dataset;
    // the caption is set only when the legend text is non-empty.
    dataset.OnCalcFields = [&legenda, &situacoes](Dataset &linha) {
        const QString texto = situacoes.Legenda(linha.FieldByName(QStringLiteral("TP_SITUACAO")).AsString());
        if (!texto.isEmpty())
            legenda.SetAsString(texto);
    };
}

QVariant IdOuNulo(const Field &campo)
{
    // 0 gives an invalid QVariant, which is how NULL is passed to SetValue.
    return campo.AsInteger() == 0 ? QVariant() : QVariant(campo.AsInteger());
}

void CopiarId(Field &destino, const Field &origem)
{
    destino.SetValue(IdOuNulo(origem));
}

void CopiarValor(Field &destino, const Field &origem)
{
    destino.SetValue(origem.Value());
}

QVariant LerValor(Connection &conexao, const QString &sql, const QVariant &id)
{
    Query consulta(conexao);
    consulta.SetSQL(sql);
    consulta.ParamByName(QStringLiteral("ID")).SetValue(id);
    consulta.Open();
    // Only the first column of the first row is read; any further rows are ignored.
    return consulta.IsEmpty() ? QVariant() : consulta.Fields().front()->Value();
}

QVariant ContaAnalitica(Connection &conexao, const QString &tabela, const QString &chave, int id)
{
    // An id of 0 returns at once, without running a query.
    if (id == 0)
        return QVariant();
    // Table and key are put into the text and the id is bound as :ID, e.g. QSV_CLIENTES and
    // ID_CLIENTE give "SELECT ID_PLANOCONTA FROM QSV_CLIENTES WHERE ID_CLIENTE = :ID".
    return LerValor(conexao, QStringLiteral("SELECT ID_PLANOCONTA FROM %1 WHERE %2 = :ID").arg(tabela, chave), id);
}

QVariant Hoje()
{
    return Date().toQDateTime();
}

} // namespace OvaniDatasets

QString OrdemItensConfigurada(Query &configuracao)
{
    // The settings dataset is opened only when closed; the value comes from whatever row it is on.
    if (!configuracao.Active())
        configuracao.Open();
    const QString ordem = configuracao.FieldByName(QStringLiteral("TP_ORDEM_PRODUTOS")).AsString();
    // Any other value, including an empty one, falls back to ID_ITEM.
    if (ordem == u"C")
        return QStringLiteral("CD_PRODUTO");
    if (ordem == u"D")
        return QStringLiteral("TX_PRODUTO");
    return QStringLiteral("ID_ITEM");
}
