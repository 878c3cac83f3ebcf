/*
 * Batch actions over the rows a products query shows: building a LIKE filter from typed text,
 * setting a class or group id on every row, and raising cost by a percentage for the rows of a
 * group and manufacturer. Both writers walk the dataset from its first row inside one transaction
 * and commit only after the whole walk.
 */
#include "data/comercial/AcoesProdutos.h"

#include "data/comercial/udtmOvani.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"

using namespace Qt::StringLiterals;

QString FiltroAcoesEmLote(const QString &campo, const QString &texto)
{
    // The column name goes into the SQL text; the assertion limits it to these two in debug
    // builds.
    Q_ASSERT(campo == u"CD_PRODUTO" || campo == u"TX_DESCRICAO");
    if (texto.isEmpty())
        return QString();
    QString citado = texto;
    // Single quotes are doubled, so a'b becomes a''b inside the literal. The match is contains, as
    // in CD_PRODUTO LIKE '%12%'.
    citado.replace(u"'"_s, u"''"_s);
    return u"%1 LIKE '%%2%'"_s.arg(campo, citado);
}

int AtribuirEmLote(Query &produtos, const QString &campo, const QVariant &id)
{
    Q_ASSERT(campo == u"ID_CLASSE" || campo == u"ID_GRUPO");
    TransactionScope escopo(produtos.connection());
    int alterados = 0;
    for (produtos.First(); !produtos.Eof(); produtos.Next()) {
        produtos.Edit();
        Field &destino = produtos.FieldByName(campo);
        // A zero, null or invalid id clears the field instead of writing zero.
        if (id.isValid() && !id.isNull() && id.toInt() != 0)
            destino.SetValue(id);
        else
            destino.Clear();
        produtos.Post();
        // Every row counts, whether or not its value changed.
        ++alterados;
    }
    escopo.Commit();
    return alterados;
}

int ReajustarPrecoCompra(Query &produtos, int idGrupo, int idFabricante, double percentual,
                         const std::function<void(const QString &)> &linha)
{
    TransactionScope escopo(produtos.connection());
    int alterados = 0;
    for (produtos.First(); !produtos.Eof(); produtos.Next()) {
        // A zero filter matches any value; rows outside the filters are skipped before they are
        // reported.
        if ((idGrupo != 0 && produtos.FieldByName(u"ID_GRUPO"_s).AsInteger() != idGrupo)
            || (idFabricante != 0 && produtos.FieldByName(u"ID_FABRICANTE"_s).AsInteger() != idFabricante))
            continue;
        if (linha)
            linha(produtos.FieldByName(u"CD_PRODUTO"_s).AsString() + u" - "_s
                  + produtos.FieldByName(u"TX_DESCRICAO"_s).AsString());
        produtos.Edit();
        Field &custo = produtos.FieldByName(u"VL_CUSTO"_s);
        // 10.00 at 5 % gives 10.50; a negative percentual lowers the cost.
        custo.SetAsCurrency(custo.AsCurrency() + custo.AsCurrency() * (percentual / 100));
        dtmOvani()->CalcularPrecos();
        produtos.Post();
        ++alterados;
    }
    escopo.Commit();
    return alterados;
}
