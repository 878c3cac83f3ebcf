// The quotes window: items read by code with the price of the quote's
// table, the totals panel, the line limit, the status menu, the table
// question, the item dialogs and the printout rendered to PDF.
#include "DocumentosVendaTestSupport.h"

#include "core/CaixaLeituraCodigo.h"
#include "data/udtmOvani.h"
#include "forms/movements/umovOrcamentos.h"
#include "forms/movements/umovOrcamentosComponentes.h"
#include "forms/movements/umovOrcamentosDetalhes.h"
#include "forms/registrations/VisualizacaoEmPdf.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

class OrcamentosTest : public DocumentoVendaTest {
protected:
    void SetUp() override
    {
        DocumentoVendaTest::SetUp();
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_EAN, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, "
                 "VL_VENDA_A, VL_VENDA_B, PR_IPI_VENDA, TP_VENDAS, TP_SITUACAO) "
                 "VALUES (10, '10', '7891234567895', 'CHAPA', 'PC', 12.5, 11, 5, 'S', 'A')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, TP_VENDAS, "
                 "TP_SITUACAO) VALUES (11, '11', 'SEM PRECO', 'UN', 'S', 'A')");
        configurar("TP_TABELA = 'B', TX_TABELA_A = 'VAREJO', TX_TABELA_B = 'ATACADO'");
    }
    QStringList itens()
    {
        return valores("SELECT P.CD_PRODUTO || '/' || CAST(I.NR_QUANTIDADE AS NUMERIC(9,2)) || '/' || I.VL_UNITARIO || '/' || I.TX_UNIDADE "
                       "FROM OVN_ORCAMENTOS_PRODUTOS I JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = I.ID_PRODUTO "
                       "ORDER BY I.ID_ITEM");
    }
};

TEST_F(OrcamentosTest, AQuoteTakesItsItemsByCodeAtThePriceOfItsTable)
{
    abrir<TmovOrcamentos>();
    clicar(u"btnNovo"_s);
    ler(u"7891234567895"_s);
    ler(u"10"_s);
    // A zero price is said, and the item stays for the clerk to price.
    dialogs->Answer(DialogService::Ok);
    ler(u"11"_s);
    EXPECT_EQ(dialogs->lastText(), u"Produto sem valor unitário cadastrado"_s);
    // An unknown code adds nothing.
    dialogs->Answer(DialogService::Ok);
    ler(u"999"_s);
    EXPECT_EQ(dialogs->lastText(), CaixaLeituraCodigo::TextoNaoCadastrado());
    clicar(u"btnConfirmar"_s);

    EXPECT_EQ(itens(), (QStringList{u"10/2.00/11.0000/PC"_s, u"11/1.00/0.0000/UN"_s}));
    EXPECT_EQ(valores("SELECT TP_TABELA || '/' || TP_SITUACAO || '/' || VL_SUBTOTAL || '/' || VL_TOTAL "
                      "FROM OVN_ORCAMENTOS"),
              QStringList{u"B/A/22.0000/23.1000"_s});

    // Approved from the menu; the print is refused while editing.
    achar<QAction>(u"mnuAprovado"_s)->trigger();
    EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_ORCAMENTOS"), QStringList{u"P"_s});
    clicar(u"btnModificar"_s);
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnImprimir"_s);
    EXPECT_EQ(dialogs->lastText(), u"O ORÇAMENTO deve ser confirmado antes da impressão"_s);
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnCancelar"_s);
}

TEST_F(OrcamentosTest, TheLineLimitDisablesTheCodeBox)
{
    configurar("NR_LINHAS_VENDA = 1");
    abrir<TmovOrcamentos>();
    clicar(u"btnNovo"_s);
    auto *caixa = achar<CaixaLeituraCodigo>(u"edtCodigoBarras"_s);
    EXPECT_TRUE(caixa->isEnabled());
    ler(u"10"_s);
    EXPECT_FALSE(caixa->isEnabled());
    dtmOvani()->tblOrcamentosProdutos.Delete();
    EXPECT_TRUE(caixa->isEnabled());
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnCancelar"_s);
}

TEST_F(OrcamentosTest, ChangingTheTableAsksAndRepricesEveryItem)
{
    abrir<TmovOrcamentos>();
    clicar(u"btnNovo"_s);
    ler(u"10"_s);
    Dataset &orcamento = dtmOvani()->tblOrcamentos;
    for (const auto &[resposta, preco] : {std::pair{DialogService::No, 11.0}, std::pair{DialogService::Yes, 12.5}}) {
        achar<QWidget>(u"cmbTabela"_s)->setFocus();
        orcamento.FieldByName("TP_TABELA").SetAsString(orcamento.FieldByName("TP_TABELA").AsString() == u"B" ? "A" : "B");
        dialogs->Answer(resposta);
        achar<QWidget>(u"edtData"_s)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(dialogs->lastText(), u"Todos os valores dos produtos serão alterados para a tabela selecionada. Confirma?"_s);
        EXPECT_DOUBLE_EQ(dtmOvani()->tblOrcamentosProdutos.FieldByName("VL_UNITARIO").AsFloat(), preco);
        // Back to B for the next round.
        if (resposta == DialogService::No)
            orcamento.FieldByName("TP_TABELA").SetAsString("B");
    }
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(itens(), QStringList{u"10/1.00/12.5000/PC"_s});
}

TEST_F(OrcamentosTest, TheComponentsDialogOffersThePositionsAlternativesAndAddsThemAgain)
{
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, VL_VENDA_B, "
             "TP_VENDAS, TP_SITUACAO) VALUES (20, '20', 'MESA', 'PC', 100, 'S', 'A')");
    for (int componente : {21, 22, 23})
        executar(QStringLiteral("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO) VALUES (%1, '%1', "
                                "'PECA %1')")
                     .arg(componente));
    executar("INSERT INTO OVN_PRODUTOS_COMPONENTES (ID_ITEM, ID_PRODUTO, ID_COMPONENTE, NR_ITEM, NR_QUANTIDADE, "
             "TX_UNIDADE) VALUES (1, 20, 21, 1, 4, 'UN')");
    executar("INSERT INTO OVN_PRODUTOS_COMPONENTES (ID_ITEM, ID_PRODUTO, ID_COMPONENTE, NR_ITEM, NR_QUANTIDADE, "
             "TX_UNIDADE) VALUES (2, 20, 22, 1, 4, 'UN')");
    executar("INSERT INTO OVN_PRODUTOS_COMPONENTES (ID_ITEM, ID_PRODUTO, ID_COMPONENTE, NR_ITEM, NR_QUANTIDADE, "
             "TX_UNIDADE) VALUES (3, 20, 23, 2, 1, 'M2')");
    abrir<TmovOrcamentos>();
    clicar(u"btnNovo"_s);
    // An item without components is said so.
    ler(u"10"_s);
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnComponentes"_s);
    EXPECT_EQ(dialogs->lastText(), u"Este produto não é formado por componentes."_s);

    ler(u"20"_s);
    EXPECT_EQ(dtmOvani()->tblOrcamentosComponentes.RecordCount(), 2);
    RespostasModais respostas({[](QWidget *janela) {
        auto *dialogo = qobject_cast<TmovOrcamentosComponentes *>(janela);
        ASSERT_NE(dialogo, nullptr);
        EXPECT_EQ(dialogo->windowTitle(), u"Orçamentos  - Componentes"_s);
        EXPECT_EQ(dialogo->lblProduto->text(), u"20 - MESA"_s);
        // Position 1: its two alternatives.
        QStringList alternativas;
        for (dialogo->qryAlternativas.First(); !dialogo->qryAlternativas.Eof(); dialogo->qryAlternativas.Next())
            alternativas << dialogo->qryAlternativas.FieldByName("TX_DESCRICAO").AsString();
        EXPECT_EQ(alternativas, (QStringList{u"PECA 21"_s, u"PECA 22"_s}));
        dialogo->btnAtualizar->click();
        dialogo->close();
    }});
    clicar(u"btnComponentes"_s);
    EXPECT_TRUE(respostas.todasUsadas());
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(valores("SELECT ID_COMPONENTE FROM OVN_ORCAMENTOS_COMPONENTES ORDER BY ID_ITEM_COMPONENTE"),
              (QStringList{u"21"_s, u"23"_s, u"21"_s, u"23"_s}));
}

TEST_F(OrcamentosTest, TheDetailsDialogShowsTheItems)
{
    abrir<TmovOrcamentos>();
    clicar(u"btnNovo"_s);
    ler(u"10"_s);
    RespostasModais respostas({[this](QWidget *janela) {
        auto *detalhes = qobject_cast<TmovOrcamentosDetalhes *>(janela);
        ASSERT_NE(detalhes, nullptr);
        EXPECT_EQ(detalhes->windowTitle(), u"Orcamentos  - Detalhes"_s);
        EXPECT_EQ(celula(detalhes->grdItens, 0, u"TX_PRODUTO"_s), u"CHAPA"_s);
        digitarNaCelula(detalhes->grdItens, 0, u"NR_QUANTIDADE"_s, u"4"_s);
        detalhes->findChild<QAbstractButton *>(u"btnConfirmar"_s)->click();
        detalhes->close();
    }});
    clicar(u"btnDetalhes"_s);
    EXPECT_TRUE(respostas.todasUsadas());
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(itens(), QStringList{u"10/4.00/11.0000/PC"_s});
}

TEST_F(OrcamentosTest, TheQuotePrintsToPdf)
{
    executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TX_ENDERECO, TX_TELEFONE) "
             "VALUES (5, '00005', 'ANA SOUZA', 'RUA DAS FLORES 10', '1933334444')");
    VisualizacaoEmPdf pdf;
    abrir<TmovOrcamentos>();
    clicar(u"btnNovo"_s);
    dtmOvani()->tblOrcamentos.FieldByName("ID_CLIENTE").SetAsInteger(5);
    dtmOvani()->tblOrcamentos.FieldByName("TX_CONTATO").SetAsString("JOAO");
    ler(u"10"_s);
    ler(u"10"_s);
    clicar(u"btnConfirmar"_s);
    achar<QAction>(u"mnuImprimirOrcamento"_s)->trigger();
    ASSERT_EQ(pdf.nomes, QStringList{u"Formulário de Orçamento de Venda"_s});
    const QString texto = pdf.textos.value(0);
    for (const QString &esperado :
         {u"ORÇAMENTO DE VENDA"_s, dtmOvani()->tblOrcamentos.FieldByName("CD_ORCAMENTO").AsString(), u"ANA SOUZA"_s,
          u"RUA DAS FLORES 10"_s, u"1933334444"_s, u"JOAO"_s, u"CHAPA"_s, u"11,00"_s, u"22,00"_s, u"23,10"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
}
