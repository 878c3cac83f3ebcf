/*
 * Exercises client-side filtering, Locate, Lookup and bookmarks on an open query of four products.
 * FilterTest seeds rows that differ in status, group, date and description, including an empty
 * description and NULL dates, and opens them ordered by ID_PRODUTO. visibleIds walks the rows from
 * First to Eof, so it moves the cursor and sees only the rows the active filter lets through. A
 * filter acts only once its text is set and SetFiltered(true) is called, and it also applies to
 * rows posted afterwards.
 */
#include "DbTestSupport.h"

#include "platform/base/Exception.h"
#include "platform/db/FilterExpression.h"

class FilterTest : public DbLayerTest {
protected:
    void SetUp() override
    {
        DbLayerTest::SetUp();
        addProduct(1, "A1", "Água mineral", 1);
        addProduct(2, "B2", "Biscoito", 2);
        addProduct(3, "C3", "Café", 2);
        addProduct(4, "D4", "Detergente", 3);
        // Product 3 becomes the only inactive row, so TP_SITUACAO <> 'A' has exactly one match.
        exec("UPDATE TST_PRODUTOS SET TP_SITUACAO = 'I', TL_OBSERVACAO = NULL WHERE ID_PRODUTO = 3");
        // An empty string rather than NULL, so that ID 4 is matched by = '' and the filter case
        // has to accept either form.
        exec("UPDATE TST_PRODUTOS SET TX_DESCRICAO = '' WHERE ID_PRODUTO = 4");
        // Only products 1 and 2 get a date; the IS NULL case expects 3 and 4.
        exec("UPDATE TST_PRODUTOS SET DT_CADASTRO = '2024-01-10' WHERE ID_PRODUTO <= 2");
        products = query("SELECT * FROM TST_PRODUTOS ORDER BY ID_PRODUTO");
        products->Open();
    }
    QList<int> visibleIds()
    {
        QList<int> ids;
        // Leaves the cursor past the last visible row, so a test that needs a current row must
        // move again.
        for (products->First(); !products->Eof(); products->Next())
            ids << products->FieldByName("ID_PRODUTO").AsInteger();
        return ids;
    }
    std::unique_ptr<Query> products;
};

TEST_F(FilterTest, ExpressionsSelectTheRows)
{
    struct Case {
        const char *filter;
        QList<int> ids;
    };
    // The date literal '10/01/2024' is written day/month/year and must compare equal to the stored
    // 2024-01-10. The final case finds nothing because 'café' differs in case from 'Café'.
    const Case cases[] = {
        {"TP_SITUACAO = 'A'", {1, 2, 4}},
        {"TP_SITUACAO <> 'A'", {3}},
        {"ID_GRUPO = 2 AND TP_SITUACAO = 'A'", {2}},
        {"(ID_GRUPO = 1) OR (ID_GRUPO = 3)", {1, 4}},
        {"NOT (ID_GRUPO = 2)", {1, 4}},
        {" 1=1 AND ID_GRUPO >= 2", {2, 3, 4}},
        {"ID_PRODUTO < 3", {1, 2}},
        {"ID_PRODUTO <= 3 AND ID_PRODUTO > 1", {2, 3}},
        {"TX_DESCRICAO LIKE '%i%'", {1, 2}},
        {"CD_PRODUTO LIKE 'C%'", {3}},
        {"TX_DESCRICAO NOT LIKE 'B%'", {1, 3, 4}},
        {"(TX_DESCRICAO = '') OR (TX_DESCRICAO IS NULL)", {4}},
        {"DT_CADASTRO IS NULL", {3, 4}},
        {"DT_CADASTRO IS NOT NULL AND DT_CADASTRO >= '10/01/2024'", {1, 2}},
        {"VL_VENDA > 2", {2, 3, 4}},
        {"TX_DESCRICAO = 'café'", {}}, // with regard to case
    };
    products->SetFiltered(true);
    for (const Case &c : cases) {
        products->SetFilter(c.filter);
        EXPECT_EQ(visibleIds(), c.ids) << c.filter;
        // RecordCount counts only the rows that pass the filter, matching the walked list.
        EXPECT_EQ(products->RecordCount(), c.ids.size()) << c.filter;
    }
    products->SetFiltered(false);
    EXPECT_EQ(products->RecordCount(), 4);
}

TEST_F(FilterTest, AFilterIsSwitchedOnAndOffAndAppliesToPostedRows)
{
    products->SetFilter("TP_SITUACAO = 'A'");
    // The text is set but filtering is still off, so all 4 rows count.
    EXPECT_EQ(products->RecordCount(), 4); // not yet on
    products->SetFiltered(true);
    EXPECT_EQ(products->RecordCount(), 3);
    products->First();
    products->Edit();
    products->FieldByName("TP_SITUACAO").SetAsString("I");
    products->Post();
    // Product 1, now posted as 'I', drops out of the filtered rows at once and leaves 2 and 4.
    EXPECT_EQ(visibleIds(), QList<int>({2, 4}));
    products->SetFiltered(false);
    EXPECT_EQ(products->RecordCount(), 4);
    // Malformed text, here an unclosed quote or a doubled operator, is refused when it is set,
    // even with filtering off.
    EXPECT_THROW(products->SetFilter("TP_SITUACAO = 'A"), Exception);
    EXPECT_THROW(products->SetFilter("TP_SITUACAO = = 'A'"), Exception);
}

TEST(FilterExpressionLike, WildcardsMatch)
{
    EXPECT_TRUE(FilterExpression::like("Biscoito", "%sco%"));
    // '_' stands for exactly one character: B, then i, then "sc", then anything, ending in o.
    EXPECT_TRUE(FilterExpression::like("Biscoito", "B_sc%o"));
    EXPECT_FALSE(FilterExpression::like("Biscoito", "%x%"));
    EXPECT_TRUE(FilterExpression::like("", "%"));
    // The third argument makes the match ignore case, accented letters included (Ç against ç).
    EXPECT_TRUE(FilterExpression::like("ação", "AÇ%", true));
}

TEST_F(FilterTest, LocateExactOnSeveralFieldsAndByCaseInsensitivePrefix)
{
    // Field names are separated by ';' and the values are matched in the same order: group 2 and
    // status 'I' is product 3.
    EXPECT_TRUE(products->Locate("ID_GRUPO;TP_SITUACAO", {2, "I"}));
    EXPECT_EQ(products->FieldByName("ID_PRODUTO").AsInteger(), 3);
    // By default the match is exact and case-sensitive, and a failed Locate keeps the current row.
    EXPECT_FALSE(products->Locate("TX_DESCRICAO", "biscoito"));
    EXPECT_EQ(products->FieldByName("ID_PRODUTO").AsInteger(), 3); // no move
    EXPECT_TRUE(products->Locate("TX_DESCRICAO", "biscoito", LocateOption::CaseInsensitive));
    EXPECT_EQ(products->FieldByName("ID_PRODUTO").AsInteger(), 2);
    // PartialKey matches a prefix; "ÁGUA" reaches "Água mineral" only together with
    // CaseInsensitive, as the next line shows.
    EXPECT_TRUE(products->Locate("TX_DESCRICAO", "ÁGUA", LocateOption::CaseInsensitive | LocateOption::PartialKey));
    EXPECT_EQ(products->FieldByName("ID_PRODUTO").AsInteger(), 1);
    EXPECT_FALSE(products->Locate("TX_DESCRICAO", "ÁGUA", LocateOption::PartialKey));
    EXPECT_TRUE(products->Locate("ID_PRODUTO", "4")); // text compared as a number
    EXPECT_EQ(products->Lookup("ID_PRODUTO", {2}, "CD_PRODUTO").toString(), "B2");
    // The cursor is still on ID 4, where the Locate above left it.
    EXPECT_EQ(products->FieldByName("ID_PRODUTO").AsInteger(), 4); // Lookup does not move
    // An unknown field name throws instead of returning false.
    EXPECT_THROW(products->Locate("NAO_EXISTE", 1), Exception);
}

// A whole-number column sought by any kind of value: the same row as the
// value compared as a number, a NULL matched only by NULL.
TEST_F(FilterTest, LocateOnAWholeNumberColumnComparesTheValuesAsNumbers)
{
    addProduct(5, "E5", "Esponja", 3);
    exec("UPDATE TST_PRODUTOS SET ID_GRUPO = NULL WHERE ID_PRODUTO = 4");
    // Re-reads the open query so that it sees product 5 and the NULL group of product 4.
    products->Refresh();
    struct Case {
        const char *fields;
        QVariantList values;
        int expected; // 0: not found
    };
    const Case cases[] = {
        {"ID_GRUPO", {2}, 2},
        {"ID_GRUPO", {qint64(3)}, 5},
        {"ID_GRUPO", {QStringLiteral("1")}, 1},
        {"ID_GRUPO", {2.0}, 2},
        {"ID_GRUPO", {9}, 0},
        {"ID_GRUPO", {QVariant()}, 4},
        {"ID_GRUPO;TP_SITUACAO", {2, QStringLiteral("I")}, 3},
        {"TP_SITUACAO;ID_GRUPO", {QStringLiteral("A"), 3}, 5},
    };
    for (const Case &c : cases) {
        // Every case starts from the same row, so no result depends on where the previous case
        // left the cursor.
        products->First();
        const bool found = products->Locate(QString::fromLatin1(c.fields), c.values);
        EXPECT_EQ(found, c.expected != 0) << c.fields << " " << c.values.front().toString().toStdString();
        if (found)
            EXPECT_EQ(products->FieldByName("ID_PRODUTO").AsInteger(), c.expected) << c.fields;
    }
    // Lookup goes through the same numeric matching: group 3 gives E5.
    EXPECT_EQ(products->Lookup("ID_GRUPO", {3}, "CD_PRODUTO").toString(), QStringLiteral("E5"));
}

TEST_F(FilterTest, BookmarksReturnToTheRowAlsoAfterRefresh)
{
    products->Locate("ID_PRODUTO", 3);
    Bookmark mark = products->GetBookmark();
    products->First();
    EXPECT_TRUE(products->GotoBookmark(mark));
    EXPECT_EQ(products->FieldByName("ID_PRODUTO").AsInteger(), 3);
    products->First();
    // The rows are read again, yet the bookmark still finds ID 3, because it follows the row's key
    // and not its position.
    products->Refresh(); // new rows, same key
    EXPECT_TRUE(products->BookmarkValid(mark));
    EXPECT_TRUE(products->GotoBookmark(mark));
    EXPECT_EQ(products->FieldByName("ID_PRODUTO").AsInteger(), 3);
    products->Delete();
    // Once the row is deleted, its bookmark no longer leads anywhere and GotoBookmark returns
    // false.
    EXPECT_FALSE(products->GotoBookmark(mark));
}
