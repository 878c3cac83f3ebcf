// The sales financial report in its formats.

#include "FixturasRelatorios.h"

#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/prospeccao/udtmPalinkor.h"
#include "core/FiltrosRelatorio.h"
#include "forms/reports/urelVendasFinanceiro.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DBRadioGroup.h"

#include <QCheckBox>

namespace {

using namespace Qt::StringLiterals;

class VendasFinanceiroTest : public FixturasRelatoriosTest {
protected:
    void SetUp() override
    {
        FixturasRelatoriosTest::SetUp();
        cliente(101, u"ANA"_s);
        // BRUNO is the client placed in SANTOS/SP. Every client then gets BRASIL as country, so
        // the country format puts 400,00 under BRASIL and leaves sale 106's 20,00, which has no
        // client, without a name.
        cliente(102, u"BRUNO"_s, u"SANTOS"_s, u"SP"_s);
        executar(u"UPDATE QSV_CLIENTES SET TX_PAIS = 'BRASIL'"_s);
        vendedor(101, u"JOAO"_s, 1);
        vendedor(102, u"MARIA"_s, 1);
        formaRecebimento(101, u"BOLETO"_s);
        formaRecebimento(102, u"DINHEIRO"_s);
        centroCusto(101, u"LOJA"_s);
        centroCusto(102, u"FILIAL"_s);
        executar(u"INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, NR_PARCELAS, TP_PRAZO) "
                 "VALUES (101, '30 DIAS', 1, 'P')"_s);
        executar(u"INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, CD_CLASSIFICACAO, TP_CONTA, TP_GRUPO, "
                 "TP_SITUACAO) VALUES (901, 'VENDA A PRAZO', '3.1.01', 'A', 'R', 'A')"_s);
        executar(u"INSERT INTO PLK_CIDADES (ID_CIDADE, TX_NOME, TX_ESTADO) VALUES (101, 'SANTOS', 'SP')"_s);
        executar(u"INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP) VALUES (101, '5102')"_s);
        executar(u"INSERT INTO OVN_CFOP (ID_CFOP, CD_CFOP) VALUES (102, '6102')"_s);
        // The E sales are 101 (ANA, JOAO, LOJA, BOLETO, 30 DIAS, account 901, CFOP 5102) for 100,
        // 102 (BRUNO, MARIA, FILIAL, DINHEIRO, 6102) for 250, 103 (ANA, MARIA, LOJA, DINHEIRO) for
        // 50, and 106 (JOAO only) for 20, totalling 420,00. Sale 104 in X for 70 and sale 105 in C
        // for 30 must stay out of every default run.
        venda(101, {2025, 3, 1}, 100, u"E"_s,
              {u"ID_CLIENTE=101"_s, u"ID_VENDEDOR=101"_s, u"ID_CENTROCUSTO=101"_s, u"ID_FORMARECEBIMENTO=101"_s,
               u"ID_PRAZORECEBIMENTO=101"_s, u"ID_CONTA_RECEITA=901"_s, u"ID_CFOP=101"_s});
        venda(102, {2025, 3, 1}, 250, u"E"_s,
              {u"ID_CLIENTE=102"_s, u"ID_VENDEDOR=102"_s, u"ID_CENTROCUSTO=102"_s, u"ID_FORMARECEBIMENTO=102"_s,
               u"ID_CFOP=102"_s});
        venda(103, {2025, 3, 2}, 50, u"E"_s,
              {u"ID_CLIENTE=101"_s, u"ID_VENDEDOR=102"_s, u"ID_CENTROCUSTO=101"_s, u"ID_FORMARECEBIMENTO=102"_s});
        venda(104, {2025, 3, 2}, 70, u"X"_s, {u"ID_CLIENTE=102"_s});
        venda(105, {2025, 3, 3}, 30, u"C"_s, {u"ID_CLIENTE=101"_s});
        venda(106, {2025, 3, 3}, 20, u"E"_s, {u"ID_VENDEDOR=101"_s});  // no client
        // Open instalments of 101 and 103; 102's is received.
        parcela(201, 101, {2025, 4, 1}, {}, 50);
        // Instalments point to the sale through ID_LANCAMENTO with type OVN. Sale 101 is split
        // into two instalments of 50,00, so the open-instalments format prints its line twice.
        parcela(202, 101, {2025, 5, 1}, {}, 50);
        parcela(203, 102, {2025, 4, 1}, {2025, 3, 20}, 250);
        parcela(204, 103, {2025, 4, 2}, {}, 50);
        // Closed after the inserts; the filter tests locate rows in these lists (seller 102, city
        // 101, CFOP 102) and expect to find them.
        for (Dataset *lista : std::initializer_list<Dataset *>{
                 &dtmQuistavell()->tblClientes, &dtmOvani()->tblVendedores, &dtmPalinkor()->tblCidades,
                 &dtmOvani()->tblCFOP, &dtmQuistavell()->tblPrazosRecebimento})
            lista->Close();
    }
    // An invalid receipt date is written as NULL, leaving that instalment open; the multi-argument
    // arg fills %3 and %4 together.
    void parcela(int id, int venda, const QDate &vencimento, const QDate &recebido, double valor)
    {
        executar(u"INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_LANCAMENTO, TP_LANCAMENTO, DT_VENCIMENTO, "
                 "DT_RECEBIMENTO, VL_DOCUMENTO) VALUES (%1, %2, 'OVN', %3, %4, %5)"_s.arg(id)
                     .arg(venda)
                     .arg(data(vencimento), recebido.isValid() ? data(recebido) : u"NULL"_s)
                     .arg(valor));
    }
    QString executarFormato(TrelVendasFinanceiro &janela, int formato)
    {
        janela.rdgFormato->SetItemIndex(formato);
        EXPECT_TRUE(janela.Executar());
        return ultimoTexto();
    }
    using FixturasRelatoriosTest::executar;
};

TEST_F(VendasFinanceiroTest, EachFormatPrintsItsLayout)
{
    auto &janela = abrir<TrelVendasFinanceiro>();
    janela.periodo->Definir({2025, 3, 1}, {2025, 3, 31});
    struct Caso {
        int formato;
        const char *layout;
        QStringList textos;
    };
    // Worked totals: by day, 100+250 = 350,00 on 01/03; by seller, JOAO 100+20 = 120,00 and MARIA
    // 250+50 = 300,00; by form, DINHEIRO 250+50 = 300,00. The group without a client or cost
    // centre comes first, holding sale 106's 20,00.
    const Caso casos[] = {
        {0, "Relação de Vendas",
         {"Relação de Vendas", "Período: 01/03/2025 a 31/03/2025", "Data", "Venda", "Valor Total", "Cliente",
          "Forma de Recebimento", "Prazo de Recebimento", "01/03/2025 000101 100,00 ANA BOLETO 30 DIAS",
          "000102 250,00 BRUNO DINHEIRO", "000103 50,00 ANA", "000106 20,00", "Total 420,00"}},
        {1, "Resumo Diário de Vendas",
         {"Resumo Diário de Vendas", "01/03/2025 350,00", "02/03/2025 50,00", "03/03/2025 20,00", "Total 420,00"}},
        {2, "Vendas por Cliente",
         {"Relação de Vendas por Cliente", "000106", "Total 20,00", "Cliente: ANA", "000101", "000103",
          "Total 150,00", "Cliente: BRUNO", "000102", "Total 250,00", "Total 420,00"}},
        {3, "Vendas por Vendedor",
         {"Relação de Vendas por Vendedor", "Vendedor: JOAO", "000101", "000106", "Total 120,00", "Vendedor: MARIA",
          "000102", "000103", "Total 300,00", "Total 420,00"}},
        {4, "Vendas por Centro de Custo",
         {"Centro de Custo:", "Total 20,00", "Centro de Custo: FILIAL", "000102", "Total 250,00",
          "Centro de Custo: LOJA", "000101", "000103", "Total 150,00"}},
        {5, "Vendas por Tipo de Venda", {"Tipo de Venda: VENDA A PRAZO", "000101", "Total 100,00", "Total 420,00"}},
        {6, "Vendas por Forma de Recebimento",
         {"Forma de Recebimento: BOLETO", "000101", "Total 100,00", "Forma de Recebimento: DINHEIRO", "000102",
          "000103", "Total 300,00"}},
        {7, "Vendas por Prazo de Recebimento", {"Prazo de Recebimento: 30 DIAS", "000101", "Total 100,00"}},
        // One line per open instalment; the received one never.
        {8, "Vendas com Recebimentos em Aberto",
         {"Relatório de Vendas com Recebimentos em Aberto", "01/03/2025 000101 ANA 100,00 01/04/2025 50,00",
          "01/03/2025 000101 ANA 100,00 01/05/2025 50,00", "02/03/2025 000103 ANA 50,00 02/04/2025 50,00",
          "Total Cliente 150,00", "Total Geral 150,00"}},
        {9, "Vendas por Cidade",
         {"Relatório de Vendas por Cidade", "Estado: PR", "CURITIBA 150,00", "Total 150,00", "Estado: SP",
          "SANTOS 250,00", "Total 250,00", "Total Geral 420,00"}},
        {10, "Vendas por Estado", {"Relatório de Vendas por Estado", "PR 150,00", "SP 250,00", "Total 420,00"}},
        {11, "Vendas por País", {"Relatório de Vendas por País", "20,00", "BRASIL 400,00", "Total 420,00"}},
    };
    // Every format, whatever its grouping, must leave out sales 104 and 105.
    for (const Caso &caso : casos) {
        const QString texto = executarFormato(janela, caso.formato);
        EXPECT_EQ(mostrados.last(), QString::fromUtf8(caso.layout));
        EXPECT_TRUE(containsInOrder(texto, caso.textos)) << caso.formato << ": " << texto.toStdString();
        EXPECT_FALSE(texto.contains(u"000104"_s)) << caso.formato << ": the cancelled sale";
        EXPECT_FALSE(texto.contains(u"000105"_s)) << caso.formato << ": the consigned sale";
    }
    // BRUNO's only instalment, 203, has a receipt date, so he never appears among open
    // instalments.
    EXPECT_FALSE(executarFormato(janela, 8).contains(u"BRUNO"_s)) << "a received instalment";
}

TEST_F(VendasFinanceiroTest, StatusConsignedAndFiltersNarrowTheSales)
{
    auto &janela = abrir<TrelVendasFinanceiro>();
    janela.periodo->Definir({2025, 3, 1}, {2025, 3, 31});
    // Situation option 1 is expected to list only the X sale 104, 70,00.
    janela.rdgSituacao->SetItemIndex(1);
    QString texto = executarFormato(janela, 0);
    EXPECT_TRUE(containsInOrder(texto, {"000104 70,00 BRUNO", "Total 70,00"})) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"000101"_s));
    // With the consigned box ticked and option 1, no code starting 0001 prints at all; option 0
    // with the box still ticked then gives only the C sale 105, 30,00.
    janela.cb_consignada->setChecked(true);
    EXPECT_FALSE(executarFormato(janela, 0).contains(u"0001"_s)) << "cancelled and consigned: nothing";
    janela.rdgSituacao->SetItemIndex(0);
    texto = executarFormato(janela, 0);
    EXPECT_TRUE(containsInOrder(texto, {"000105 30,00 ANA", "Total 30,00"})) << texto.toStdString();
    janela.cb_consignada->setChecked(false);

    // Seller and city: the title names them; the city matches the client's exactly.
    ASSERT_TRUE(dtmOvani()->tblVendedores.Locate(u"ID_VENDEDOR"_s, 102));
    // MARIA sold 102 and 103, but only 102's client, BRUNO, is in SANTOS, so 250,00 is left.
    janela.vendedor->chkTodos->setChecked(false);
    ASSERT_TRUE(dtmPalinkor()->tblCidades.Locate(u"ID_CIDADE"_s, 101));
    janela.cidade->chkTodos->setChecked(false);
    texto = executarFormato(janela, 0);
    EXPECT_TRUE(containsInOrder(texto, {"Vendedor: MARIA Cidade: SANTOS", "000102 250,00", "Total 250,00"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"000103"_s));
    janela.vendedor->chkTodos->setChecked(true);
    janela.cidade->chkTodos->setChecked(true);

    // The CFOP list replaces the single CFOP (left on 6102).
    ASSERT_TRUE(dtmOvani()->tblCFOP.Locate(u"ID_CFOP"_s, 102));
    // The CFOP combo stays on 6102 with its "all" box cleared while the empty list is turned on;
    // the run is refused before any report is shown, so mostrados keeps its size.
    janela.cfop->chkTodos->setChecked(false);
    janela.cfops->chkMulti->setChecked(true);
    dialogs->Answer(DialogService::Ok);
    const int mostradosAntes = mostrados.size();
    EXPECT_FALSE(janela.Executar());
    EXPECT_EQ(dialogs->lastText(), u"Marque ao menos um item da lista de CFOP."_s);
    EXPECT_EQ(mostrados.size(), mostradosAntes) << "no report for an empty list";
    for (int i = 0; i < janela.cfops->lstItens->Count(); ++i)
        janela.cfops->lstItens->SetChecked(i, janela.cfops->lstItens->ItemText(i) == u"5102"_s);
    // Ticking 5102 keeps only sale 101, the only sale with that CFOP, even though the combo still
    // points at 6102.
    texto = executarFormato(janela, 0);
    EXPECT_TRUE(containsInOrder(texto, {"000101 100,00", "Total 100,00"})) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"000102"_s));
}

TEST_F(VendasFinanceiroTest, NoSaleByTermShowsTheNoDataMessage)
{
    // June has no sales, so format 7 finds no data; the test still expects Executar to succeed,
    // the layout name to be recorded, and the no-data message to be shown and answered by the
    // queued Ok.
    auto &janela = abrir<TrelVendasFinanceiro>();
    janela.periodo->Definir({2025, 6, 1}, {2025, 6, 30});
    dialogs->Answer(DialogService::Ok);
    executarFormato(janela, 7);
    EXPECT_EQ(dialogs->lastText(), ReportNoDataMessage);
    EXPECT_EQ(mostrados.last(), u"Vendas por Prazo de Recebimento"_s);
}

}  // namespace
