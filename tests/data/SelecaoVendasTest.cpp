// The sales window's selection: the series' sales matching the page's
// filter, each value bound, and their total.
#include "OvaniTestSupport.h"

#include "data/vendas/SelecaoVendas.h"
#include "platform/base/Currency.h"

// Series 7 has sales 00001 (A, 1 March, 10), 00002 (X, 15 March, 20) and 00004 (A, 31 March, 80),
// while 00003 (40) belongs to series 8, so no series-7 filter may list it. Order 5 has an item
// billed into sale 4, and order 6 has none.
class SelecaoVendasTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_SITUACAO) VALUES (7, '1', 'A')");
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_SITUACAO) VALUES (8, '2', 'A')");
        executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO) VALUES (5, '00005')");
        executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO) VALUES (6, '00006')");
        venda(1, "00001", 7, "A", "2024-03-01", 10);
        venda(2, "00002", 7, "X", "2024-03-15", 20);
        venda(3, "00003", 8, "A", "2024-03-15", 40);
        venda(4, "00004", 7, "A", "2024-03-31", 80);
        executar("INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PEDIDO) VALUES (1, 4, 5)");
    }
    void venda(int id, const char *codigo, int serie, const char *situacao, const char *data, int total)
    {
        // Builds the row by splicing the fixture's literals into the text, with the dates written
        // as ISO strings.
        executar(QStringLiteral("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_SERIE, TP_SITUACAO, DT_VENDA, VL_TOTAL) "
                                "VALUES (%1, '%2', %3, '%4', '%5', %6)")
                     .arg(id).arg(QString::fromLatin1(codigo)).arg(serie).arg(QString::fromLatin1(situacao))
                     .arg(QString::fromLatin1(data)).arg(total));
    }
    QStringList listadas(const FiltroVendas &filtro)
    {
        // Runs the selection on the module's own sales query and reads the codes in the query's
        // order, so each expected list also checks the ordering.
        Query &vendas = ovani().tblVendas;
        SelecionarVendas(vendas, filtro);
        QStringList codigos;
        for (vendas.First(); !vendas.Eof(); vendas.Next())
            codigos << vendas.FieldByName("CD_VENDA").AsString();
        return codigos;
    }
};

TEST_F(SelecaoVendasTest, EachFilterNarrowsTheSeriesSales)
{
    Query &vendas = ovani().tblVendas;
    // EsvaziarVendas leaves the query with no rows before any filter is chosen.
    EsvaziarVendas(vendas);
    EXPECT_TRUE(vendas.IsEmpty());

    struct Caso {
        const char *nome;
        FiltroVendas filtro;
        QStringList esperadas;
    };
    // Spliced into the SQL, the quoted code would match every row; it lists nothing, which shows
    // the code is bound. Order 00006 exists but has no sale, so it lists none, while 99999 matches
    // no order at all, so that filter is dropped.
    const Caso casos[] = {
        {"series", {.serie = 7}, {"00001", "00002", "00004"}},
        {"code", {.serie = 7, .codigo = "00002"}, {"00002"}},
        {"code with a quote", {.serie = 7, .codigo = "0' OR '1'='1"}, {}},
        {"period, both ends included", {.serie = 7, .inicio = QDate(2024, 3, 15), .fim = QDate(2024, 3, 31)},
         {"00002", "00004"}},
        {"status", {.serie = 7, .situacao = "A"}, {"00001", "00004"}},
        {"order billed into a sale", {.serie = 7, .pedido = "00005"}, {"00004"}},
        {"order billed into none", {.serie = 7, .pedido = "00006"}, {}},
        {"order number nobody has: no filter", {.serie = 7, .pedido = "99999"}, {"00001", "00002", "00004"}},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(listadas(caso.filtro), caso.esperadas) << caso.nome;

    listadas({.serie = 7});
    vendas.Locate("CD_VENDA", "00002");
    // With only the series filter the total is 10 + 20 + 80 = 110: the cancelled 00002 counts and
    // series 8's 40 does not.
    EXPECT_EQ(TotalSelecionado(vendas), Currency(110));
    EXPECT_EQ(vendas.FieldByName("CD_VENDA").AsString(), "00002") << "the current sale stays current";
}
