// The product movement report.

#include "FixturasRelatorios.h"

#include "data/comercial/udtmOvani.h"
#include "core/FiltrosRelatorio.h"
#include "forms/reports/urelMovimentacaoProdutos.h"
#include "platform/base/DateTime.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace Qt::StringLiterals;

// Two classes, two stocks each served by one point of sale, three products and four January 2025
// sales (one cancelled, one a return), plus one entry of 10 units into stock 101.
class MovimentacaoProdutosTest : public FixturasRelatoriosTest {
protected:
    void SetUp() override
    {
        FixturasRelatoriosTest::SetUp();
        executar(u"INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (101, 'BEBIDAS')"_s);
        executar(u"INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (102, 'LIMPEZA')"_s);
        executar(u"INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (101, 'DEPOSITO')"_s);
        executar(u"INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (102, 'NORTE')"_s);
        executar(u"INSERT INTO OVN_PONTOSVENDA (ID_PONTOVENDA, TX_NOME, ID_ESTOQUE, TP_SITUACAO) "
                 "VALUES (101, 'LOJA CENTRO', 101, 'A')"_s);
        executar(u"INSERT INTO OVN_PONTOSVENDA (ID_PONTOVENDA, TX_NOME, ID_ESTOQUE, TP_SITUACAO) "
                 "VALUES (102, 'LOJA NORTE', 102, 'A')"_s);
        // REFRIGERANTE and SUCO are BEBIDAS; SABAO is LIMPEZA and has no movement at all.
        produto(101, u"REFRIGERANTE"_s, 101);
        produto(102, u"SUCO"_s, 101);
        produto(103, u"SABAO"_s, 102);
        executar(u"INSERT INTO OVN_ENTRADAS (ID_ENTRADA, DT_ENTRADA, TP_SITUACAO, ID_ESTOQUE) "
                 "VALUES (101, '01/05/2025', 'E', 101)"_s);
        // 10 units costing 30 in total: the "10 30,00" of the entries columns.
        executar(u"INSERT INTO OVN_ENTRADAS_PRODUTOS (ID_ITEM, ID_ENTRADA, ID_PRODUTO, NR_QUANTIDADE, VL_TOTAL) "
                 "VALUES (101, 101, 101, 10, 30)"_s);
        // Table A, with a voucher of 2 and a discount of 1.5 that print under VALES RECEBIDOS and
        // DESCONTOS CONCEDIDOS.
        venda(101, {2025, 1, 10}, 28, u"E"_s,
              {u"ID_ESTOQUE=101"_s, u"TP_TABELA='A'"_s, u"VL_VALE=2"_s, u"VL_DESCONTO=1.5"_s});
        // 4 REFRIGERANTE worth 20 (18 net) and 2 SUCO worth 8.
        item(101, 101, 101, 4, 20, 18);
        item(102, 101, 102, 2, 8, 8);
        venda(102, {2025, 1, 12}, 0, u"E"_s, {u"ID_ESTOQUE=101"_s, u"TP_TABELA='B'"_s});
        item(103, 102, 102, -2, -8, -8);  // the juice returned
        // Cancelled: its 100 units appear nowhere.
        venda(103, {2025, 1, 12}, 500, u"X"_s, {u"ID_ESTOQUE=101"_s, u"TP_TABELA='A'"_s});
        item(104, 103, 101, 100, 500, 500);
        // The only sale from stock 102, reached through LOJA NORTE.
        venda(104, {2025, 1, 15}, 5, u"E"_s, {u"ID_ESTOQUE=102"_s, u"TP_TABELA='A'"_s});
        item(105, 104, 101, 1, 5, 5);
        // The lookup tables are closed once the fixture rows are in.
        for (Dataset *lista : std::initializer_list<Dataset *>{&dtmOvani()->tblClasses, &dtmOvani()->tblEstoques,
                                                               &dtmOvani()->tblPontosVenda})
            lista->Close();
    }
    // Every product costs 3 and sells at 5 on table A and 7 on table F. The code is the ID behind
    // a zero, so 101 prints as "0101".
    void produto(int id, const QString &descricao, int classe)
    {
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, ID_CLASSE, TP_SITUACAO, "
                 "TX_UNIDADE_ESTOQUE, VL_CUSTO, VL_VENDA_A, VL_VENDA_F) VALUES (%1, '0%1', '%2', %3, 'A', 'UN', 3, 5, 7)"_s
                     .arg(id)
                     .arg(descricao)
                     .arg(classe));
    }
    // total fills VL_TOTAL and liquido fills VL_VENDA. The sales columns below add up the totals:
    // 20 + 5 = 25 for REFRIGERANTE, not the net 18 + 5.
    void item(int id, int venda, int produto, double quantidade, double total, double liquido)
    {
        executar(u"INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, VL_TOTAL, VL_VENDA) "
                 "VALUES (%1, %2, %3, %4, %5, %6)"_s.arg(id)
                     .arg(venda)
                     .arg(produto)
                     .arg(quantidade)
                     .arg(total)
                     .arg(liquido));
    }
    // January 2025 as the period and its last day as the stock date, as every test here needs.
    TrelMovimentacaoProdutos &janelaJaneiro()
    {
        auto &janela = abrir<TrelMovimentacaoProdutos>();
        janela.periodo->Definir({2025, 1, 1}, {2025, 1, 31});
        janela.edtDataEstoque->SetDate(TDateTime::fromQDate({2025, 1, 31}));
        return janela;
    }
    using FixturasRelatoriosTest::executar;
};

TEST_F(MovimentacaoProdutosTest, TheSheetOfEveryPointOfSale)
{
    auto &janela = janelaJaneiro();
    ASSERT_TRUE(janela.Executar());
    // Worked: REFRIGERANTE sold 4 + 1 = 5 (the cancelled 100 aside), so stock is 10 - 5 = 5 at
    // 5,00 = 25,00. SUCO sold 2 for 8,00 and had 2 returned, leaving stock 0.
    const QString texto = ultimoTexto();
    EXPECT_EQ(mostrados.last(), u"Movimentação de Produtos"_s);
    // Stock 10 in less 5 sold; the tables A, B and C (the return was sold by B); the juice sold and
    // fully returned keeps its row; the soap without movement is left out;
    // the vouchers and discounts follow in a group without class.
    EXPECT_TRUE(containsInOrder(
        texto, {"Relatório de Movimentação de Produtos", "Período: 01/01/2025 a 31/01/2025 - Estoque: 31/01/2025",
                "Ponto de Venda: Todos", "ESTOQUE", "VENDAS", "TABELAS", "DEVOL/TROCAS", "ENTRADAS", "SAÍDAS",
                "TRANSFERÊNCIAS", "CÓDIGO", "DESCRIÇÃO DO PRODUTO", "Quant.", "Vl.Unit.", "Varejo", "Atac 1", "Atac 2",
                "BEBIDAS", "0101 REFRIGERANTE 5 5,00 25,00 5 25,00 5 0 0 0 0,00 10 30,00 0 0,00 0 0",
                "0102 SUCO 0 5,00 0,00 2 8,00 2 -2 0 2 8,00 0 0,00 0 0,00 0 0", "Total 5 25,00 7 33,00 7 -2 0 2 8,00 10",
                "VALES RECEBIDOS", "2,00", "DESCONTOS CONCEDIDOS", "1,50", "Total Geral"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"SABAO"_s));
}

TEST_F(MovimentacaoProdutosTest, OnePointProfitAndPriceTables)
{
    auto &janela = janelaJaneiro();
    // LOJA CENTRO draws on stock 101.
    ASSERT_TRUE(dtmOvani()->tblPontosVenda.Locate(u"ID_PONTOVENDA"_s, 101));
    janela.pontoVenda->chkTodos->setChecked(false);
    janela.rdgFormato->SetItemIndex(1);
    // Index 5 of the price combo is table F, whose price of 7 values the stock.
    janela.cmbTabela->setCurrentIndex(5);
    ASSERT_TRUE(janela.Executar());
    QString texto = ultimoTexto();
    EXPECT_EQ(mostrados.last(), u"Lucratividade de Produtos"_s);
    // Through the centre only: stock 10 - 4 at table F's 7,00; cost 4 x 3.
    EXPECT_TRUE(containsInOrder(texto, {"Relatório de Movimentação e Lucratividade de Produtos",
                                        "Ponto de Venda: LOJA CENTRO", "Lucratividade", "Valor Custo", "Valor Lucro",
                                        "0101 REFRIGERANTE 6 7,00 42,00 4 20,00 12,00 8,00"}))
        << texto.toStdString();

    // The blank table: no price, no stock value; without the stock and
    // with "Multiseleção" of the northern point only the sale there remains.
    janela.cmbTabela->setCurrentIndex(6);
    janela.chkEstoque->setChecked(false);
    janela.pontos->chkMulti->setChecked(true);
    // Ticks only the item named LOJA NORTE and unticks every other one, whatever order the list is
    // in.
    for (int i = 0; i < janela.pontos->lstItens->Count(); ++i)
        janela.pontos->lstItens->SetChecked(i, janela.pontos->lstItens->ItemText(i) == u"LOJA NORTE"_s);
    // LOJA NORTE's one sale: 1 unit for 5,00, cost 3,00, profit 2,00, with stock 0 because
    // chkEstoque is off.
    ASSERT_TRUE(janela.Executar());
    texto = ultimoTexto();
    EXPECT_TRUE(containsInOrder(texto, {"Ponto de Venda: LOJA NORTE", "0101 REFRIGERANTE 0 0,00 0,00 1 5,00 3,00 2,00"}))
        << texto.toStdString();
    // SUCO never moved at LOJA NORTE, and the voucher belongs to a sale of stock 101.
    EXPECT_FALSE(texto.contains(u"SUCO"_s));
    EXPECT_FALSE(texto.contains(u"VALES"_s));

    // Nothing ticked is refused before any work.
    for (int i = 0; i < janela.pontos->lstItens->Count(); ++i)
        janela.pontos->lstItens->SetChecked(i, false);
    dialogs->Answer(DialogService::Ok);
    // Counted before the run, so a refused run shows as an unchanged count.
    const int antes = mostrados.size();
    EXPECT_FALSE(janela.Executar());
    EXPECT_EQ(dialogs->lastText(), u"Marque ao menos um item da lista de Ponto de Venda."_s);
    EXPECT_EQ(mostrados.size(), antes);
}

TEST_F(MovimentacaoProdutosTest, StoppingShowsInterruptedAndNoReport)
{
    auto &janela = janelaJaneiro();
    bool pararVisivel = false;
    QString statusAoParar;
    // The zero timer fires once the run lets events through, so it acts while the run is going. It
    // records whether Parar has replaced Visualizar and what the status text says, then clicks
    // Parar.
    QTimer::singleShot(0, &janela, [&] {
        pararVisivel = janela.btnParar->isVisible() && !janela.btnVisualizar->isVisible();
        statusAoParar = janela.stbStatus->SimpleText();
        janela.btnParar->click();
    });
    // Yes confirms the stop the dialog asks about.
    dialogs->Answer(DialogService::Yes);
    EXPECT_FALSE(janela.Executar());
    EXPECT_TRUE(pararVisivel);
    // The loop's first turn shows the step the run is at.
    EXPECT_EQ(statusAoParar, u"Calculando o estoque dos produtos..."_s);
    EXPECT_EQ(dialogs->lastText(), u"Deseja interromper o processamento?"_s);
    // After a confirmed stop, the buttons swap back and the window stays open.
    EXPECT_EQ(janela.stbStatus->SimpleText(), u"Interrompido"_s);
    EXPECT_TRUE(mostrados.isEmpty());
    EXPECT_TRUE(janela.btnVisualizar->isVisible());
    EXPECT_FALSE(janela.btnParar->isVisible());
    EXPECT_TRUE(janela.isVisible());

    // Answered No, the run goes on; a new run starts over.
    QTimer::singleShot(0, &janela, [&] { janela.btnParar->click(); });
    dialogs->Answer(DialogService::No);
    // The declined stop lets the run finish; mostrados was empty before, so one report is shown.
    EXPECT_TRUE(janela.Executar());
    EXPECT_EQ(mostrados.size(), 1);
}

}  // namespace
