// The product list and the daily sales closing.

#include "FixturasRelatorios.h"

#include "data/comercial/udtmOvani.h"
#include "core/FiltrosRelatorio.h"
#include "forms/reports/urelProdutos.h"
#include "forms/reports/urelVendasFechamento.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DBRadioGroup.h"

#include <QCheckBox>

namespace {

using namespace Qt::StringLiterals;

class ProdutosTest : public FixturasRelatoriosTest {
protected:
    void SetUp() override
    {
        FixturasRelatoriosTest::SetUp();
        executar(u"INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (101, 'BEBIDAS')"_s);
        executar(u"INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (101, 'DEPOSITO')"_s);
        executar(u"INSERT INTO QSV_FORNECEDORES (ID_FORNECEDOR, TX_NOME) VALUES (101, 'DISTRIBUIDORA X')"_s);
        // EAN and class are passed as SQL literals, so a quoted code or the word NULL goes into
        // the statement exactly as written.
        produto(101, u"0101"_s, u"REFRIGERANTE 2L"_s, u"A"_s, u"'7891000100103'"_s, 101, 5.5, 6);
        produto(102, u"0102"_s, u"SABAO EM PO"_s, u"A"_s, u"NULL"_s, u"NULL"_s, 0, 0);
        produto(103, u"0103"_s, u"VELA ANTIGA"_s, u"I"_s, u"NULL"_s, u"NULL"_s, 1, 1);
        // Both keep stock; only the first in the deposit. The distributor supplies both.
        executar(u"UPDATE OVN_PRODUTOS SET TP_ESTOQUE = 'S'"_s);
        // Only product 101 gets a stock row, for deposit 101; the supplier-and-stock test relies
        // on this to drop 0102 even though the distributor supplies both.
        executar(u"INSERT INTO OVN_PRODUTOS_ESTOQUES (ID_ITEM, ID_PRODUTO, ID_ESTOQUE) VALUES (101, 101, 101)"_s);
        executar(u"INSERT INTO OVN_PRODUTOS_FORNECEDORES (ID_PRODUTO, ID_FORNECEDOR, VL_COMPRA) VALUES (101, 101, 3)"_s);
        executar(u"INSERT INTO OVN_PRODUTOS_FORNECEDORES (ID_PRODUTO, ID_FORNECEDOR, VL_COMPRA) VALUES (102, 101, 2)"_s);
        // The two price-table names become the column titles of the price-table format, VAREJO and
        // ATACADO.
        executar(u"UPDATE OVN_CONFIGURACAO SET TX_TABELA_A = 'VAREJO', TX_TABELA_B = 'ATACADO'"_s);
        for (Dataset *lista : std::initializer_list<Dataset *>{&dtmOvani()->tblClasses, &dtmOvani()->tblEstoques,
                                                               &dtmOvani()->tblConfiguracao})
            lista->Close();
    }
    // The five strings fill %2 to %6 in one multi-argument arg call; classe.toString turns 101
    // into "101" and the text NULL into NULL; the two prices then fill %7 and %8.
    void produto(int id, const QString &codigo, const QString &descricao, const QString &situacao, const QString &ean,
                 const QVariant &classe, double precoA, double precoB)
    {
        executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TP_SITUACAO, CD_EAN, ID_CLASSE, "
                 "VL_VENDA_A, VL_VENDA_B) VALUES (%1, '%2', '%3', '%4', %5, %6, %7, %8)"_s.arg(id)
                     .arg(codigo, descricao, situacao, ean, classe.toString())
                     .arg(precoA)
                     .arg(precoB));
    }
    // Declaring executar here hides every base-class executar; the using declaration below brings
    // the SQL overload back so SetUp's calls still compile.
    QString executar(TrelProdutos &janela, int formato)
    {
        janela.rdgFormato->SetItemIndex(formato);
        EXPECT_TRUE(janela.Executar());
        return ultimoTexto();
    }
    using FixturasRelatoriosTest::executar;
};

TEST_F(ProdutosTest, ASupplierKeepsTheStockPlaceTheTitleNames)
{
    auto &janela = abrir<TrelProdutos>();
    // With the supplier and the stock located and their "all" boxes cleared, the title is expected
    // to name both, after the default situation, Ativos.
    ASSERT_TRUE(dtmQuistavell()->tblFornecedores.Locate(u"ID_FORNECEDOR"_s, 101));
    janela.fornecedor->chkTodos->setChecked(false);
    ASSERT_TRUE(dtmOvani()->tblEstoques.Locate(u"ID_ESTOQUE"_s, 101));
    janela.estoque->chkTodos->setChecked(false);
    const QString texto = executar(janela, 3);
    EXPECT_EQ(mostrados.last(), u"Relação de Produtos"_s);
    EXPECT_TRUE(containsInOrder(texto, {"Relação de Produtos", "Situação: Ativos Fornecedor: DISTRIBUIDORA X Estoque: DEPOSITO",
                                        "Código", "Código EAN", "Descrição", "0101", "7891000100103",
                                        "REFRIGERANTE 2L"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"SABAO"_s)) << "not kept in the deposit";
}

TEST_F(ProdutosTest, StatusOptionsFormatsAndAnEmptyClassList)
{
    auto &janela = abrir<TrelProdutos>();
    // Situation option 2 brings in the inactive 0103 and drops the Situação part of the title; the
    // price table then shows 0101's two prices under the table names.
    janela.rdgSituacao->SetItemIndex(2);
    janela.rdgOrdem->SetItemIndex(1);
    QString texto = executar(janela, 4);
    EXPECT_TRUE(containsInOrder(texto, {"Tabela de Preços", "Código", "Descrição", "VAREJO", "ATACADO", "0101",
                                        "REFRIGERANTE 2L", "5,50", "6,00", "0102", "SABAO EM PO", "0103",
                                        "VELA ANTIGA"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Situação:"_s));

    // With both boxes ticked the counting form keeps only 0102, the one product with neither an
    // EAN nor a non-zero price; 0101 has both, and 0103 has a price of 1.
    janela.chkEAN->setChecked(true);
    janela.chkPreco->setChecked(true);
    texto = executar(janela, 5);
    EXPECT_TRUE(containsInOrder(texto, {"Formulário para Contagem de Estoque", "Quantidade", "0102", "SABAO EM PO"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"0101"_s));
    EXPECT_FALSE(texto.contains(u"0103"_s));

    janela.chkEAN->setChecked(false);
    janela.chkPreco->setChecked(false);
    // Class list on with none ticked: refused with a message naming Classe. Ticking BEBIDAS then
    // leaves only 0101, the sole product of class 101.
    janela.classes->chkMulti->setChecked(true);
    dialogs->Answer(DialogService::Ok);
    EXPECT_FALSE(janela.Executar());
    EXPECT_EQ(dialogs->lastText(), u"Marque ao menos um item da lista de Classe."_s);
    for (int i = 0; i < janela.classes->lstItens->Count(); ++i)
        janela.classes->lstItens->SetChecked(i, janela.classes->lstItens->ItemText(i) == u"BEBIDAS"_s);
    texto = executar(janela, 1);
    EXPECT_TRUE(containsInOrder(texto, {"Relação de Produtos por Classe", "BEBIDAS", "Código", "0101"}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"0102"_s));
}

// Three receipts, each received in full: 101 DINHEIRO, cost centre 101, issued and received 01/03;
// 102 CARTAO, centre 102, issued 01/03 and received 10/03; 103 DINHEIRO, centre 101, issued 20/02
// and received 02/03.
class FechamentoDiarioTest : public FixturasRelatoriosTest {
protected:
    void SetUp() override
    {
        FixturasRelatoriosTest::SetUp();
        centroCusto(101, u"LOJA CENTRO"_s);
        pontoVenda(101, u"PDV CENTRO"_s, 101);
        formaRecebimento(101, u"DINHEIRO"_s);
        formaRecebimento(102, u"CARTAO"_s);
        cliente(101, u"MERCADO SOL"_s);
        executar(u"INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (101, 'MERCADO SOL')"_s);
        receber(101, 101, 101, {2024, 3, 1}, 100, QDate(2024, 3, 1));
        receber(102, 102, 102, {2024, 3, 1}, 200, QDate(2024, 3, 10));
        receber(103, 101, 101, {2024, 2, 20}, 50, QDate(2024, 3, 2));
        dtmOvani()->tblPontosVenda.Close();
    }
    // %1 appears twice, so the document code is DOC plus the id (DOC101); %5 appears twice, so
    // VL_RECEBIMENTO always equals VL_DOCUMENTO.
    void receber(int id, int forma, int centro, const QDate &emissao, double valor, const QDate &recebido)
    {
        executar(u"INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, ID_FORMA_DEBITO, ID_CENTROCUSTO, ID_CONTA_DEBITO, "
                 "CD_DEBITO, DT_EMISSAO, VL_DOCUMENTO, DT_RECEBIMENTO, VL_RECEBIMENTO) "
                 "VALUES (%1, %2, %3, 101, 'DOC%1', %4, %5, %6, %5)"_s.arg(id)
                     .arg(forma)
                     .arg(centro)
                     .arg(data(emissao))
                     .arg(valor)
                     .arg(data(recebido)));
    }
};

TEST_F(FechamentoDiarioTest, FormsTotalledByIssueOrAlsoByReceipt)
{
    auto &janela = abrir<TrelVendasFechamento>();
    // By issue date in 01/03–05/03, only 101 and 102 count: CARTAO 200,00 and DINHEIRO 100,00,
    // total 300,00; receipt 103 was issued in February.
    janela.periodo->Definir({2024, 3, 1}, {2024, 3, 5});
    ASSERT_TRUE(janela.Executar());
    EXPECT_EQ(mostrados.last(), u"Fechamento Diário de Vendas Sintético"_s);
    QString texto = ultimoTexto();
    EXPECT_TRUE(containsInOrder(texto, {"Fechamento Diário de Vendas - Sintético", "Período: 01/03/2024 a 05/03/2024",
                                        "Forma de Recebimento", "Valor Total", "Valor Recebido", "CARTAO",
                                        "$200,00", "DINHEIRO", "$100,00", "Valor Total", "$300,00"}))
        << texto.toStdString();

    // Issued or received in the period, of one point of sale; the detailed format.
    janela.rdgTipo->SetItemIndex(1);
    // Type 1 adds receipts received in the period, so 103 joins 101 for DINHEIRO 100+50 = 150,00;
    // CARTAO's receipt is on cost centre 102 and is expected absent once point of sale 101 is
    // chosen.
    janela.rdgFormato->SetItemIndex(1);
    // With the point located and its "all" box cleared, the title is expected to name PDV CENTRO.
    ASSERT_TRUE(dtmOvani()->tblPontosVenda.Locate(u"ID_PONTOVENDA"_s, 101));
    janela.pontoVenda->chkTodos->setChecked(false);
    ASSERT_TRUE(janela.Executar());
    EXPECT_EQ(mostrados.last(), u"Fechamento Diário de Vendas Analítico"_s);
    texto = ultimoTexto();
    EXPECT_TRUE(containsInOrder(texto, {"Fechamento Diário de Vendas - Analítico", "Ponto de Venda: PDV CENTRO",
                                        "DINHEIRO Cliente Documento Valor Total Valor Recebido Data de Emissão "
                                        "Data Recebimento",
                                        "Valor Total DINHEIRO $150,00 $150,00 Valor Total $150,00 $150,00"}))
        << texto.toStdString();
    // Issued in the period, and issued before but received in it.
    EXPECT_TRUE(texto.contains(u"MERCADO SOL DOC101 $100,00 $100,00 01/03/2024 01/03/2024"_s));
    EXPECT_TRUE(texto.contains(u"MERCADO SOL DOC103 $50,00 $50,00 20/02/2024 02/03/2024"_s));
    EXPECT_FALSE(texto.contains(u"CARTAO"_s));
}

}  // namespace
