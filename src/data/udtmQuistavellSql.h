#pragma once

#include "platform/db/Query.h"

#include <QVariant>
#include <QVariantMap>

// Statements of the financial module's rules that no dataset shows, run on
// the module's connection (in the active transaction, if any), every value
// a bound parameter.
namespace quistavell {

// Runs a statement that returns no rows; the rows it touched.
inline int executar(Connection &conexao, const QString &sql, const QVariantMap &parametros = {})
{
    Query comando(conexao);
    comando.SetSQL(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        comando.ParamByName(it.key()).SetValue(it.value());
    comando.ExecSQL();
    return comando.RowsAffected();
}

// The first column of the first row; an invalid value when there is none.
inline QVariant primeiroValor(Connection &conexao, const QString &sql, const QVariantMap &parametros = {})
{
    Query consulta(conexao);
    consulta.SetSQL(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        consulta.ParamByName(it.key()).SetValue(it.value());
    consulta.Open();
    return consulta.IsEmpty() ? QVariant() : consulta.Fields().front()->Value();
}

// Names a dataset and gives it its statement.
inline Query &definir(Query &dataset, const QString &nome, const QString &sql)
{
    dataset.SetName(nome);
    dataset.SetSQL(sql);
    return dataset;
}

// The same for a detail read again with its master's current row; `ligacao`
// as Query::SetMasterSource takes it ("ID_CLIENTE", "ID_LANCAMENTO=ID_CONTRATO").
inline Query &definirDetalhe(Query &dataset, const QString &nome, const QString &sql, Dataset &mestre,
                             const QString &ligacao)
{
    definir(dataset, nome, sql);
    dataset.SetMasterSource(&mestre, ligacao);
    return dataset;
}

// Opens a query of one parameter on a value (read again when it was open).
inline void abrirCom(Query &consulta, const QString &parametro, const QVariant &valor)
{
    consulta.Close();
    consulta.ParamByName(parametro).SetValue(valor);
    consulta.Open();
}

// Receivables and payables with the names their lists show beside the ids:
// TX_CLIENTE, TX_CONTACORRENTE and TX_CONTA_RECEITA of a receivable (alias
// R); TX_FAVORECIDO, TX_FAVORECIDO_CNPJ, TX_CONTACORRENTE, TX_CONTA_DESPESA
// and CD_CHEQUE of a payable (alias P). A WHERE clause follows.
QString selecaoRecebimentos();
QString selecaoPagamentos();

} // namespace quistavell
