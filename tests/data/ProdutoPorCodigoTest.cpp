/*
 * Checks the product lookup by a typed or scanned code and the code-reading box built on it. The
 * fixture seeds five products so that one code appears in two different columns, one maker's code
 * is shared, one code holds a quote and one product is inactive. The first test calls
 * ProdutoPorCodigo directly over the test connection. The second wires the same lookup into a
 * CaixaLeituraCodigo through its Procurar and Encontrado callbacks, then drives it with keystrokes
 * and queued dialog answers.
 */
#include "core/SistemaTestSupport.h"
#include "support/WindowTesting.h"

#include "core/CaixaLeituraCodigo.h"
#include "data/comercial/ProdutoPorCodigo.h"

namespace {

using namespace Qt::StringLiterals;

class ProdutoPorCodigoTest : public SistemaTest {
protected:
    void SetUp() override
    {
        // The base setup runs before any insert, so the rows go into the database this test reads.
        SistemaTest::SetUp();
        // Product 2's stock code is product 1's EAN: the EAN wins.
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_EAN, CD_PRODUTO_FABRICANTE, TX_DESCRICAO, "
                 "TP_SITUACAO) VALUES (1, '100', '7891234567895', 'FAB-9', 'Parafuso', 'A')"_s);
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_EAN, CD_PRODUTO_FABRICANTE, TX_DESCRICAO, "
                 "TP_SITUACAO) VALUES (2, '7891234567895', NULL, 'X1', 'Porca', 'A')"_s);
        // Product 3 has no EAN, so that column is null; the doubled quote is the SQL escape, so
        // its maker's code is stored as OLD'1. It is inactive ('I'), which only the active-only
        // lookup at the end of the first test excludes. The products inserted next use their id as
        // stock code and go in as 9, then 4, so the expected 4 shows the match is chosen by id,
        // not by insertion order.
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_PRODUTO_FABRICANTE, TX_DESCRICAO, "
                 "TP_SITUACAO) VALUES (3, '300', 'OLD''1', 'Arruela', 'I')"_s);
        // Two products of one maker's code: the lower id is the first match.
        for (int id : {9, 4})
            executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_PRODUTO_FABRICANTE, TX_DESCRICAO, "
                     "TP_SITUACAO) VALUES (%1, '%1', 'DUP', 'Bucha', 'A')"_s.arg(id));
    }
};

TEST_F(ProdutoPorCodigoTest, ACodeIsLookedUpAsEanThenStockCodeThenMakersCode)
{
    Connection &conexao = database().connection();
    // One input code and the product id it should find; nullopt means no product.
    struct Caso {
        QString codigo;
        std::optional<int> produto;
    };
    const Caso casos[] = {
        {u"7891234567895"_s, 1},  // EAN before the other product's stock code
        {u"  100 "_s, 1},         // stock code, trimmed
        {u"X1"_s, 2},             // maker's code
        {u"DUP"_s, 4},            // several products: the lowest id
        {u"OLD'1"_s, 3},          // a quote is part of the code
        {u"x1"_s, std::nullopt},  // codes compare exactly
        {u"999"_s, std::nullopt},
        {u"   "_s, std::nullopt},
    };
    // The code is streamed on failure so that a failing case names itself.
    for (const Caso &caso : casos)
        EXPECT_EQ(ProdutoPorCodigo(conexao, caso.codigo), caso.produto) << caso.codigo.toStdString();
    // The third argument limits the search to active products: '300' is the stock code of product
    // 3, which is inactive, so nothing is found.
    EXPECT_EQ(ProdutoPorCodigo(conexao, u"300"_s, true), std::nullopt) << "inactive, when only active ones count";
}

TEST_F(ProdutoPorCodigoTest, TheBoxHandsOnWhatItFindsAndRefusesAnUnknownCode)
{
    QWidget janela;
    auto *caixa = new CaixaLeituraCodigo(&janela);
    Connection &conexao = database().connection();
    // Procurar receives the typed text and returns the id found, if any; Encontrado receives each
    // id that is handed on, collected in lidos.
    caixa->Procurar = [&conexao](const QString &codigo) { return ProdutoPorCodigo(conexao, codigo); };
    QList<int> lidos;
    caixa->Encontrado = [&lidos](int id) { lidos << id; };
    // The window is shown and made active so that the typed keys reach the focused box.
    ShowActive(janela);

    caixa->setFocus();
    // FAB-9 is product 1's maker's code, so Return hands on id 1 through the third lookup tier.
    TypeText(caixa, u"FAB-9"_s);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(lidos, QList<int>{1});
    EXPECT_TRUE(caixa->text().isEmpty()) << "ready for the next code";

    // The Ok is queued before the unknown code, so the warning the box shows is answered instead
    // of waiting.
    dialogs->Answer(DialogService::Ok);
    TypeText(caixa, u"12345"_s);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(lidos, QList<int>{1});
    // The refusal gives exactly one beep and this text; nothing is added to lidos.
    EXPECT_EQ(dialogs->beeps(), 1);
    EXPECT_EQ(dialogs->lastText(), u"CÓDIGO NÃO CADASTRADO"_s);
    EXPECT_TRUE(caixa->text().isEmpty());
    EXPECT_TRUE(caixa->hasFocus());

    // A blank box reads nothing.
    PressKey(Qt::Key_Return);
    // With the box empty, Return neither beeps, warns nor hands on an id, and no answer was queued
    // for it.
    EXPECT_EQ(dialogs->beeps(), 1);
    EXPECT_EQ(lidos, QList<int>{1});
}

} // namespace
