// Quotes, orders and deliveries.

#include "FixturasRelatorios.h"

#include "data/comercial/udtmOvani.h"
#include "core/FiltrosRelatorio.h"
#include "forms/reports/urelEntregas.h"
#include "forms/reports/urelOrcamentos.h"
#include "forms/reports/urelPedidos.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

using namespace Qt::StringLiterals;

// Two clients, MERCADO SOL (101) and PADARIA LUA (102), for the quote and order tests and for the
// deliveries fixture built on this one.
class PedidosOrcamentosTest : public FixturasRelatoriosTest {
protected:
    void SetUp() override
    {
        FixturasRelatoriosTest::SetUp();
        cliente(101, u"MERCADO SOL"_s);
        cliente(102, u"PADARIA LUA"_s);
    }

    // A quote (ORCAMENTO) or an order (PEDIDO).
    void documento(const QString &tipo, int id, const QDate &dia, int cliente, double total, const QString &situacao)
    {
        // tipo names the table and its columns, so "ORCAMENTO" writes OVN_ORCAMENTOS with
        // ID_ORCAMENTO, CD_ORCAMENTO and DT_ORCAMENTO. The code is the ID padded with zeros to six
        // digits: 101 gives "000101", the number the reports print.
        executar(u"INSERT INTO OVN_%1S (ID_%1, CD_%1, DT_%1, ID_CLIENTE, VL_TOTAL, TP_SITUACAO) "
                 "VALUES (%2, '%3', %4, %5, %6, '%7')"_s.arg(tipo)
                     .arg(id)
                     .arg(id, 6, 10, QChar(u'0'))
                     .arg(data(dia))
                     .arg(cliente)
                     .arg(total)
                     .arg(situacao));
    }
};

TEST_F(PedidosOrcamentosTest, QuotesOfAPeriodWithTheirStatusAndTotal)
{
    // Three quotes in March 2024 and one, 104, on 1 April, outside the period used below.
    documento(u"ORCAMENTO"_s, 101, {2024, 3, 1}, 101, 100, u"A"_s);
    documento(u"ORCAMENTO"_s, 102, {2024, 3, 15}, 102, 250, u"P"_s);
    documento(u"ORCAMENTO"_s, 103, {2024, 3, 31}, 101, 40, u"R"_s);
    documento(u"ORCAMENTO"_s, 104, {2024, 4, 1}, 101, 999, u"A"_s);
    auto &janela = abrir<TrelOrcamentos>();
    // The quotes' own statuses are offered.
    QStringList itens;
    for (int i = 0; i < janela.situacao->edtCombo->count(); ++i)
        itens << janela.situacao->edtCombo->itemText(i);
    // The listing below pairs the codes with these names: A prints Aguardando, P Aprovado and R
    // Reprovado.
    EXPECT_EQ(itens, (QStringList{u"Aguardando"_s, u"Aprovado"_s, u"Reprovado"_s, u"Cancelado"_s}));

    janela.periodo->Definir({2024, 3, 1}, {2024, 3, 31});
    // Total 390 = 100 + 250 + 40; quote 104 falls outside the period.
    ASSERT_TRUE(janela.Executar());
    QString texto = ultimoTexto();
    EXPECT_TRUE(containsInOrder(texto, {"Relatório de Orçamentos de Venda", "Emissão: 01/03/2024 a 31/03/2024",
                                        "Emissão", "Orçamento", "Cliente", "Vlr. Total", "Situação",
                                        "01/03/2024", "000101", "MERCADO SOL", "100,00", "Aguardando",
                                        "15/03/2024", "000102", "PADARIA LUA", "250,00", "Aprovado",
                                        "31/03/2024", "000103", "40,00", "Reprovado", "Total", "390,00"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"000104"_s));

    janela.situacao->chkTodos->setChecked(false);
    // Index 2 is Reprovado, which only quote 103 has.
    janela.situacao->edtCombo->setCurrentIndex(2);
    ASSERT_TRUE(janela.Executar());
    texto = ultimoTexto();
    EXPECT_TRUE(containsInOrder(texto, {"Situação: Reprovado", "000103", "Total", "40,00"})) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"000101"_s));
}

TEST_F(PedidosOrcamentosTest, OrdersWithBothPickersEmptyListEveryOrder)
{
    // In the orders listing, T prints Faturado Total, X Cancelado and P Faturado Parcial.
    documento(u"PEDIDO"_s, 101, {2023, 12, 31}, 101, 10, u"T"_s);
    documento(u"PEDIDO"_s, 102, {2024, 3, 15}, 102, 20, u"X"_s);
    documento(u"PEDIDO"_s, 103, {2024, 6, 1}, 101, 30, u"P"_s);
    auto &janela = abrir<TrelPedidos>();
    // With both pickers empty, no date bound applies, so the 2023 order and the cancelled one
    // still list, and the total is 10 + 20 + 30 = 60.
    ASSERT_TRUE(janela.Executar());
    QString texto = ultimoTexto();
    EXPECT_TRUE(containsInOrder(texto, {"Relatório de Pedidos de Venda", "Período: a ", "31/12/2023", "000101",
                                        "Faturado Total", "15/03/2024", "000102", "Cancelado", "01/06/2024", "000103",
                                        "Faturado Parcial", "Total", "60,00"}))
        << texto.toStdString();

    // Only the start bound, and one client.
    janela.periodo->Definir({2024, 1, 1}, {});
    // The 2024 start bound drops order 101, and client 101 drops order 102.
    ASSERT_TRUE(dtmQuistavell()->tblClientes.Locate(u"ID_CLIENTE"_s, 101));
    janela.cliente->chkTodos->setChecked(false);
    ASSERT_TRUE(janela.Executar());
    texto = ultimoTexto();
    EXPECT_TRUE(containsInOrder(texto, {"Período: 01/01/2024 a ", "Clientes: MERCADO SOL", "000103", "30,00"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"000101"_s));
    EXPECT_FALSE(texto.contains(u"000102"_s));
}

// Adds a route, a driver, a payment form and term, and two products, then four March 2024 sales:
// 101 with route and driver, 102 with a return, 103 cancelled and 104 without a delivery date.
class EntregasTest : public PedidosOrcamentosTest {
protected:
    void SetUp() override
    {
        PedidosOrcamentosTest::SetUp();
        executar(u"INSERT INTO OVN_ROTAS (ID_ROTA, TX_DESCRICAO) VALUES (101, 'ROTA NORTE')"_s);
        executar(u"INSERT INTO OVN_MOTORISTAS (ID_MOTORISTA, TX_NOME) VALUES (101, 'PEDRO')"_s);
        formaRecebimento(101, u"BOLETO"_s);
        executar(u"INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, NR_PARCELAS) "
                 "VALUES (101, '30 DIAS', 1)"_s);
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE) "
                 "VALUES (101, '0101', 'ARROZ 5KG', 'FD')"_s);
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE) "
                 "VALUES (102, '0102', 'FEIJAO 1KG', 'PC')"_s);
        const QStringList comuns{u"ID_FORMARECEBIMENTO=101"_s, u"ID_PRAZORECEBIMENTO=101"_s};
        // Only this sale has ROTA NORTE and PEDRO, so route and driver together keep just this
        // one.
        venda(101, {2024, 3, 1}, 100, u"E"_s,
              comuns + QStringList{u"ID_CLIENTE=101"_s, u"DT_ENTREGA='03/04/2024'"_s, u"ID_ROTA=101"_s,
                                   u"ID_MOTORISTA=101"_s});
        venda(102, {2024, 3, 2}, 50, u"E"_s,
              comuns + QStringList{u"ID_CLIENTE=102"_s, u"DT_ENTREGA='03/05/2024'"_s});
        venda(103, {2024, 3, 2}, 70, u"X"_s, comuns + QStringList{u"ID_CLIENTE=102"_s, u"DT_ENTREGA='03/05/2024'"_s});
        // No DT_ENTREGA, so it is left out even though it is not cancelled.
        venda(104, {2024, 3, 2}, 80, u"E"_s, comuns + QStringList{u"ID_CLIENTE=102"_s});
        item(101, 101, 101, 10);
        item(102, 102, 101, 5);
        item(103, 102, 102, 3);
        item(104, 102, 101, -2);  // returned
        // The 100 units of the cancelled and undelivered sales never load.
        item(105, 103, 101, 100);
        item(106, 104, 101, 100);
    }
    // Only the quantity is stored; the deliveries report counts products by it.
    void item(int id, int venda, int produto, double quantidade)
    {
        executar(u"INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE) "
                 "VALUES (%1, %2, %3, %4)"_s.arg(id).arg(venda).arg(produto).arg(quantidade));
    }
};

TEST_F(EntregasTest, TheSalesToDeliverAndTheProductsToLoad)
{
    auto &janela = abrir<TrelEntregas>();
    janela.periodo->Definir({2024, 3, 1}, {2024, 3, 31});
    // Worked: ARROZ 10 + 5 - 2 = 13 and FEIJAO 3, 16 in all; the sales add up to 100 + 50 = 150.
    ASSERT_TRUE(janela.Executar());
    QString texto = ultimoTexto();
    // Cancelled sales and sales without a delivery date never; a return lowers its product.
    EXPECT_TRUE(containsInOrder(texto, {"Relação de Entregas", "Período: 01/03/2024 a 31/03/2024", "Cliente",
                                        "Documento", "Valor Total", "Forma de Recebimento", "Prazo de Recebimento",
                                        "MERCADO SOL", "000101", "100,00", "BOLETO", "30 DIAS", "PADARIA LUA", "000102",
                                        "50,00", "Total", "150,00", "Código", "Descrição", "Unidade", "Quantidade",
                                        "0101", "ARROZ 5KG", "FD", "13,00", "0102", "FEIJAO 1KG", "PC", "3,00",
                                        "Total", "16,00"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"000103"_s));
    EXPECT_FALSE(texto.contains(u"000104"_s));

    // Route and driver narrow the sales and the products.
    ASSERT_TRUE(dtmOvani()->tblRotas.Locate(u"ID_ROTA"_s, 101));
    janela.rota->chkTodos->setChecked(false);
    ASSERT_TRUE(dtmOvani()->tblMotoristas.Locate(u"ID_MOTORISTA"_s, 101));
    janela.motorista->chkTodos->setChecked(false);
    ASSERT_TRUE(janela.Executar());
    texto = ultimoTexto();
    // Only sale 101 is left: its 10 ARROZ and no FEIJAO.
    EXPECT_TRUE(containsInOrder(texto, {"Rota: ROTA NORTE Motorista: PEDRO", "000101", "Total", "100,00", "ARROZ 5KG",
                                        "10,00"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"FEIJAO"_s));
}

TEST_F(EntregasTest, APeriodWithoutDeliveriesShowsTheNoDataMessage)
{
    auto &janela = abrir<TrelEntregas>();
    janela.periodo->Definir({2024, 5, 1}, {2024, 5, 31});
    dialogs->Answer(DialogService::Ok);
    // The run still succeeds with no rows. It shows ReportNoDataMessage, answered by the queued
    // Ok, and prints one page without the report's title.
    ASSERT_TRUE(janela.Executar());
    EXPECT_EQ(dialogs->lastText(), ReportNoDataMessage);
    EXPECT_EQ(paginas(), 1);
    EXPECT_FALSE(ultimoTexto().contains(u"Relação de Entregas"_s)) << "a blank page";
}

}  // namespace
