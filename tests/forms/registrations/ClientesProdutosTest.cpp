/*
 * Tests the window that lists what the current client bought. SetUp seeds two clients, two
 * products and four sales with their items through raw SQL. Each test then positions or opens the
 * shared client table of the data module before opening the window, because the window takes its
 * client from that table's current row. The grid is read back as pipe-joined rows so the expected
 * order and formatting can be compared as whole lines.
 */
#include "support/JanelasCadastroTestSupport.h"

#include "forms/registrations/ucadClientesProdutos.h"
#include "platform/db/Query.h"

namespace {

using namespace Qt::StringLiterals;

class ClientesProdutosTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME) VALUES (101, 'Ana')"_s);
        executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME) VALUES (102, 'Bruno')"_s);
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (1, 'P1', 'Parafuso')"_s);
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (2, 'A1', 'Arruela')"_s);
        // Ana: an issued sale, a cancelled one and a voided one; Bruno: one sale.
        venda(1, 101, u"2024-03-10"_s, u"E"_s, {{1, 2, 10}, {2, 100, 0.1}});
        // This cancelled sale carries the earliest date of Ana's three, so its single item leads
        // the expected list.
        venda(2, 101, u"2024-02-01"_s, u"X"_s, {{1, 1, 10}});
        venda(3, 101, u"2024-03-10"_s, u"I"_s, {{2, 5, 0.1}});
        venda(4, 102, u"2024-01-05"_s, u"E"_s, {{1, 7, 10}});
    }

    // One sold line: product id, quantity and unit price. The total column is not given; venda
    // computes it as their product.
    struct Item {
        int produto;
        double quantidade;
        double unitario;
    };
    // Inserts the sale header with type 'V', then one item row per entry. Item ids come from
    // m_item, so they stay unique across every sale of one test.
    void venda(int id, int cliente, const QString &data, const QString &situacao, std::initializer_list<Item> itens)
    {
        executar(u"INSERT INTO OVN_VENDAS (ID_VENDA, ID_CLIENTE, DT_VENDA, TP_SITUACAO, TP_VENDA) "
                 "VALUES (%1, %2, '%3', '%4', 'V')"_s.arg(id).arg(cliente).arg(data, situacao));
        for (const Item &item : itens) {
            // For the entry {2, 100, 0.1} this writes quantity 100, unit price 0.1 and total 10.
            executar(u"INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, TX_UNIDADE, "
                     "VL_UNITARIO, VL_TOTAL) VALUES (%1, %2, %3, %4, 'UN', %5, %6)"_s.arg(++m_item)
                         .arg(id)
                         .arg(item.produto)
                         .arg(item.quantidade)
                         .arg(item.unitario)
                         .arg(item.quantidade * item.unitario));
        }
    }

    // The rows shown, as "date|code|description|quantity|unit price|total".
    static QStringList linhas(TcadClientesProdutos &janela)
    {
        QStringList resultado;
        DBGrid *grade = janela.grdProdutos;
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha) {
            QStringList colunas;
            // Cells are looked up by field name, so the check does not depend on the grid's column
            // order.
            for (const char16_t *campo : {u"DT_VENDA", u"CD_PRODUTO", u"TX_DESCRICAO", u"NR_QUANTIDADE",
                                          u"VL_UNITARIO", u"VL_TOTAL"})
                colunas << celula(grade, linha, QString::fromUtf16(campo));
            resultado << colunas.join(u'|');
        }
        return resultado;
    }

private:
    // Item id counter shared by every venda call of the fixture.
    int m_item = 0;
};

TEST_F(ClientesProdutosTest, EveryItemTheCurrentClientBoughtByDateThenDescription)
{
    Query &clientes = dtmQuistavell()->tblClientes;
    clientes.Open();
    // The window reads the client table's current row, so Ana (101) must be located before it
    // opens.
    ASSERT_TRUE(clientes.Locate(u"ID_CLIENTE"_s, 101));
    auto &janela = abrir<TcadClientesProdutos>();
    EXPECT_EQ(janela.windowTitle(), u"Produtos Comprados"_s);
    // All of Ana's sales appear whatever their situation, and Bruno's does not. Rows sort by date,
    // then description. Totals follow quantity times price: 2 × 10,00 = 20,00 and 100 × 0,10 =
    // 10,00.
    EXPECT_EQ(linhas(janela), QStringList({u"01/02/2024|P1|Parafuso|1|10,00|10,00"_s,
                                           u"10/03/2024|A1|Arruela|100|0,10|10,00"_s,
                                           u"10/03/2024|A1|Arruela|5|0,10|0,50"_s,
                                           u"10/03/2024|P1|Parafuso|2|10,00|20,00"_s}));
    EXPECT_EQ(janela.grdProdutos->model()->headerData(0, Qt::Horizontal).toString(), u"Data Venda"_s);
    EXPECT_TRUE(fecharJanela());
}

TEST_F(ClientesProdutosTest, NoClientNoRows)
{
    // The client table was never opened, so there is no current client and the grid stays empty.
    EXPECT_FALSE(dtmQuistavell()->tblClientes.Active());
    auto &janela = abrir<TcadClientesProdutos>();
    EXPECT_EQ(janela.grdProdutos->model()->rowCount(), 0);
    EXPECT_TRUE(fecharJanela());

    // Second case: the items are gone and the client table is open on a query that returns no
    // rows.
    executar(u"DELETE FROM OVN_VENDAS_PRODUTOS"_s);
    dtmQuistavell()->tblClientes.SetSQL(u"SELECT * FROM QSV_CLIENTES WHERE 1=2"_s);
    dtmQuistavell()->tblClientes.Open();
    // An open but empty client table also yields zero rows.
    EXPECT_EQ(abrir<TcadClientesProdutos>().grdProdutos->model()->rowCount(), 0);
}

} // namespace
