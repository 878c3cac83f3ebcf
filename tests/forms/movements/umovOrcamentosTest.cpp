// The quotes window: items read by code with the price of the quote's
// table or typed in the grid through its editors (product, unit, quantity,
// the dimensions and losses of a lumber yard), the grid's columns by the
// kind of business, the totals panel, the line limit, the status menu, the
// table question, the item dialogs and the printout rendered to PDF.
#include "DocumentosVendaTestSupport.h"

#include "app/JanelaPrincipalTestSupport.h"
#include "core/CaixaLeituraCodigo.h"
#include "data/comercial/udtmOvani.h"
#include "forms/movements/umovOrcamentos.h"
#include "forms/movements/umovOrcamentosComponentes.h"
#include "forms/movements/umovOrcamentosDetalhes.h"
#include "forms/registrations/VisualizacaoEmPdf.h"

#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Type 91 is sold and type 92 is not; product 10 costs 12.5 in table A and 11 in table B with 5 %
// IPI, product 11 has no price, and the shop is set to table B.
class OrcamentosTest : public DocumentoVendaTest {
protected:
    void SetUp() override
    {
        DocumentoVendaTest::SetUp();
        executar("INSERT INTO OVN_TIPOS (ID_TIPO, TX_DESCRICAO, TP_VENDA) VALUES (91, 'REVENDA', 'S')");
        executar("INSERT INTO OVN_TIPOS (ID_TIPO, TX_DESCRICAO, TP_VENDA) VALUES (92, 'USO E CONSUMO', 'N')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_EAN, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, "
                 "VL_VENDA_A, VL_VENDA_B, PR_IPI_VENDA, TP_VENDAS, TP_SITUACAO, ID_TIPO) "
                 "VALUES (10, '10', '7891234567895', 'CHAPA', 'PC', 12.5, 11, 5, 'S', 'A', 91)");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, TP_VENDAS, "
                 "TP_SITUACAO, ID_TIPO) VALUES (11, '11', 'SEM PRECO', 'UN', 'S', 'A', 91)");
        configurar("TP_TABELA = 'B', TX_TABELA_A = 'VAREJO', TX_TABELA_B = 'ATACADO'");
    }
    // One text per stored item in item order: code, quantity with two decimals, unit price and
    // unit.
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
    // The EAN and the code both find product 10, and the second read adds to the same line, giving
    // the quantity 2 checked below.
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

    // Product 10 is priced at 11 from table B; product 11 stays at 0.
    EXPECT_EQ(itens(), (QStringList{u"10/2.00/11.0000/PC"_s, u"11/1.00/0.0000/UN"_s}));
    // The subtotal is 2 x 11 = 22 and the total adds 5 % IPI on it, 1.10, giving 23.10; the
    // zero-priced item adds nothing.
    EXPECT_EQ(valores("SELECT TP_TABELA || '/' || TP_SITUACAO || '/' || VL_SUBTOTAL || '/' || VL_TOTAL "
                      "FROM OVN_ORCAMENTOS"),
              QStringList{u"B/A/22.0000/23.1000"_s});

    // Approved from the menu; the print is refused while editing.
    achar<QAction>(u"mnuAprovado"_s)->trigger();
    // Approving from the menu stores the situation P.
    EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_ORCAMENTOS"), QStringList{u"P"_s});
    clicar(u"btnModificar"_s);
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnImprimir"_s);
    EXPECT_EQ(dialogs->lastText(), u"O ORÇAMENTO deve ser confirmado antes da impressão"_s);
    // Yes is queued for the question that Cancelar raises.
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnCancelar"_s);
}

// With a limit of one line, the code box is disabled as soon as one item exists.
TEST_F(OrcamentosTest, TheLineLimitDisablesTheCodeBox)
{
    configurar("NR_LINHAS_VENDA = 1");
    abrir<TmovOrcamentos>();
    clicar(u"btnNovo"_s);
    auto *caixa = achar<CaixaLeituraCodigo>(u"edtCodigoBarras"_s);
    EXPECT_TRUE(caixa->isEnabled());
    ler(u"10"_s);
    EXPECT_FALSE(caixa->isEnabled());
    // The item is deleted straight on the dataset, and the box is enabled again.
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
    // Each round flips the table; answering No keeps the table B price of 11, and answering Yes
    // reprices the item to table A's 12.5.
    for (const auto &[resposta, preco] : {std::pair{DialogService::No, 11.0}, std::pair{DialogService::Yes, 12.5}}) {
        // The question is raised when focus leaves the table combo, so focus is set on it, the
        // value changed, then focus moved away and the events delivered.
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
    // The repricing from the Yes round is what gets stored.
    EXPECT_EQ(itens(), QStringList{u"10/1.00/12.5000/PC"_s});
}

TEST_F(OrcamentosTest, TheComponentsDialogOffersThePositionsAlternativesAndAddsThemAgain)
{
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, VL_VENDA_B, "
             "TP_VENDAS, TP_SITUACAO) VALUES (20, '20', 'MESA', 'PC', 100, 'S', 'A')");
    // Product 20 is made of position 1, with the alternatives 21 and 22 (4 UN each), and position
    // 2, with 23 (1 M2).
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
    // Reading the product adds one component per position, 21 and 23, so two and not three
    // records.
    EXPECT_EQ(dtmOvani()->tblOrcamentosComponentes.RecordCount(), 2);
    // Each handler is run on a modal window that the next click opens; todasUsadas checks that
    // every one of them ran.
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
        // Updating adds the positions' components again, so confirming stores 21 and 23 twice.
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
    // The quantity typed in the dialog's grid and confirmed there is the quantity stored for the
    // item.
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
    // Captures the name and text of each printout rendered to PDF.
    VisualizacaoEmPdf pdf;
    abrir<TmovOrcamentos>();
    clicar(u"btnNovo"_s);
    dtmOvani()->tblOrcamentos.FieldByName("ID_CLIENTE").SetAsInteger(5);
    dtmOvani()->tblOrcamentos.FieldByName("TX_CONTATO").SetAsString("JOAO");
    // Two reads give quantity 2: 2 x 11,00 = 22,00 and, with 5 % IPI, 23,10, as the printout must
    // show.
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

// The main window's entry opens the window; in a lumber yard (TP_APLICACAO
// "M") the grid has the dimensions and the loss, and a size typed in it
// prices the pieces: 3 pieces of 2 x 1.5 at 10.00 are 90.00, the quantity
// staying 3; ticking "Perda" adds the product's losses (10 % of the
// length, 5 cm of the width): 3 x 2.2 x 1.55 x 10.00 = 102.30.
TEST_F(OrcamentosTest, ALumberYardQuotesBySizeTypedInTheGrid)
{
    configurar("TP_APLICACAO = 'M'");
    executar("UPDATE OVN_PRODUTOS SET PR_PERDA_COMPRIMENTO = 10, NR_PERDA_LARGURA = 5 WHERE ID_PRODUTO = 10");
    ASSERT_TRUE(abrirPeloMenu<TmovOrcamentos>(u"mnuMovOrcamentos"_s, [this](TmovOrcamentos &orcamentos) {
        DBGrid *grade = orcamentos.grdProdutos;
        EXPECT_EQ(titulos(grade), (QStringList{u"Código"_s, u"Descrição"_s, u"Un."_s, u"Compr."_s, u"Larg."_s,
                                               u"Alt."_s, u"Qtd."_s, u"Unitário"_s, u"Desc."_s, u"Total"_s,
                                               u"Perda"_s, u"Aprov."_s}));
        novoComLinha(orcamentos);
        Query &item = dtmOvani()->tblOrcamentosProdutos;

        // The returned widget is the editor the cell used; the code column uses the product code
        // lookup.
        EXPECT_EQ(digitarItem(grade, u"CD_PRODUTO"_s, u"10"_s), achar<QWidget>(u"edtProdutosCodigo"_s));
        // Enter goes on in reading order, through every column.
        QStringList percurso{grade->SelectedField()};
        for (int coluna = 0; coluna < 2; ++coluna) {
            PressKey(Qt::Key_Return);
            percurso << grade->SelectedField();
        }
        EXPECT_EQ(percurso, (QStringList{u"TX_PRODUTO"_s, u"TX_UNIDADE"_s, u"NR_COMPRIMENTO"_s}));
        EXPECT_EQ(celula(grade, 0, u"TX_PRODUTO"_s), u"CHAPA"_s) << "the product shows at once";
        digitarItem(grade, u"NR_COMPRIMENTO"_s, u"2"_s);
        digitarItem(grade, u"NR_LARGURA"_s, u"1,5"_s);
        // Enter after the width moves on to the height.
        EXPECT_EQ(grade->SelectedField(), u"NR_ALTURA"_s);
        EXPECT_EQ(digitarItem(grade, u"NR_QUANTIDADE"_s, u"3"_s), achar<QWidget>(u"edtQuantidade"_s));
        digitarItem(grade, u"VL_UNITARIO"_s, u"10"_s);
        // Enter after the price moves on to the discount.
        EXPECT_EQ(grade->SelectedField(), u"PR_DESCONTO"_s);
        EXPECT_DOUBLE_EQ(item.FieldByName("VL_SUBTOTAL").AsFloat(), 90);
        EXPECT_DOUBLE_EQ(item.FieldByName("NR_QUANTIDADE").AsFloat(), 3);
        EXPECT_EQ(celula(grade, 0, u"VL_TOTAL"_s), u"90,00"_s);

        // "Perda" ticked with the space bar on its cell.
        grade->SetSelectedField(u"TP_PERDA"_s);
        PressKey(Qt::Key_Space);
        EXPECT_EQ(item.FieldByName("TP_PERDA").AsString(), u"S"_s);
        PressKey(Qt::Key_Return);
        EXPECT_DOUBLE_EQ(item.FieldByName("VL_SUBTOTAL").AsFloat(), 102.3);
        clicar(u"btnConfirmar"_s);
        // The item keeps copies of the product's losses: 10 % of the length, and the width loss of
        // 5 stored as 0.05.
        EXPECT_EQ(valores("SELECT P.CD_PRODUTO || '/' || CAST(I.NR_QUANTIDADE AS NUMERIC(9,2)) || '/' || "
                          "CAST(I.NR_COMPRIMENTO AS NUMERIC(9,2)) || 'x' || CAST(I.NR_LARGURA AS NUMERIC(9,2)) || "
                          "'/' || I.TP_PERDA || '/' || I.PR_PERDA_COMPRIMENTO || '/' || "
                          "CAST(I.NR_PERDA_LARGURA AS NUMERIC(9,2)) || '/' || I.VL_UNITARIO || '/' || I.VL_SUBTOTAL "
                          "FROM OVN_ORCAMENTOS_PRODUTOS I JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = I.ID_PRODUTO"),
                  QStringList{u"10/3.00/2.00x1.50/S/10.00/0.05/10.0000/102.3000"_s});
        // The quote's subtotal is that of its only item.
        EXPECT_EQ(valores("SELECT VL_SUBTOTAL || '' FROM OVN_ORCAMENTOS"), QStringList{u"102.3000"_s});
    }));
}

// The product editors list the active products the shop sells, of a type
// that is sold: the code editor by code, the description editor by
// description; the unit editor offers the product's stock and packaging
// units; the quantity editor refuses a quantity below 1 and takes the
// price of the quantity's band, which a price typed afterwards overrides.
TEST_F(OrcamentosTest, TheGridsEditorsListTheProductsSoldTheirUnitsAndBandPrices)
{
    // CX is the packaging unit and FD the purchase unit; only the first may be offered.
    executar("UPDATE OVN_PRODUTOS SET TX_UNIDADE_EMBALAGEM = 'CX', TX_UNIDADE_COMPRA = 'FD' WHERE ID_PRODUTO = 10");
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, VL_VENDA_B, "
             "TP_VENDAS, TP_SITUACAO, ID_TIPO) VALUES (12, '12', 'ARRUELA', 'UN', 3.5, 'S', 'A', 91)");
    // Left out: inactive, not sold by the shop, of a type that is not sold.
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TP_VENDAS, TP_SITUACAO, ID_TIPO) "
             "VALUES (13, '13', 'ANTIGO', 'S', 'I', 91)");
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TP_VENDAS, TP_SITUACAO, ID_TIPO) "
             "VALUES (14, '14', 'BRINDE', 'N', 'A', 91)");
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TP_VENDAS, TP_SITUACAO, ID_TIPO) "
             "VALUES (15, '15', 'COPO', 'S', 'A', 92)");
    // Product 10 has table B price bands: 10.00 from 1 to 9 pieces and 9.00 from 10 to 99.
    executar("INSERT INTO OVN_PRODUTOS_PRECOS (ID_PRECO, ID_PRODUTO, NR_MINIMO, NR_MAXIMO, VL_VENDA_B) "
             "VALUES (1, 10, 1, 9, 10)");
    executar("INSERT INTO OVN_PRODUTOS_PRECOS (ID_PRECO, ID_PRODUTO, NR_MINIMO, NR_MAXIMO, VL_VENDA_B) "
             "VALUES (2, 10, 10, 99, 9)");
    ASSERT_TRUE(abrirPeloMenu<TmovOrcamentos>(u"mnuMovOrcamentos"_s, [this](TmovOrcamentos &orcamentos) {
        DBGrid *grade = orcamentos.grdProdutos;
        Query &item = dtmOvani()->tblOrcamentosProdutos;
        // Both product editors share this lookup dataset, so its rows show what each editor lists.
        Dataset &produtos = *achar<DBLookupCombo>(u"edtProdutosCodigo"_s)->LookupDataSet();
        novoComLinha(orcamentos);

        EXPECT_EQ(digitarItem(grade, u"CD_PRODUTO"_s, u"12"_s), achar<QWidget>(u"edtProdutosCodigo"_s));
        // Only 10, 11 and 12 are listed, none of the three products left out above.
        EXPECT_EQ(listados(produtos, u"CD_PRODUTO"_s), (QStringList{u"10"_s, u"11"_s, u"12"_s}));
        EXPECT_EQ(item.FieldByName("ID_PRODUTO").AsInteger(), 12);
        EXPECT_EQ(item.FieldByName("TX_UNIDADE").AsString(), u"UN"_s);
        // Product 12 comes with its stock unit, its table B price and a quantity of 1.
        EXPECT_DOUBLE_EQ(item.FieldByName("VL_UNITARIO").AsFloat(), 3.5);
        EXPECT_DOUBLE_EQ(item.FieldByName("NR_QUANTIDADE").AsFloat(), 1);

        // Typing a description on the same line replaces the product with 10, and the code cell
        // follows it.
        EXPECT_EQ(digitarItem(grade, u"TX_PRODUTO"_s, u"CHAPA"_s), achar<QWidget>(u"edtProdutosDescricao"_s));
        EXPECT_EQ(listados(produtos, u"TX_DESCRICAO"_s), (QStringList{u"ARRUELA"_s, u"CHAPA"_s, u"SEM PRECO"_s}));
        EXPECT_EQ(item.FieldByName("ID_PRODUTO").AsInteger(), 10);
        EXPECT_EQ(celula(grade, 0, u"CD_PRODUTO"_s), u"10"_s);
        EXPECT_EQ(item.FieldByName("TX_UNIDADE").AsString(), u"PC"_s);
        EXPECT_DOUBLE_EQ(item.FieldByName("VL_UNITARIO").AsFloat(), 11);
        EXPECT_DOUBLE_EQ(item.FieldByName("PR_IPI").AsFloat(), 5);

        auto *unidade = achar<DBComboBox>(u"edtUnidade"_s);
        EXPECT_EQ(grade->SelectedField(), u"TX_UNIDADE"_s) << "Enter moves on";
        EXPECT_EQ(digitarItem(grade, u"TX_UNIDADE"_s, u"CX"_s), unidade);
        // Only the stock unit, PC, and the packaging unit, CX, are offered.
        EXPECT_EQ(unidade->count(), 2) << "the stock and packaging units, not the purchase unit";
        EXPECT_EQ(unidade->itemText(1), u"CX"_s);
        EXPECT_EQ(item.FieldByName("TX_UNIDADE").AsString(), u"CX"_s);

        quantidadeZeroRecusada(grade, u"10"_s);
        // Quantity 10 falls in the 10 to 99 band, so the price is 9 and the total 10 x 9 = 90.
        EXPECT_DOUBLE_EQ(item.FieldByName("VL_UNITARIO").AsFloat(), 9) << "the band of 10 to 99";
        EXPECT_DOUBLE_EQ(item.FieldByName("VL_TOTAL").AsFloat(), 90);
        // The price typed afterwards overrides the band: 10 x 8,50 = 85,00, with 5 % IPI of 4,25.
        digitarItem(grade, u"VL_UNITARIO"_s, u"8,5"_s);
        clicar(u"btnConfirmar"_s);
        EXPECT_EQ(itens(), QStringList{u"10/10.00/8.5000/CX"_s}) << "the price typed stays";
        EXPECT_EQ(valores("SELECT VL_SUBTOTAL || '/' || VL_IPI FROM OVN_ORCAMENTOS"),
                  QStringList{u"85.0000/4.2500"_s});
    }));
}

// The grid's columns by the kind of business, with the editable code and
// description; the window fits a 1366 x 768 screen in each.
TEST_F(OrcamentosTest, TheGridsColumnsFollowTheKindOfBusiness)
{
    // The default columns, used when the kind of business is unset or is 'C', 'P' or 'S'.
    const QStringList padrao{u"Código"_s, u"Descrição"_s, u"Un."_s, u"Qtd."_s, u"Unitário"_s,
                             u"Desc."_s,   u"Total"_s,     u"IPI"_s, u"Aprov."_s};
    // Each case gives the value set in TP_APLICACAO, written as an SQL literal, the expected
    // titles and the description column's width.
    const struct {
        const char *aplicacao;
        QStringList titulos;
        int larguraDescricao;
    } casos[] = {
        {"NULL", padrao, 48},
        {"'C'", padrao, 48},
        {"'R'",
         {u"Código"_s, u"Descrição"_s, u"Complemento"_s, u"Un."_s, u"Qtd."_s, u"Unitário"_s, u"Desc."_s, u"Total"_s,
          u"Aprov."_s},
         40},
        {"'M'",
         {u"Código"_s, u"Descrição"_s, u"Un."_s, u"Compr."_s, u"Larg."_s, u"Alt."_s, u"Qtd."_s, u"Unitário"_s,
          u"Desc."_s, u"Total"_s, u"Perda"_s, u"Aprov."_s},
         32},
        // The marble works and the marine supplies keep the default layout.
        {"'P'", padrao, 40},
        {"'S'", padrao, 40},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.aplicacao);
        // Configured before the window opens, since the columns checked right after it opens
        // follow this setting.
        configurar(QByteArray("TP_APLICACAO = ").append(caso.aplicacao).constData());
        TmovOrcamentos &orcamentos = abrir<TmovOrcamentos>();
        DBGrid *grade = orcamentos.grdProdutos;
        EXPECT_EQ(titulos(grade), caso.titulos);
        const DBGrid::Column &descricao = grade->Columns().at(grade->ColumnOf(u"TX_PRODUTO"_s));
        EXPECT_EQ(descricao.width, caso.larguraDescricao);
        // Only the total column is read-only; every other column, the code and description among
        // them, can be edited.
        for (const DBGrid::Column &coluna : grade->Columns())
            EXPECT_EQ(coluna.readOnly, coluna.field == u"VL_TOTAL") << coluna.field.toStdString();
        EXPECT_LE(orcamentos.width(), 1366);
        EXPECT_LE(orcamentos.height(), 768);
        // Closed so the next case opens a new window under the new setting.
        orcamentos.close();
    }
}

// "Cancelar" while a product is being typed in its editor leaves no cell
// edit pending and nothing stored; leaving the grid keeps only the items
// with a product.
TEST_F(OrcamentosTest, CancelLeavesNoCellEditPendingAndTheGridKeepsOnlyItemsWithAProduct)
{
    TmovOrcamentos &orcamentos = abrir<TmovOrcamentos>();
    DBGrid *grade = orcamentos.grdProdutos;
    Query &item = dtmOvani()->tblOrcamentosProdutos;
    clicar(u"btnNovo"_s);
    ler(u"10"_s);
    grade->setFocus();
    // Down from the last line appends a new item, left in Insert state.
    PressKey(Qt::Key_Down);
    ASSERT_EQ(item.State(), DatasetState::Insert);
    // A line with a quantity and no product.
    digitarItem(grade, u"NR_QUANTIDADE"_s, u"2"_s);
    EXPECT_EQ(item.RecordCount(), 2);
    // Leaving the grid drops the line without a product, from two lines to one.
    achar<QWidget>(u"edtCodigoBarras"_s)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(item.RecordCount(), 1);
    EXPECT_EQ(item.FieldByName("ID_PRODUTO").AsInteger(), 10);
    // The kept item is already stored before the quote is confirmed.
    EXPECT_EQ(valores("SELECT ID_PRODUTO FROM OVN_ORCAMENTOS_PRODUTOS"), QStringList{u"10"_s});

    // A product typed and dropped by "Cancelar".
    grade->setFocus();
    grade->SetSelectedField(u"CD_PRODUTO"_s);
    // Typing in the code cell opens the product code editor over it.
    TypeText(grade, u"11"_s);
    ASSERT_EQ(grade->ActiveEditor(), achar<QWidget>(u"edtProdutosCodigo"_s));
    // Yes is queued for the question that Cancelar raises.
    dialogs->Answer(DialogService::Yes);
    QTest::mouseClick(achar<QAbstractButton>(u"btnCancelar"_s), Qt::LeftButton);
    // After the cancel no editor is left open, the items are browsing, the quote is no longer
    // being edited, and product 11 was never stored.
    EXPECT_EQ(grade->ActiveEditor(), nullptr);
    EXPECT_EQ(item.State(), DatasetState::Browse);
    EXPECT_FALSE(orcamentos.documento().Editando());
    EXPECT_EQ(valores("SELECT ID_PRODUTO FROM OVN_ORCAMENTOS_PRODUTOS"), QStringList{u"10"_s});
}

// "&Produtos" under the items opens the products' registration window
// modally over the quote, as the program wires it (without the main
// window's type step); a quote being typed is still being typed after it.
TEST_F(OrcamentosTest, ProdutosOpensTheProductsWindowOverTheQuote)
{
    ASSERT_TRUE(abrirPeloMenu<TmovOrcamentos>(u"mnuMovOrcamentos"_s, [this](TmovOrcamentos &orcamentos) {
        clicar(u"btnNovo"_s);
        // Only the products' registration window is opened by the button, and the quote is still
        // being edited after it closes.
        EXPECT_EQ(JanelasAbertasPelosBotoes(orcamentos, {u"btnProdutos"_s}), QStringList{u"cadProdutos"_s});
        EXPECT_TRUE(orcamentos.documento().Editando());
    }));
}
