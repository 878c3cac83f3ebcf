/*
 * The alias fills both %1 places and the date expression fills %2; nothing is bound here, so the
 * caller binds the date's parameter.
 */
#include "data/estoque/VendasNoEstoque.h"

QString CondicaoVendaNoEstoque(const QString &venda, const QString &data)
{
    return QStringLiteral("NOT (%1.TP_SITUACAO = 'C' AND EXISTS (SELECT 1 FROM OVN_VENDAS DEFINITIVA "
                          "WHERE DEFINITIVA.ID_VENDA = %1.ID_VENDA_DEFINITIVA AND DEFINITIVA.TP_SITUACAO <> 'X' "
                          "AND DEFINITIVA.DT_VENDA <= %2))")
        .arg(venda, data);
}
