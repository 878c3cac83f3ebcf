/*
 * Trims first, so surrounding spaces neither make a second entry nor get stored; a
 * case-insensitive match means "centro" is not added beside "Centro".
 */
#include "data/comum/AcrescentarNaLista.h"

#include "platform/db/Query.h"

bool AcrescentarNaLista(Query &lista, const QString &campo, const QString &valor)
{
    const QString limpo = valor.trimmed();
    if (limpo.isEmpty())
        return false;
    if (!lista.Active())
        lista.Open();
    if (lista.Locate(campo, limpo, LocateOption::CaseInsensitive))
        return false;
    lista.Append();
    lista.FieldByName(campo).SetAsString(limpo);
    lista.Post();
    lista.Refresh();
    lista.Locate(campo, limpo);
    return true;
}
