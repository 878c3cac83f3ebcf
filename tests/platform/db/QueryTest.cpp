#include "DbTestSupport.h"

#include "platform/base/Exception.h"
#include "platform/db/DatabaseError.h"

TEST_F(DbLayerTest, OpensAndReadsTypedFields)
{
    addProduct(10, "P10", "Café torrado");
    exec("UPDATE TST_PRODUTOS SET PR_DESCONTO = 12.5, NR_ESTOQUE = 3.25, DT_CADASTRO = '2024-03-05 14:30:00', "
         "TL_OBSERVACAO = 'Observação longa' WHERE ID_PRODUTO = 10");
    auto q = query("SELECT * FROM TST_PRODUTOS WHERE ID_PRODUTO = :ID");
    q->ParamByName("ID").SetAsInteger(10);
    q->Open();
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("CD_PRODUTO").AsString(), "P10");
    EXPECT_EQ(q->FieldByName("TX_DESCRICAO").AsString(), "Café torrado");
    EXPECT_EQ(q->FieldByName("TX_DESCRICAO").Size(), 60);
    EXPECT_EQ(q->FieldByName("VL_VENDA").AsCurrency(), Currency::fromRaw(105000));
    EXPECT_EQ(q->FieldByName("PR_DESCONTO").AsCurrency(), Currency::fromRaw(125000));
    EXPECT_EQ(q->FieldByName("PR_DESCONTO").AsString(), "12,5");
    EXPECT_DOUBLE_EQ(q->FieldByName("NR_ESTOQUE").AsFloat(), 3.25);
    EXPECT_EQ(q->FieldByName("DT_CADASTRO").AsDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    EXPECT_EQ(q->FieldByName("TP_SITUACAO").AsString(), "A");
    EXPECT_EQ(q->FieldByName("TL_OBSERVACAO").AsString(), "Observação longa");
    EXPECT_EQ(q->FieldByName("ID_GRUPO").AsInteger(), 1);
    // NULL reads as 0, "" and the zero date.
    EXPECT_TRUE(q->FieldByName("ID_USUARIO").IsNull());
    EXPECT_EQ(q->FieldByName("ID_USUARIO").AsInteger(), 0);
    EXPECT_EQ(q->FieldByName("DT_ATUALIZACAO").AsDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}
