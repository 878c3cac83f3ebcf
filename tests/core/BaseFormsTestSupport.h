#pragma once

#include "core/BaseFormServices.h"
#include "platform/base/DateTime.h"
#include "platform/db/Query.h"
#include "support/DbTestDatabase.h"
#include "support/WindowTesting.h"


// What the base windows take from the system data module, over the test
// tables: users TST_USUARIOS, window identifications TST_IDENTIFICACOES.
class TestFormServices : public BaseFormServices {
public:
    explicit TestFormServices(Connection &connection)
        : m_connection(connection), tblUsuarios(connection), tblIdentificacaoISO(connection)
    {
        tblUsuarios.SetName(QStringLiteral("tblUsuarios"));
        tblUsuarios.SetSQL(QStringLiteral("SELECT * FROM TST_USUARIOS"));
        tblIdentificacaoISO.SetName(QStringLiteral("tblIdentificacaoISO"));
        tblIdentificacaoISO.SetSQL(QStringLiteral("SELECT * FROM TST_IDENTIFICACOES"));
    }
    void SetFormulario(const QString &name) override { Formulario = name; }
    Dataset &Usuarios() override { return tblUsuarios; }
    Dataset &IdentificacaoISO() override { return tblIdentificacaoISO; }
    Connection &Conexao() override { return m_connection; }

    QString Formulario;

private:
    Connection &m_connection;

public:
    Query tblUsuarios;
    Query tblIdentificacaoISO;
};

// Each test: a fresh database with the test tables, and the services installed.
template <class Suite>
class BaseFormTest : public DbTest<Suite> {
public:
    static QString extraSqlFile() { return QStringLiteral("tests/core/base_forms_tables.sql"); }

protected:
    void SetUp() override
    {
        DbTest<Suite>::SetUp();
        services = std::make_unique<TestFormServices>(this->connection());
        SetBaseFormServices(services.get());
    }
    void TearDown() override
    {
        SetBaseFormServices(nullptr);
        services.reset();
        DbTest<Suite>::TearDown();
    }
    // A value read through a query of its own.
    QVariant scalar(const QString &sql)
    {
        Query q(this->connection());
        q.SetSQL(sql);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields()[0]->Value();
    }
    void exec(const QString &sql)
    {
        Query q(this->connection());
        q.SetSQL(sql);
        q.ExecSQL();
    }

    std::unique_ptr<TestFormServices> services;
};

// Stamps of the test datasets: a new id, the editing user and a fixed time.
inline void StampRecord(Dataset &dataset, int user)
{
    dataset.FieldByName(QStringLiteral("ID_USUARIO")).SetAsInteger(user);
    dataset.FieldByName(QStringLiteral("DT_ATUALIZACAO"))
        .SetAsDateTime(QDateTime(QDate(2024, 4, 1), QTime(11, 45, 0)));
}
