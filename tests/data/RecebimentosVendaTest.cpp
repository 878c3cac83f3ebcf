// "Lançar Recebimentos": a sale's instalments from its payment term, all or
// nothing.
#include "OvaniTestSupport.h"

#include "data/vendas/RecebimentosVenda.h"

using namespace Qt::StringLiterals;

// The fixture seeds series 7, account 700, a receipt form 1 with fine and no interest, four
// payment terms, settings of 2% fine and 1% interest, and sale 00042 of 100 dated 31 January 2024
// with form 1 and credit account 700. It leaves that sale in edit, so each test only has to pick a
// term.
class RecebimentosVendaTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (7, '1', 'N', 'A')");
        executar("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (700, 'BANCO')");
        executar("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO, TP_MULTA, TP_JUROS) "
                 "VALUES (1, 'BOLETO', 'S', 'N')");
        // Term 1 gives three instalments at 30, 60 and 90 days; term 2 gives two at 0 and 30 days.
        executar("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TP_PRAZO, NR_PARCELAS, NR_PRAZO_1, "
                 "NR_PRAZO_2, NR_PRAZO_3) VALUES (1, 'P', 3, 30, 60, 90)");
        executar("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TP_PRAZO, NR_PARCELAS, NR_PRAZO_1, "
                 "NR_PRAZO_2) VALUES (2, 'P', 2, 0, 30)");
        // Term 3 is of type 'F', due on day 10; term 4 is of type 'P' with zero instalments, which
        // is refused.
        executar("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TP_PRAZO, NR_DIA) VALUES (3, 'F', 10)");
        executar("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TP_PRAZO, NR_PARCELAS) VALUES (4, 'P', 0)");
        // The settings row is inserted only when none exists, so the following UPDATE always has
        // exactly one row to change.
        if (contar(u"QSV_CONFIGURACAO"_s) == 0)
            executar("INSERT INTO QSV_CONFIGURACAO (ID_CONFIGURACAO) VALUES (1)");
        executar("UPDATE QSV_CONFIGURACAO SET PR_MULTA = 2, PR_JUROS = 1, PR_DESCONTO_DIA = 0, PR_DESCONTO_FIXO = 0");
        executar("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_SERIE, TP_SITUACAO, DT_VENDA, VL_TOTAL, "
                 "ID_FORMARECEBIMENTO, ID_CONTA_CREDITO) VALUES (1, '00042', 7, 'A', '2024-01-31', 100, 1, 700)");
        // Series and sale are positioned with Locate, and ASSERT stops the setup if a seeded row
        // is missing. The sale's receipts dataset is opened before the sale enters edit.
        TdtmOvani &o = ovani();
        o.tblSeries.Open();
        ASSERT_TRUE(o.tblSeries.Locate("ID_SERIE", 7));
        o.tblVendas.Open();
        ASSERT_TRUE(o.tblVendas.Locate("ID_VENDA", 1));
        o.tblVendasRecebimentos.Open();
        o.tblVendas.Edit();
    }
    // Writes the term on the sale being edited and runs the launch. An empty string means the
    // instalments were written; any other text is the refusal.
    QString lancar(int prazo)
    {
        ovani().tblVendas.FieldByName("ID_PRAZORECEBIMENTO").SetAsInteger(prazo);
        return LancarRecebimentosVenda();
    }
    // Reads the given column expression for sale 1's instalments of origin 'OVN', in due-date
    // order.
    QStringList parcelas(const char *colunas)
    {
        return valores(QStringLiteral("SELECT %1 FROM QSV_RECEBIMENTOS WHERE ID_LANCAMENTO = 1 AND TP_LANCAMENTO = "
                                      "'OVN' ORDER BY DT_VENCIMENTO")
                           .arg(QString::fromLatin1(colunas)));
    }
};

TEST_F(RecebimentosVendaTest, AnInstalmentTermSpreadsTheTotalAndASecondPressReplacesThem)
{
    // The second press must give the same three rows, which shows that the instalments are
    // replaced, not added.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(lancar(1), QString());
        // Worked through: 100 / 3 gives 33.33 for the first two and the remainder, 33.34, for the
        // last. Due dates are 31 January plus 30, 60 and 90 days: 1 March, 31 March and 30 April.
        // The fine is 2% of 33.33, 0.6666. Debit codes are the sale code plus a letter; credit
        // codes are the sale code plus a two-digit number.
        EXPECT_EQ(parcelas("CD_DEBITO || '/' || CD_CREDITO || '/' || VL_DOCUMENTO || '/' || DT_VENCIMENTO || '/' || "
                           "VL_BOLETO_MULTA || '/' || TL_MENSAGENS"),
                  (QStringList{u"00042-A/0004201/33.3300/01-MAR-2024/0.6666/Nota Fiscal 00042"_s,
                               u"00042-B/0004202/33.3300/31-MAR-2024/0.6666/Nota Fiscal 00042"_s,
                               u"00042-C/0004203/33.3400/30-APR-2024/0.6666/Nota Fiscal 00042"_s}))
            << "press " << vez + 1;
    }
    // In the instructions text the fine appears rounded to R$ 0,67.
    EXPECT_TRUE(parcelas("TL_INSTRUCOES").first().startsWith(u"Após o vencimento cobrar multa de R$ 0,67"_s));
}

TEST_F(RecebimentosVendaTest, AnOffsetOfZeroIsSettledAtOnceAndTheBankNumbersItsSlips)
{
    // A bank account for account 700 and form 1, with its document counter at 00007 and a fee of
    // 2.5.
    executar("INSERT INTO QSV_CONTASBANCARIAS (ID_CONTABANCARIA, ID_PLANOCONTA, ID_FORMARECEBIMENTO, TP_DOCUMENTO, "
             "CD_DOCUMENTO, VL_COBRANCA) VALUES (1, 700, 1, 'A', '00007', 2.5)");
    // The counter 00007 numbers the slips 00008 and 00009, and 00009 is stored back. The 0-day
    // instalment is settled at once ('B', 50.00, or 5000 cents); the 30-day one stays open ('A',
    // 0). Both carry the bank's fee of 2.5.
    EXPECT_EQ(lancar(2), QString());
    // VL_RECEBIMENTO in cents.
    EXPECT_EQ(parcelas("CD_CREDITO || '/' || TP_SITUACAO || '/' || CAST(COALESCE(VL_RECEBIMENTO, 0) * 100 AS INTEGER) || '/' || VL_BOLETO_TAXA"),
              (QStringList{u"00008/B/5000/2.5000"_s, u"00009/A/0/2.5000"_s}));
    EXPECT_EQ(valores(u"SELECT CD_DOCUMENTO FROM QSV_CONTASBANCARIAS"_s), QStringList{u"00009"_s});
    // Settled at once: pressing again still replaces them.
    EXPECT_EQ(lancar(2), QString());
    // Still two rows after the second press, even though one of them is settled.
    EXPECT_EQ(parcelas("CD_CREDITO").size(), 2);
}

TEST_F(RecebimentosVendaTest, AFixedDayTermIsDueThatDayOfTheMonthAfter)
{
    // Pressed twice, a fixed-day term still leaves a single row.
    EXPECT_EQ(lancar(3), QString());
    EXPECT_EQ(lancar(3), QString());
    // The single instalment carries the whole 100; its debit code has no letter and TP_COBRANCA is
    // 'S'.
    EXPECT_EQ(parcelas("CD_DEBITO || '/' || VL_DOCUMENTO || '/' || DT_VENCIMENTO || '/' || TP_COBRANCA"),
              QStringList{u"00042/100.0000/10-MAR-2024/S"_s})
        << "31 January + 31 days is 2 March: due 10 March, once";

    struct Caso {
        QDate venda;
        int dia;
        QDate vencimento;
    };
    // The due date is the given day of the month of the sale date plus 31 days, clipped to that
    // month's length. 30 March 2024 + 31 days is 30 April, and day 31 becomes 30 April. 15 January
    // 2023 + 31 days is 15 February, and day 30 becomes 28 February.
    for (const Caso &caso : {Caso{QDate(2024, 1, 31), 10, QDate(2024, 3, 10)},
                             Caso{QDate(2024, 3, 30), 31, QDate(2024, 4, 30)},
                             Caso{QDate(2023, 1, 15), 30, QDate(2023, 2, 28)}})
        EXPECT_EQ(VencimentoDiaFixo(caso.venda, caso.dia), caso.vencimento) << caso.venda.toString().toStdString();
}

TEST_F(RecebimentosVendaTest, RefusalsLeaveTheInstalmentsAsTheyWere)
{
    // Each refusal returns its own text, in this order of cases: a term with zero instalments, no
    // term at all, then no credit account.
    EXPECT_EQ(lancar(4), u"Prazo de Recebimento sem o NÚMERO DE PARCELAS"_s);
    EXPECT_EQ(lancar(0), u"Selecione o Prazo de Recebimento"_s);
    ovani().tblVendas.FieldByName("ID_CONTA_CREDITO").Clear();
    EXPECT_EQ(lancar(1), u"Selecione a Conta de Recebimento"_s);
    ovani().tblVendas.FieldByName("ID_CONTA_CREDITO").SetAsInteger(700);
    ASSERT_EQ(lancar(1), QString());
    // The first instalment is marked as received, and the dataset is refreshed so the module sees
    // the change. The next launch is refused with a message naming BAIXADOS, and the three rows
    // stay.
    executar("UPDATE QSV_RECEBIMENTOS SET DT_RECEBIMENTO = '2024-03-05', TP_SITUACAO = 'B' WHERE CD_DEBITO = '00042-A'");
    ovani().tblVendasRecebimentos.Refresh();
    EXPECT_TRUE(lancar(1).contains(u"BAIXADOS"_s));
    EXPECT_EQ(parcelas("CD_DEBITO").size(), 3);
    EXPECT_TRUE(lancar(3).contains(u"BAIXADOS"_s)) << "a fixed-day term replaces them too";
}

// "Lançar Pedidos em Recebimentos": each listed sale's instalments get the
// codes of its own orders; other sales, payables and other origins keep
// what they hold.
TEST_F(RecebimentosVendaTest, TheListedSalesInstalmentsGetTheirOwnOrderCodes)
{
    // Sale 2 gets no items at all; sale 3 gets one item, of order 00003.
    executar("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_SERIE, TP_SITUACAO) VALUES (2, '00043', 7, 'A')");
    executar("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_SERIE, TP_SITUACAO) VALUES (3, '00044', 7, 'A')");
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO) VALUES (50, '00005')");
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO) VALUES (30, '00003')");
    // Sale 1: two lines of order 00005, one of 00003; sale 3: order 00003.
    for (const char *item : {"(1, 1, 50)", "(2, 1, 50)", "(3, 1, 30)", "(4, 1, NULL)", "(5, 3, 30)"})
        executar(QStringLiteral("INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PEDIDO) VALUES %1")
                     .arg(QString::fromLatin1(item)));
    // The instalment's id, its sale, its origin (TP_LANCAMENTO), its receipt type, and the
    // observation expected afterwards.
    struct Parcela {
        int id, venda;
        const char *lancamento, *recebimento, *esperado;
    };
    // Instalments 1 and 2 belong to listed sale 1, so they get both order codes, sorted, joined by
    // " | " and each named once, even though 00005 is on two lines and one line has no order.
    // Instalment 3 belongs to listed sale 2, which has no orders, and ends empty. Instalments 4
    // (sale 3, not listed), 5 (type 'P') and 6 (origin ZNT) keep 'antiga'.
    const Parcela parcelas[] = {{1, 1, "OVN", "R", "00003 | 00005"}, {2, 1, "OVN", "R", "00003 | 00005"},
                                {3, 2, "OVN", "R", ""},              {4, 3, "OVN", "R", "antiga"},
                                {5, 1, "OVN", "P", "antiga"},        {6, 1, "ZNT", "R", "antiga"}};
    for (const Parcela &p : parcelas)
        executar(QStringLiteral("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_LANCAMENTO, TP_LANCAMENTO, "
                                "TP_RECEBIMENTO, TL_OBSERVACAO) VALUES (%1, %2, '%3', '%4', 'antiga')")
                     .arg(p.id)
                     .arg(p.venda)
                     .arg(QString::fromLatin1(p.lancamento), QString::fromLatin1(p.recebimento)));

    LancarPedidosEmRecebimentos({1, 2});

    // The cast lets the text column be compared as a string, and COALESCE makes a null read as "",
    // so the expected empty value covers both.
    for (const Parcela &p : parcelas)
        EXPECT_EQ(valores(QStringLiteral("SELECT COALESCE(CAST(TL_OBSERVACAO AS VARCHAR(100)), '') FROM "
                                         "QSV_RECEBIMENTOS WHERE ID_RECEBIMENTO = %1")
                              .arg(p.id)),
                  QStringList{QString::fromLatin1(p.esperado)})
            << "instalment " << p.id;
}
