/*
 * Tests reading schema text into tables, columns, constraints, indexes, views and other objects,
 * and the upgrade that compares such a definition with a live database and runs only the
 * statements still missing. Each SchemaUpgradeTest makes a fresh database file in a temporary
 * folder, builds an older state with Script, then runs SchemaUpgrade, whose callback collects the
 * log of changes left off or failed; the result counts statements executed, done by others and
 * left off. ProgramSchemaUpgradeTest works with the program's own schema files through
 * SchemaInstaller, and one test runs several helper processes upgrading the same file at once.
 */
#include "support/DbTestDatabase.h"

#include "platform/base/Exception.h"
#include "platform/db/DatabaseCatalog.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaDefinition.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SchemaUpgrade.h"
#include "platform/db/Script.h"
#include "platform/db/TransactionScope.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

// Every row of a table, each as "value|value|...", in key order.
QStringList linhasDe(Connection &banco, const QString &tabela)
{
    Query consulta(banco);
    // ORDER BY 1 sorts on the first column, the key in these tables, so two reads of the same rows
    // compare equal.
    consulta.SetSQL(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(tabela));
    consulta.Open();
    QStringList linhas;
    for (consulta.First(); !consulta.Eof(); consulta.Next()) {
        QStringList valores;
        for (Field *campo : consulta.Fields())
            valores << (campo->IsNull() ? QStringLiteral("<null>") : campo->AsString());
        linhas << valores.join(u'|');
    }
    return linhas;
}

// The program's schema files whose name starts with one of the prefixes.
QStringList arquivosDoEsquema(const QStringList &prefixos)
{
    QStringList arquivos;
    // Files keep the order schemaFiles gives; a file matching two prefixes would be listed twice.
    for (const QString &arquivo : SchemaInstaller::schemaFiles(DbTestDatabase::schemaFolder()))
        for (const QString &prefixo : prefixos)
            if (QFileInfo(arquivo).fileName().startsWith(prefixo))
                arquivos << arquivo;
    return arquivos;
}

} // namespace

// A database of its own, empty or made by some older schema, brought to a
// newer one.
class SchemaUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database lives in the per-test temporary folder, so each test starts from an empty
        // file.
        m_caminho = m_pasta.filePath(QStringLiteral("banco.fdb"));
        m_banco = std::make_unique<Connection>();
        m_banco->SetDatabaseName(m_caminho);
        // A zero lock timeout makes statements blocked by another connection fail instead of
        // waiting, which the last test relies on to finish.
        m_banco->SetLockTimeout(0);
        m_banco->CreateDatabase();
    }

    Connection &banco() { return *m_banco; }
    const QString &caminho() const { return m_caminho; }

    void executar(const QString &sql)
    {
        // Script runs text holding several statements separated by semicolons.
        Script script(banco());
        script.SetSQL(sql);
        script.Execute();
    }

    QStringList valores(const QString &sql)
    {
        Query consulta(banco());
        consulta.SetSQL(sql);
        consulta.Open();
        QStringList lista;
        for (consulta.First(); !consulta.Eof(); consulta.Next())
            lista << (consulta.Fields()[0]->IsNull() ? QStringLiteral("<null>") : consulta.Fields()[0]->AsString());
        return lista;
    }

    // Whether a statement is refused by the database.
    bool recusado(const QString &sql)
    {
        // Only a DatabaseError counts as refused; any other exception still reaches the test.
        try {
            executar(sql);
            return false;
        } catch (const DatabaseError &) {
            return true;
        }
    }

    SchemaUpgrade::Result atualizar(const QString &esquema)
    {
        // The definition is parsed afresh on each call, and every log message is appended to
        // m_log.
        return SchemaUpgrade(banco(), [this](const QString &texto) { m_log << texto; })
            .Run(SchemaDefinition::fromText(esquema));
    }

    QStringList &log() { return m_log; }

private:
    // Members are destroyed in reverse order, so the connection closes before the folder holding
    // the file is removed.
    QTemporaryDir m_pasta;
    QString m_caminho;
    std::unique_ptr<Connection> m_banco;
    QStringList m_log;
};

TEST(SchemaDefinitionTest, ReadsEveryKindOfStatementItKnows)
{
    // One text with each kind of statement the reader knows, including comments and a SET TERM
    // block.
    const SchemaDefinition esquema = SchemaDefinition::fromText(QStringLiteral(
        "-- clients\n"
        "CREATE TABLE CLI (\n"
        "  ID INTEGER NOT NULL,\n"
        "  NOME VARCHAR(60) DEFAULT 'a, b' NOT NULL,\n"
        "  VALOR NUMERIC(15,4),\n"
        "  CONSTRAINT PK_CLI PRIMARY KEY (ID),\n"
        "  CONSTRAINT CK_CLI CHECK (VALOR >= 0)\n"
        ");\n"
        "CREATE UNIQUE DESC INDEX IX_CLI ON CLI (NOME, ID);\n"
        "ALTER TABLE PED ADD CONSTRAINT FK_PED FOREIGN KEY (ID_CLI)\n  REFERENCES CLI (ID);\n"
        "CREATE VIEW VW (A) AS /* note */ SELECT ID FROM CLI;\n"
        "CREATE GENERATOR GEN_CLI;\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS BEGIN EXIT; END^\n"
        "SET TERM ; ^\n"));

    ASSERT_EQ(esquema.tables().size(), 1);
    const SchemaTable &cli = esquema.tables()[0];
    ASSERT_EQ(cli.columns.size(), 3);
    // A column's definition is the text after its name; the comma inside the quoted default does
    // not split it.
    EXPECT_EQ(cli.columns[1].definition, "VARCHAR(60) DEFAULT 'a, b' NOT NULL");
    EXPECT_TRUE(cli.columns[1].notNull);
    EXPECT_TRUE(cli.columns[1].hasDefault);
    EXPECT_EQ(cli.columns[1].textType, "VARCHAR");
    EXPECT_EQ(cli.columns[1].textLength, 60);
    // For rows already in a table the definition drops NOT NULL, leaving "INTEGER".
    EXPECT_EQ(cli.columns[0].definitionForExistingRows(), "INTEGER");
    // textType is filled only for text columns; NUMERIC leaves it empty.
    EXPECT_EQ(cli.columns[2].textType, "");
    // The primary key and the check are the table's two constraints.
    ASSERT_EQ(cli.constraints.size(), 2);
    EXPECT_EQ(cli.primaryKey()->columns, QStringList{"ID"});
    EXPECT_EQ(cli.constraints[1].condition, "VALOR >= 0");

    ASSERT_EQ(esquema.indexes().size(), 1);
    EXPECT_TRUE(esquema.indexes()[0].unique);
    EXPECT_TRUE(esquema.indexes()[0].descending);
    EXPECT_EQ(esquema.indexes()[0].columns, QStringList({"NOME", "ID"}));

    // A foreign key added with ALTER TABLE is kept at schema level, apart from any table, even
    // though PED is not declared here.
    ASSERT_EQ(esquema.constraints().size(), 1);
    const SchemaConstraint &fk = esquema.constraints()[0];
    EXPECT_EQ(fk.kind, SchemaConstraintKind::ForeignKey);
    EXPECT_EQ(fk.referencedTable, "CLI");
    EXPECT_EQ(fk.referencedColumns, QStringList{"ID"});
    // The ADD statement is rebuilt from the parsed parts; compared with whitespace collapsed.
    EXPECT_EQ(fk.addStatement().simplified(),
              "ALTER TABLE PED ADD CONSTRAINT FK_PED FOREIGN KEY (ID_CLI) REFERENCES CLI (ID)");

    ASSERT_EQ(esquema.views().size(), 1);
    EXPECT_EQ(esquema.views()[0].columns, QStringList{"A"});
    // The comment before SELECT is not part of the view's text.
    EXPECT_EQ(esquema.views()[0].select.simplified(), "SELECT ID FROM CLI");
    // The generator and the procedure in the SET TERM block are read as two plain objects.
    ASSERT_EQ(esquema.objects().size(), 2);
    EXPECT_EQ(esquema.objects()[0].kind, SchemaObjectKind::Generator);
    EXPECT_EQ(esquema.objects()[1].kind, SchemaObjectKind::Procedure);
}

TEST(SchemaDefinitionTest, AStatementItDoesNotKnowIsRefusedByName)
{
    // Drops, inserts, an inline PRIMARY KEY and an unnamed CHECK are all outside what the reader
    // accepts.
    for (const char *comando : {"DROP TABLE CLI", "ALTER TABLE CLI DROP NOME", "INSERT INTO CLI VALUES (1)",
                                "CREATE TABLE T (ID INTEGER PRIMARY KEY)",
                                "ALTER TABLE T ADD CHECK (ID > 0)"}) {
        try {
            SchemaDefinition::fromText(QString::fromLatin1(comando));
            ADD_FAILURE() << comando;
        } catch (const Exception &e) {
            // The message is a fixed text followed by the statement exactly as given.
            EXPECT_EQ(e.message(), QString::fromUtf8("Comando do esquema do banco de dados não reconhecido: ")
                                       + QString::fromLatin1(comando));
        }
    }
}

TEST(SchemaDefinitionTest, TheProgramSchemaIsUnderstoodWhole)
{
    const SchemaDefinition esquema = SchemaDefinition::fromFolder(DbTestDatabase::schemaFolder());
    std::map<QString, int> porModulo;
    for (const SchemaTable &tabela : esquema.tables()) {
        // Tables are counted by the first three characters of their name.
        ++porModulo[tabela.name.left(3)];
        // SIS_VERSAO is the one table allowed to have no primary key.
        if (tabela.name != "SIS_VERSAO") { // one row, no key
            EXPECT_NE(tabela.primaryKey(), nullptr) << tabela.name.toStdString();
        }
    }
    // These counts follow the schema folder; a table added to or removed from it changes them.
    const std::map<QString, int> esperado = {{"SIS", 14}, {"QLT", 1},  {"QSV", 45}, {"PLK", 19}, {"DRK", 41},
                                             {"GRV", 15}, {"ZNT", 20}, {"YLT", 13}, {"OVN", 71}, {"SHP", 2}};
    EXPECT_EQ(porModulo, esperado);
    EXPECT_EQ(esquema.views().size(), 4);
}

TEST_F(SchemaUpgradeTest, MissingTablesColumnsViewsAndIndexesAreCreatedKeepingTheRows)
{
    // The old CLI has a 10-character NOME and two rows the upgrade must keep.
    executar("CREATE TABLE CLI (ID INTEGER NOT NULL, NOME VARCHAR(10), CONSTRAINT PK_CLI PRIMARY KEY (ID));\n"
             "INSERT INTO CLI (ID, NOME) VALUES (1, 'ANA');\n"
             "INSERT INTO CLI (ID, NOME) VALUES (2, 'BRUNO ABCD');\n");
    // Adds a generator, widens NOME and adds two columns to CLI, and adds table PED with indexes,
    // a foreign key and a view.
    const QString novo = QStringLiteral(
        "CREATE GENERATOR GEN_PED;\n"
        "CREATE TABLE CLI (ID INTEGER NOT NULL, NOME VARCHAR(40), CIDADE VARCHAR(30), LIMITE NUMERIC(15,4),\n"
        "  CONSTRAINT PK_CLI PRIMARY KEY (ID));\n"
        "CREATE TABLE PED (ID INTEGER NOT NULL, ID_CLI INTEGER, DT_PEDIDO DATE, CONSTRAINT PK_PED PRIMARY KEY (ID));\n"
        "CREATE INDEX IX_PED_DATA ON PED (DT_PEDIDO);\n"
        "CREATE INDEX IX_CLI_NOME ON CLI (NOME);\n"
        "ALTER TABLE PED ADD CONSTRAINT FK_PED_CLI FOREIGN KEY (ID_CLI) REFERENCES CLI;\n"
        "CREATE VIEW VW_PEDIDOS (ID, NOME) AS SELECT P.ID, C.NOME FROM PED P JOIN CLI C ON C.ID = P.ID_CLI;\n");

    const SchemaUpgrade::Result primeira = atualizar(novo);
    EXPECT_TRUE(primeira.leftOff.isEmpty()) << primeira.leftOff.join('\n').toStdString();
    EXPECT_TRUE(log().isEmpty()) << log().join('\n').toStdString();
    // 9 = the generator, NOME widened, CIDADE, LIMITE, table PED, two indexes, the foreign key and
    // the view.
    EXPECT_EQ(primeira.executed, 9);

    // Columns added to existing rows are NULL there.
    EXPECT_EQ(linhasDe(banco(), "CLI"), QStringList({"1|ANA|<null>|<null>", "2|BRUNO ABCD|<null>|<null>"}));
    executar(
        QStringLiteral("UPDATE CLI SET NOME = '%1', CIDADE = 'BELO HORIZONTE' WHERE ID = 1").arg(QString(40, 'X')));
    executar("INSERT INTO PED (ID, ID_CLI) VALUES (10, 1)");
    EXPECT_EQ(valores("SELECT NOME FROM VW_PEDIDOS"), QStringList{QString(40, 'X')});
    // The generator is new, so its first step gives 1.
    EXPECT_EQ(valores("SELECT GEN_ID(GEN_PED, 1) FROM RDB$DATABASE"), QStringList{"1"});
    // Order 10 points at client 1, so the new foreign key refuses deleting it.
    EXPECT_TRUE(recusado("DELETE FROM CLI WHERE ID = 1"));

    // Run again, the same schema finds nothing missing.
    const SchemaUpgrade::Result segunda = atualizar(novo);
    EXPECT_EQ(segunda.executed, 0);
    EXPECT_EQ(segunda.doneByOthers, 0);
    EXPECT_TRUE(segunda.leftOff.isEmpty());
}

TEST_F(SchemaUpgradeTest, AViewWhoseTextChangedIsReplaced)
{
    executar("CREATE TABLE CLI (ID INTEGER NOT NULL, NOME VARCHAR(10), CONSTRAINT PK_CLI PRIMARY KEY (ID));\n"
             "CREATE VIEW VW_CLI (ID) AS SELECT ID FROM CLI;\n"
             "INSERT INTO CLI VALUES (1, 'ANA');\n");
    const QString novo = QStringLiteral(
        "CREATE TABLE CLI (ID INTEGER NOT NULL, NOME VARCHAR(10), CONSTRAINT PK_CLI PRIMARY KEY (ID));\n"
        "CREATE VIEW VW_CLI (ID, NOME) AS\n  SELECT ID, NOME FROM CLI;\n");
    // Only the view text differs, so one statement replaces it and the table row stays.
    EXPECT_EQ(atualizar(novo).executed, 1);
    EXPECT_EQ(valores("SELECT NOME FROM VW_CLI"), QStringList{"ANA"});
    EXPECT_EQ(atualizar(novo).executed, 0);
}

TEST_F(SchemaUpgradeTest, RowsBreakingAForeignKeyLeaveItOffAndAreLoggedUntilTheyAreMended)
{
    executar("CREATE TABLE PROD (ID INTEGER NOT NULL, CONSTRAINT PK_PROD PRIMARY KEY (ID));\n"
             "CREATE TABLE ITEM (ID INTEGER NOT NULL, ID_PROD INTEGER, CONSTRAINT PK_ITEM PRIMARY KEY (ID));\n"
             "INSERT INTO PROD VALUES (1);\n"
             "INSERT INTO ITEM VALUES (1, 1);\n"
             "INSERT INTO ITEM VALUES (2, 99);\n"
             "INSERT INTO ITEM VALUES (3, NULL);\n");
    const QString novo = QStringLiteral(
        "CREATE TABLE PROD (ID INTEGER NOT NULL, CONSTRAINT PK_PROD PRIMARY KEY (ID));\n"
        "CREATE TABLE ITEM (ID INTEGER NOT NULL, ID_PROD INTEGER, CONSTRAINT PK_ITEM PRIMARY KEY (ID));\n"
        "ALTER TABLE ITEM ADD CONSTRAINT FK_ITEM_PROD FOREIGN KEY (ID_PROD) REFERENCES PROD;\n");

    // Item 2 points at product 99, which does not exist, so the foreign key is not added and
    // nothing runs.
    const SchemaUpgrade::Result resultado = atualizar(novo);
    EXPECT_EQ(resultado.executed, 0);
    ASSERT_EQ(log().size(), 1);
    // The log names the key, its columns and target, how many rows break it, then each breaking
    // row by key; item 3 with a NULL ID_PROD is not counted.
    EXPECT_EQ(log()[0], QString::fromUtf8("Atualização do banco de dados: a chave estrangeira FK_ITEM_PROD "
                                          "(ITEM.ID_PROD -> PROD) não foi criada: 1 registro(s) apontam para "
                                          "registros que não existem em PROD.\r\nID=2, ID_PROD=99"));
    EXPECT_EQ(resultado.leftOff.size(), 1);
    // Left off, the key changes no row.
    EXPECT_EQ(linhasDe(banco(), "ITEM"), QStringList({"1|1", "2|99", "3|<null>"}));
    // Without the key, deleting every product is allowed.
    EXPECT_FALSE(recusado("DELETE FROM PROD"));

    // Left off, it is checked again at every start, and added once the rows allow it.
    log().clear();
    // Product 1 is put back and item 2 pointed at it, so every row now satisfies the key.
    executar("INSERT INTO PROD VALUES (1);\nUPDATE ITEM SET ID_PROD = 1 WHERE ID = 2;\n");
    EXPECT_EQ(atualizar(novo).executed, 1);
    EXPECT_TRUE(log().isEmpty());
    // Now added, the key refuses a row pointing at product 99.
    EXPECT_TRUE(recusado("INSERT INTO ITEM VALUES (4, 99)"));
    EXPECT_TRUE(recusado("DELETE FROM PROD"));
}

// Each key, check, required column or unique index that the rows break is left
// off with those rows in the log; the rows stay as they were.
TEST_F(SchemaUpgradeTest, EveryKindOfConstraintIsCheckedAgainstTheRowsFirst)
{
    // One case per kind of constraint: the table's old text, the new schema, the expected last log
    // entry, and how many changes are left off and executed.
    struct Caso {
        const char *nome;
        const char *antigo;
        const char *novo;
        const char *log; // the last entry
        int deixadas;    // left off
        int executados;
    };
    const Caso casos[] = {
        {"primary key over repeated values",
         "CREATE TABLE T1 (ID INTEGER, NOME VARCHAR(10));\n"
         "INSERT INTO T1 VALUES (1, 'A');\nINSERT INTO T1 VALUES (1, 'B');\nINSERT INTO T1 VALUES (2, 'C');\n",
         "CREATE TABLE T1 (ID INTEGER NOT NULL, NOME VARCHAR(10), CONSTRAINT PK_T1 PRIMARY KEY (ID));\n",
         "a chave primária PK_T1 (T1.ID) não foi criada: 1 valor(es) se repetem.\r\nID=1 (2 registros)", 1,
         1}, // the column refuses empty values all the same
        {"primary key over an empty value",
         "CREATE TABLE T2 (ID INTEGER, NOME VARCHAR(10));\n"
         "INSERT INTO T2 VALUES (1, 'A');\nINSERT INTO T2 VALUES (NULL, 'B');\n",
         "CREATE TABLE T2 (ID INTEGER NOT NULL, NOME VARCHAR(10), CONSTRAINT PK_T2 PRIMARY KEY (ID));\n",
         "a chave primária PK_T2 (T2.ID) não foi criada: 1 registro(s) não têm valor na chave.\r\nID=", 2,
         0}, // the column too
        {"required column with empty values",
         "CREATE TABLE T3 (ID INTEGER NOT NULL, NOME VARCHAR(10), CONSTRAINT PK_T3 PRIMARY KEY (ID));\n"
         "INSERT INTO T3 VALUES (7, NULL);\n",
         "CREATE TABLE T3 (ID INTEGER NOT NULL, NOME VARCHAR(10) NOT NULL, CONSTRAINT PK_T3 PRIMARY KEY (ID));\n",
         "a coluna T3.NOME continua aceitando valores vazios: 1 registro(s) não têm valor nela.\r\nID=7", 1, 0},
        {"check that a row breaks",
         "CREATE TABLE T4 (ID INTEGER NOT NULL, VALOR INTEGER, CONSTRAINT PK_T4 PRIMARY KEY (ID));\n"
         "INSERT INTO T4 VALUES (1, 5);\nINSERT INTO T4 VALUES (2, -5);\n",
         "CREATE TABLE T4 (ID INTEGER NOT NULL, VALOR INTEGER, CONSTRAINT PK_T4 PRIMARY KEY (ID),\n"
         "  CONSTRAINT CK_T4 CHECK (VALOR >= 0));\n",
         "a verificação CK_T4 (T4: VALOR >= 0) não foi criada: 1 registro(s) não a atendem.\r\nID=2", 1, 0},
        {"unique index over repeated values",
         "CREATE TABLE T5 (ID INTEGER NOT NULL, CODIGO VARCHAR(5), CONSTRAINT PK_T5 PRIMARY KEY (ID));\n"
         "INSERT INTO T5 VALUES (1, 'X');\nINSERT INTO T5 VALUES (2, 'X');\nINSERT INTO T5 VALUES (3, NULL);\n"
         "INSERT INTO T5 VALUES (4, NULL);\n",
         "CREATE TABLE T5 (ID INTEGER NOT NULL, CODIGO VARCHAR(5), CONSTRAINT PK_T5 PRIMARY KEY (ID));\n"
         "CREATE UNIQUE INDEX IX_T5_CODIGO ON T5 (CODIGO);\n",
         "o índice IX_T5_CODIGO (T5.CODIGO) não foi criado: 1 valor(es) se repetem.\r\nCODIGO=X (2 registros)", 1,
         0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        executar(QString::fromLatin1(caso.antigo));
        // The table name is the third space-separated word of "CREATE TABLE Tn ...", e.g. "T1".
        const QString tabela = QString::fromLatin1(caso.novo).section(u' ', 2, 2);
        const QStringList antes = linhasDe(banco(), tabela);
        // The cases share one database, each on its own table, so the log is cleared before each
        // run.
        log().clear();
        const SchemaUpgrade::Result resultado = atualizar(QString::fromLatin1(caso.novo));
        EXPECT_EQ(resultado.executed, caso.executados);
        EXPECT_EQ(resultado.leftOff.size(), caso.deixadas);
        // One log entry per change left off.
        ASSERT_EQ(log().size(), caso.deixadas);
        EXPECT_EQ(log().last(), QString::fromUtf8("Atualização do banco de dados: ") + QString::fromUtf8(caso.log));
        // Whatever is left off, the rows are exactly as before.
        EXPECT_EQ(linhasDe(banco(), tabela), antes);
    }
}

TEST_F(SchemaUpgradeTest, AKeyIsAddedToATableWithoutOneWhenItsRowsAllow)
{
    executar("CREATE TABLE T (ID INTEGER, NOME VARCHAR(10));\nINSERT INTO T VALUES (1, 'A');\n"
             "INSERT INTO T VALUES (2, 'B');\n");
    // Both rows have an ID and the IDs differ, so NOT NULL and then the key are both applied.
    EXPECT_EQ(atualizar("CREATE TABLE T (ID INTEGER NOT NULL, NOME VARCHAR(10), CONSTRAINT PK_T PRIMARY KEY (ID));")
                  .executed,
              2); // the column refuses empty values, then the key
    EXPECT_TRUE(log().isEmpty()) << log().join('\n').toStdString();
    EXPECT_TRUE(recusado("INSERT INTO T VALUES (1, 'C')"));
    // The rows are kept as they were.
    EXPECT_EQ(linhasDe(banco(), "T"), QStringList({"1|A", "2|B"}));
}

TEST_F(SchemaUpgradeTest, AStatementThatFailsIsLoggedAndTheRestGoesOn)
{
    executar("CREATE TABLE T (ID INTEGER NOT NULL, CONSTRAINT PK_T PRIMARY KEY (ID));\n"
             "CREATE TABLE U (ID INTEGER NOT NULL, CONSTRAINT PK_U PRIMARY KEY (ID));\n"
             "CREATE INDEX IX_OCUPADO ON U (ID);\n");
    // The new schema adds column T.X and table V, wants IX_OCUPADO on T although that name is
    // taken on U, a view on a missing table, and IX_T_X.
    const SchemaUpgrade::Result resultado = atualizar(
        "CREATE TABLE T (ID INTEGER NOT NULL, X INTEGER, CONSTRAINT PK_T PRIMARY KEY (ID));\n"
        "CREATE TABLE U (ID INTEGER NOT NULL, CONSTRAINT PK_U PRIMARY KEY (ID));\n"
        "CREATE TABLE V (ID INTEGER NOT NULL, CONSTRAINT PK_V PRIMARY KEY (ID));\n"
        "CREATE INDEX IX_OCUPADO ON T (X);\n"
        "CREATE VIEW VW_T (ID) AS SELECT ID FROM NAO_EXISTE;\n"
        "CREATE INDEX IX_T_X ON T (X);\n");
    // The failures do not stop the rest: three statements still run.
    EXPECT_EQ(resultado.executed, 3); // T.X, V, IX_T_X
    ASSERT_EQ(log().size(), 2);
    // The failed statement is logged in full as the CREATE OR ALTER VIEW that was run, with the
    // database's message after it.
    EXPECT_TRUE(log()[0].startsWith(QString::fromUtf8("Atualização do banco de dados: não foi possível executar\r\n"
                                                      "CREATE OR ALTER VIEW VW_T (ID) AS")))
        << log()[0].toStdString();
    EXPECT_TRUE(log()[0].contains("NAO_EXISTE"));
    // A name already used by an index on another table is reported by name instead of being run.
    EXPECT_EQ(log()[1], QString::fromUtf8("Atualização do banco de dados: o índice IX_OCUPADO (T.X) não foi criado: "
                                          "já existe outro índice com esse nome."));
    // V was created, empty.
    EXPECT_EQ(valores("SELECT COUNT(*) FROM V"), QStringList{"0"});
}

// The program's own schema, from nothing and over the previous release's.
class ProgramSchemaUpgradeTest : public SchemaUpgradeTest {
protected:
    SchemaUpgrade::Result atualizarPrograma()
    {
        // Upgrades to the whole schema folder, logging into the same list as the base fixture.
        return SchemaInstaller::upgrade(banco(), DbTestDatabase::schemaFolder(),
                                        [this](const QString &texto) { log() << texto; });
    }

    // Everything the schema declares is in the database.
    void esperarEsquemaCompleto()
    {
        // Checks the live catalog against the declared schema: each table, its column names in
        // declared order, each view, index and constraint.
        const SchemaDefinition esquema = SchemaDefinition::fromFolder(DbTestDatabase::schemaFolder());
        const DatabaseCatalog catalogo = DatabaseCatalog::read(banco());
        for (const SchemaTable &tabela : esquema.tables()) {
            ASSERT_TRUE(catalogo.hasRelation(tabela.name)) << tabela.name.toStdString();
            QStringList colunas;
            for (const SchemaColumn &coluna : tabela.columns)
                colunas << coluna.name;
            EXPECT_EQ(catalogo.columnNames(tabela.name), colunas) << tabela.name.toStdString();
        }
        for (const SchemaView &visao : esquema.views())
            EXPECT_TRUE(catalogo.isView(visao.name)) << visao.name.toStdString();
        for (const SchemaIndex &indice : esquema.indexes())
            EXPECT_TRUE(catalogo.satisfies(indice)) << indice.name.toStdString();
        for (const SchemaConstraint &restricao : esquema.constraints())
            EXPECT_TRUE(catalogo.satisfies(restricao)) << restricao.name.toStdString();
    }
};

TEST_F(ProgramSchemaUpgradeTest, ANewDatabaseGetsTheWholeSchemaAndAnUpgradeChangesNothing)
{
    // Applying every file straight creates the full schema; the upgrade that follows must find
    // nothing to do.
    for (const QString &arquivo : SchemaInstaller::schemaFiles(DbTestDatabase::schemaFolder()))
        SchemaInstaller::applyFile(banco(), arquivo);
    esperarEsquemaCompleto();
    const SchemaUpgrade::Result resultado = atualizarPrograma();
    EXPECT_EQ(resultado.executed, 0);
    EXPECT_TRUE(resultado.leftOff.isEmpty()) << resultado.leftOff.join('\n').toStdString();
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(ProgramSchemaUpgradeTest, ThePreviousReleasesDatabaseIsUpgradedKeepingEveryRowAndValue)
{
    // Only the files beginning 10_ or 11_ are applied, giving the older database to upgrade.
    for (const QString &arquivo : arquivosDoEsquema({"10_", "11_"}))
        SchemaInstaller::applyFile(banco(), arquivo);
    // Rows in many of the older tables, with accented text, a multi-line value and dates, so the
    // upgrade is seen to keep every value.
    executar(QString::fromUtf8(
        "INSERT INTO SIS_EMPRESA (ID_EMPRESA, TX_NOME, TX_CIDADE, NR_NUMERO, TL_EMAIL_ASSINATURA, DT_ATUALIZACAO) "
        "VALUES (1, 'PADARIA SÃO JOÃO LTDA', 'São Paulo', 120, 'Atenciosamente,\nJoão', '2024-03-10 14:25:00');\n"
        "INSERT INTO SIS_GRUPOS (ID_GRUPO, TX_DESCRICAO, ID_USUARIO) VALUES (1, 'ADMINISTRADOR DO SISTEMA', 0);\n"
        "INSERT INTO SIS_USUARIOS (ID_USUARIO, TX_NOME, TX_USUARIO, TX_SENHA, ID_GRUPO, DT_SENHA) "
        "VALUES (1, 'MARIA', 'maria', 'hash', 1, '2023-12-31 23:59:59');\n"
        "INSERT INTO SIS_USUARIOS (ID_USUARIO, TX_NOME, ID_GRUPO) VALUES (2, 'JOSÉ', 1);\n"
        "INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('SIS_USUARIOS', 2);\n"
        "INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) VALUES ('OVN_VENDAS_001', '00042', 'S');\n"
        "INSERT INTO SIS_ACESSOS (ID_ACESSO, CD_ACESSO, TX_DESCRICAO) VALUES (1, 'OVN', 'Ovani');\n"
        "INSERT INTO SIS_GRUPOS_ACESSOS (ID_GRUPO, ID_ACESSO, TP_ACESSO, ID_USUARIO) VALUES (1, 1, 'S', 1);\n"
        "INSERT INTO SIS_USUARIOS_CENTROSCUSTO (ID_USUARIO, ID_CENTROCUSTO) VALUES (1, 5);\n"
        "INSERT INTO SIS_VERSAO (CD_VERSAO) VALUES ('2.80');\n"
        "INSERT INTO SIS_RELATORIOS (ID_RELATORIO, CD_RELATORIO, TL_RELATORIO) VALUES (1, 'Vendas', 'layout');\n"
        "INSERT INTO SIS_INTERNET (ID_INTERNET, TX_PROXY_PORTA) VALUES (1, '8080');\n"
        "INSERT INTO SIS_BACKUP (ID_BACKUP, HR_BACKUP_1, NR_DIAS) VALUES (1, '12:00', 7);\n"
        "INSERT INTO QLT_IDENTIFICACOES (ID_IDENTIFICACAO, TX_FORMULARIO, TX_IDENTIFICACAO) "
        "VALUES (1, 'frmVendas', 'FOR-001');\n"));
    std::map<QString, QStringList> antes;
    // Every non-system table and its rows before the upgrade.
    for (const QString &tabela : valores("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                         "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))
        antes[tabela] = linhasDe(banco(), tabela);
    // The older files create 15 tables.
    ASSERT_EQ(antes.size(), 15);

    const SchemaUpgrade::Result primeira = atualizarPrograma();
    EXPECT_TRUE(primeira.leftOff.isEmpty()) << primeira.leftOff.join('\n').toStdString();
    EXPECT_TRUE(log().isEmpty()) << log().join('\n').toStdString();
    EXPECT_GT(primeira.executed, 0);
    esperarEsquemaCompleto();
    // Each table's rows compare equal after the upgrade.
    for (const auto &[tabela, linhas] : antes)
        EXPECT_EQ(linhasDe(banco(), tabela), linhas) << tabela.toStdString();

    const SchemaUpgrade::Result segunda = atualizarPrograma();
    EXPECT_EQ(segunda.executed, 0);
    EXPECT_TRUE(segunda.leftOff.isEmpty());
}

TEST_F(ProgramSchemaUpgradeTest, AFolderWithoutSchemaFilesChangesNothing)
{
    // An empty folder gives no definitions, so nothing runs and nothing is logged.
    QTemporaryDir vazia;
    const SchemaUpgrade::Result resultado =
        SchemaInstaller::upgrade(banco(), vazia.path(), [this](const QString &texto) { log() << texto; });
    EXPECT_EQ(resultado.executed, 0);
    EXPECT_TRUE(log().isEmpty());
}

// Several workstations starting together on the previous release's
// database: each upgrades it in a process of its own.
TEST_F(ProgramSchemaUpgradeTest, WorkstationsUpgradingTogetherAllStart)
{
    for (const QString &arquivo : arquivosDoEsquema({"10_", "11_"}))
        SchemaInstaller::applyFile(banco(), arquivo);
    executar("INSERT INTO SIS_GRUPOS (ID_GRUPO, TX_DESCRICAO, ID_USUARIO) VALUES (1, 'ADMINISTRADORES', 0);");
    // The test's own attachment is closed while the stations work and opened again once they end.
    banco().Disconnect();

    constexpr int Estacoes = 4;
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int i = 0; i < Estacoes; ++i) {
        auto estacao = std::make_unique<QProcess>();
        estacao->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Each station is a helper program beside the test executable, given the database path and
        // the schema folder.
        estacao->start(QCoreApplication::applicationDirPath() + "/schema_workstation",
                       {caminho(), DbTestDatabase::schemaFolder()});
        ASSERT_TRUE(estacao->waitForStarted(10000));
        estacoes.push_back(std::move(estacao));
    }
    // All connected, then all at once.
    for (auto &estacao : estacoes) {
        // Each station writes "pronta" once ready; only after every station has, are they all told
        // to go, so their upgrades overlap.
        ASSERT_TRUE(estacao->waitForReadyRead(30000));
        EXPECT_EQ(QString::fromUtf8(estacao->readLine()).trimmed(), "pronta");
    }
    for (auto &estacao : estacoes)
        estacao->write("vai\n");
    int executados = 0;
    for (auto &estacao : estacoes) {
        ASSERT_TRUE(estacao->waitForFinished(120000));
        // The last output line is "ok" followed by counts: the second word is statements executed,
        // the fourth those left off; any earlier line is a log message.
        const QStringList linhas = QString::fromUtf8(estacao->readAllStandardOutput()).trimmed().split(u'\n');
        EXPECT_EQ(estacao->exitCode(), 0);
        ASSERT_FALSE(linhas.isEmpty());
        const QStringList partes = linhas.last().split(u' ');
        ASSERT_EQ(partes.value(0), "ok") << linhas.join('\n').toStdString();
        EXPECT_EQ(partes.value(3), "0") << linhas.join('\n').toStdString(); // nothing left off
        EXPECT_EQ(linhas.size(), 1) << linhas.join('\n').toStdString();   // nothing logged
        // Work may fall to any station, so only the total is checked.
        executados += partes.value(1).toInt();
    }
    EXPECT_GT(executados, 0);

    banco().Connect();
    esperarEsquemaCompleto();
    // The row added before the stations started survives.
    EXPECT_EQ(valores("SELECT TX_DESCRICAO FROM SIS_GRUPOS"), QStringList{"ADMINISTRADORES"});
    EXPECT_EQ(atualizarPrograma().executed, 0);
}

// Another workstation in the middle of its work on a table: the changes its
// uncommitted rows hold back are logged and left for the next start, the
// others are made.
TEST_F(SchemaUpgradeTest, ChangesHeldBackByAnotherWorkstationsWorkWaitForTheNextStart)
{
    executar("CREATE TABLE PROD (ID INTEGER NOT NULL, CONSTRAINT PK_PROD PRIMARY KEY (ID));\n"
             "CREATE TABLE ITEM (ID INTEGER NOT NULL, ID_PROD INTEGER, CONSTRAINT PK_ITEM PRIMARY KEY (ID));\n"
             "INSERT INTO PROD VALUES (1);\n");
    const QString novo = QStringLiteral(
        "CREATE TABLE PROD (ID INTEGER NOT NULL, CONSTRAINT PK_PROD PRIMARY KEY (ID));\n"
        "CREATE TABLE ITEM (ID INTEGER NOT NULL, ID_PROD INTEGER, X INTEGER, CONSTRAINT PK_ITEM PRIMARY KEY (ID));\n"
        "CREATE INDEX IX_ITEM_X ON ITEM (X);\n"
        "ALTER TABLE ITEM ADD CONSTRAINT FK_ITEM_PROD FOREIGN KEY (ID_PROD) REFERENCES PROD;\n");
    // A second connection stands for a workstation in the middle of its work.
    Connection outra;
    outra.SetDatabaseName(caminho());
    outra.Connect();
    {
        TransactionScope escopo(outra);
        Query insercao(outra);
        insercao.SetSQL("INSERT INTO ITEM (ID, ID_PROD) VALUES (5, 1)");
        // This insert stays uncommitted until the end of the block, holding the table.
        insercao.ExecSQL();

        const SchemaUpgrade::Result resultado = atualizar(novo);
        // Column X is still added; the index and the foreign key are held back by the open rows
        // and left off, each logged.
        EXPECT_EQ(resultado.executed, 1); // the column
        EXPECT_EQ(resultado.leftOff.size(), 2);
        ASSERT_EQ(log().size(), 2);
        EXPECT_TRUE(log()[0].contains("CREATE INDEX IX_ITEM_X ON ITEM (X)"));
        EXPECT_TRUE(log()[1].contains("FK_ITEM_PROD"));
        // The other workstation ends its work.
        escopo.Commit();
    }
    log().clear();
    // The next start adds the two changes left off before.
    EXPECT_EQ(atualizar(novo).executed, 2);
    EXPECT_TRUE(log().isEmpty());
    // The committed item is kept, with the new column NULL.
    EXPECT_EQ(linhasDe(banco(), "ITEM"), QStringList{"5|1|<null>"});
}
