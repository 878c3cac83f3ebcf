// Numbers past their column's range and the bytes of blobs.

#include "DbTestSupport.h"

#include "platform/base/Exception.h"

TEST_F(DbLayerTest, ANumberPastItsColumnIsRefusedNamingTheField)
{
    auto q = query("SELECT * FROM TST_MEDIDAS", "tblMedidas");
    q->DeclareField("PR_PEQUENO").SetDisplayLabel("Percentual");
    q->Open();
    q->Append();
    q->FieldByName("ID_MEDIDA").SetAsInteger(1);
    Field &pequeno = q->FieldByName("PR_PEQUENO");
    Field &inteiro = q->FieldByName("NR_INTEIRO");
    EXPECT_DOUBLE_EQ(pequeno.MaxValue(), 327.67); // NUMERIC(4,2) lives in a SMALLINT
    EXPECT_DOUBLE_EQ(inteiro.MaxValue(), 2147483647.0);

    const struct {
        Field &field;
        QVariant value;
        const char *message; // empty: accepted
    } cases[] = {
        {pequeno, "327,67", ""},
        {pequeno, "-327,67", ""},
        {pequeno, "400", "O valor 400 é grande demais para o campo Percentual (o limite é 327,67)."},
        {pequeno, 1000.5, "O valor 1000,5 é grande demais para o campo Percentual (o limite é 327,67)."},
        {inteiro, "2147483647", ""},
        {inteiro, "99999999999",
         "O valor 99999999999 é grande demais para o campo NR_INTEIRO (o limite é 2.147.483.647)."},
    };
    for (const auto &c : cases) {
        QString message;
        try {
            c.field.SetValue(c.value);
        } catch (const Exception &e) {
            message = e.message();
        }
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.value.toString().toStdString();
    }
    // The refused values left the last good ones.
    EXPECT_EQ(pequeno.AsString(), "-327,67");
    EXPECT_EQ(inteiro.AsInteger(), 2147483647);
    q->Post();
    EXPECT_EQ(scalar("SELECT NR_INTEIRO FROM TST_MEDIDAS").toLongLong(), 2147483647);
}

TEST_F(DbLayerTest, BlobBytesGoAndComeBackUnchanged)
{
    QByteArray picture("\x89PNG\r\n\x1a\n\0\x01\xff", 11);
    auto q = query("SELECT * FROM TST_MEDIDAS", "tblMedidas");
    q->Open();
    q->Append();
    q->FieldByName("ID_MEDIDA").SetAsInteger(1);
    q->FieldByName("BL_FOTO").SetAsBytes(picture);
    q->Post();
    q->Close();
    q->Open();
    EXPECT_EQ(q->FieldByName("BL_FOTO").AsBytes(), picture);
    EXPECT_EQ(q->FieldByName("ID_MEDIDA").AsBytes(), QByteArray("1"));
    q->Edit();
    q->FieldByName("BL_FOTO").SetAsBytes(QByteArray());
    q->Post();
    EXPECT_TRUE(q->FieldByName("BL_FOTO").IsNull());
}

TEST_F(DbLayerTest, ARefreshStatementReadsJoinedColumnsAgainAfterAPost)
{
    addProduct(1, "P1", "Água", 1);
    auto q = query("SELECT P.*, G.TX_DESCRICAO AS TX_GRUPO FROM TST_PRODUTOS P "
                   "LEFT JOIN TST_GRUPOS G ON G.ID_GRUPO = P.ID_GRUPO",
                   "tblProdutos");
    q->SetKeyLinks("TST_PRODUTOS.ID_PRODUTO");
    q->Open();
    EXPECT_EQ(q->FieldByName("TX_GRUPO").AsString(), "Bebidas");
    q->Edit();
    q->FieldByName("ID_GRUPO").SetAsInteger(2);
    q->Post();
    EXPECT_EQ(q->FieldByName("TX_GRUPO").AsString(), "Bebidas") << "not asked: the joined column stays";

    q->SetRefreshSQL("SELECT P.*, G.TX_DESCRICAO AS TX_GRUPO FROM TST_PRODUTOS P "
                     "LEFT JOIN TST_GRUPOS G ON G.ID_GRUPO = P.ID_GRUPO WHERE P.ID_PRODUTO = :ID_PRODUTO");
    q->Edit();
    q->FieldByName("ID_GRUPO").SetAsInteger(3);
    q->Post();
    EXPECT_EQ(q->FieldByName("TX_GRUPO").AsString(), "Limpeza");
    q->Append();
    q->FieldByName("ID_PRODUTO").SetAsInteger(2);
    q->FieldByName("CD_PRODUTO").SetAsString("P2");
    q->FieldByName("ID_GRUPO").SetAsInteger(1);
    q->Post();
    EXPECT_EQ(q->FieldByName("TX_GRUPO").AsString(), "Bebidas");
    EXPECT_EQ(q->FieldByName("TP_SITUACAO").AsString(), "A") << "the column's default, read back";
}
