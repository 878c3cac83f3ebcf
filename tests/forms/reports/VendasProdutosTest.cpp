// The sold-products report: its formats and the summary by code, the
// consigned sales, the batch contained, the series, the serial number, the
// city filter with the summary by code, and an empty list refused.

#include "FixturasRelatorios.h"

#include "data/comercial/udtmOvani.h"
#include "core/FiltrosRelatorio.h"
#include "forms/reports/urelVendasProdutos.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBRadioGroup.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

using namespace Qt::StringLiterals;

// Report fixture for TrelVendasProdutos: SetUp seeds sales and items on top of the shared rows
// from clientesClassesItens, and the helpers pick a format and run the window. Each test then only
// changes the window's filters and checks the printed text.
class VendasProdutosTest : public FixturasRelatoriosTest {
protected:
    // Sales 101, 102 and 105 are the ordinary ones, and their items sum to 85,00 (50 + 6, 20 and
    // 9). Sale 103 is cancelled, 104 is consigned, and item 104 has quantity 0, so the tests can
    // tell which rule each format applies.
    void SetUp() override
    {
        FixturasRelatoriosTest::SetUp();
        clientesClassesItens();
        vendedor(102, u"BETO"_s, 5);
        executar(u"INSERT INTO OVN_FABRICANTES (ID_FABRICANTE, TX_NOME) VALUES (101, 'FABRICA UM')"_s);
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, ID_CLASSE, ID_GRUPO, ID_FABRICANTE) "
                 "VALUES (101, '0101', 'REFRIGERANTE 2L', 101, 101, 101)"_s);
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, ID_CLASSE, ID_GRUPO, ID_FABRICANTE) "
                 "VALUES (102, '0102', 'AMACIANTE', 102, 102, 101)"_s);
        executar(u"INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE) VALUES (101, 'U')"_s);
        executar(u"INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE) VALUES (102, 'D')"_s);
        executar(u"INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO) VALUES (101, 'P-77')"_s);
        // Only sale 101 is linked to order P-77, which the batch format prints in its Nº Pedido
        // column.
        vendaItens(101, {2024, 3, 1}, 101, u"E"_s, 101, {u"ID_PEDIDO=101"_s});
        // vendaItens puts sale 102 alone on series 102 (D); every other sale gets series 101 (U).
        vendaItens(102, {2024, 3, 2}, 102, u"E"_s, 102);
        vendaItens(103, {2024, 3, 3}, 101, u"X"_s, 101);  // cancelled
        vendaItens(104, {2024, 3, 4}, 102, u"C"_s, 101);  // consigned
        vendaItens(105, {2024, 3, 5}, 101, u"E"_s, 101);
        // Item 101 carries batch 000012 and serial S-1, the serial the purchase below ties to
        // DISTRIBUIDORA NORTE. Item 103 has serial S-9, which no purchase holds, so the
        // serial-number format leaves it out.
        item(101, 101, 101, 10, 5, u"000012"_s, u"S-1"_s);
        item(102, 101, 102, 2, 3);
        item(103, 102, 101, 4, 5, u"120"_s, u"S-9"_s);
        item(104, 102, 102, 0, 3);  // quantity 0: never listed
        // Item 105, on cancelled sale 103, is worth 100 x 5,00 = 500,00; its quantity reaches only
        // the summary by code.
        item(105, 103, 101, 100, 5);
        // Batch CONS sits on the consigned sale and does not contain 12, so the batch filter below
        // never picks it.
        item(106, 104, 102, 1, 3, u"CONS"_s);
        item(107, 105, 102, 3, 3, u"A12"_s);
        // Serial S-1 came from a supplier's purchase; S-9 from none.
        executar(u"INSERT INTO QSV_FORNECEDORES (ID_FORNECEDOR, TX_NOME, TP_SITUACAO) VALUES (101, 'DISTRIBUIDORA NORTE', 'A')"_s);
        executar(u"INSERT INTO OVN_COMPRAS (ID_COMPRA, CD_COMPRA, DT_COMPRA, ID_FORNECEDOR, TP_SITUACAO) "
                 "VALUES (101, 'C-1', '2024-02-01', 101, 'A')"_s);
        // The purchase item ties serial S-1 of product 101 to purchase 101, and so to supplier
        // 101.
        executar(u"INSERT INTO OVN_COMPRAS_PRODUTOS (ID_ITEM, ID_COMPRA, ID_PRODUTO, VL_UNITARIO, NR_QUANTIDADE, CD_SERIE) "
                 "VALUES (101, 101, 101, 2, 1, 'S-1')"_s);
        for (Dataset *lista : std::initializer_list<Dataset *>{&dtmOvani()->tblClasses, &dtmOvani()->tblSeries,
                                                               &dtmOvani()->tblVendedores, &dtmOvani()->tblGrupos})
            lista->Close();
    }
    // Wraps venda with the columns every sale here shares: client, seller, TP_VENDA 'V', and a
    // series taken from the id (102 for sale 102, 101 otherwise). Extra colunas, such as
    // ID_PEDIDO, are appended after them.
    void vendaItens(int id, const QDate &dia, int cliente, const QString &situacao, int vendedor,
                    const QStringList &colunas = {})
    {
        venda(id, dia, 0, situacao,
              QStringList{u"ID_CLIENTE=%1"_s.arg(cliente), u"ID_VENDEDOR=%1"_s.arg(vendedor),
                          u"ID_SERIE=%1"_s.arg(id == 102 ? 102 : 101), u"TP_VENDA='V'"_s}
                  + colunas);
    }
    // Inserts one sold item with VL_TOTAL and VL_VENDA both set to quantity x unit price, since %6
    // fills both; item 101 gives 10 x 5 = 50. A missing batch or serial is stored as an empty
    // string, not NULL.
    void item(int id, int venda, int produto, double quantidade, double unitario, const QString &lote = {},
              const QString &serie = {})
    {
        executar(u"INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, VL_UNITARIO, "
                 "VL_TOTAL, VL_VENDA, CD_LOTE, CD_SERIE) VALUES (%1, %2, %3, %4, %5, %6, %6, '%7', '%8')"_s.arg(id)
                     .arg(venda)
                     .arg(produto)
                     .arg(quantidade)
                     .arg(unitario)
                     .arg(quantidade * unitario)
                     .arg(lote, serie));
    }
    // Selects the format by its caption. ASSERT_GE needs a void function, and a caption missing
    // from rdgFormato fails the test there, printing the caption.
    static void escolherFormato(TrelVendasProdutos &janela, const QString &legenda)
    {
        const int indice = janela.rdgFormato->Items().indexOf(legenda);
        ASSERT_GE(indice, 0) << legenda.toStdString();
        janela.rdgFormato->SetItemIndex(indice);
    }
    // Chooses the format and the order index, runs the report, expects it to succeed and returns
    // the text the fixture last captured. The using declaration below keeps the base class's SQL
    // executar visible, since this overload would hide it.
    QString executar(TrelVendasProdutos &janela, const QString &formato, int ordem = 0)
    {
        escolherFormato(janela, formato);
        janela.rdgOrdem->SetItemIndex(ordem);
        EXPECT_TRUE(janela.Executar()) << formato.toStdString();
        return ultimoTexto();
    }
    using FixturasRelatoriosTest::executar;
};

TEST_F(VendasProdutosTest, EachFormatPrintsItsLayoutWithoutConsignedSalesAndCancelledOnesOnlyInTheSummaryByCode)
{
    auto &janela = abrir<TrelVendasProdutos>();
    // A case holds a format caption, an rdgOrdem index, the layout name that must be the last one
    // shown, and strings that must appear in this order.
    struct Caso {
        const char *formato;
        int ordem;
        const char *layout;
        QStringList textos;
    };
    // Sales 101 (MERCADO SOL: 10 x 5,00 + 2 x 3,00), 102 (PADARIA LUA: 4 x
    // 5,00) and 105 (MERCADO SOL: 3 x 3,00): 85,00 in all. The summary by
    // code has no status condition: it counts the 100 x 5,00 the fixture
    // left on cancelled sale 103 too (the program leaves none there).
    const Caso casos[] = {
        {"por Produto", 0, "Relatório de Vendas de Produtos Sintético por Código",
         {"Relatório de Produtos Vendidos", "Código", "Descrição", "Quantidade", "Valor Total", "0101",
          "REFRIGERANTE 2L", "114", "570,00", "0102", "AMACIANTE", "5", "15,00", "Total Geral", "119", "585,00"}},
        {"por Produto", 1, "Relatório de Vendas de Produtos Sintético",
         {"Relatório de Produtos Vendidos", "0102", "AMACIANTE", "5", "15,00", "0101", "REFRIGERANTE 2L", "14",
          "70,00", "Total Geral", "19", "85,00"}},
        {"por Pedido", 0, "Relatório de Produtos Vendidos por Venda",
         {"Venda:", "000101", "Data:", "01/03/2024", "Cliente:", "MERCADO SOL", "Valor Unitário", "0101", "10", "5,00",
          "50,00", "0102", "Total da Venda", "56,00", "000102", "PADARIA LUA", "20,00", "000105", "9,00",
          "Total Geral", "85,00"}},
        {"por Lote", 0, "Relatório de Vendas de Produtos por Lote",
         {"Data Venda", "Nº Pedido", "Nº Nota", "Tp", "Cliente", "Estado", "Lote", "01/03/2024", "P-77", "000101", "V",
          "MERCADO SOL", "PR", "000012", "10", "50,00", "02/03/2024", "000102", "120", "20,00", "A12", "Total Geral",
          "85,00"}},
        {"por Cliente", 0, "Relatório de Vendas de Produtos por Cliente",
         {"Cliente:", "MERCADO SOL", "Código", "0101", "0102", "0102", "Total por Cliente:", "65,00", "PADARIA LUA",
          "Total por Cliente:", "20,00", "Total Geral:", "85,00"}},
        {"por Fabricante", 0, "Relatório de Vendas de Produtos por Fabricante",
         {"Relatório de Vendas de Produtos por Consignatário", "Fabricante:", "FABRICA UM", "Total Geral", "85,00"}},
        {"por Número de Série", 0, "Relatório de Vendas de Produtos por Número de Série",
         {"Fornecedor:", "DISTRIBUIDORA NORTE", "Data da Venda", "Número de Série", "01/03/2024", "000101",
          "MERCADO SOL", "REFRIGERANTE 2L", "S-1", "5,00", "Total Geral", "5,00"}},
        {"por Vendedor", 0, "Relatório de Produtos Vendidos por Vendedor",
         {"Vendedor:", "ANA", "Total do Vendedor", "65,00", "BETO", "Total do Vendedor", "20,00", "Total Geral",
          "85,00"}},
        {"por Classe e Grupo", 0, "Relatório de Produtos Vendidos por Classe",
         {"Relatório de Produtos Vendidos por Classe e Grupo", "Classe:", "BEBIDAS", "Grupo:", "REFRIGERANTES",
          "Total do Grupo", "70,00", "Total da Classe", "70,00", "LIMPEZA", "SABOES", "15,00", "Total Geral",
          "85,00"}},
    };
    // One window serves every case. By code, 0101 is 10 + 4 + 100 = 114 (570,00) and 0102 is 2 + 0
    // + 3 = 5 (15,00), giving 119 and 585,00. By description, 0101 drops the cancelled 100,
    // leaving 14 and 70,00, and comes after AMACIANTE. Sale 101 totals 50 + 6 = 56,00, MERCADO SOL
    // 56 + 9 = 65,00, and class BEBIDAS 50 + 20 = 70,00.
    for (const Caso &caso : casos) {
        const QString texto = executar(janela, QString::fromUtf8(caso.formato), caso.ordem);
        EXPECT_EQ(mostrados.last(), QString::fromUtf8(caso.layout));
        // The serial-number case expects 5,00, item 101's unit price, on the S-1 line and as Total
        // Geral. The seller case puts 65,00 (sales 101 and 105) under ANA and 20,00 (sale 102)
        // under BETO.
        EXPECT_TRUE(containsInOrder(texto, caso.textos)) << caso.formato << ": " << texto.toStdString();
        // No format may show cancelled sale 103, consigned sale 104, the 500,00 of item 105 or
        // serial S-9. The summary by code counts item 105 only inside 570,00.
        for (const char *fora : {"000103", "000104", "500,00", "S-9"})
            EXPECT_FALSE(texto.contains(QString::fromLatin1(fora))) << caso.formato << ": " << fora;
    }
    // The kits format, which has nothing to print, is not offered.
    EXPECT_FALSE(janela.rdgFormato->Items().contains(u"por Kits"_s));
    // Eight captions remain: the eight formats the cases above go through.
    EXPECT_EQ(janela.rdgFormato->Items().size(), 8);
}

// Each filter is switched on, checked with one report and switched back off before the next,
// because the window keeps its settings between runs.
TEST_F(VendasProdutosTest, ConsignedBatchSeriesAndCityChooseTheSales)
{
    auto &janela = abrir<TrelVendasProdutos>();
    // Only the consigned sale, then none of them again.
    janela.cb_consignado->setChecked(true);
    QString texto = executar(janela, u"por Pedido"_s);
    // With the box ticked, only sale 104 is listed, with its 1 x 3,00.
    EXPECT_TRUE(containsInOrder(texto, {"000104", "PADARIA LUA", "AMACIANTE", "Total Geral", "3,00"})) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"000101"_s));
    janela.cb_consignado->setChecked(false);

    // A batch of 12 is found inside 000012, 120 and A12, kept as typed.
    janela.lote->edtTexto->setFocus();
    // The text is typed and focus then moves away, so whatever the field does on leaving runs
    // before the check that it still holds 12.
    TypeText(janela.lote->edtTexto, u"12"_s);
    janela.rdgOrdem->setFocus();
    EXPECT_EQ(janela.lote->edtTexto->text(), u"12"_s);
    // Batch 12 matches items 101 (50,00), 103 (20,00) and 107 (9,00), for 79,00 in all.
    texto = executar(janela, u"por Lote"_s);
    EXPECT_TRUE(containsInOrder(texto, {"000012", "50,00", "120", "20,00", "A12", "9,00", "Total Geral", "79,00"}))
        << texto.toStdString();
    // Ticking chkTodos drops the batch filter for the steps that follow.
    janela.lote->chkTodos->setChecked(true);

    // The series D holds sale 102 alone.
    ASSERT_TRUE(dtmOvani()->tblSeries.Locate(u"ID_SERIE"_s, 102));
    janela.serie->chkTodos->setChecked(false);
    texto = executar(janela, u"por Pedido"_s);
    EXPECT_TRUE(containsInOrder(texto, {"000102", "Total Geral", "20,00"})) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"000101"_s));
    janela.serie->chkTodos->setChecked(true);

    // The serial number (" Nº Serie ": chkSeries, edtSeries) narrows the items too.
    EXPECT_EQ(janela.numeroSerie->chkTodos->objectName(), u"chkSeries"_s);
    EXPECT_EQ(janela.numeroSerie->edtTexto->objectName(), u"edtSeries"_s);
    janela.numeroSerie->chkTodos->setChecked(false);
    // S-9 is on item 103 alone, so only sale 102 remains, with its 4 x 5,00 = 20,00.
    janela.numeroSerie->edtTexto->setText(u"S-9"_s);
    texto = executar(janela, u"por Pedido"_s);
    EXPECT_TRUE(containsInOrder(texto, {"000102", "REFRIGERANTE 2L", "Total Geral", "20,00"})) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"000101"_s));
    janela.numeroSerie->chkTodos->setChecked(true);

    // The summary by code takes the client's city (the statement joins the
    // client): MERCADO SOL's sales 101, 103 and 105.
    ASSERT_TRUE(janela.tblCidades.Locate(u"TX_CIDADE"_s, u"CURITIBA"_s));
    janela.cidade->chkTodos->setChecked(false);
    // 0101 is 10 + 100 (cancelled 103 still counts here) = 110 and 550,00, and 0102 is 2 + 3 = 5
    // and 15,00. That gives 115 and 565,00, without item 103 of PADARIA LUA's sale 102.
    texto = executar(janela, u"por Produto"_s);
    EXPECT_EQ(mostrados.last(), u"Relatório de Vendas de Produtos Sintético por Código"_s);
    EXPECT_TRUE(containsInOrder(texto, {"0101", "110", "550,00", "0102", "5", "15,00", "Total Geral", "115", "565,00"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"20,00"_s)) << "PADARIA LUA's sale";
}

// Adds sale 106 with no ID_CLIENTE column and sale 107 with a returned line of quantity -1. The
// summary is then run under four settings.
TEST_F(VendasProdutosTest, TheSummaryByCodeNetsReturnedLinesAndCountsSalesWithoutAClient)
{
    // A counter sale without a client (2 x 5,00), and a sale of PADARIA LUA
    // that takes one AMACIANTE back (-1 x 3,00) beside one REFRIGERANTE.
    venda(106, {2024, 3, 6}, 0, u"E"_s, {u"ID_VENDEDOR=101"_s, u"ID_SERIE=101"_s, u"TP_VENDA='V'"_s});
    item(108, 106, 101, 2, 5);
    // vendaItens gives sale 107 client 102 and seller 101, on series 101.
    vendaItens(107, {2024, 3, 7}, 102, u"E"_s, 101);
    item(109, 107, 102, -1, 3);
    item(110, 107, 101, 1, 5);
    auto &janela = abrir<TrelVendasProdutos>();
    // curitiba applies the city filter on CURITIBA; consignado ticks the consigned box.
    struct Caso {
        const char *nome;
        int ordem;
        bool curitiba;
        bool consignado;
        const char *layout;
        QStringList textos;
    };
    // Values by code: 0101 is 50 + 20 + 500 + 10 + 5 = 585,00, and 0102 is 6 + 0 + 9 - 3 = 12,00,
    // so the -1 line nets against the sold ones. By description keeps 10 + 4 + 1 = 15 (75,00) and
    // 2 + 3 = 5 (15,00). It leaves out sales 103 and 106 and items 104 and 109.
    const Caso casos[] = {
        // 0101: 10 + 4 + 100 (cancelled 103) + 2 + 1; 0102: 2 + 0 + 3 - 1.
        {"by code", 0, false, false, "Relatório de Vendas de Produtos Sintético por Código",
         {"0101", "REFRIGERANTE 2L", "117", "585,00", "0102", "AMACIANTE", "4", "12,00", "Total Geral", "121",
          "597,00"}},
        // The client's city leaves out the sale without a client.
        {"by code in CURITIBA", 0, true, false, "Relatório de Vendas de Produtos Sintético por Código",
         {"0101", "110", "550,00", "0102", "5", "15,00", "Total Geral", "115", "565,00"}},
        // "Venda Consignada" ticked: the consigned sale 104 alone.
        {"by code, consigned", 0, false, true, "Relatório de Vendas de Produtos Sintético por Código",
         {"0102", "AMACIANTE", "1", "3,00", "Total Geral", "1", "3,00"}},
        // By description keeps its rules: items of sales with a client, not
        // cancelled, quantity above 0.
        {"by description", 1, false, false, "Relatório de Vendas de Produtos Sintético",
         {"0102", "AMACIANTE", "5", "15,00", "0101", "REFRIGERANTE 2L", "15", "75,00", "Total Geral", "20", "90,00"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // chkTodos is ticked, meaning every city, unless the case wants CURITIBA; only then is
        // CURITIBA located.
        janela.cidade->chkTodos->setChecked(!caso.curitiba);
        if (caso.curitiba)
            ASSERT_TRUE(janela.tblCidades.Locate(u"TX_CIDADE"_s, u"CURITIBA"_s));
        janela.cb_consignado->setChecked(caso.consignado);
        const QString texto = executar(janela, u"por Produto"_s, caso.ordem);
        EXPECT_EQ(mostrados.last(), QString::fromUtf8(caso.layout));
        EXPECT_TRUE(containsInOrder(texto, caso.textos)) << texto.toStdString();
        // The consigned case must show no REFRIGERANTE, since sale 104 sold only AMACIANTE.
        if (caso.consignado)
            EXPECT_FALSE(texto.contains(u"REFRIGERANTE"_s)) << texto.toStdString();
    }
}

// ARROZ (id 103, code 0100) and CAFE (id 104, code 0001) have codes that sort before 0101 but ids
// that come after, so the listing must follow the codes.
TEST_F(VendasProdutosTest, TheSummaryByCodeListsTheCodesInOrderWhateverTheProductsIds)
{
    // Products made after the others, with codes that come before theirs.
    executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, ID_CLASSE, ID_GRUPO) "
             "VALUES (103, '0100', 'ARROZ', 102, 102)"_s);
    executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, ID_CLASSE, ID_GRUPO) "
             "VALUES (104, '0001', 'CAFE', 101, 101)"_s);
    vendaItens(108, {2024, 3, 8}, 101, u"E"_s, 101);
    item(111, 108, 103, 1, 6);
    item(112, 108, 104, 2, 4);
    auto &janela = abrir<TrelVendasProdutos>();
    // Sale 108 adds 2 x 4,00 = 8,00 and 1 x 6,00 to the earlier 114 + 5. That gives 122 units and
    // 570 + 15 + 8 + 6 = 599,00.
    const QString texto = executar(janela, u"por Produto"_s);
    EXPECT_EQ(mostrados.last(), u"Relatório de Vendas de Produtos Sintético por Código"_s);
    EXPECT_TRUE(containsInOrder(texto, {"0001", "CAFE", "2", "8,00", "0100", "ARROZ", "1", "6,00", "0101",
                                        "REFRIGERANTE 2L", "114", "570,00", "0102", "AMACIANTE", "5", "15,00",
                                        "Total Geral", "122", "599,00"}))
        << texto.toStdString();
}

TEST_F(VendasProdutosTest, AListWithNothingTickedIsRefusedAndNothingIsShown)
{
    auto &janela = abrir<TrelVendasProdutos>();
    // chkMulti switches the class filter to its checklist; with nothing ticked in lstItens,
    // Executar must refuse.
    janela.classes->chkMulti->setChecked(true);
    // The OK answer is queued before Executar, so the warning box it opens gets its answer.
    dialogs->Answer(DialogService::Ok);
    EXPECT_FALSE(janela.Executar());
    EXPECT_EQ(dialogs->lastText(), u"Marque ao menos um item da lista de Classe."_s);
    // No PDF is produced and qryVendas is never opened, so the refusal comes before the query
    // runs.
    EXPECT_TRUE(pdfs.isEmpty());
    EXPECT_FALSE(janela.qryVendas.Active());

    // Ticking one runs the report on that class alone.
    for (int i = 0; i < janela.classes->lstItens->Count(); ++i)
        janela.classes->lstItens->SetChecked(i, janela.classes->lstItens->ItemText(i) == u"LIMPEZA"_s);
    // With only LIMPEZA ticked, AMACIANTE's 6,00 + 9,00 = 15,00 is the whole report, and BEBIDAS
    // is absent.
    const QString texto = executar(janela, u"por Classe e Grupo"_s);
    EXPECT_TRUE(containsInOrder(texto, {"LIMPEZA", "SABOES", "AMACIANTE", "Total Geral", "15,00"})) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"BEBIDAS"_s));
}

}  // namespace
