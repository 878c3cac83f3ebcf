// Rows ordered by the client instead of by the statement's ORDER BY: the
// server's own order, column type by column type, every row read at open,
// rows posted taking their place, and the columns that cannot order.

#include "DbTestSupport.h"

#include "platform/base/Exception.h"
#include "platform/db/TransactionScope.h"

namespace {

// The ids of the rows as the dataset shows them.
QList<int> idsShown(Dataset &rows, const QString &idField = QStringLiteral("ID_PRODUTO"))
{
    QList<int> ids;
    for (rows.First(); !rows.Eof(); rows.Next())
        ids << rows.FieldByName(idField).AsInteger();
    return ids;
}

} // namespace

class ClientOrderTest : public DbLayerTest {
protected:
    void SetUp() override
    {
        DbLayerTest::SetUp();
        // Values the server orders in ways a plain text or number order
        // would not: case, accents and signs above 0x7F, a tab after the
        // text's end, trailing spaces (ignored), empty text, NULL, negative
        // numbers, times within one day, and ties.
        struct Linha {
            const char *descricao;
            const char *situacao;
            const char *estoque;
            const char *desconto;
            const char *cadastro;
        };
        const Linha linhas[] = {
            {"'b'", "'A'", "10", "1.5", "'2024-01-10 10:00'"},
            {"'A '", "'I'", "-1.5", "-3.25", "'2024-01-10'"},
            {"NULL", "NULL", "NULL", "NULL", "NULL"},
            {"'A'", "'a'", "2", "0", "'2023-12-31 23:59'"},
            {"'Água'", "' '", "0", "12.75", "'2024-01-10 09:59:59'"},
            {"''", "'A'", "2", "1.5", "'2024-01-10'"},
            {"'A!'", "'I'", "-0.25", "-3.25", "'1899-12-30'"},
            {"'A' || ASCII_CHAR(9)", "'A'", "10", "0", "NULL"},
            {"'€uro'", "'a'", "0.125", "1.5", "'2024-02-01'"},
            {"'B'", "NULL", "-1.5", "NULL", "'2023-12-31 23:59'"},
            {"'10'", "'A'", "1e10", "0.01", "'2024-01-10 10:00'"},
            {"'9'", "'I'", "NULL", "-0.01", "'2024-01-11'"},
            {"'çedilha'", "'A'", "2", "12.75", "'2024-01-10'"},
            {"' '", "'a'", "-10", "0", "'2024-01-09 23:00'"},
            {"'Zebra'", "'A'", "0", "1.5", "NULL"},
            {"'ÿ'", "' '", "2", "-3.25", "'2024-01-10 10:00'"},
        };
        int id = 0;
        for (const Linha &linha : linhas) {
            ++id;
            exec(QStringLiteral("INSERT INTO TST_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TP_SITUACAO, "
                                "NR_ESTOQUE, PR_DESCONTO, DT_CADASTRO) VALUES (%1, 'C%1', %2, %3, %4, %5, %6)")
                     .arg(id)
                     .arg(QString::fromUtf8(linha.descricao), QString::fromUtf8(linha.situacao),
                          QString::fromUtf8(linha.estoque), QString::fromUtf8(linha.desconto),
                          QString::fromUtf8(linha.cadastro)));
        }
    }
};

TEST_F(ClientOrderTest, RowsComeInTheOrderTheServerGivesEachKindOfColumn)
{
    const char *const columns[] = {"TX_DESCRICAO", "TP_SITUACAO", "NR_ESTOQUE", "PR_DESCONTO", "DT_CADASTRO"};
    for (const char *column : columns) {
        SCOPED_TRACE(column);
        auto server = query(QStringLiteral("SELECT * FROM TST_PRODUTOS ORDER BY %1, ID_PRODUTO").arg(column));
        server->Open();
        const QList<int> expected = idsShown(*server);
        ASSERT_EQ(expected.size(), 16);

        // The statement reads the rows backwards: the client puts them in
        // order, the id breaking ties.
        auto backwards = query(QStringLiteral("SELECT * FROM TST_PRODUTOS ORDER BY ID_PRODUTO DESC"));
        backwards->SetClientOrder(QStringLiteral("%1;ID_PRODUTO").arg(column));
        backwards->Open();
        EXPECT_EQ(idsShown(*backwards), expected);

        // Rows alike in the column keep the order read.
        auto byId = query(QStringLiteral("SELECT * FROM TST_PRODUTOS ORDER BY ID_PRODUTO"));
        byId->SetClientOrder(QString::fromLatin1(column));
        byId->Open();
        EXPECT_EQ(idsShown(*byId), expected);
    }
    // Several columns, the first one first.
    auto server = query("SELECT * FROM TST_PRODUTOS ORDER BY TP_SITUACAO, NR_ESTOQUE, ID_PRODUTO");
    server->Open();
    auto client = query("SELECT * FROM TST_PRODUTOS ORDER BY ID_PRODUTO DESC");
    client->SetClientOrder(" TP_SITUACAO ; NR_ESTOQUE;ID_PRODUTO ");
    client->Open();
    EXPECT_EQ(idsShown(*client), idsShown(*server));
}

TEST_F(ClientOrderTest, EveryRowIsReadAtOpenAndAPostedRowTakesItsPlace)
{
    {
        TransactionScope scope(connection());
        Query insert(connection());
        insert.SetSQL("INSERT INTO TST_CLIENTES (ID_CLIENTE, TX_NOME) VALUES (:ID, :NOME)");
        for (int i = 1; i <= 3 * Dataset::FetchBatch; ++i) {
            insert.ParamByName("ID").SetAsInteger(i);
            // The last ids read come first by name.
            insert.ParamByName("NOME").SetAsString(QStringLiteral("Cliente %1").arg(10000 - i));
            insert.ExecSQL();
        }
        scope.Commit();
    }
    auto clientes = query("SELECT * FROM TST_CLIENTES ORDER BY ID_CLIENTE");
    clientes->SetClientOrder("TX_NOME");
    clientes->Open();
    EXPECT_TRUE(clientes->AllFetched());
    EXPECT_EQ(clientes->RecordCount(), 3 * Dataset::FetchBatch);
    EXPECT_EQ(clientes->FieldByName("ID_CLIENTE").AsInteger(), 3 * Dataset::FetchBatch);
    clientes->Last();
    EXPECT_EQ(clientes->FieldByName("ID_CLIENTE").AsInteger(), 1);

    // Renamed to come first, the last row moves there; so does a new one
    // named to come before it.
    clientes->Edit();
    clientes->FieldByName("TX_NOME").SetAsString("Cliente 0001");
    clientes->Post();
    clientes->Append();
    clientes->FieldByName("ID_CLIENTE").SetAsInteger(5000);
    clientes->FieldByName("TX_NOME").SetAsString("Cliente 0000");
    clientes->Post();
    const QList<int> ids = idsShown(*clientes, "ID_CLIENTE");
    ASSERT_EQ(ids.size(), 3 * Dataset::FetchBatch + 1);
    EXPECT_EQ(ids.mid(0, 3), (QList<int>{5000, 1, 3 * Dataset::FetchBatch}));

    // No client order: the statement's own again, from the next open.
    clientes->SetClientOrder(QString());
    clientes->First();
    EXPECT_EQ(clientes->FieldByName("ID_CLIENTE").AsInteger(), 5000) << "kept until reopened";
    clientes->Close();
    clientes->Open();
    EXPECT_FALSE(clientes->AllFetched());
    EXPECT_EQ(clientes->FieldByName("ID_CLIENTE").AsInteger(), 1);
}

TEST_F(ClientOrderTest, AColumnThatCannotOrderFailsTheOpen)
{
    struct Case {
        const char *columns;
        const char *message; // part of the error told
    };
    const Case cases[] = {
        {"TX_NOME", "TX_NOME"},                           // not in the result
        {"TL_OBSERVACAO", "não serve para ordenar"},      // a blob
        {"TX_DESCRICAO;TL_OBSERVACAO", "TL_OBSERVACAO"},  // one of several
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.columns);
        auto produtos = query("SELECT * FROM TST_PRODUTOS", "qryProdutos");
        produtos->SetClientOrder(QString::fromUtf8(c.columns));
        QString message;
        try {
            produtos->Open();
        } catch (const Exception &e) {
            message = e.message();
        }
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
        EXPECT_FALSE(produtos->Active());
    }
}
