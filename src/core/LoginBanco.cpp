/*
 * Reads both [Dados] keys from the given ini, and each one falls back to its own default when it
 * is missing.
 */
#include "core/LoginBanco.h"

#include "platform/base/IniFile.h"

LoginBanco LerLoginBanco(const IniFile &ini)
{
    return {ini.ReadString(QStringLiteral("Dados"), QStringLiteral("Usuario"), QStringLiteral("SYSDBA")),
            ini.ReadString(QStringLiteral("Dados"), QStringLiteral("Senha"), QStringLiteral("masterkey"))};
}
