// The ordered-products report: its formats, the CFOP list replacing the
// single CFOP, the batch typed short, and an empty list refused.

#include "FixturasRelatorios.h"

#include "data/comercial/udtmOvani.h"
#include "core/FiltrosRelatorio.h"
#include "forms/reports/urelPedidosProdutos.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DBRadioGroup.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

using namespace Qt::StringLiterals;

// Fixture of two products, two CFOPs and three orders on top of the shared report fixture; the
// order and item rows added here yield every total the tests below expect.
class PedidosProdutosTest : public FixturasRelatoriosTest {
protected:
    void SetUp() override
    {
        FixturasRelatoriosTest::SetUp();
        clientesClassesItens();
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, ID_CLASSE, ID_GRUPO) "
                 "VALUES (101, '0101', 'REFRIGERANTE 2L', 101, 101)"_s);
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, ID_CLASSE, ID_GRUPO) "
                 "VALUES (102, '0102', 'SABAO EM PO', 102, 102)"_s);
        executar(u"INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP, TX_TITULO) VALUES (101, '5102', 'VENDA NO ESTADO')"_s);
        executar(u"INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP, TX_TITULO) VALUES (102, '6102', 'VENDA FORA')"_s);
        // Orders 101 and 102 differ in client, CFOP and situation; order 103, in situation X, is
        // the cancelled one that every format must leave out, though its 500,00 item would swamp
        // the totals.
        pedido(101, {2024, 3, 1}, 101, 101, u"A"_s);
        pedido(102, {2024, 3, 2}, 102, 102, u"T"_s);
        pedido(103, {2024, 3, 3}, 101, 101, u"X"_s);
        // Totals per product: 0101 sums 10+4 = 14 units and 50+20 = 70,00; 0102 sums 2+0 = 2 units
        // and 6+0 = 6,00. Only item 101 carries a batch and a serial number, so the batch and
        // serial formats show that item alone.
        item(101, 101, 101, 10, 5, u"000012"_s, u"S-1"_s);
        item(102, 101, 102, 2, 3);
        item(103, 102, 101, 4, 5);
        item(104, 102, 102, 0, 3);
        item(105, 103, 101, 100, 5);
        // These lookup datasets are closed after the inserts; the tests later locate rows in them,
        // such as CFOP 102, and expect those rows to be found once they are read again.
        for (Dataset *lista : std::initializer_list<Dataset *>{&dtmOvani()->tblClasses, &dtmOvani()->tblCFOP,
                                                               &dtmOvani()->tblVendedores, &dtmOvani()->tblGrupos})
            lista->Close();
    }
    // CD_PEDIDO is the id padded to six digits with zeros, so order 101 prints as 000101, the code
    // the tests search for.
    void pedido(int id, const QDate &dia, int cliente, int cfop, const QString &situacao)
    {
        executar(u"INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, DT_PEDIDO, ID_CLIENTE, ID_CFOP, ID_VENDEDOR, "
                 "TP_SITUACAO) VALUES (%1, '%2', %3, %4, %5, 101, '%6')"_s.arg(id)
                     .arg(id, 6, 10, QChar(u'0'))
                     .arg(data(dia))
                     .arg(cliente)
                     .arg(cfop)
                     .arg(situacao));
    }
    // VL_TOTAL is stored as quantity times unit price, e.g. 10 × 5 = 50; batch and series default
    // to empty strings and are written as '' rather than NULL.
    void item(int id, int pedido, int produto, double quantidade, double unitario, const QString &lote = {},
              const QString &serie = {})
    {
        executar(u"INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, NR_QUANTIDADE, VL_UNITARIO, "
                 "VL_TOTAL, CD_LOTE, CD_SERIE) VALUES (%1, %2, %3, %4, %5, %6, '%7', '%8')"_s.arg(id)
                     .arg(pedido)
                     .arg(produto)
                     .arg(quantidade)
                     .arg(unitario)
                     .arg(quantidade * unitario)
                     .arg(lote, serie));
    }
    // Runs one format and returns the text of the last report shown; the format number goes into
    // the failure message so a failing case names itself.
    QString executarFormato(TrelPedidosProdutos &janela, int formato)
    {
        janela.rdgFormato->SetItemIndex(formato);
        EXPECT_TRUE(janela.Executar()) << formato;
        return ultimoTexto();
    }
};

TEST_F(PedidosProdutosTest, EachFormatPrintsItsGroupsAndTheGrandTotal)
{
    auto &janela = abrir<TrelPedidosProdutos>();
    struct Caso {
        int formato;
        const char *layout;
        QStringList textos;
    };
    // Format 4 has no case here. Each list must appear in this order in the text, so it also fixes
    // the reading order; e.g. format 1 expects order 000101's lines to end in Total do Pedido
    // 56,00 (50+6) before order 000102's 20,00, and Total Geral 56+20 = 76,00.
    const Caso casos[] = {
        {0, "Relatório de Pedidos de Produtos Sintético",
         {"Relatório de Produtos Pedidos", "Código", "Descrição", "Quantidade", "Valor Total", "0101",
          "REFRIGERANTE 2L", "14", "70,00", "0102", "SABAO EM PO", "2", "6,00", "Total Geral", "16", "76,00"}},
        {1, "Relatório de Pedidos de Produtos por Pedido",
         {"Pedido:", "000101", "Data:", "01/03/2024", "Cliente:", "MERCADO SOL", "Valor Unitário", "0101", "10", "5,00",
          "50,00", "0102", "Total do Pedido", "56,00", "000102", "PADARIA LUA", "20,00", "Total Geral", "76,00"}},
        {2, "Relatório de Pedidos de Produtos por Lote", {"Lote", "000101", "MERCADO SOL", "000012", "50,00"}},
        {3, "Relatório de Pedidos de Produtos por Cliente",
         {"Cliente:", "MERCADO SOL", "Pedido:", "000101", "Total por Cliente:", "56,00", "PADARIA LUA",
          "Total por Cliente:", "20,00", "Total Geral:", "76,00"}},
        {5, "Relatório de Pedidos de Produtos por Número de Série",
         {"Número de Série", "MERCADO SOL", "01/03/2024", "000101", "REFRIGERANTE 2L", "S-1", "50,00"}},
        {6, "Relatório de Produtos Vendidos por Kit", {"Pedido:", "000101", "MERCADO SOL", "Total do Pedido", "56,00"}},
        {7, "Relatório de Produtos Pedidos por Vendedor", {"Vendedor:", "ANA", "Total do Vendedor", "76,00"}},
        {8, "Relatório de Produtos Pedidos por Classe",
         {"Relatório de Produtos Pedidos por Classe e Grupo", "Classe:", "BEBIDAS", "Grupo:", "REFRIGERANTES",
          "Total do Grupo", "70,00", "Total da Classe", "70,00", "LIMPEZA", "SABOES", "6,00", "Total Geral", "76,00"}},
    };
    for (const Caso &caso : casos) {
        const QString texto = executarFormato(janela, caso.formato);
        // The layout name recorded for the run; for format 8 it differs from the printed title,
        // which adds "e Grupo".
        EXPECT_EQ(mostrados.last(), QString::fromUtf8(caso.layout));
        EXPECT_TRUE(containsInOrder(texto, caso.textos)) << caso.formato << ": " << texto.toStdString();
        EXPECT_FALSE(texto.contains(u"000103"_s)) << caso.formato << ": the cancelled order";
    }
}

TEST_F(PedidosProdutosTest, TheCfopListReplacesTheSingleCfop)
{
    auto &janela = abrir<TrelPedidosProdutos>();
    // The single CFOP left on 6102, the list ticking 5102 only.
    ASSERT_TRUE(dtmOvani()->tblCFOP.Locate(u"ID_CFOP"_s, 102));
    // The single CFOP combo sits on 6102 with its "all" box cleared; the list must override it, so
    // only order 101 (CFOP 5102) prints, totalling 56,00, and order 102 under 6102 is absent.
    janela.cfop->chkTodos->setChecked(false);
    janela.cfops->chkMulti->setChecked(true);
    for (int i = 0; i < janela.cfops->lstItens->Count(); ++i)
        janela.cfops->lstItens->SetChecked(i, janela.cfops->lstItens->ItemText(i) == u"5102"_s);
    const QString texto = executarFormato(janela, 1);
    EXPECT_TRUE(containsInOrder(texto, {"000101", "Total Geral", "56,00"})) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"000102"_s));
}

TEST_F(PedidosProdutosTest, ABatchTypedShortIsPaddedAndEmptyListsAreRefused)
{
    auto &janela = abrir<TrelPedidosProdutos>();
    // Focus then moves to rdgOrdem so the batch edit loses focus, which is when the typed "12" is
    // expected to be padded to six digits, "000012", matching item 101's batch.
    janela.lote->edtTexto->setFocus();
    EXPECT_FALSE(janela.lote->chkTodos->isChecked());
    TypeText(janela.lote->edtTexto, u"12"_s);
    janela.rdgOrdem->setFocus();
    EXPECT_EQ(janela.lote->edtTexto->text(), u"000012"_s);
    // Format 2 filtered on that batch keeps just item 101, 10 × 5 = 50,00.
    QString texto = executarFormato(janela, 2);
    EXPECT_TRUE(containsInOrder(texto, {"000101", "000012", "Total Geral", "50,00"})) << texto.toStdString();

    // The city list is switched on with nothing ticked; Executar must refuse, and the queued Ok
    // answers the warning that names the Cidade list.
    janela.cidades->chkMulti->setChecked(true);
    dialogs->Answer(DialogService::Ok);
    EXPECT_FALSE(janela.Executar());
    EXPECT_EQ(dialogs->lastText(), u"Marque ao menos um item da lista de Cidade."_s);
    for (int i = 0; i < janela.cidades->lstItens->Count(); ++i)
        janela.cidades->lstItens->SetChecked(i, janela.cidades->lstItens->ItemText(i) == u"LONDRINA"_s);
    // The batch filter is released again so only the city filter narrows; the expected text keeps
    // order 000102 of PADARIA LUA (20,00) and drops 000101.
    janela.lote->chkTodos->setChecked(true);
    texto = executarFormato(janela, 1);
    EXPECT_TRUE(containsInOrder(texto, {"000102", "PADARIA LUA", "Total Geral", "20,00"})) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"000101"_s));
}

}  // namespace
