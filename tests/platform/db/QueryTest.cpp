/*
 * Tests Query on the DbLayerTest fixture, which supplies a test database and helpers to add
 * products, run statements, build queries on the default connection and read a single value.
 * Opening a SELECT reads typed fields; Append, Edit, Post and Delete on it write to the table it
 * reads, found from the statement or named through SetKeyLinks. Further cases cover parameters
 * across new SQL, width and WIN1252 checks on text, required fields, Refresh and CommitAndRefresh
 * against another connection's changes, read-only results, and ExecSQL with a RETURNING clause.
 */
#include "DbTestSupport.h"

#include "platform/base/Exception.h"
#include "platform/db/DatabaseError.h"

TEST_F(DbLayerTest, OpensAndReadsTypedFields)
{
    addProduct(10, "P10", "Café torrado");
    exec("UPDATE TST_PRODUTOS SET PR_DESCONTO = 12.5, NR_ESTOQUE = 3.25, DT_CADASTRO = '2024-03-05 14:30:00', "
         "TL_OBSERVACAO = 'Observação longa' WHERE ID_PRODUTO = 10");
    // The :ID marker becomes a parameter named ID, set before Open.
    auto q = query("SELECT * FROM TST_PRODUTOS WHERE ID_PRODUTO = :ID");
    q->ParamByName("ID").SetAsInteger(10);
    q->Open();
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("CD_PRODUTO").AsString(), "P10");
    EXPECT_EQ(q->FieldByName("TX_DESCRICAO").AsString(), "Café torrado");
    // Size is the declared width of the column, read from the result's metadata.
    EXPECT_EQ(q->FieldByName("TX_DESCRICAO").Size(), 60);
    // Raw currency is in units of 1/10000: 105000 is 10,5, as 125000 is the 12.5 set above.
    EXPECT_EQ(q->FieldByName("VL_VENDA").AsCurrency(), Currency::fromRaw(105000));
    EXPECT_EQ(q->FieldByName("PR_DESCONTO").AsCurrency(), Currency::fromRaw(125000));
    // As text the value uses a decimal comma and no trailing zeros.
    EXPECT_EQ(q->FieldByName("PR_DESCONTO").AsString(), "12,5");
    EXPECT_DOUBLE_EQ(q->FieldByName("NR_ESTOQUE").AsFloat(), 3.25);
    EXPECT_EQ(q->FieldByName("DT_CADASTRO").AsDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    // TP_SITUACAO was never set by this test; the "A" comes from the table itself.
    EXPECT_EQ(q->FieldByName("TP_SITUACAO").AsString(), "A");
    EXPECT_EQ(q->FieldByName("TL_OBSERVACAO").AsString(), "Observação longa");
    EXPECT_EQ(q->FieldByName("ID_GRUPO").AsInteger(), 1);
    // NULL reads as 0, "" and the zero date.
    EXPECT_TRUE(q->FieldByName("ID_USUARIO").IsNull());
    EXPECT_EQ(q->FieldByName("ID_USUARIO").AsInteger(), 0);
    // A NULL date reads as 1899-12-30, the day zero of a day-count date.
    EXPECT_EQ(q->FieldByName("DT_ATUALIZACAO").AsDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

TEST_F(DbLayerTest, ParametersBindValuesAndSurviveNewSql)
{
    addProduct(1, "A1", "Água");
    addProduct(2, "B2", "Biscoito", 2);
    addProduct(3, "C3", "Café", 2);
    auto q = query("SELECT ID_PRODUTO FROM TST_PRODUTOS WHERE ID_GRUPO = :ID_GRUPO AND TX_DESCRICAO <> :TX "
                   "ORDER BY ID_PRODUTO");
    q->ParamByName("ID_GRUPO").SetAsInteger(2);
    // The text is bound as data, so it matches no description and the <> keeps both group-2 rows.
    q->ParamByName("TX").SetAsString("x' OR '1'='1"); // a value, never SQL text
    q->Open();
    EXPECT_EQ(q->RecordCount(), 2);
    // New SQL closes the query; the ID_GRUPO value set before is kept because the new text names
    // the same parameter.
    q->SetSQL("SELECT ID_PRODUTO FROM TST_PRODUTOS WHERE ID_GRUPO = :ID_GRUPO ORDER BY ID_PRODUTO DESC");
    EXPECT_FALSE(q->Active());
    q->Open();
    ASSERT_EQ(q->RecordCount(), 2);
    // DESC order puts product 3 first.
    EXPECT_EQ(q->FieldByName("ID_PRODUTO").AsInteger(), 3);
    // TX is not in the new text, so asking for it throws.
    EXPECT_THROW(q->ParamByName("TX"), Exception);
}

TEST_F(DbLayerTest, PostInsertsOnlyTableColumnsAndReadsBackDefaults)
{
    auto q = query("SELECT P.*, G.TX_DESCRICAO AS TX_GRUPO FROM TST_PRODUTOS P "
                   "LEFT JOIN TST_GRUPOS G ON G.ID_GRUPO = P.ID_GRUPO");
    // Over a join the key is named with its table, so writes go to TST_PRODUTOS alone.
    q->SetKeyLinks("TST_PRODUTOS.ID_PRODUTO");
    q->Open();
    // A column from the joined table is read-only and, as the next lines show, refuses a value.
    EXPECT_TRUE(q->FieldByName("TX_GRUPO").ReadOnly());
    // Required comes from the table column, without the test setting it.
    EXPECT_TRUE(q->FieldByName("CD_PRODUTO").Required());
    q->Append();
    q->FieldByName("ID_PRODUTO").SetAsInteger(7);
    q->FieldByName("CD_PRODUTO").SetAsString("P7");
    q->FieldByName("ID_GRUPO").SetAsInteger(2);
    q->FieldByName("VL_VENDA").SetAsCurrency(Currency::fromRaw(12345)); // 1,2345
    EXPECT_THROW(q->FieldByName("TX_GRUPO").SetAsString("x"), Exception);
    // The INSERT takes only TST_PRODUTOS columns; TX_GRUPO is not part of it.
    q->Post();
    EXPECT_EQ(q->State(), DatasetState::Browse);
    // The column default came back from the database into the row.
    EXPECT_EQ(q->FieldByName("TP_SITUACAO").AsString(), "A");
    // 12345 raw is 1,2345, stored and read back exactly.
    EXPECT_EQ(scalar("SELECT VL_VENDA FROM TST_PRODUTOS WHERE ID_PRODUTO = 7").toDouble(), 1.2345);
    EXPECT_EQ(scalar("SELECT TP_SITUACAO FROM TST_PRODUTOS WHERE ID_PRODUTO = 7").toString(), "A");
}

TEST_F(DbLayerTest, PostUpdatesChangedColumnsAndDeleteRemovesByKey)
{
    addProduct(1, "A1", "Água");
    addProduct(2, "B2", "Biscoito");
    auto q = query("SELECT * FROM TST_PRODUTOS ORDER BY ID_PRODUTO");
    q->Open();
    // No SetKeyLinks here: the table and its primary key are worked out from the SELECT alone.
    ASSERT_TRUE(q->CanModify()); // table and primary key found on their own
    q->Last();
    q->Edit();
    q->FieldByName("TX_DESCRICAO").SetAsString("Biscoito recheado");
    q->FieldByName("TL_OBSERVACAO").SetAsString("Memo gravado");
    q->Post();
    EXPECT_EQ(scalar("SELECT TX_DESCRICAO FROM TST_PRODUTOS WHERE ID_PRODUTO = 2").toString(), "Biscoito recheado");
    EXPECT_EQ(scalar("SELECT TL_OBSERVACAO FROM TST_PRODUTOS WHERE ID_PRODUTO = 2").toString(), "Memo gravado");
    // Row 1 still has its old description, so the UPDATE touched the edited row by its key only.
    EXPECT_EQ(scalar("SELECT TX_DESCRICAO FROM TST_PRODUTOS WHERE ID_PRODUTO = 1").toString(), "Água");
    q->First();
    // Deleting the first record leaves the cursor on the one that followed, product 2.
    q->Delete();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("ID_PRODUTO").AsInteger(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_PRODUTOS").toInt(), 1);
}

TEST_F(DbLayerTest, CompositeKeyLinksWriteTheRightRow)
{
    exec("INSERT INTO TST_ACESSOS VALUES (1, 10, 'S')");
    exec("INSERT INTO TST_ACESSOS VALUES (1, 20, 'S')");
    exec("INSERT INTO TST_ACESSOS VALUES (2, 10, 'S')");
    auto q = query("SELECT * FROM TST_ACESSOS ORDER BY ID_GRUPO, ID_ACESSO");
    // Key fields are separated by semicolons; Locate takes the same list with one value per field.
    q->SetKeyLinks("ID_GRUPO;ID_ACESSO");
    q->Open();
    ASSERT_TRUE(q->Locate("ID_GRUPO;ID_ACESSO", {2, 10}));
    q->Edit();
    q->FieldByName("TP_ACESSO").SetAsString("N");
    q->Post();
    // Rows (1,10) and (2,10) share ID_ACESSO, so a single changed row shows the UPDATE matched on
    // both key columns.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_ACESSOS WHERE TP_ACESSO = 'N'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT TP_ACESSO FROM TST_ACESSOS WHERE ID_GRUPO = 2 AND ID_ACESSO = 10").toString(), "N");
}

TEST_F(DbLayerTest, TextIsCutAtTheDeclaredWidthAndNonWin1252Fails)
{
    auto q = query("SELECT * FROM TST_GRUPOS");
    q->Open();
    q->Append();
    q->FieldByName("ID_GRUPO").SetAsInteger(9);
    // Fifty x's and "ção" are cut to the column's 40 characters, which drops the accented tail.
    q->FieldByName("TX_DESCRICAO").SetAsString(QString(50, u'x') + "ção");
    EXPECT_EQ(q->FieldByName("TX_DESCRICAO").AsString(), QString(40, u'x'));
    // The € and the curly quotes exist in WIN1252 and pass; the arrow does not, so the setter
    // throws.
    EXPECT_THROW(q->FieldByName("TX_DESCRICAO").SetAsString("Preço €5 → 6"), Exception); // the arrow
    q->FieldByName("TX_DESCRICAO").SetAsString("Preço €5 “ok”");
    q->Post();
    // The WIN1252 characters come back unchanged from the database.
    EXPECT_EQ(scalar("SELECT TX_DESCRICAO FROM TST_GRUPOS WHERE ID_GRUPO = 9").toString(), "Preço €5 “ok”");
}

TEST_F(DbLayerTest, RequiredFieldsAreChecked)
{
    auto q = query("SELECT * FROM TST_PRODUTOS");
    q->Open();
    q->Append();
    q->FieldByName("ID_PRODUTO").SetAsInteger(1);
    // Post refuses the row and leaves it in Insert, so it can be completed and posted again.
    EXPECT_THROW(q->Post(), Exception); // CD_PRODUTO
    EXPECT_EQ(q->State(), DatasetState::Insert);
    // Clearing Required on the field lets Post go ahead even though the column is NOT NULL in the
    // table only if a value is given, as it is next.
    q->FieldByName("CD_PRODUTO").SetRequired(false);
    q->FieldByName("CD_PRODUTO").SetAsString("X");
    q->Post();
    EXPECT_EQ(q->State(), DatasetState::Browse);
}

TEST_F(DbLayerTest, RefreshKeepsTheRowByKeyAndShowsOthersChanges)
{
    addProduct(1, "A1", "Água");
    addProduct(2, "B2", "Biscoito");
    addProduct(3, "C3", "Café");
    auto q = query("SELECT * FROM TST_PRODUTOS ORDER BY TX_DESCRICAO");
    q->Open();
    // The cursor is put on product 2 so Refresh can be seen to keep it.
    ASSERT_TRUE(q->Locate("ID_PRODUTO", 2));
    // Another workstation renames and adds rows; the order changes.
    auto other = database().newConnection();
    Query writer(*other);
    writer.SetSQL("UPDATE TST_PRODUTOS SET TX_DESCRICAO = 'Zebra' WHERE ID_PRODUTO = 2");
    writer.ExecSQL();
    writer.SetSQL("INSERT INTO TST_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (4, 'A0', 'Abacate')");
    writer.ExecSQL();
    q->Refresh();
    // Refresh reads the statement again, so the row added elsewhere counts.
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_EQ(q->FieldByName("ID_PRODUTO").AsInteger(), 2);
    // The row is found again by its key, not by its old position, and shows the new name.
    EXPECT_EQ(q->FieldByName("TX_DESCRICAO").AsString(), "Zebra");
    // Á sorts after every plain ASCII letter in a binary compare, so Água comes last.
    EXPECT_EQ(q->RecNo(), 3); // WIN1252 binary order: Abacate, Café, Zebra, Água
}

TEST_F(DbLayerTest, CommitAndRefreshReadsEveryOpenDatasetAgain)
{
    addProduct(1, "A1", "Água");
    auto products = query("SELECT * FROM TST_PRODUTOS");
    auto groups = query("SELECT * FROM TST_GRUPOS ORDER BY ID_GRUPO");
    products->Open();
    groups->Open();
    // Groups ordered by ID with the cursor on the last, ID 3.
    groups->Last();
    auto editing = query("SELECT * FROM TST_GRUPOS WHERE ID_GRUPO = 1");
    editing->Open();
    editing->Edit();
    editing->FieldByName("TX_DESCRICAO").SetAsString("pendente");
    auto other = database().newConnection();
    Query writer(*other);
    writer.SetSQL("INSERT INTO TST_PRODUTOS (ID_PRODUTO, CD_PRODUTO) VALUES (2, 'B2')");
    writer.ExecSQL();
    // Every open dataset of the connection is read again after the commit.
    connection().CommitAndRefresh();
    EXPECT_EQ(products->RecordCount(), 2);
    // The cursor returned to the row it was on, group 3.
    EXPECT_EQ(groups->FieldByName("ID_GRUPO").AsInteger(), 3);
    EXPECT_EQ(editing->State(), DatasetState::Edit); // a pending change is kept
    EXPECT_EQ(editing->FieldByName("TX_DESCRICAO").AsString(), "pendente");
}

TEST_F(DbLayerTest, ReadOnlyStatementsRefuseEditing)
{
    // Aggregates have no table row behind them, so the result cannot be written back.
    auto q = query("SELECT COUNT(*) AS NR_COUNT, MAX(ID_GRUPO) AS ID_MAXIMO FROM TST_GRUPOS");
    q->Open();
    EXPECT_EQ(q->FieldByName("NR_COUNT").AsInteger(), 3);
    EXPECT_FALSE(q->CanModify());
    EXPECT_THROW(q->Edit(), Exception);
    EXPECT_THROW(q->Append(), Exception);
}

TEST_F(DbLayerTest, ExecSqlAndProceduresRunInTheDefaultTransaction)
{
    auto q = query("UPDATE TST_GRUPOS SET TX_DESCRICAO = :TX WHERE ID_GRUPO >= :ID");
    q->ParamByName("TX").SetAsString("Outros");
    q->ParamByName("ID").SetAsInteger(2);
    q->ExecSQL();
    // Groups 2 and 3 meet ID_GRUPO >= 2, so two rows.
    EXPECT_EQ(q->RowsAffected(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_GRUPOS WHERE TX_DESCRICAO = 'Outros'").toInt(), 2);
    // The procedure returns its argument doubled: 21 gives 42.
    EXPECT_EQ(scalar("SELECT Y FROM TST_DOBRO(21)").toInt(), 42);
    // An UPDATE gives no rows to open, so Open throws; ExecSQL is the call for it.
    EXPECT_THROW(query("UPDATE TST_GRUPOS SET ID_GRUPO = ID_GRUPO")->Open(), Exception);
}

TEST_F(DbLayerTest, ExecSqlGivesWhatItsReturningClauseReturned)
{
    addProduct(1, "A1", "Água");
    auto q = query("UPDATE TST_PRODUTOS SET NR_ESTOQUE = COALESCE(NR_ESTOQUE, 0) + 1 WHERE ID_PRODUTO = :ID "
                   "RETURNING NR_ESTOQUE, CD_PRODUTO AS CODIGO");
    // NR_ESTOQUE starts NULL; COALESCE turns it into 0, so the two runs return 1 and then 2.
    for (int vez = 1; vez <= 2; ++vez) {
        q->ParamByName("ID").SetAsInteger(1);
        q->ExecSQL();
        EXPECT_EQ(q->RowsAffected(), 1);
        EXPECT_DOUBLE_EQ(q->Returned("NR_ESTOQUE").toDouble(), vez);
        EXPECT_EQ(q->Returned("codigo").toString(), "A1") << "by its alias, in any case";
    }
    // No row touched: nothing returned.
    q->ParamByName("ID").SetAsInteger(99);
    q->ExecSQL();
    EXPECT_EQ(q->RowsAffected(), 0);
    // No row updated: the value is a null QVariant, not an invalid one.
    EXPECT_TRUE(q->Returned("NR_ESTOQUE").isNull());
    // A statement without RETURNING, or a column it does not return.
    q->SetSQL("UPDATE TST_PRODUTOS SET NR_ESTOQUE = 0 WHERE ID_PRODUTO = 1");
    q->ExecSQL();
    EXPECT_EQ(q->RowsAffected(), 1);
    // With no RETURNING the value is invalid, which tells this case apart from a null return.
    EXPECT_FALSE(q->Returned("NR_ESTOQUE").isValid());
    EXPECT_DOUBLE_EQ(scalar("SELECT NR_ESTOQUE FROM TST_PRODUTOS WHERE ID_PRODUTO = 1").toDouble(), 0);
}
