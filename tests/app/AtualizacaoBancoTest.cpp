/*
 * Starting the system on a database built by the previous release upgrades it in place. Rows are
 * seeded into the old database with noAntigo, then criarSistema starts the program on it, and
 * doAntigo reads the result back. One test expects a silent start that keeps the rows and adds
 * every listed relation. The other expects a foreign key that old rows would break to be logged
 * and skipped while the rest of the schema still goes in.
 */
#include "core/SistemaTestSupport.h"

#include "platform/db/SchemaInstaller.h"

#include <QFileInfo>

// The program connecting to a database made by the previous release.
using AtualizacaoBancoTest = BancoAnteriorTest;

TEST_F(AtualizacaoBancoTest, TheStartBringsTheWholeSchemaAndKeepsTheRows)
{
    // The old database gets a company name with a non-ASCII letter and a recorded version before
    // the start, so the upgrade runs over real rows.
    noAntigo(QString::fromUtf8("INSERT INTO SIS_EMPRESA (ID_EMPRESA, TX_NOME) VALUES (1, 'MERCEARIA JOÃO');\n"
                               "INSERT INTO SIS_VERSAO (CD_VERSAO) VALUES ('2.80');\n"));
    ASSERT_NE(criarSistema(), nullptr);
    EXPECT_FALSE(terminador.encerrou());
    // A clean upgrade is silent: no dialog is shown, and no log file is written. If one is, the
    // failure prints the log text.
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_TRUE(arquivosLog().isEmpty()) << textoLog().toStdString();
    EXPECT_EQ(doAntigo("SELECT TX_NOME FROM SIS_EMPRESA"), QStringList{QString::fromUtf8("MERCEARIA JOÃO")});
    // Each name must appear exactly once in Firebird's RDB$RELATIONS catalogue after the start.
    // The name goes into the failure message, so a missing relation is named.
    for (const char *relacao : {"QSV_RECEBIMENTOS", "OVN_VENDAS", "DRK_APONTAMENTOS", "PLK_POTENCIAIS",
                                "GRV_ORDENS", "ZNT_ORDENS", "YLT_CONTRATOS", "SHP_CONSULTAS", "OVN_VW_VENDAS_PEDIDOS"})
        EXPECT_EQ(doAntigo(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                               .arg(QLatin1String(relacao))),
                  QStringList{"1"})
            << relacao;
}

// Instalment 1 points at account 77, which is absent. Instalment 2 points at account 5, which
// exists. Only the first row breaks the debit-account key.
TEST_F(AtualizacaoBancoTest, RowsThatBreakAReferenceAreLoggedAndTheStartGoesOn)
{
    // An older financial module's instalments, one of them in an account
    // that no longer exists.
    noAntigo("CREATE TABLE QSV_PLANOCONTAS (ID_PLANOCONTA INTEGER NOT NULL, TX_TITULO VARCHAR(40),\n"
             "  CONSTRAINT PK_QSV_PLANOCONTAS PRIMARY KEY (ID_PLANOCONTA));\n"
             "CREATE TABLE QSV_RECEBIMENTOS (ID_RECEBIMENTO INTEGER NOT NULL, ID_CONTA_DEBITO INTEGER,\n"
             "  VL_DOCUMENTO NUMERIC(15,4), CONSTRAINT PK_QSV_RECEBIMENTOS PRIMARY KEY (ID_RECEBIMENTO));\n"
             "INSERT INTO QSV_PLANOCONTAS VALUES (5, 'ANA');\n"
             "INSERT INTO QSV_RECEBIMENTOS VALUES (1, 77, 150.25);\n"
             "INSERT INTO QSV_RECEBIMENTOS VALUES (2, 5, 10);\n");
    // The start must still succeed with no dialog, so a key that cannot be created is not fatal.
    ASSERT_NE(criarSistema(), nullptr);
    EXPECT_FALSE(terminador.encerrou());
    EXPECT_TRUE(dialogs->shown().empty());
    const QString log = textoLog();
    // The log line names the key, its column and its target table, and counts the orphan rows
    // (here 1). After CRLF it lists the primary key and the offending value of each such row.
    EXPECT_TRUE(log.contains(QString::fromUtf8("Atualização do banco de dados: a chave estrangeira "
                                               "FK_QSV_RECEBIME_CONTA_DEBITO (QSV_RECEBIMENTOS.ID_CONTA_DEBITO -> "
                                               "QSV_PLANOCONTAS) não foi criada: 1 registro(s) apontam para "
                                               "registros que não existem em QSV_PLANOCONTAS.\r\n"
                                               "ID_RECEBIMENTO=1, ID_CONTA_DEBITO=77")))
        << log.toStdString();
    // Neither row is changed or removed. NUMERIC(15,4) prints with four decimals, and ORDER BY 1
    // sorts the text, so "5/…" comes before "77/…".
    EXPECT_EQ(doAntigo("SELECT ID_CONTA_DEBITO || '/' || VL_DOCUMENTO FROM QSV_RECEBIMENTOS ORDER BY 1"),
              QStringList({"5/10.0000", "77/150.2500"}));
    // The rest of the schema is there: the new columns, the other keys.
    EXPECT_EQ(doAntigo("SELECT COUNT(*) FROM QSV_RECEBIMENTOS WHERE TP_LANCAMENTO IS NULL"), QStringList{"2"});
    // The credit-account key is on a column the upgrade adds as null in every row, so it is
    // created even though the debit key failed.
    EXPECT_EQ(doAntigo("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = "
                       "'FK_QSV_RECEBIME_CONTA_CREDITO'"),
              QStringList{"1"});
}
