/*
 * Builds the fixed, parameterless statement of the scale products, ordered by description then
 * code.
 */
#include "data/relatorios/ConsultasBalanca.h"

ConsultaRelatorio SqlProdutosBalanca()
{
    return ConsultaRelatorio(QStringLiteral(
        " SELECT ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, CD_ATALHO FROM OVN_PRODUTOS"
        " WHERE TP_BALANCA = 'S' ORDER BY TX_DESCRICAO, CD_PRODUTO "));
}
