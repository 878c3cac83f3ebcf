// Seller, representative and referral commissions.

#include "FixturasRelatorios.h"

#include "data/comercial/udtmOvani.h"
#include "core/FiltrosRelatorio.h"
#include "forms/reports/urelComissoes.h"
#include "forms/reports/urelComissoesIndicacao.h"
#include "forms/reports/urelComissoesRepresentante.h"
#include "platform/ui/DBLookupCombo.h"

#include <QCheckBox>

namespace {

using namespace Qt::StringLiterals;

// Fixture shared by the three commission reports: two shops, each with one point of sale, three
// sellers at 5%, 3% and 0%, one client, and five sales that ANA made and BRUNO managed.
class ComissoesTest : public FixturasRelatoriosTest {
protected:
    void SetUp() override
    {
        FixturasRelatoriosTest::SetUp();
        centroCusto(101, u"LOJA CENTRO"_s);
        centroCusto(102, u"LOJA NORTE"_s);
        pontoVenda(101, u"PDV CENTRO"_s, 101);
        pontoVenda(102, u"PDV NORTE"_s, 102);
        vendedor(101, u"ANA"_s, 5);
        vendedor(102, u"BRUNO"_s, 3);
        vendedor(103, u"CARLA"_s, 0);
        cliente(101, u"MERCADO SOL"_s);
        // Ana sells, Bruno manages her sales and sells nothing himself.
        venda(101, {2024, 3, 5}, 1000, u"E"_s, {u"ID_VENDEDOR=101"_s, u"ID_GERENTE=102"_s, u"ID_CENTROCUSTO=101"_s});
        // Sale 102 is booked to the north centre, so point of sale PDV NORTE sees only its 200.
        venda(102, {2024, 3, 6}, 200, u"E"_s, {u"ID_VENDEDOR=101"_s, u"ID_GERENTE=102"_s, u"ID_CENTROCUSTO=102"_s});
        // Status X marks the cancelled sale. It and the A sale after it stay out of the seller
        // totals, which add only sales 101 and 102 (1000 + 200 = 1200).
        venda(103, {2024, 3, 7}, 500, u"X"_s, {u"ID_VENDEDOR=101"_s, u"ID_GERENTE=102"_s, u"ID_CENTROCUSTO=101"_s});
        venda(104, {2024, 3, 8}, 300, u"A"_s, {u"ID_VENDEDOR=101"_s, u"ID_GERENTE=102"_s, u"ID_CENTROCUSTO=101"_s});
        // This sale is dated April, outside every March period the tests use.
        venda(105, {2024, 4, 1}, 900, u"E"_s, {u"ID_VENDEDOR=101"_s, u"ID_GERENTE=102"_s, u"ID_CENTROCUSTO=101"_s});
        // Both lookup datasets are closed once the rows exist, so whatever opens them next reads
        // the new sellers and points of sale.
        for (Dataset *lista : {static_cast<Dataset *>(&dtmOvani()->tblVendedores), static_cast<Dataset *>(&dtmOvani()->tblPontosVenda)})
            lista->Close();
    }
};

TEST_F(ComissoesTest, SellersEarnOnTheirIssuedSalesAndAManagerWithoutOwnSalesOnTheManagedOnes)
{
    auto &janela = abrir<TrelComissoes>();
    janela.periodo->Definir({2024, 3, 1}, {2024, 3, 31});
    ASSERT_TRUE(janela.Executar());
    ASSERT_EQ(mostrados, QStringList{u"Comissões de Vendedores"_s});
    const QString texto = ultimoTexto();
    // ANA earns 5% of 1200 = 60 as seller and 0 as manager. BRUNO sold nothing but earns 3% of the
    // 1200 he managed = 36. The grand total is 60 + 36 = 96.
    EXPECT_TRUE(containsInOrder(texto, {"Relatório de Comissões", "Período: 01/03/2024 a 31/03/2024",
                                        "Ponto de Venda: TODOS", "VENDEDOR", "GERENTE", "Vendedor", "Vlr.Vendas",
                                        "Percentual", "Vlr.Comissão", "Vlr.Total",
                                        "ANA", "1.200,00", "5%", "60,00", "0,00", "60,00",
                                        "BRUNO", "3%", "0,00", "1.200,00", "3%", "36,00", "36,00",
                                        "Total Geral", "1.200,00", "60,00", "1.200,00", "36,00", "96,00"}))
        << texto.toStdString();
    // CARLA has a rate but no sales, so she gets no row at all rather than a row of zeros.
    EXPECT_FALSE(texto.contains(u"CARLA"_s)) << "neither sold nor managed";
    EXPECT_TRUE(layoutGuardado(u"Comissões de Vendedores"_s));
}

TEST_F(ComissoesTest, TheCommissionWindowRunsItUnseenForItsPointOfSale)
{
    TrelComissoes relatorio;
    // The window is never shown. The report takes its point of sale from the current record of
    // tblPontosVenda, as the PDV NORTE heading shows, so that record is positioned before the
    // filters are set.
    ASSERT_TRUE(dtmOvani()->tblPontosVenda.Locate(u"ID_PONTOVENDA"_s, 102));
    relatorio.DefinirFiltros({2024, 3, 1}, {2024, 3, 31}, false);
    ASSERT_TRUE(relatorio.Executar());
    EXPECT_FALSE(relatorio.isVisible());
    const QString texto = ultimoTexto();
    // Only sale 102 (200) belongs to this point: 5% gives ANA 10 and 3% gives BRUNO 6, for a total
    // of 16.
    EXPECT_TRUE(containsInOrder(texto, {"Ponto de Venda: PDV NORTE", "ANA", "200,00", "10,00", "BRUNO", "200,00",
                                        "6,00", "Total Geral", "16,00"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"1.200,00"_s));
}

TEST_F(ComissoesTest, ARepresentativeEarnsOnTheInstalmentsReceivedAtHisRateForTheManufacturer)
{
    // Rates are set per seller and manufacturer. ANA has 10% only for FABRICA A, and no rate for
    // FABRICA B.
    executar(u"INSERT INTO OVN_FABRICANTES (ID_FABRICANTE, TX_NOME) VALUES (101, 'FABRICA A')"_s);
    executar(u"INSERT INTO OVN_FABRICANTES (ID_FABRICANTE, TX_NOME) VALUES (102, 'FABRICA B')"_s);
    executar(u"INSERT INTO OVN_VENDEDORES_FABRICANTES (ID_ITEM, ID_VENDEDOR, ID_FABRICANTE, PR_COMISSAO) "
             "VALUES (101, 101, 101, 10)"_s);
    // A term without instalments.
    executar(u"INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, NR_PARCELAS) "
             "VALUES (101, 'A VISTA', 0)"_s);
    // Sale 120 is dated February but is received in March. The period selects by receipt date,
    // while the row still prints the sale date 10/02/2024.
    venda(120, {2024, 2, 10}, 300, u"E"_s,
          {u"ID_VENDEDOR=101"_s, u"ID_FABRICANTE=101"_s, u"ID_CLIENTE=101"_s, u"ID_PRAZORECEBIMENTO=101"_s});
    venda(121, {2024, 3, 10}, 800, u"E"_s,
          {u"ID_VENDEDOR=101"_s, u"ID_FABRICANTE=102"_s, u"ID_CLIENTE=101"_s, u"ID_PRAZORECEBIMENTO=101"_s});
    // Each sale gets one receipt of 300, both on 15 March, with the receipt id equal to the sale
    // id.
    for (int venda : {120, 121})
        executar(u"INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_LANCAMENTO, TP_LANCAMENTO, VL_DOCUMENTO, "
                 "VL_RECEBIMENTO, DT_RECEBIMENTO, TL_OBSERVACAO) VALUES (%1, %1, 'OVN', 300, 300, '03/15/2024', 'PED 77')"_s
                     .arg(venda));

    auto &janela = abrir<TrelComissoesRepresentante>();
    janela.periodo->Definir({2024, 3, 1}, {2024, 3, 31});
    // The queued answer closes the warning. With no seller chosen, Executar returns false and
    // nothing is previewed.
    dialogs->Answer(DialogService::Ok);
    EXPECT_FALSE(janela.Executar());
    EXPECT_EQ(dialogs->lastText(), u"Selecione o vendedor"_s);
    EXPECT_TRUE(mostrados.isEmpty());

    // With ANA chosen, the 300 received for FABRICA A at 10% gives 30. The receipt of sale 121 is
    // dropped because FABRICA B has no rate.
    janela.vendedor->edtCombo->SetKeyValue(101);
    ASSERT_TRUE(janela.Executar());
    const QString texto = ultimoTexto();
    EXPECT_TRUE(containsInOrder(texto, {"Relatório de Comissões", "Vendedor: ANA - Período: 01/03/2024 a 31/03/2024",
                                        "Nota Fiscal", "000120", "10/02/2024", "300,00", "10,00 %", "30,00",
                                        "MERCADO SOL", "FABRICA A", "PED 77", "Total Geral", "300,00", "30,00"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"FABRICA B"_s)) << "no rate for that manufacturer";
}

TEST_F(ComissoesTest, AReferrerEarnsOnTheSalesToHisClientsButNotOnCancelledOnes)
{
    // JOAO refers clients at 2%. Linking client 101 to him and moving every sale to that client
    // puts all the fixture sales under his referral.
    executar(u"INSERT INTO OVN_INDICACOES (ID_INDICACAO, TX_NOME, PR_COMISSAO) VALUES (101, 'JOAO', 2)"_s);
    executar(u"UPDATE QSV_CLIENTES SET ID_INDICACAO = 101 WHERE ID_CLIENTE = 101"_s);
    executar(u"UPDATE OVN_VENDAS SET ID_CLIENTE = 101"_s);
    dtmOvani()->tblIndicacoes.Close();

    auto &janela = abrir<TrelComissoesIndicacao>();
    janela.periodo->Definir({2024, 3, 1}, {2024, 3, 31});
    dialogs->Answer(DialogService::Ok);
    // As in the representative report, with no referrer picked the report does not run and a
    // warning is shown instead.
    EXPECT_FALSE(janela.Executar());
    EXPECT_EQ(dialogs->lastText(), u"Selecione a Indicação"_s);

    janela.indicacao->edtCombo->SetKeyValue(101);
    ASSERT_TRUE(janela.Executar());
    QString texto = ultimoTexto();
    // March sales 101, 102 and 104 (1000 + 200 + 300 = 1500) at 2% give 20 + 4 + 6 = 30. Unlike
    // the seller report, the A sale counts here, and only the X sale 103 is left out.
    EXPECT_TRUE(containsInOrder(texto, {"Relatório de Comissões por Indicação",
                                        "Indicação: JOAO - Período: 01/03/2024 a 31/03/2024", "000101", "1.000,00",
                                        "2,00 %", "20,00", "MERCADO SOL", "000102", "200,00", "4,00", "000104",
                                        "300,00", "6,00", "Total Geral", "1.500,00", "30,00"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"000103"_s)) << "the cancelled sale";

    // Once the point-of-sale filter is narrowed to PDV NORTE, only sale 102 remains and the
    // heading names that point.
    ASSERT_TRUE(dtmOvani()->tblPontosVenda.Locate(u"ID_PONTOVENDA"_s, 102));
    janela.pontoVenda->chkTodos->setChecked(false);
    ASSERT_TRUE(janela.Executar());
    texto = ultimoTexto();
    EXPECT_TRUE(texto.contains(u"Indicação: JOAO - Período: 01/03/2024 a 31/03/2024 - Ponto de Venda: PDV NORTE"_s))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"000101"_s));
}

}  // namespace
