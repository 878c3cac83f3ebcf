// The client account statement and the largest-clients ranking.

#include "FixturasRelatorios.h"

#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "core/FiltrosRelatorio.h"
#include "forms/reports/urelMaioresClientes.h"
#include "forms/reports/urelMovimentacaoFinanceira.h"
#include "platform/ui/DBRadioGroup.h"

#include <QCheckBox>

namespace {

using namespace Qt::StringLiterals;

// Three clients, ANA (101), BRUNO (102) and CARLA (103), each with a plan account of the same ID.
// The sales and receivables below give ANA a debt carried into February 2025 and a mix of
// movements within it.
class MovimentacaoClientesTest : public FixturasRelatoriosTest {
protected:
    void SetUp() override
    {
        FixturasRelatoriosTest::SetUp();
        for (const auto &[id, nome] : {std::pair{101, "ANA"}, {102, "BRUNO"}, {103, "CARLA"}}) {
            executar(u"INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, TP_GRUPO, TP_CONTA, TP_SITUACAO) "
                     "VALUES (%1, '%2', 'A', 'A', 'A')"_s.arg(id).arg(QLatin1String(nome)));
        }
        cliente(101, u"ANA"_s);
        cliente(102, u"BRUNO"_s);
        cliente(103, u"CARLA"_s);
        executar(u"INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (101, 'LOJA CENTRO')"_s);
        venda(101, {2025, 1, 10}, 300, u"E"_s, {u"ID_CLIENTE=101"_s});  // before the period
        // ANA's one sale in the period, and the only sale from stock 101.
        venda(102, {2025, 2, 5}, 150, u"E"_s, {u"ID_CLIENTE=101"_s, u"ID_ESTOQUE=101"_s});
        venda(103, {2025, 2, 6}, 999, u"X"_s, {u"ID_CLIENTE=101"_s});  // cancelled
        // BRUNO's only sale, the largest in the ranking.
        venda(104, {2025, 2, 5}, 500, u"E"_s, {u"ID_CLIENTE=102"_s});
        venda(105, {2025, 2, 7}, 40);                                   // no client
        venda(106, {2025, 2, 8}, 0, u"E"_s, {u"ID_CLIENTE=103"_s});     // of value 0
        // ANA's receivables: one open from before, two received on one
        // day, one of another origin received, one open in the period.
        receber(201, u"OVN"_s, u"A0"_s, {2025, 1, 20}, {}, 100);
        receber(202, u"OVN"_s, u"A1"_s, {2025, 2, 10}, {2025, 2, 10}, 80);
        receber(203, u"OVN"_s, u"A2"_s, {2025, 2, 10}, {2025, 2, 10}, 20);
        // Origin QSV: left out of the sales statement but charged in the receivables statement.
        receber(204, u"QSV"_s, u"A3"_s, {2025, 2, 12}, {2025, 2, 12}, 50);
        receber(205, u"OVN"_s, u"A4"_s, {2025, 2, 20}, {}, 70);
        dtmQuistavell()->tblClientes.Close();
        dtmOvani()->tblEstoques.Close();
    }
    // Every receivable is on debit account 101. A receivable with no receipt date gets NULL for
    // both the date and the received value; otherwise the received value equals the document
    // value, e.g. 80 in and 80 received. The multi-argument arg fills %2 to %5 in one pass, then
    // %6 and %7 follow.
    void receber(int id, const QString &origem, const QString &codigo, const QDate &vencimento, const QDate &recebido,
                 double valor)
    {
        executar(u"INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, TP_LANCAMENTO, ID_CONTA_DEBITO, CD_CREDITO, "
                 "TX_DESCRICAO, DT_VENCIMENTO, DT_RECEBIMENTO, VL_DOCUMENTO, VL_RECEBIMENTO) "
                 "VALUES (%1, '%2', 101, '%3', 'PARCELA', %4, %5, %6, %7)"_s.arg(id)
                     .arg(origem, codigo, data(vencimento), recebido.isValid() ? data(recebido) : u"NULL"_s)
                     .arg(valor)
                     .arg(recebido.isValid() ? QString::number(valor) : u"NULL"_s));
    }
    // formato 0 is the sales statement and 1 the receivables one. tipo 0 sums receipts per day as
    // "RECEBIMENTOS"; tipo 1 lists each one as "RECEBIMENTO" with its code. EXPECT_TRUE is used
    // because gtest's ASSERT cannot sit in a function that returns a value, so the text is
    // returned even after a failed run.
    QString extrato(TrelMovimentacaoFinanceira &janela, int formato, int tipo)
    {
        janela.rdgFormato->SetItemIndex(formato);
        janela.rdgTipo->SetItemIndex(tipo);
        EXPECT_TRUE(janela.Executar());
        return ultimoTexto();
    }
    using FixturasRelatoriosTest::executar;
};

TEST_F(MovimentacaoClientesTest, TheSalesStatementStartsWithTheDebtCarried)
{
    auto &janela = abrir<TrelMovimentacaoFinanceira>();
    janela.periodo->Definir({2025, 2, 1}, {2025, 2, 28});
    ASSERT_TRUE(dtmQuistavell()->tblClientes.Locate(u"ID_CLIENTE"_s, 101));
    janela.cliente->chkTodos->setChecked(false);
    // Sales before (300) less the open receivables due before (100); the
    // sales of the period (not the cancelled one), the receipts of sales
    // summed per day.
    QString texto = extrato(janela, 0, 0);
    EXPECT_EQ(mostrados.last(), u"Movimento Financeiro de Vendas"_s);
    // Worked: 300 in sales less the 100 open gives the 200 carried. The sale of 150 takes the
    // balance to -350, and the receipts of 80 + 20 on 10/02 bring it to -250. The totals are 350 =
    // 200 + 150 and 100.
    EXPECT_TRUE(containsInOrder(texto, {"Movimento Financeiro de Vendas", "Período: 01/02/2025 a 28/02/2025",
                                        "CLIENTE: ANA", "Data", "Descriçao", "Valor Venda", "Valor Recto",
                                        "Valor Saldo", "01/02/2025 SALDO DEVEDOR 200,00 0,00 -200,00",
                                        "05/02/2025 VENDA 000102 150,00 0,00 -350,00",
                                        "10/02/2025 RECEBIMENTOS 0,00 100,00 -250,00", "Total 350,00 100,00"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"999"_s));
    EXPECT_FALSE(texto.contains(u"500,00"_s)) << "another client's sale";
    EXPECT_FALSE(texto.contains(u"12/02/2025"_s)) << "a receipt of another origin";

    // The same period with tipo 1: the two receipts of 10/02 print apart, -350 + 80 = -270, then +
    // 20 = -250.
    texto = extrato(janela, 0, 1);
    EXPECT_TRUE(containsInOrder(texto, {"SALDO DEVEDOR", "VENDA 000102", "RECEBIMENTO A1 PARCELA 0,00 80,00 -270,00",
                                        "RECEBIMENTO A2 PARCELA 0,00 20,00 -250,00"}))
        << texto.toStdString();
}

TEST_F(MovimentacaoClientesTest, TheReceivablesStatementChargesWhatFallsDue)
{
    auto &janela = abrir<TrelMovimentacaoFinanceira>();
    janela.periodo->Definir({2025, 2, 1}, {2025, 2, 28});
    ASSERT_TRUE(dtmQuistavell()->tblClientes.Locate(u"ID_CLIENTE"_s, 101));
    janela.cliente->chkTodos->setChecked(false);
    // The open receivable due in the period counts at what it is worth.
    const QString texto = extrato(janela, 1, 0);
    // Only receivable 201 is open and due before the period, giving the 100 carried. On 10/02, 80
    // + 20 are charged and received; on 12/02 the QSV receivable of 50 counts here; the open 70
    // due on 20/02 is charged only. Totals: 320 = 100 + 100 + 50 + 70, and 150 = 100 + 50.
    EXPECT_TRUE(containsInOrder(texto, {"01/02/2025 SALDO DEVEDOR 100,00 0,00 -100,00", "10/02/2025 COMPRAS 100,00 0,00 -200,00",
                                        "10/02/2025 RECEBIMENTOS 0,00 100,00 -100,00",
                                        "12/02/2025 COMPRAS 50,00 0,00 -150,00", "12/02/2025 RECEBIMENTOS 0,00 50,00 -100,00",
                                        "20/02/2025 COMPRAS 70,00 0,00 -170,00", "Total 320,00 150,00"}))
        << texto.toStdString();
}

TEST_F(MovimentacaoClientesTest, AClientWithoutMovementOrDebtHasNoLine)
{
    auto &janela = abrir<TrelMovimentacaoFinanceira>();
    janela.periodo->Definir({2025, 2, 1}, {2025, 2, 28});
    // DIEGO is added after the fixture, so the clients' table is closed and reopened before Locate
    // can find him.
    cliente(104, u"DIEGO"_s);
    dtmQuistavell()->tblClientes.Close();
    dtmQuistavell()->tblClientes.Open();
    ASSERT_TRUE(dtmQuistavell()->tblClientes.Locate(u"ID_CLIENTE"_s, 104));
    janela.cliente->chkTodos->setChecked(false);
    const QString texto = extrato(janela, 0, 0);
    // The report is still shown once, only without any line for him.
    EXPECT_EQ(mostrados.size(), 1);
    EXPECT_FALSE(texto.contains(u"RECEBIMENTO"_s));
    EXPECT_FALSE(texto.contains(u"SALDO DEVEDOR"_s));
    EXPECT_FALSE(texto.contains(u"VENDA "_s));
}

TEST_F(MovimentacaoClientesTest, TheLargestClientsFirst)
{
    auto &janela = abrir<TrelMaioresClientes>();
    janela.periodo->Definir({2025, 2, 1}, {2025, 2, 28});
    // No client or stock filter is set.
    ASSERT_TRUE(janela.Executar());
    QString texto = ultimoTexto();
    EXPECT_EQ(mostrados.last(), u"Maiores Clientes"_s);
    // The sales without a client ranked together under an empty name; the
    // cancelled sale and the sale of value 0 never.
    EXPECT_TRUE(containsInOrder(texto, {"Relatório de Maiores Clientes", "Período: 01/02/2025 a 28/02/2025",
                                        "Nome do Cliente", "Total Vendido", "BRUNO 500,00", "ANA 150,00", "40,00",
                                        "Total Geral 690,00"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"CARLA"_s));
    EXPECT_FALSE(texto.contains(u"Estoque:"_s));

    ASSERT_TRUE(dtmOvani()->tblEstoques.Locate(u"ID_ESTOQUE"_s, 101));
    // Stock 101 holds only sale 102, so ANA's 150 is all that remains.
    janela.estoque->chkTodos->setChecked(false);
    ASSERT_TRUE(janela.Executar());
    texto = ultimoTexto();
    EXPECT_TRUE(containsInOrder(texto, {"Estoque: LOJA CENTRO", "ANA 150,00", "Total Geral 150,00"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"BRUNO"_s));
}

}  // namespace
