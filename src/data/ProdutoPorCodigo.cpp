#include "data/ProdutoPorCodigo.h"

#include "core/udtmSistema.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

std::optional<int> ProdutoPorCodigo(Connection &conexao, const QString &codigo, bool somenteAtivos)
{
    const QString texto = codigo.trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    // The column names are fixed here; the code is a parameter.
    for (const QString &coluna : {u"CD_EAN"_s, u"CD_PRODUTO"_s, u"CD_PRODUTO_FABRICANTE"_s}) {
        Query consulta(conexao);
        // MIN, not FIRST ... ORDER BY: the plan stays on the code's index.
        QString sql = u"SELECT MIN(ID_PRODUTO) AS ID_PRODUTO FROM OVN_PRODUTOS WHERE %1 = :CODIGO"_s.arg(coluna);
        if (somenteAtivos)
            sql += u" AND TP_SITUACAO = 'A'"_s;
        consulta.SetSQL(sql);
        consulta.ParamByName(u"CODIGO"_s).SetAsString(texto);
        consulta.Open();
        const Field &id = consulta.FieldByName(u"ID_PRODUTO"_s);
        if (!id.IsNull())
            return id.AsInteger();
    }
    return std::nullopt;
}

std::optional<int> ProdutoPorCodigo(const QString &codigo, bool somenteAtivos)
{
    return ProdutoPorCodigo(dtmSistema()->IBODatabase, codigo, somenteAtivos);
}
