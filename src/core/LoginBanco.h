#pragma once

#include <QString>

class IniFile;

// The database login of a workstation: [Dados] "Usuario" and "Senha" of
// sistema.ini, Firebird's SYSDBA / masterkey where they are missing. The
// embedded engine checks no password; a server does.
struct LoginBanco {
    QString usuario;
    QString senha;
};

LoginBanco LerLoginBanco(const IniFile &ini);
