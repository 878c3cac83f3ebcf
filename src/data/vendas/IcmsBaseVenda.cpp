/*
 * Sets the sale's VL_ICMS to VL_BASE_CALCULO × PR_ICMS / 100: a base of 1000.00 at rate 18 gives
 * 180.00.
 */
#include "data/vendas/IcmsBaseVenda.h"

#include "data/comercial/udtmOvani.h"
#include "platform/db/Query.h"

void IcmsDaBaseVenda()
{
    Query &venda = dtmOvani()->tblVendas;
    const Currency base = venda.FieldByName(QStringLiteral("VL_BASE_CALCULO")).AsCurrency();
    venda.FieldByName(QStringLiteral("VL_ICMS"))
        .SetAsCurrency(base * (venda.FieldByName(QStringLiteral("PR_ICMS")).AsFloat() / 100));
}
