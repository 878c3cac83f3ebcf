// A query reading a part at a time prepares its statement once: the next
// query of the same text takes it back. Each reads its own parameters and
// rows, two reading at once never share one, and a change of metadata
// prepares everything anew.

#include "DbTestSupport.h"

#include "platform/db/TransactionScope.h"

namespace {

const QString PorCodigo = QStringLiteral("SELECT ID_PRODUTO, TX_DESCRICAO FROM TST_PRODUTOS WHERE CD_PRODUTO = :CD");
const QString EmOrdem = QStringLiteral("SELECT ID_PRODUTO FROM TST_PRODUTOS ORDER BY ID_PRODUTO");

} // namespace

class StatementReuseTest : public DbLayerTest {
protected:
    // The description a fresh query of `PorCodigo` reads for `codigo`;
    // empty when none.
    QString descricao(const QString &codigo)
    {
        Query consulta(connection());
        consulta.SetSQL(PorCodigo);
        consulta.ParamByName("CD").SetAsString(codigo);
        consulta.Open();
        return consulta.IsEmpty() ? QString() : consulta.FieldByName("TX_DESCRICAO").AsString();
    }
    // Every id a query reads from the row it stands on to the end.
    static QList<int> restantes(Query &consulta)
    {
        QList<int> ids;
        for (; !consulta.Eof(); consulta.Next())
            ids << consulta.FieldByName("ID_PRODUTO").AsInteger();
        return ids;
    }
};

TEST_F(StatementReuseTest, EachQueryOfTheSameTextReadsItsOwnParameters)
{
    addProduct(1, "A1", "PARAFUSO");
    addProduct(2, "B2", "PORCA");
    struct Caso {
        const char *codigo, *esperado;
    };
    const Caso casos[] = {{"A1", "PARAFUSO"}, {"B2", "PORCA"}, {"ZZ", ""}, {"A1", "PARAFUSO"}};
    for (const Caso &caso : casos)
        EXPECT_EQ(descricao(QString::fromLatin1(caso.codigo)), QString::fromLatin1(caso.esperado)) << caso.codigo;

    // One query moving from a text to another and back.
    Query consulta(connection());
    consulta.SetSQL(PorCodigo);
    consulta.ParamByName("CD").SetAsString("B2");
    consulta.Open();
    EXPECT_EQ(consulta.FieldByName("ID_PRODUTO").AsInteger(), 2);
    consulta.SetSQL("SELECT COUNT(*) AS QT FROM TST_PRODUTOS");
    consulta.Open();
    EXPECT_EQ(consulta.FieldByName("QT").AsInteger(), 2);
    consulta.SetSQL(PorCodigo);
    consulta.ParamByName("CD").SetAsString("A1");
    consulta.Open();
    EXPECT_EQ(consulta.FieldByName("TX_DESCRICAO").AsString(), QStringLiteral("PARAFUSO"));
}

TEST_F(StatementReuseTest, QueriesReadingAtOnceKeepTheirOwnRows)
{
    constexpr int Produtos = Dataset::FetchBatch * 2 + 50;
    {
        TransactionScope escopo(connection());
        for (int id = 1; id <= Produtos; ++id)
            addProduct(id, QStringLiteral("C%1").arg(id), QStringLiteral("ITEM %1").arg(id));
        escopo.Commit();
    }
    QList<int> todos;
    for (int id = 1; id <= Produtos; ++id)
        todos << id;

    // One statement of the text left idle: only one of the two takes it.
    query(EmOrdem)->Open();
    auto primeira = query(EmOrdem);
    primeira->Open();
    auto segunda = query(EmOrdem);
    segunda->Open();
    // Both past their first part, the cursors still open.
    for (int i = 0; i < Dataset::FetchBatch + 10; ++i) {
        primeira->Next();
        segunda->Next();
    }
    ASSERT_FALSE(primeira->AllFetched());
    ASSERT_FALSE(segunda->AllFetched());
    // A third of the same text, opened and gone, while both read on.
    EXPECT_EQ(descricao("C7"), QStringLiteral("ITEM 7"));
    auto terceira = query(EmOrdem);
    terceira->Open();
    EXPECT_EQ(restantes(*terceira), todos);
    terceira.reset();
    auto quarta = query(EmOrdem);
    quarta->Open();

    EXPECT_EQ(restantes(*primeira), todos.mid(Dataset::FetchBatch + 10));
    EXPECT_EQ(restantes(*quarta), todos);
    EXPECT_EQ(restantes(*segunda), todos.mid(Dataset::FetchBatch + 10));
}

TEST_F(StatementReuseTest, AChangeOfMetadataPreparesTheTextAnew)
{
    exec("CREATE TABLE TST_REUSO (ID INTEGER NOT NULL, TX_NOME VARCHAR(10))");
    exec("INSERT INTO TST_REUSO (ID, TX_NOME) VALUES (1, 'UM')");
    const QString texto = QStringLiteral("SELECT * FROM TST_REUSO");
    {
        auto antes = query(texto);
        antes->Open();
        EXPECT_EQ(antes->Fields().size(), 2);
    }
    exec("ALTER TABLE TST_REUSO ADD TX_NOVA VARCHAR(5) DEFAULT 'X'");
    auto depois = query(texto);
    depois->Open();
    ASSERT_NE(depois->FindField("TX_NOVA"), nullptr);
    EXPECT_EQ(depois->FieldByName("TX_NOME").AsString(), QStringLiteral("UM"));
    depois.reset();
    exec("DROP TABLE TST_REUSO");
}
