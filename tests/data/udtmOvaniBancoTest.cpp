// The commercial tables in the database: rows that others point to cannot
// be deleted, and a database of the previous release is brought up to date
// in place, keeping every row and value.

#include "OvaniTestSupport.h"

#include "platform/base/DateTime.h"
#include "platform/db/SchemaInstaller.h"

#include <QFileInfo>

// Checks two database behaviours of the commercial module: a row that a sale or sale item points
// to cannot be deleted, and an older database is upgraded in place. OvaniReferenciasTest reuses
// the OvaniTest database as it is. OvaniAtualizacaoTest builds its own database file in a
// temporary folder from only part of the schema, points the ini file at it, and runs
// SchemaInstaller::upgrade before it creates the system and the two data modules. TearDown
// releases the modules before it closes the system and disconnects, which is the reverse of the
// order the test created them in.
class OvaniReferenciasTest : public OvaniTest {};

TEST_F(OvaniReferenciasTest, ARowThatADocumentPointsToIsNotDeleted)
{
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (10, '10', 'PARAFUSO')");
    executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')");
    executar("INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP) VALUES (1, '5102')");
    executar("INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME) VALUES (2, 'BETO')");
    executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE) VALUES (7, '1')");
    // The sale points at the series, CFOP, stock and seller, and its item points at the product,
    // so each table in the loop below has exactly one referenced row.
    executar("INSERT INTO OVN_VENDAS (ID_VENDA, ID_SERIE, ID_CFOP, ID_ESTOQUE, ID_VENDEDOR) VALUES (1, 7, 1, 1, 2)");
    executar("INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO) VALUES (1, 1, 10)");
    TdtmOvani &o = ovani();
    // Each case names the dataset to delete from, the key column and value to locate, and the
    // table to count afterwards.
    struct Caso {
        Query *dataset;
        const char *chave;
        int id;
        const char *tabela;
    };
    for (const Caso &caso :
         {Caso{&o.tblProdutos, "ID_PRODUTO", 10, "OVN_PRODUTOS"}, Caso{&o.tblEstoques, "ID_ESTOQUE", 1, "OVN_ESTOQUES"},
          Caso{&o.tblCFOP, "ID_CFOP", 1, "OVN_CFOP"}, Caso{&o.tblVendedores, "ID_VENDEDOR", 2, "OVN_VENDEDORES"},
          Caso{&o.tblSeries, "ID_SERIE", 7, "OVN_SERIES"}}) {
        SCOPED_TRACE(caso.tabela);
        caso.dataset->Open();
        ASSERT_TRUE(caso.dataset->Locate(caso.chave, caso.id));
        // The integrity message is answered with Ok in advance, so Delete can show it and then
        // abort with EAbort.
        dialogs->Answer(DialogService::Ok);
        EXPECT_THROW(caso.dataset->Delete(), EAbort);
        EXPECT_EQ(dialogs->lastText(), "Houve uma violação de integridade no sistema. Não é possível realizar esta "
                                       "operação.");
        // A count of 1 shows that the refused delete left the row in the table.
        EXPECT_EQ(
            valores(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(caso.tabela, caso.chave).arg(caso.id)),
            QStringList{"1"});
    }
}

// The program starting on a database of the previous release: the
// commercial tables as they were, with their rows.
class OvaniAtualizacaoTest : public SistemaTest {
protected:
    void SetUp() override
    {
        SistemaTest::SetUp();
        // The old database is a separate file in the temporary folder and never the fixture's own
        // database.
        m_antigo.SetDatabaseName(m_pasta.file("antigo.fdb"));
        m_antigo.CreateDatabase();
        // Only schema files whose file name starts with "1" are applied here. The remaining files
        // are left for the upgrade that the test runs.
        for (const QString &arquivo : SchemaInstaller::schemaFiles(DbTestDatabase::schemaFolder()))
            if (QFileInfo(arquivo).fileName().startsWith("1"))
                SchemaInstaller::applyFile(m_antigo, arquivo);
        // Dir points the system at the old database, so criarSistema opens that file.
        escreverIni(QStringLiteral("[Dados]\nDir=%1\n[Sistema]\nAjustarDataHora=0\n").arg(m_antigo.DatabaseName()));
    }

    void TearDown() override
    {
        // The modules are destroyed first, then the system is closed, and only then is the
        // connection they used dropped.
        m_ovani.reset();
        m_quistavell.reset();
        fecharSistema();
        m_antigo.Disconnect();
        SistemaTest::TearDown();
    }

    // Runs a script of several semicolon-separated statements on the old database.
    void noAntigo(const QString &sql)
    {
        Script script(m_antigo);
        script.SetSQL(sql);
        script.Execute();
    }

    QStringList doAntigo(const QString &sql) { return valoresDaConsulta(m_antigo, sql); }

    std::unique_ptr<TdtmQuistavell> m_quistavell;
    std::unique_ptr<TdtmOvani> m_ovani;
    // Members are destroyed in reverse order of declaration, so m_antigo goes before m_pasta and
    // the database file is released before its folder.
    TempDir m_pasta;
    Connection m_antigo;
};

TEST_F(OvaniAtualizacaoTest, TheModuleStartsOnAnUpgradedDatabaseKeepingItsRows)
{
    // The tables are created in a reduced shape with no foreign keys. The rows include edge cases:
    // an item that points at product 99, which does not exist, and a sale with no series. The
    // counter row sets OVN_VENDAS to 1.
    noAntigo("CREATE TABLE OVN_CONFIGURACAO (ID_CONFIGURACAO INTEGER NOT NULL, TP_TABELA VARCHAR(1),\n"
             "  CONSTRAINT PK_OVN_CONFIGURACAO PRIMARY KEY (ID_CONFIGURACAO));\n"
             "CREATE TABLE OVN_SERIES (ID_SERIE INTEGER NOT NULL, CD_SERIE VARCHAR(10), TP_SITUACAO VARCHAR(1),\n"
             "  CONSTRAINT PK_OVN_SERIES PRIMARY KEY (ID_SERIE));\n"
             "CREATE TABLE OVN_PRODUTOS (ID_PRODUTO INTEGER NOT NULL, CD_PRODUTO VARCHAR(20),\n"
             "  TX_DESCRICAO VARCHAR(60), TP_PRODUTO VARCHAR(1), VL_VENDA_A NUMERIC(15,4),\n"
             "  CONSTRAINT PK_OVN_PRODUTOS PRIMARY KEY (ID_PRODUTO));\n"
             "CREATE TABLE OVN_VENDAS (ID_VENDA INTEGER NOT NULL, CD_VENDA VARCHAR(10), DT_VENDA DATE,\n"
             "  ID_SERIE INTEGER, TP_SITUACAO VARCHAR(1), VL_TOTAL NUMERIC(15,4),\n"
             "  CONSTRAINT PK_OVN_VENDAS PRIMARY KEY (ID_VENDA));\n"
             "CREATE TABLE OVN_VENDAS_PRODUTOS (ID_ITEM INTEGER NOT NULL, ID_VENDA INTEGER, ID_PRODUTO INTEGER,\n"
             "  NR_QUANTIDADE DOUBLE PRECISION, CONSTRAINT PK_OVN_VENDAS_PRODUTOS PRIMARY KEY (ID_ITEM));\n"
             "INSERT INTO OVN_CONFIGURACAO VALUES (4, 'B');\n"
             "INSERT INTO OVN_SERIES VALUES (1, 'A-1', 'A');\n"
             "INSERT INTO OVN_PRODUTOS VALUES (10, 'P10', 'PARAFUSO SEXTAVADO', 'R', 0.35);\n"
             "INSERT INTO OVN_PRODUTOS VALUES (11, 'P11', 'CHAPA', 'F', 120.5);\n"
             "INSERT INTO OVN_VENDAS VALUES (1, '00001', '2023-11-20', NULL, 'E', 70.35);\n"
             "INSERT INTO OVN_VENDAS_PRODUTOS VALUES (1, 1, 10, 1);\n"
             "INSERT INTO OVN_VENDAS_PRODUTOS VALUES (2, 1, 99, 2);\n"
             "INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO) VALUES ('OVN_VENDAS', 1);\n");
    // What the program's start does with its compiled-in schema, here with
    // the schema files of the source tree.
    QStringList avisos;
    // Every warning the upgrade reports is gathered into avisos for the checks below.
    SchemaInstaller::upgrade(m_antigo, DbTestDatabase::schemaFolder(), [&](const QString &texto) { avisos << texto; });
    ASSERT_NE(criarSistema(), nullptr);
    sistema().Modulo = "OVANI";
    m_quistavell = std::make_unique<TdtmQuistavell>();
    m_ovani = std::make_unique<TdtmOvani>();
    // Starting on the upgraded file must neither end the program nor show any dialog.
    EXPECT_FALSE(terminador.encerrou());
    EXPECT_TRUE(dialogs->shown().empty());

    // The item of a product that no longer exists keeps its reference off.
    EXPECT_TRUE(avisos.join('\n').contains("FK_OVN_VENDAS_PRODUTOS_PRODUTO")) << avisos.join('\n').toStdString();
    // Exactly one of the two keys exists. Since the warnings name the product key, the one created
    // is the series key.
    EXPECT_EQ(doAntigo("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME IN "
                       "('FK_OVN_VENDAS_PRODUTOS_PRODUTO', 'FK_OVN_VENDAS_SERIE')"),
              QStringList{"1"});
    // Every row and value is there, the new columns empty.
    EXPECT_EQ(doAntigo("SELECT ID_PRODUTO || '/' || CD_PRODUTO || '/' || TX_DESCRICAO || '/' || VL_VENDA_A || '/' || "
                       "COALESCE(VL_CUSTO, 'vazio') FROM OVN_PRODUTOS ORDER BY 1"),
              QStringList({"10/P10/PARAFUSO SEXTAVADO/0.3500/vazio", "11/P11/CHAPA/120.5000/vazio"}));
    // The item of product 99 is kept. The DOUBLE PRECISION quantity is rendered with fifteen
    // decimals.
    EXPECT_EQ(doAntigo("SELECT ID_ITEM || '/' || ID_PRODUTO || '/' || NR_QUANTIDADE FROM OVN_VENDAS_PRODUTOS "
                       "ORDER BY 1"),
              QStringList({"1/10/1.000000000000000", "2/99/2.000000000000000"}));
    // The fix-ups and seeds of the module: the old sale takes the first
    // series, the products their types, the settings row stays the one.
    EXPECT_EQ(doAntigo("SELECT CD_VENDA || '/' || DT_VENDA || '/' || ID_SERIE || '/' || TP_SITUACAO || '/' || VL_TOTAL "
                       "FROM OVN_VENDAS"),
              QStringList{"00001/20-NOV-2023/1/E/70.3500"});
    // The old letters in TP_PRODUTO decide the type: 'R' becomes Revenda and 'F' becomes
    // Fabricado.
    EXPECT_EQ(doAntigo("SELECT P.ID_PRODUTO || ':' || T.TX_DESCRICAO FROM OVN_PRODUTOS P "
                       "JOIN OVN_TIPOS T ON T.ID_TIPO = P.ID_TIPO ORDER BY 1"),
              QStringList({"10:Revenda", "11:Fabricado"}));
    // The existing settings row keeps its id 4 and its table B, and the new column TP_APLICACAO is
    // filled with 'C'.
    EXPECT_EQ(doAntigo("SELECT ID_CONFIGURACAO || '/' || TP_TABELA || '/' || TP_APLICACAO FROM OVN_CONFIGURACAO"),
              QStringList{"4/B/C"});
    // No series is added beside the one already there.
    EXPECT_EQ(doAntigo("SELECT COUNT(*) FROM OVN_SERIES"), QStringList{"1"});

    // The module works on it: a new sale continues the counters, the stock
    // counts the old sale.
    TdtmOvani &o = *m_ovani;
    o.tblSeries.Open();
    o.tblVendas.Open();
    o.tblVendas.Append();
    // The id is 2 because it continues from the counter value 1 seeded in SIS_CODIGOS.
    EXPECT_EQ(o.tblVendas.FieldByName("ID_VENDA").AsInteger(), 2);
    // TP_TABELA is copied from the settings row, whose value is 'B'.
    EXPECT_EQ(o.tblVendas.FieldByName("TP_TABELA").AsString(), "B");
    o.tblVendas.Post();
    EXPECT_EQ(o.tblVendas.FieldByName("CD_VENDA").AsString(), "00001"); // the series' own key starts
    // The old sale has no stock, so it does not count against stock place 0.
    EXPECT_DOUBLE_EQ(o.EstoqueData(10, 0, EncodeDate(2023, 12, 1), QString()), 0);
    noAntigo("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA');\n"
             "UPDATE OVN_VENDAS SET ID_ESTOQUE = 1 WHERE ID_VENDA = 1;\n");
    // Once the sale is tied to stock 1, its item of quantity 1 brings product 10 to -1.
    EXPECT_DOUBLE_EQ(o.EstoqueData(10, 1, EncodeDate(2023, 12, 1), QString()), -1);
}
