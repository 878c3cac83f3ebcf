/*
 * Writes the infNFe versao attribute from VersaoDocumento with two decimals, so versao 0 gives
 * versao="2.00".
 */
#include "fiscal/nfe/uNFeIdentificacao.h"

#include "fiscal/dfe/fscNumero.h"

QString TInfNFe::AtributoVersao() const
{
    return QStringLiteral("versao=\"") + FormatarDecimal(VersaoDocumento(), 2) + QLatin1Char('"');
}
