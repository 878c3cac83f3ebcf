#pragma once

#include "platform/db/Query.h"

#include <QVariantMap>

// Statements that no dataset shows, run on a connection (in its active
// transaction, if any), every value a bound parameter.

// Gives the parameters of a statement their values, by name.
inline void VincularParametros(Query &query, const QVariantMap &parametros)
{
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        query.ParamByName(it.key()).SetValue(it.value());
}

// Runs a statement that returns no rows; the rows it touched.
inline int ExecutarComando(Connection &conexao, const QString &sql, const QVariantMap &parametros = {})
{
    Query comando(conexao);
    comando.SetSQL(sql);
    VincularParametros(comando, parametros);
    comando.ExecSQL();
    return comando.RowsAffected();
}
