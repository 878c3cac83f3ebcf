#include "data/comercial/ProdutoPorCodigo.h"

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
        // Every match read (a code names one product, or a few) and the
        // lowest id kept here: MIN() or ORDER BY in the statement make the
        // engine walk the key's index in order, row after row, instead of
        // going straight to the code's.
        QString sql = u"SELECT ID_PRODUTO FROM OVN_PRODUTOS WHERE %1 = :CODIGO"_s.arg(coluna);
        if (somenteAtivos)
            sql += u" AND TP_SITUACAO = 'A'"_s;
        consulta.SetSQL(sql);
        consulta.ParamByName(u"CODIGO"_s).SetAsString(texto);
        consulta.Open();
        std::optional<int> primeiro;
        const Field &id = consulta.FieldByName(u"ID_PRODUTO"_s);
        for (; !consulta.Eof(); consulta.Next())
            if (!primeiro || id.AsInteger() < *primeiro)
                primeiro = id.AsInteger();
        if (primeiro)
            return primeiro;
    }
    return std::nullopt;
}

std::optional<int> ProdutoPorCodigo(const QString &codigo, bool somenteAtivos)
{
    return ProdutoPorCodigo(dtmSistema()->IBODatabase, codigo, somenteAtivos);
}
