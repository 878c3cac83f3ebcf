#pragma once

#include "core/Senhas.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QString>
#include <QVariant>

// Users, groups and rights written straight into the system tables of a
// test database (committed at once).
struct UsuarioTeste {
    int id;
    QString usuario;  // TX_USUARIO, the login name
    QString senha;    // as typed
    int grupo;
    QString nome = {}; // TX_NOME; the login name when empty
    QString bloqueada = QStringLiteral("N");
    QString desativada = QStringLiteral("N");
    QString alterarLogon = QStringLiteral("N");
    QString avisoBackup = QStringLiteral("N");
    // Stored as typed, as an older database holds it, instead of its hash.
    bool senhaEmClaro = false;
};

// A hash of a password, computed once per test process (hashing is slow on
// purpose; any valid hash of the password serves).
inline QString HashSenhaTeste(const QString &senha)
{
    static QHash<QString, QString> hashes;
    auto it = hashes.find(senha);
    if (it == hashes.end())
        it = hashes.insert(senha, HashSenha(senha));
    return *it;
}

inline void InserirGrupo(Connection &conexao, int id, const QString &descricao)
{
    Query comando(conexao);
    comando.SetSQL(QStringLiteral("INSERT INTO SIS_GRUPOS (ID_GRUPO, TX_DESCRICAO, ID_USUARIO) VALUES (:ID, :D, 0)"));
    comando.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    comando.ParamByName(QStringLiteral("D")).SetAsString(descricao);
    comando.ExecSQL();
}

inline void InserirUsuario(Connection &conexao, const UsuarioTeste &u)
{
    Query comando(conexao);
    comando.SetSQL(QStringLiteral(
        "INSERT INTO SIS_USUARIOS (ID_USUARIO, TX_NOME, TX_USUARIO, TX_SENHA, ID_GRUPO, TP_BLOQUEADA, "
        "TP_DESATIVADA, TP_ALTERAR_LOGON, TP_AVISO_BACKUP, TP_CENTROSCUSTO) "
        "VALUES (:ID, :NOME, :USUARIO, :SENHA, :GRUPO, :BLOQUEADA, :DESATIVADA, :ALTERAR, :BACKUP, 'N')"));
    comando.ParamByName(QStringLiteral("ID")).SetAsInteger(u.id);
    comando.ParamByName(QStringLiteral("NOME")).SetAsString(u.nome.isEmpty() ? u.usuario : u.nome);
    comando.ParamByName(QStringLiteral("USUARIO")).SetAsString(u.usuario);
    comando.ParamByName(QStringLiteral("SENHA")).SetAsString(u.senhaEmClaro ? u.senha : HashSenhaTeste(u.senha));
    comando.ParamByName(QStringLiteral("GRUPO")).SetAsInteger(u.grupo);
    comando.ParamByName(QStringLiteral("BLOQUEADA")).SetAsString(u.bloqueada);
    comando.ParamByName(QStringLiteral("DESATIVADA")).SetAsString(u.desativada);
    comando.ParamByName(QStringLiteral("ALTERAR")).SetAsString(u.alterarLogon);
    comando.ParamByName(QStringLiteral("BACKUP")).SetAsString(u.avisoBackup);
    comando.ExecSQL();
}

// The right of a group to an access code ('S' allowed, 'N' denied); the
// code is added to SIS_ACESSOS when missing.
inline void DefinirDireito(Connection &conexao, int grupo, const QString &codigo, const QString &direito)
{
    Query acesso(conexao);
    acesso.SetSQL(QStringLiteral("SELECT ID_ACESSO FROM SIS_ACESSOS WHERE CD_ACESSO = :C"));
    acesso.ParamByName(QStringLiteral("C")).SetAsString(codigo);
    acesso.Open();
    int id = acesso.FieldByName(QStringLiteral("ID_ACESSO")).AsInteger();
    if (acesso.IsEmpty()) {
        Query proximo(conexao);
        proximo.SetSQL(QStringLiteral("SELECT COALESCE(MAX(ID_ACESSO), 0) + 1 AS ID FROM SIS_ACESSOS"));
        proximo.Open();
        id = proximo.FieldByName(QStringLiteral("ID")).AsInteger();
        Query inserir(conexao);
        inserir.SetSQL(QStringLiteral("INSERT INTO SIS_ACESSOS (ID_ACESSO, CD_ACESSO) VALUES (:ID, :C)"));
        inserir.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        inserir.ParamByName(QStringLiteral("C")).SetAsString(codigo);
        inserir.ExecSQL();
    }
    Query direitoGrupo(conexao);
    direitoGrupo.SetSQL(QStringLiteral("UPDATE OR INSERT INTO SIS_GRUPOS_ACESSOS (ID_GRUPO, ID_ACESSO, TP_ACESSO, "
                                       "ID_USUARIO) VALUES (:G, :A, :D, 0) MATCHING (ID_GRUPO, ID_ACESSO)"));
    direitoGrupo.ParamByName(QStringLiteral("G")).SetAsInteger(grupo);
    direitoGrupo.ParamByName(QStringLiteral("A")).SetAsInteger(id);
    direitoGrupo.ParamByName(QStringLiteral("D")).SetAsString(direito);
    direitoGrupo.ExecSQL();
}
