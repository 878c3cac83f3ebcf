/*
 * Tries Locate on TX_USUARIO with the name in upper case, then lower case, then as typed, and
 * stops at the first match.
 */
#include "core/LocalizarUsuario.h"

#include "platform/db/Dataset.h"

bool LocalizarUsuario(Dataset &usuarios, const QString &nome)
{
    const QString campo = QStringLiteral("TX_USUARIO");
    for (const QString &forma : {nome.toUpper(), nome.toLower(), nome})
        if (usuarios.Locate(campo, QVariant(forma)))
            return true;
    return false;
}
