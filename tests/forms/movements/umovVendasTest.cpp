// The sales window over a fresh database: a sale made with items read by
// code and quantity, its totals, confirmed, listed, duplicated, cancelled,
// and the refusals on the way.
#include "OvaniTestSupport.h"

#include "app/AbridoresJanelas.h"
#include "app/RegistroJanelas.h"
#include "core/CaixaLeituraCodigo.h"
#include "core/JanelasCadastro.h"
#include "forms/movements/umovVendas.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/EventErrors.h"

#include "support/WindowTesting.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

class VendasJanelaTeste : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        sistema().IdUsuario = 1;
        executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')");
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (7, '2', 'N', 'A')");
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (8, '3', 'S', 'A')");
        executar("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (501, 'ANA')");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, ID_PLANOCONTA, TP_SITUACAO) "
                 "VALUES (30, '00012', 'ANA', 501, 'A')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_EAN, TX_DESCRICAO, VL_VENDA_A, "
                 "TX_UNIDADE_ESTOQUE, TP_SITUACAO) VALUES (10, '10', '7891234567895', 'PARAFUSO', 10, 'UN', 'A')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, TX_UNIDADE_ESTOQUE, "
                 "TP_SITUACAO) VALUES (11, '11', 'PORCA', 2, 'UN', 'A')");
        ovani();
        configurar("TX_TABELA_A = 'VAREJO', TX_TABELA_B = 'ATACADO', TX_TABELA_C = NULL");
        serie(7);
    }

    void serie(int id)
    {
        ovani().tblSeries.Close();
        ovani().tblSeries.Open();
        ASSERT_TRUE(ovani().tblSeries.Locate("ID_SERIE", id));
    }

    // The quick entry: the code read, then the quantity and Enter.
    static void lancar(TmovVendas &janela, const QString &codigo, const QString &quantidade)
    {
        janela.edtCodigoBarras->setText(codigo);
        if (!janela.edtCodigoBarras->Ler())
            return;
        janela.edtQuantidadeRapida->setText(quantidade);
        RunEvent([&janela] { janela.LancarQuantidade(); });
    }

    static void novaVenda(TmovVendas &janela)
    {
        janela.btnNovo->click();
        Query &venda = dtmOvani()->tblVendas;
        venda.FieldByName("ID_CLIENTE").SetAsInteger(30);
        venda.FieldByName("ID_ESTOQUE").SetAsInteger(1);
    }

    double cabecalho(const char *campo) { return ovani().tblVendas.FieldByName(campo).AsFloat(); }
};

TEST_F(VendasJanelaTeste, ASaleMadeByCodeAndQuantityIsConfirmedListedDuplicatedAndCancelled)
{
    TmovVendas janela;
    ShowActive(janela);
    EXPECT_EQ(janela.windowTitle(), u"Notas de Venda - Série: 2"_s);
    EXPECT_FALSE(janela.btnNFe->isVisible());
    EXPECT_TRUE(janela.btnImprimir->isVisible());
    EXPECT_TRUE(janela.edtPercDesconto->isVisible());
    EXPECT_TRUE(ovani().tblVendas.IsEmpty()) << "no sale listed before a selection";
    EXPECT_EQ(janela.edtTabela->count(), 2) << "only the named price tables";

    novaVenda(janela);
    lancar(janela, u"7891234567895"_s, u"2"_s);
    lancar(janela, u"10"_s, u"1"_s);   // the same product: one line
    Query &itens = ovani().tblVendasProdutos;
    ASSERT_EQ(itens.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(itens.FieldByName("NR_QUANTIDADE").AsFloat(), 3);
    EXPECT_EQ(itens.FieldByName("TX_UNIDADE").AsString(), u"UN"_s);
    EXPECT_DOUBLE_EQ(cabecalho("VL_TOTAL"), 30);

    // 5 % off the line, then a 10 % addition on the sale.
    itens.Edit();
    itens.FieldByName("PR_DESCONTO").SetAsFloat(5);
    janela.CalcularProduto();
    itens.Post();
    EXPECT_DOUBLE_EQ(itens.FieldByName("VL_TOTAL").AsFloat(), 28.5);
    EXPECT_DOUBLE_EQ(cabecalho("VL_TOTAL"), 28.5);
    ovani().tblVendas.FieldByName("PR_ADICIONAL").SetAsFloat(10);
    ovani().CalcularTotal(u"PR_ADICIONAL"_s);
    EXPECT_DOUBLE_EQ(cabecalho("VL_ADICIONAL"), 3);

    janela.btnConfirmar->click();
    EXPECT_FALSE(EmEdicao(ovani().tblVendas));
    EXPECT_EQ(valores(u"SELECT CD_VENDA || '/' || TP_SITUACAO || '/' || VL_TOTAL FROM OVN_VENDAS"_s),
              QStringList{u"00001/A/31.5000"_s});

    // The selection lists the series' sales and their total.
    janela.btnFiltrar->click();
    EXPECT_EQ(ovani().tblVendas.RecordCount(), 1);
    EXPECT_EQ(janela.lblTotalSelecao->text(), u"Valor Total: 31,50"_s);
    janela.edtSelCodigo->setText(u"99999"_s);
    dialogs->Answer(DialogService::Ok);
    janela.btnFiltrar->click();
    EXPECT_EQ(dialogs->lastText(), u"NÃO EXISTEM REGISTROS PARA ESTA SELEÇÃO"_s);
    EXPECT_EQ(janela.lblTotalSelecao->text(), u"Valor Total: 0,00"_s);
    janela.edtSelCodigo->clear();
    janela.btnFiltrar->click();

    // Duplicated: a new sale with a copy of the item.
    dialogs->Answer(DialogService::Ok);
    janela.btnDuplicar->click();
    EXPECT_EQ(contar(u"OVN_VENDAS"_s), 2);
    EXPECT_EQ(contar(u"OVN_VENDAS_PRODUTOS"_s), 2);
    if (EmEdicao(ovani().tblVendas))
        janela.btnConfirmar->click();

    // Cancelled after the question; a cancelled sale is not deleted.
    janela.btnFiltrar->click();
    ovani().tblVendas.First();
    dialogs->Answer(DialogService::No);
    janela.findChild<QAction *>(u"mnuSelCancelada"_s)->trigger();
    EXPECT_EQ(valores(u"SELECT TP_SITUACAO FROM OVN_VENDAS WHERE CD_VENDA = '00001'"_s), QStringList{u"A"_s});
    dialogs->Answer(DialogService::Yes);
    janela.findChild<QAction *>(u"mnuSelCancelada"_s)->trigger();
    EXPECT_EQ(valores(u"SELECT TP_SITUACAO FROM OVN_VENDAS WHERE CD_VENDA = '00001'"_s), QStringList{u"X"_s});
    dialogs->Answer(DialogService::Ok);
    janela.btnApagar->click();
    EXPECT_EQ(dialogs->lastText(), u"Esta NOTA DE VENDA foi CANCELADA e não pode ser APAGADA"_s);
    EXPECT_EQ(contar(u"OVN_VENDAS"_s), 2);
    janela.close();
}

TEST_F(VendasJanelaTeste, TheQuickEntryRefusesUnknownCodesBrokenQuantitiesAndLinesPastTheLimit)
{
    configurar("NR_LINHAS_VENDA = 1");
    TmovVendas janela;
    ShowActive(janela);
    novaVenda(janela);

    dialogs->Answer(DialogService::Ok);
    lancar(janela, u"999"_s, u"1"_s);
    EXPECT_EQ(dialogs->lastText(), CaixaLeituraCodigo::TextoNaoCadastrado());

    dialogs->Answer(DialogService::Ok);
    lancar(janela, u"10"_s, u"2,5"_s);
    EXPECT_EQ(dialogs->lastText(), u"A quantidade deve ser um número inteiro."_s);
    EXPECT_TRUE(ovani().tblVendasProdutos.IsEmpty());

    lancar(janela, u"10"_s, u"1"_s);
    dialogs->Answer(DialogService::Ok);
    lancar(janela, u"11"_s, u"1"_s);
    EXPECT_EQ(dialogs->lastText(), u"A NOTA DE VENDA já tem o número máximo de linhas."_s);
    EXPECT_EQ(ovani().tblVendasProdutos.RecordCount(), 1);
    lancar(janela, u"10"_s, u"4"_s);
    EXPECT_DOUBLE_EQ(ovani().tblVendasProdutos.FieldByName("NR_QUANTIDADE").AsFloat(), 5)
        << "a line already there still grows";

    dialogs->Answer(DialogService::Yes);
    janela.btnCancelar->click();
    EXPECT_FALSE(EmEdicao(ovani().tblVendas));
    EXPECT_FALSE(EmEdicao(ovani().tblVendasProdutos));
    janela.close();
}

TEST_F(VendasJanelaTeste, AnNFeSeriesHidesThePrintoutAndTheDiscountRateAndOffersTheIssuingWindow)
{
    serie(8);
    TmovVendas janela;
    ShowActive(janela);
    EXPECT_TRUE(janela.btnNFe->isVisible());
    EXPECT_FALSE(janela.btnImprimir->isVisible());
    EXPECT_FALSE(janela.edtPercDesconto->isVisible());
    EXPECT_TRUE(janela.edtDesconto->isReadOnly());

    novaVenda(janela);
    lancar(janela, u"10"_s, u"1"_s);
    janela.btnConfirmar->click();
    janela.btnFiltrar->click();
    ASSERT_EQ(ovani().tblVendas.RecordCount(), 1);
    // Until the issuing window is installed, the button says so and changes nothing.
    dialogs->Answer(DialogService::Ok);
    janela.btnNFe->click();
    EXPECT_EQ(dialogs->lastText(), u"A emissão da Nota Fiscal Eletrônica ainda não está disponível nesta versão."_s);
    EXPECT_EQ(valores(u"SELECT TP_SITUACAO FROM OVN_VENDAS"_s), QStringList{u"A"_s});
    bool aberta = false;
    TmovVendas::AbrirEmissaoNFe = [&aberta](QWidget *) { aberta = true; };
    janela.btnNFe->click();
    TmovVendas::AbrirEmissaoNFe = nullptr;
    EXPECT_TRUE(aberta);
    janela.close();
}

TEST_F(VendasJanelaTeste, TheMainWindowEntryOpensTheWindowOfTheCurrentSeries)
{
    RegistroJanelas registro;
    RegistrarJanelas(registro);
    ASSERT_TRUE(registro.Registrada(u"mnuMovVendas"_s));
    executar("UPDATE OVN_SERIES SET TP_SITUACAO = 'I' WHERE ID_SERIE <> 7");
    ovani().tblSeries.Close();
    QWidget principal;
    QString titulo;
    QTimer::singleShot(0, [&] {
        QWidget *janela = QApplication::activeModalWidget();
        ASSERT_NE(janela, nullptr);
        titulo = janela->windowTitle();
        janela->close();
    });
    EXPECT_TRUE(registro.Abrir(u"mnuMovVendas"_s, &principal, true));
    EXPECT_EQ(titulo, u"Notas de Venda - Série: 2"_s);
    FreeClosedWindows();
}
