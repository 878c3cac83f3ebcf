// Creating the financial data module: its settings row, its datasets.

#include "QuistavellTestSupport.h"

#include "platform/db/SchemaInstaller.h"
#include "platform/db/Script.h"
#include "platform/db/TransactionScope.h"

#include <QFileInfo>
#include <QThread>

#include <future>
#include <thread>

TEST_F(QuistavellTest, ANewDatabaseGetsOneSettingsRowOpenWithEmptyCodesAndZeroRates)
{
    EXPECT_EQ(valores("SELECT ID_CONFIGURACAO FROM QSV_CONFIGURACAO"), QStringList{"1"});
    // ASSERT stops the test here, so the field reads below never run on a closed dataset.
    ASSERT_TRUE(dtm->tblConfiguracao.Active());
    EXPECT_EQ(dtm->tblConfiguracao.FieldByName("ID_CONFIGURACAO").AsInteger(), 1);
    EXPECT_EQ(dtm->tblConfiguracao.FieldByName("CD_CONTA_CLIENTES").AsString(), "");
    // Both rates read as a default Currency, that is zero.
    EXPECT_EQ(dtm->tblConfiguracao.FieldByName("PR_JUROS").AsCurrency(), Currency());
    EXPECT_EQ(dtm->tblConfiguracao.FieldByName("PR_MULTA").AsCurrency(), Currency());

    // A second module (another start) adds nothing.
    dtm.reset();
    dtm = std::make_unique<TdtmQuistavell>();
    // Still the single row with id 1.
    EXPECT_EQ(contar("QSV_CONFIGURACAO"), 1);
}

TEST_F(QuistavellTest, EveryDatasetOpensOnTheSchema)
{
    TdtmQuistavell &q = *dtm;
    // Masters first, so that their details read with a current row.
    for (Query *dataset :
         {&q.tblClientes, &q.tblClientesContatos, &q.tblClientesComerciais, &q.tblClientesBancos,
          &q.tblClientesCheques, &q.tblClientesRelacoes, &q.tblClientesSpc, &q.tblClientesRecebimentos,
          &q.tblFornecedores, &q.tblFornecedoresContatos, &q.tblFornecedoresComerciais, &q.tblFornecedoresBancos,
          &q.tblFornecedoresProdutos, &q.tblFornecedoresPagamentos, &q.tblPlanoContas, &q.tblContasDebito,
          &q.tblContasCredito, &q.tblContasReceitas, &q.tblContasDespesas, &q.tblContasCorrente,
          &q.tblReceitasSinteticas, &q.tblCentrosCusto, &q.tblCentrosCustoPai, &q.tblFormasRecebimento,
          &q.tblFormasRecebimentoPrazos, &q.tblFormasRecebimentoTaxas, &q.tblFormasPagamento,
          &q.tblPrazosRecebimento, &q.tblPrazosRecebimentoParc, &q.tblPrazosRecebimentoFixo,
          &q.tblPrazosPagamento, &q.tblPrazosPagamentoParc, &q.tblPrazosPagamentoFixo, &q.tblTiposDocumentos,
          &q.tblTiposRecebimento, &q.tblTiposPagamento, &q.tblMensagens, &q.tblAlineas, &q.tblFinanciamentos,
          &q.tblIndices, &q.tblIndicesPercentuais, &q.tblCarteiras, &q.tblRecebimentos, &q.tblRecebimentosCustos,
          &q.tblPagamentos, &q.tblPagamentosCustos, &q.tblPagamentosCheques, &q.tblContratosClientes,
          &q.tblContratosRecebimentos, &q.tblContratosFornecedores, &q.tblContratosPagamentos,
          &q.tblContasBancarias, &q.tblCheques, &q.tblChequesPagamentos, &q.tblChequesTransferencias,
          &q.tblRemessas, &q.tblBancario, &q.tblBancarioPagamentos, &q.tblBancarioRecebimentos,
          &q.tblBancarioTransferencias, &q.tblBancarioEmitidos, &q.tblBancarioCompensados, &q.tblContasCaixa,
          &q.tblCaixa, &q.tblCaixaPagamentos, &q.tblCaixaRecebimentos, &q.tblCaixaTransferencias,
          &q.tblTransferencias, &q.tblPatrimonio, &q.tblPatrimonioHistorico, &q.tblPatrimonioManutencao}) {
        // On failure the message names the dataset, since one loop checks them all.
        EXPECT_NO_THROW(dataset->Open()) << dataset->Name().toStdString();
        EXPECT_TRUE(dataset->Active()) << dataset->Name().toStdString();
    }
}

TEST_F(QuistavellTest, AWorkstationStartingWhileAnotherSeedsAddsNoSecondSettingsRow)
{
    // The fixture's module is dropped and the settings row deleted. The module built below then
    // finds no row and has to seed.
    dtm.reset();
    executar("DELETE FROM QSV_CONFIGURACAO");
    // Fulfilled by the other thread once it has written its row but before it commits.
    std::promise<void> semeando;
    // Another workstation holds the seeding lock while it writes its row.
    std::thread outra([&, caminho = database().path()] {
        Connection conexao;
        conexao.SetDatabaseName(caminho);
        conexao.Connect();
        {
            // Both statements run in one transaction, so the lock row and the settings row stay
            // uncommitted until Commit.
            TransactionScope transacao(conexao);
            // Updating the 'SEMEADURA' row of SIS_CODIGOS is what holds the seeding lock, until
            // the transaction ends.
            for (const char *sql : {"UPDATE SIS_CODIGOS SET DT_ATUALIZACAO = CURRENT_TIMESTAMP "
                                    "WHERE TX_TABELA = 'SEMEADURA'",
                                    "INSERT INTO QSV_CONFIGURACAO (ID_CONFIGURACAO, CD_CONTA_CLIENTES) "
                                    "VALUES (1, '1.1.03')"}) {
                Query comando(conexao);
                comando.SetSQL(sql);
                comando.ExecSQL();
            }
            // Signalled only after both statements have executed, so the main thread starts while
            // the lock is surely held.
            semeando.set_value();
            // Keeps the transaction open for 400 ms while the main thread builds its module.
            QThread::msleep(400);
            transacao.Commit();
        }
        conexao.Disconnect();
    });
    // The module must not be built until the other workstation holds the lock.
    semeando.get_future().wait();
    // Built while the other transaction is still open. It must not add a settings row of its own.
    dtm = std::make_unique<TdtmQuistavell>();
    // The other thread has committed and disconnected once join returns.
    outra.join();
    // Only the other workstation's row, recognisable by its code '1.1.03'.
    EXPECT_EQ(valores("SELECT CD_CONTA_CLIENTES FROM QSV_CONFIGURACAO"), QStringList{"1.1.03"});
    EXPECT_EQ(dtm->tblConfiguracao.FieldByName("CD_CONTA_CLIENTES").AsString(), "1.1.03");
    // No dialog was shown, so the conflict surfaced no error to the user.
    EXPECT_TRUE(dialogs->shown().empty());
}

// The program starting on a database of the previous release: the financial
// tables as they were, with their rows.
class QuistavellAtualizacaoTest : public SistemaTest {
protected:
    // Builds antigo.fdb in a temporary folder from only those schema files whose file name starts
    // with "1". It then points the ini's data directory at it, with AjustarDataHora=0.
    void SetUp() override
    {
        SistemaTest::SetUp();
        m_antigo.SetDatabaseName(m_pasta.file("antigo.fdb"));
        m_antigo.CreateDatabase();
        for (const QString &arquivo : SchemaInstaller::schemaFiles(DbTestDatabase::schemaFolder()))
            if (QFileInfo(arquivo).fileName().startsWith("1"))
                SchemaInstaller::applyFile(m_antigo, arquivo);
        escreverIni(QStringLiteral("[Dados]\nDir=%1\n[Sistema]\nAjustarDataHora=0\n").arg(m_antigo.DatabaseName()));
    }

    // Tears down in reverse order of use: the module, then the system, then the old connection,
    // then the base fixture.
    void TearDown() override
    {
        dtm.reset();
        fecharSistema();
        m_antigo.Disconnect();
        SistemaTest::TearDown();
    }

    // Runs several ';'-separated statements on the old database as one script.
    void noAntigo(const QString &sql)
    {
        Script script(m_antigo);
        script.SetSQL(sql);
        script.Execute();
    }

    QStringList doAntigo(const QString &sql) { return valoresDaConsulta(m_antigo, sql); }

    // Built by the test itself, only after the upgrade and criarSistema.
    std::unique_ptr<TdtmQuistavell> dtm;
    // Declared before m_antigo, so it is destroyed after the connection, and the folder outlives
    // the database file's connection.
    TempDir m_pasta;
    Connection m_antigo;
};

TEST_F(QuistavellAtualizacaoTest, TheModuleStartsOnAnUpgradedDatabaseKeepingItsRowsAndSettings)
{
    // The old tables have only some of today's columns. Receivable 1 points at debit account 77,
    // which no account row has; receivable 2 points at account 5, which exists.
    noAntigo("CREATE TABLE QSV_CONFIGURACAO (ID_CONFIGURACAO INTEGER NOT NULL, CD_CONTA_CLIENTES VARCHAR(12),\n"
             "  PR_JUROS DECIMAL(9,2), CONSTRAINT PK_QSV_CONFIGURACAO PRIMARY KEY (ID_CONFIGURACAO));\n"
             "CREATE TABLE QSV_PLANOCONTAS (ID_PLANOCONTA INTEGER NOT NULL, TX_TITULO VARCHAR(40),\n"
             "  CD_CLASSIFICACAO VARCHAR(20), CONSTRAINT PK_QSV_PLANOCONTAS PRIMARY KEY (ID_PLANOCONTA));\n"
             "CREATE TABLE QSV_CLIENTES (ID_CLIENTE INTEGER NOT NULL, TX_NOME VARCHAR(40), ID_PLANOCONTA INTEGER,\n"
             "  CONSTRAINT PK_QSV_CLIENTES PRIMARY KEY (ID_CLIENTE));\n"
             "CREATE TABLE QSV_RECEBIMENTOS (ID_RECEBIMENTO INTEGER NOT NULL, ID_CONTA_DEBITO INTEGER,\n"
             "  VL_DOCUMENTO NUMERIC(15,4), CONSTRAINT PK_QSV_RECEBIMENTOS PRIMARY KEY (ID_RECEBIMENTO));\n"
             "INSERT INTO QSV_CONFIGURACAO VALUES (4, '1.1.03', 0.33);\n"
             "INSERT INTO QSV_PLANOCONTAS VALUES (5, 'ANA', '1.1.03');\n"
             "INSERT INTO QSV_CLIENTES VALUES (9, 'ANA', 5);\n"
             "INSERT INTO QSV_RECEBIMENTOS VALUES (1, 77, 150.25);\n"
             "INSERT INTO QSV_RECEBIMENTOS VALUES (2, 5, 10);\n");
    // What the program's start does with its compiled-in schema, here with
    // the schema files of the source tree.
    QStringList avisos;
    // Each warning the upgrade reports is collected, to be checked below.
    SchemaInstaller::upgrade(m_antigo, DbTestDatabase::schemaFolder(), [&](const QString &texto) { avisos << texto; });
    // ASSERT ends the test if the system did not start, since the module needs it.
    ASSERT_NE(criarSistema(), nullptr);
    dtm = std::make_unique<TdtmQuistavell>();
    // The start neither shut the program down nor showed any dialog.
    EXPECT_FALSE(terminador.encerrou());
    EXPECT_TRUE(dialogs->shown().empty());
    // The reference that a row breaks is left off and told.
    EXPECT_TRUE(avisos.join('\n').contains("FK_QSV_RECEBIME_CONTA_DEBITO")) << avisos.join('\n').toStdString();
    // Count 1: the debit reference is left off, so the one constraint found is the credit
    // reference.
    EXPECT_EQ(doAntigo("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME IN "
                       "('FK_QSV_RECEBIME_CONTA_DEBITO', 'FK_QSV_RECEBIME_CONTA_CREDITO')"),
              QStringList{"1"});
    // Both rows survive as they were, the amounts shown with the four decimals of NUMERIC(15,4).
    EXPECT_EQ(doAntigo("SELECT ID_RECEBIMENTO || '/' || ID_CONTA_DEBITO || '/' || VL_DOCUMENTO "
                       "FROM QSV_RECEBIMENTOS ORDER BY 1"),
              QStringList({"1/77/150.2500", "2/5/10.0000"}));
    // The settings row it had is the one the module uses.
    EXPECT_EQ(doAntigo("SELECT ID_CONFIGURACAO || '/' || CD_CONTA_CLIENTES || '/' || PR_JUROS FROM QSV_CONFIGURACAO"),
              QStringList{"4/1.1.03/0.33"});
    // The module uses the existing row with id 4, rather than seeding a row with id 1.
    EXPECT_EQ(dtm->tblConfiguracao.FieldByName("ID_CONFIGURACAO").AsInteger(), 4);

    // Its clients and their accounts go on working.
    dtm->ModoPlanoContas = "C";
    dtm->tblClientes.Open();
    ASSERT_EQ(dtm->tblClientes.RecordCount(), 1);
    dtm->tblClientes.Edit();
    dtm->tblClientes.FieldByName("TX_NOME").SetAsString("ANA MARIA");
    dtm->tblClientes.Post();
    // Posting the client's new name renames its account, row 5, to match.
    EXPECT_EQ(doAntigo("SELECT TX_TITULO FROM QSV_PLANOCONTAS WHERE ID_PLANOCONTA = 5"), QStringList{"ANA MARIA"});
    dtm->tblRecebimentos.Open();
    EXPECT_TRUE(dtm->tblRecebimentos.IsEmpty()) << "old rows carry no TP_RECEBIMENTO";
}
