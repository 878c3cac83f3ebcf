// The orders window on a real database: items read by code or typed in
// the grid through its editors (product, unit, quantity, the dimensions of
// a lumber yard), the line limit, a quote turned into an order, confirmation with a serial number
// from the picker and its history, a blocked client released by an
// authorised user, cancel and delete from the window, the item dialogs and
// the printouts rendered to PDF.
#include "DocumentosVendaTestSupport.h"

#include "app/JanelaPrincipalTestSupport.h"
#include "core/CaixaLeituraCodigo.h"
#include "core/SenhaTestSupport.h"
#include "core/UsuariosTestSupport.h"
#include "data/comercial/udtmOvani.h"
#include "forms/movements/ufrmSelecionarSerie.h"
#include "forms/movements/umovPedidos.h"
#include "forms/movements/umovPedidosComponentes.h"
#include "forms/movements/umovPedidosDetalhes.h"
#include "forms/registrations/VisualizacaoEmPdf.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Each test starts from the sales-document base plus three products, two clients and price table A
// named VAREJO. Products 10 (priced, no serial), 30 (serial-tracked) and 11 (no price) cover an
// ordinary line, a line that needs a serial and a line the window warns about. Clients 5 (active,
// with address and phone) and 6 (situation 'B') cover printing and the release. The helpers below
// move focus, read the stored items and build the manufacturer window and the users of the release
// test.
class PedidosTest : public DocumentoVendaTest {
protected:
    void SetUp() override
    {
        DocumentoVendaTest::SetUp();
        // Product 10 carries both a code and an EAN, so reading either finds it. In the first
        // test, reading both lands in one line of quantity 2, stored as "10/2.00/12.5000/-".
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_EAN, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, "
                 "VL_VENDA_A, TP_VENDAS, TP_SITUACAO, TP_SERIE) "
                 "VALUES (10, '10', '7891234567895', 'CHAPA', 'PC', 12.5, 'S', 'A', 'N')");
        // TP_SERIE 'S' makes this product need a serial number on confirmation; the picker test
        // offers S-1 and S-2 for it.
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, VL_VENDA_A, "
                 "TP_VENDAS, TP_SITUACAO, TP_SERIE) VALUES (30, '30', 'MOTOR', 'UN', 500, 'S', 'A', 'S')");
        // No VL_VENDA_A, so reading this product brings up "Produto sem valor unitário cadastrado"
        // while still adding the line.
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, TP_VENDAS, "
                 "TP_SITUACAO) VALUES (11, '11', 'SEM PRECO', 'UN', 'S', 'A')");
        // With table A selected, item prices come from VL_VENDA_A: 12.5 for product 10 and 500 for
        // product 30.
        configurar("TP_TABELA = 'A', TX_TABELA_A = 'VAREJO'");
        // The address and phone are what the printed order form is checked for.
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TX_ENDERECO, TX_CIDADE, TX_ESTADO, "
                 "TX_TELEFONE, TP_SITUACAO) VALUES (5, '00005', 'ANA SOUZA', 'RUA DAS FLORES 10', 'CAMPINAS', 'SP', "
                 "'1933334444', 'A')");
        // Situation 'B' is the client that needs a release, and that F10 does not find by its
        // code.
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TP_SITUACAO) "
                 "VALUES (6, '00006', 'BLOQUEADO LTDA', 'B')");
        // This name appears in the history snapshot as "Usuário: BIA CAIXA".
        sistema().NomeUsuario = u"BIA CAIXA"_s;
    }
    // Focus into a control and out to the date: its exit handler runs.
    void sair(const QString &controle)
    {
        // Active again after a modal dialog closed.
        ativar(achar<QWidget>(controle)->window());
        // Focus goes first to the term box, so the control gets a fresh focus-in even if it
        // already had focus; moving on to the date then runs its exit handler.
        achar<QWidget>(u"edtPrazo"_s)->setFocus();
        achar<QWidget>(controle)->setFocus();
        achar<QWidget>(u"edtData"_s)->setFocus();
        // Delivers the queued focus events before the caller checks what the exit changed.
        QApplication::processEvents();
    }
    // The order header dataset of the data module; tests set its fields directly, as typing would.
    Dataset &pedido() { return dtmOvani()->tblPedidos; }
    QStringList itens()
    {
        // One string per stored item in item order: product code, quantity cast to two decimals,
        // unit price and serial, with '-' when there is none. For example, two pieces of product
        // 10 read "10/2.00/12.5000/-".
        return valores("SELECT P.CD_PRODUTO || '/' || CAST(I.NR_QUANTIDADE AS NUMERIC(9,2)) || '/' || I.VL_UNITARIO || '/' || "
                       "COALESCE(I.CD_SERIE, '-') FROM OVN_PEDIDOS_PRODUTOS I JOIN OVN_PRODUTOS P ON "
                       "P.ID_PRODUTO = I.ID_PRODUTO ORDER BY I.ID_ITEM");
    }
    // In representation mode ("R"), the window of the manufacturer 7
    // ("ACME"), shown as the main window shows it after its step.
    TmovPedidos &janelaDoFabricante()
    {
        configurar("TP_APLICACAO = 'R'");
        executar("INSERT INTO OVN_FABRICANTES (ID_FABRICANTE, CD_FABRICANTE, TX_NOME) VALUES (7, '7', 'ACME')");
        auto *pedidos = new TmovPedidos;
        // Set before the window is shown, so its title, its filter and its new orders already take
        // manufacturer 7.
        pedidos->IdFabricante = 7;
        abertas.append(pedidos);
        janela = pedidos;
        ShowActive(*pedidos);
        return *pedidos;
    }
    // The logged user a cashier whose group must ask for a release; a
    // manager's group may release.
    void usuarios()
    {
        Connection &c = database().connection();
        // Group 10 gets GPO.16.93.98 as 'S' and group 20 gets it as 'N'. Group 20 also gets
        // IMS.26.57.52 as 'N', which the release test later turns to 'S'.
        InserirGrupo(c, 10, u"GERENTES"_s);
        InserirGrupo(c, 20, u"CAIXAS"_s);
        DefinirDireito(c, 10, u"GPO.16.93.98"_s, u"S"_s);
        DefinirDireito(c, 20, u"GPO.16.93.98"_s, u"N"_s);
        DefinirDireito(c, 20, u"IMS.26.57.52"_s, u"N"_s);
        // Each user is given with an id, login, password, group and name. GERENTE/Chefe is in
        // group 10 and CAIXA/caixa1 is in group 20.
        InserirUsuario(c, {101, u"GERENTE"_s, u"Chefe"_s, 10, u"ANA GERENTE"_s});
        InserirUsuario(c, {102, u"CAIXA"_s, u"caixa1"_s, 20, u"BIA CAIXA"_s});
        // The cached groups, rights and users are reloaded, so the checks see the rows inserted
        // just above.
        sistema().tblGrupos.Refresh();
        sistema().tblAcessos.Refresh();
        sistema().tblUsuarios.Refresh();
        // The session becomes user 102 in group 20, whose name matches the one set in SetUp.
        sistema().IdUsuario = 102;
        sistema().IdGrupo = 20;
    }
};

TEST_F(PedidosTest, AnOrderTakesItsItemsByCodeAndIsConfirmedWithItsHistory)
{
    // The order may hold at most two lines, so the second distinct product fills it.
    configurar("NR_LINHAS_PEDIDO = 2");
    abrir<TmovPedidos>();
    clicar(u"btnNovo"_s);
    auto *caixa = achar<CaixaLeituraCodigo>(u"edtCodigoBarras"_s);
    // The EAN and then the code of product 10 go to one line, whose quantity becomes 2.
    ler(u"7891234567895"_s);
    ler(u"10"_s);
    EXPECT_TRUE(caixa->isEnabled());
    // A zero price is said; the item stays; the limit of two lines is reached.
    dialogs->Answer(DialogService::Ok);
    ler(u"11"_s);
    EXPECT_EQ(dialogs->lastText(), u"Produto sem valor unitário cadastrado"_s);
    EXPECT_FALSE(caixa->isEnabled());
    // The window is reached through one of its boxes, so its status bar and grid can be read.
    auto &janela = *qobject_cast<TmovPedidos *>(achar<QWidget>(u"edtCodigo"_s)->window());
    // Panel 3 counts the lines: product 10 and the unpriced product 11 make 2.
    EXPECT_EQ(janela.stbStatus->PanelText(3), u"Linhas: 2"_s);
    // The quantity cell shows the stock of the first line's product.
    dtmOvani()->tblPedidosProdutos.First();
    janela.grdProdutos->setFocus();
    janela.grdProdutos->SetSelectedField(u"NR_QUANTIDADE"_s);
    EXPECT_EQ(janela.stbStatus->PanelText(4), u"Estoque: 0"_s);
    // Deleting the unpriced line opens the box again.
    dtmOvani()->tblPedidosProdutos.Last();
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnApagarProduto"_s);
    EXPECT_TRUE(caixa->isEnabled());
    // Only product 10 remains, at 2 × 12.5.
    clicar(u"btnConfirmar"_s);

    EXPECT_EQ(itens(), QStringList{u"10/2.00/12.5000/-"_s});
    // Subtotal and total are both 2 × 12.5 = 25 with no discount, and the situation is 'A'.
    EXPECT_EQ(valores("SELECT TP_SITUACAO || '/' || VL_SUBTOTAL || '/' || VL_TOTAL FROM OVN_PEDIDOS"),
              QStringList{u"A/25.0000/25.0000"_s});
    const QString historico = achar<DBMemo>(u"mmoHistorico"_s)->toPlainText();
    EXPECT_TRUE(historico.contains(u"Usuário: BIA CAIXA"_s)) << historico.toStdString();
    // The snapshot lists quantity, code and description of each line.
    EXPECT_TRUE(historico.contains(u"2   10              CHAPA"_s)) << historico.toStdString();

    // Modified, confirmed again: a second snapshot stands first.
    clicar(u"btnModificar"_s);
    clicar(u"btnConfirmar"_s);
    // TL_ALTERACOES now holds one snapshot per confirmation, so the user line appears twice.
    EXPECT_EQ(valores("SELECT TL_ALTERACOES FROM OVN_PEDIDOS").value(0).count(u"Usuário: BIA CAIXA"_s), 2);
}

TEST_F(PedidosTest, AQuotesApprovedItemsBecomeTheOrdersItemsAndItsInstalments)
{
    // A payment form and a 30/60/90 term of three instalments are copied from the quote into the
    // order.
    executar("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO) VALUES (1, 'BOLETO')");
    executar("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, NR_PARCELAS, NR_PRAZO_1, "
             "NR_PRAZO_2, NR_PRAZO_3) VALUES (1, '30/60/90', 3, 30, 60, 90)");
    // The quote belongs to client 5 with freight type 'D'. Its situation 'P' is one the quote box
    // offers.
    executar("INSERT INTO OVN_ORCAMENTOS (ID_ORCAMENTO, CD_ORCAMENTO, ID_CLIENTE, TP_SITUACAO, TP_TABELA, TP_FRETE, "
             "ID_FORMARECEBIMENTO, ID_PRAZORECEBIMENTO) VALUES (1, '00001', 5, 'P', 'A', 'D', 1, 1)");
    // Only this item is approved ('S'). Item 2 of product 11, marked 'N', must not reach the
    // order.
    executar("INSERT INTO OVN_ORCAMENTOS_PRODUTOS (ID_ITEM, ID_ORCAMENTO, ID_PRODUTO, TX_UNIDADE, NR_QUANTIDADE, "
             "VL_UNITARIO, VL_SUBTOTAL, VL_TOTAL, TP_APROVADO) VALUES (1, 1, 10, 'PC', 10, 10, 100, 100, 'S')");
    executar("INSERT INTO OVN_ORCAMENTOS_PRODUTOS (ID_ITEM, ID_ORCAMENTO, ID_PRODUTO, TX_UNIDADE, NR_QUANTIDADE, "
             "VL_UNITARIO, VL_TOTAL, TP_APROVADO) VALUES (2, 1, 11, 'UN', 1, 7, 7, 'N')");
    abrir<TmovPedidos>();
    clicar(u"btnNovo"_s);
    // Choosing the quote is done on the field, and leaving its box makes the import.
    pedido().FieldByName("ID_ORCAMENTO").SetAsInteger(1);
    sair(u"cmbOrcamento"_s);
    // Left again: nothing more is copied.
    sair(u"cmbOrcamento"_s);
    EXPECT_EQ(dtmOvani()->tblPedidosProdutos.RecordCount(), 1);
    // This generates the instalments from the copied term before confirming.
    clicar(u"btnLancarRecebimentos"_s);
    clicar(u"btnConfirmar"_s);

    // One line: 10 pieces at the quote's price of 10, not the table's 12.5.
    EXPECT_EQ(itens(), QStringList{u"10/10.00/10.0000/-"_s});
    // The quote's client, freight 'D' stored in the order as 2, and the total of 10 × 10 = 100.
    EXPECT_EQ(valores("SELECT ID_CLIENTE || '/' || TP_FRETE || '/' || VL_TOTAL FROM OVN_PEDIDOS"),
              QStringList{u"5/2/100.0000"_s});
    // 100 in three instalments: 33.33, 33.33 and a last 33.34 that takes the cent left over,
    // summing to 100.
    EXPECT_EQ(valores("SELECT VL_DOCUMENTO || '' FROM QSV_RECEBIMENTOS ORDER BY NR_PARCELA"),
              (QStringList{u"33.3300"_s, u"33.3300"_s, u"33.3400"_s}));
}

TEST_F(PedidosTest, ConfirmingTakesTheSerialChosenInThePicker)
{
    // Two purchase rows of product 30 are the serials the picker offers: S-1 and S-2.
    executar("INSERT INTO OVN_COMPRAS_PRODUTOS (ID_ITEM, ID_PRODUTO, CD_SERIE) VALUES (1, 30, 'S-1')");
    executar("INSERT INTO OVN_COMPRAS_PRODUTOS (ID_ITEM, ID_PRODUTO, CD_SERIE) VALUES (2, 30, 'S-2')");
    // The picker is the one the program installs at start.
    const AbridoresPrograma programa;
    abrir<TmovPedidos>();
    clicar(u"btnNovo"_s);
    // The serial product is added without a serial; confirming is what asks for one.
    ler(u"30"_s);
    {
        // Given up in the picker: refused, the order still being added.
        RespostasModais respostas({[](QWidget *janela) {
            // The handler gets the modal that opens during the next click and checks that it is
            // the serial picker.
            auto *seletor = qobject_cast<TfrmSelecionarSerie *>(janela);
            ASSERT_NE(seletor, nullptr);
            seletor->btnCancelar->click();
        }});
        // The Ok answers the refusal shown after the picker is cancelled.
        dialogs->Answer(DialogService::Ok);
        clicar(u"btnConfirmar"_s);
        EXPECT_TRUE(respostas.todasUsadas());
        EXPECT_EQ(dialogs->lastText(), u"Não é possível confirmar um pedido com produtos sem número de série"_s);
        // The order stays in edit, so the next confirm can try again.
        EXPECT_TRUE(dtmOvani()->Pedido.Editando());
    }
    {
        RespostasModais respostas({[](QWidget *janela) {
            auto *seletor = qobject_cast<TfrmSelecionarSerie *>(janela);
            ASSERT_NE(seletor, nullptr);
            // The last row of the picker's list is S-2, and that is the serial stored.
            seletor->tblSeries.Last();
            seletor->btnConfirmar->click();
        }});
        clicar(u"btnConfirmar"_s);
        EXPECT_TRUE(respostas.todasUsadas());
    }
    EXPECT_EQ(itens(), QStringList{u"30/1.00/500.0000/S-2"_s});
    // A confirmation with every serial filled leaves edit mode.
    EXPECT_FALSE(dtmOvani()->Pedido.Editando());
}

TEST_F(PedidosTest, ABlockedClientIsReleasedOnlyByAnAuthorisedUser)
{
    usuarios();
    abrir<TmovPedidos>();
    clicar(u"btnNovo"_s);
    {
        // A user without the release right, then given up: refused, the
        // client taken off the order.
        RespostasModais respostas({[](QWidget *janela) {
            // Both answers go to the same password window: first a user whose group lacks the
            // right, then the give-up.
            RespostaSenha(u"CAIXA"_s, u"caixa1"_s)(janela);
            RespostaSenha(u"CAIXA"_s, u"caixa1"_s, true)(janela);
        }});
        // Two Oks are queued for the messages of this round; the last one shown is the refusal.
        dialogs->Answer(DialogService::Ok);
        dialogs->Answer(DialogService::Ok);
        pedido().FieldByName("ID_CLIENTE").SetAsInteger(6);
        sair(u"cmbCliente"_s);
        EXPECT_EQ(dialogs->lastText(), u"NÃO FOI AUTORIZADO A EMISSÃO DE PEDIDOS PARA ESSE CLIENTE"_s);
        // The refused client is cleared from the order.
        EXPECT_TRUE(pedido().FieldByName("ID_CLIENTE").IsNull());
    }
    {
        // The manager's group holds the right, so a single password answer releases the client.
        RespostasModais respostas({RespostaSenha(u"GERENTE"_s, u"Chefe"_s)});
        dialogs->Answer(DialogService::Ok);
        pedido().FieldByName("ID_CLIENTE").SetAsInteger(6);
        sair(u"cmbCliente"_s);
        EXPECT_TRUE(respostas.todasUsadas());
        EXPECT_EQ(dialogs->lastText(), u"PEDIDO LIBERADO PARA EMISSÃO"_s);
        EXPECT_EQ(pedido().FieldByName("ID_CLIENTE").AsInteger(), 6);
        // The label shows the client's situation text, trailing space included.
        EXPECT_EQ(achar<QLabel>(u"lblSituacaoCliente"_s)->text(), u"BLOQUEADO "_s);
    }
    // A group that may sell to such clients is not asked.
    DefinirDireito(database().connection(), 20, u"IMS.26.57.52"_s, u"S"_s);
    sistema().tblAcessos.Refresh();
    // The messages shown so far are counted, so any message caused by the next exit would show.
    const std::size_t mensagens = dialogs->shown().size();
    // Going through 5 and back to 6 sets the blocked client anew before the box is left.
    pedido().FieldByName("ID_CLIENTE").SetAsInteger(5);
    pedido().FieldByName("ID_CLIENTE").SetAsInteger(6);
    sair(u"cmbCliente"_s);
    // No message and no password window appear for the group that now holds the second right.
    EXPECT_EQ(dialogs->shown().size(), mensagens);
    // The Yes answers the question on cancelling, dropping the order being added.
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnCancelar"_s);
}

TEST_F(PedidosTest, CancelAndDeleteFromTheWindow)
{
    abrir<TmovPedidos>();
    clicar(u"btnNovo"_s);
    ler(u"10"_s);
    clicar(u"btnConfirmar"_s);
    // Invoiced by a sale meanwhile.
    pedido().Edit();
    pedido().FieldByName("TP_SITUACAO").SetAsString("T");
    pedido().Post();
    // The Ok answers the refusal the cancel action shows.
    dialogs->Answer(DialogService::Ok);
    achar<QAction>(u"mnuCancelarPedido"_s)->trigger();
    EXPECT_EQ(dialogs->lastText(), u"ESTE PEDIDO FOI FATURADO E NÃO PODE SER CANCELADO"_s);
    // The refused cancel leaves the stored situation at 'T'.
    EXPECT_EQ(valores("SELECT TP_SITUACAO FROM OVN_PEDIDOS"), QStringList{u"T"_s});

    // The situation goes back to 'A' before deleting from the window.
    pedido().Edit();
    pedido().FieldByName("TP_SITUACAO").SetAsString("A");
    pedido().Post();
    // The Yes confirms the delete, which removes the order together with its items.
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(contar("OVN_PEDIDOS"), 0);
    EXPECT_EQ(contar("OVN_PEDIDOS_PRODUTOS"), 0);
}

TEST_F(PedidosTest, TheDetailsDialogPadsTheLot)
{
    abrir<TmovPedidos>();
    clicar(u"btnNovo"_s);
    ler(u"10"_s);
    // The handler runs on the details modal opened by the button below.
    RespostasModais respostas({[this](QWidget *janela) {
        auto *detalhes = qobject_cast<TmovPedidosDetalhes *>(janela);
        ASSERT_NE(detalhes, nullptr);
        EXPECT_EQ(detalhes->windowTitle(), u"Pedidos  - Detalhes"_s);
        // "12" is typed into the lot of the first item.
        digitarNaCelula(detalhes->grdItens, 0, u"CD_LOTE"_s, u"12"_s);
        detalhes->findChild<QAbstractButton *>(u"btnConfirmar"_s)->click();
        detalhes->close();
    }});
    clicar(u"btnDetalhes"_s);
    EXPECT_TRUE(respostas.todasUsadas());
    clicar(u"btnConfirmar"_s);
    // The lot is stored padded with zeros to six characters: "12" becomes "000012".
    EXPECT_EQ(valores("SELECT CD_LOTE FROM OVN_PEDIDOS_PRODUTOS"), QStringList{u"000012"_s});
}

TEST_F(PedidosTest, TheOrderAndTheListingPrintToPdf)
{
    // Captures the name and text of each report the window prints, instead of showing it.
    VisualizacaoEmPdf pdf;
    abrir<TmovPedidos>();
    clicar(u"btnNovo"_s);
    // Client 5 is set, so its name, address and phone reach the form.
    pedido().FieldByName("ID_CLIENTE").SetAsInteger(5);
    ler(u"10"_s);
    // The Ok answers the message that an order being added cannot be printed.
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnImprimir"_s);
    EXPECT_EQ(dialogs->lastText(), u"O PEDIDO DE VENDA deve ser confirmado antes da impressão"_s);
    // The refused print rendered nothing.
    EXPECT_TRUE(pdf.nomes.isEmpty());
    clicar(u"btnConfirmar"_s);
    // The code is read after confirming, as the printouts carry it.
    const QString codigo = pedido().FieldByName("CD_PEDIDO").AsString();

    clicar(u"btnImprimir"_s);
    ASSERT_EQ(pdf.nomes, QStringList{u"Formulário de Pedido de Venda"_s});
    const QString formulario = pdf.textos.value(0);
    // The price of 12.5 prints with a decimal comma and two places, "12,50".
    for (const QString &texto : {u"PEDIDO DE VENDA"_s, codigo, u"ANA SOUZA"_s, u"RUA DAS FLORES 10"_s,
                                 u"1933334444"_s, u"CHAPA"_s, u"12,50"_s})
        EXPECT_TRUE(formulario.contains(texto)) << texto.toStdString() << "\n" << formulario.toStdString();

    auto *situacao = achar<QComboBox>(u"cmbSelSituacao"_s);
    // Selecting by situation 'A' makes the listing's heading read "Situação: Aguardando".
    situacao->setCurrentIndex(situacao->findData(u"A"_s));
    clicar(u"btnSelecionar"_s);
    // This prints the selected orders as a second report after the form.
    achar<QAction>(u"mnuImprimirSelecionados"_s)->trigger();
    ASSERT_EQ(pdf.nomes.size(), 2);
    EXPECT_EQ(pdf.nomes[1], u"Relação de Pedidos de Venda"_s);
    const QString relacao = pdf.textos.value(1);
    for (const QString &texto : {u"Situação: Aguardando"_s, codigo, u"ANA SOUZA"_s, u"12,50"_s})
        EXPECT_TRUE(relacao.contains(texto)) << texto.toStdString() << "\n" << relacao.toStdString();
}

TEST_F(PedidosTest, TheQuoteBoxOffersTheWaitingAndApprovedQuotesOfTheOrdersClientWhileEditing)
{
    // Quote 1 belongs to client 5 and quote 2 to client 6; quote 3, also client 5's, is in
    // situation 'X', which the box never offers.
    executar("INSERT INTO OVN_ORCAMENTOS (ID_ORCAMENTO, CD_ORCAMENTO, ID_CLIENTE, TP_SITUACAO) VALUES (1, '00001', 5, 'P')");
    executar("INSERT INTO OVN_ORCAMENTOS (ID_ORCAMENTO, CD_ORCAMENTO, ID_CLIENTE, TP_SITUACAO) VALUES (2, '00002', 6, 'A')");
    executar("INSERT INTO OVN_ORCAMENTOS (ID_ORCAMENTO, CD_ORCAMENTO, ID_CLIENTE, TP_SITUACAO) VALUES (3, '00003', 5, 'X')");
    abrir<TmovPedidos>();
    // The quote box's lookup dataset is what it offers; the lambda below walks it from first to
    // end.
    Dataset *lista = achar<DBLookupCombo>(u"cmbOrcamento"_s)->LookupDataSet();
    const auto oferecidos = [lista] {
        QStringList codigos;
        for (lista->First(); !lista->Eof(); lista->Next())
            codigos << lista->FieldByName(u"CD_ORCAMENTO"_s).AsString();
        return codigos;
    };
    // Browsing: the box narrows nothing.
    sair(u"cmbOrcamento"_s);
    // While browsing, quotes of any client are offered, 00003 excepted by its situation.
    EXPECT_EQ(oferecidos(), (QStringList{u"00001"_s, u"00002"_s}));

    clicar(u"btnNovo"_s);
    pedido().FieldByName("ID_CLIENTE").SetAsInteger(5);
    // Entered and left without a quote: the client's quotes, nothing imported.
    sair(u"cmbOrcamento"_s);
    // Client 5's offerable quotes are 00001 only, since 00003 is 'X'.
    EXPECT_EQ(oferecidos(), QStringList{u"00001"_s});
    // Leaving the box with no quote chosen copies no items.
    EXPECT_TRUE(dtmOvani()->tblPedidosProdutos.IsEmpty());
}

TEST_F(PedidosTest, F10FindsAnActiveClientByItsCode)
{
    abrir<TmovPedidos>();
    clicar(u"btnNovo"_s);
    auto *cliente = achar<QWidget>(u"cmbCliente"_s);
    struct Caso {
        // An empty optional stands for the input box being cancelled.
        std::optional<QString> digitado;
        QVariant cliente;
        QString mensagem;
    };
    // Only active clients; a code typed without its zeros is found.
    const Caso casos[] = {
        {u"6"_s, QVariant(), u"Código Inexistente"_s},
        {u"abc"_s, QVariant(), u"Código Inexistente"_s},
        {std::nullopt, QVariant(), QString()},
        {u"5"_s, 5, QString()},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.digitado.value_or(u"(cancelado)"_s).toStdString());
        const std::size_t antes = dialogs->shown().size();
        // The input box's answer is queued before F10 opens it.
        dialogs->AnswerInput(caso.digitado);
        // An Ok is queued only for the cases that show a message.
        if (!caso.mensagem.isEmpty())
            dialogs->Answer(DialogService::Ok);
        ativar(cliente->window());
        cliente->setFocus();
        QTest::keyClick(cliente, Qt::Key_F10);
        // Only a found client fills the field; every other case leaves it null.
        EXPECT_EQ(pedido().FieldByName("ID_CLIENTE").Value(), caso.cliente);
        if (!caso.mensagem.isEmpty())
            EXPECT_EQ(dialogs->lastText(), caso.mensagem);
        // The input box, and the message when there is one.
        EXPECT_EQ(dialogs->shown().size(), antes + (caso.mensagem.isEmpty() ? 1 : 2));
    }
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnCancelar"_s);
}

// Adding an order starts on its number while the user types it, on the
// date while the numbering gives it (the number box read-only then).
TEST_F(PedidosTest, AddingOrModifyingStartsOnTheNumberOnlyWhileItIsTyped)
{
    struct Caso {
        const char *numeracao;
        const char *foco;
        // Whether the number box is read-only while the order is being added or modified.
        bool numeroSomenteLeitura;
    };
    // 'N' has the user type the number, and 'S' has the numbering give it.
    for (const Caso &caso : {Caso{"N", "edtCodigo", false}, Caso{"S", "edtData", true}}) {
        SCOPED_TRACE(caso.numeracao);
        // MATCHING on the table name keeps one numbering row for orders, so each case replaces the
        // previous one.
        executar(u"UPDATE OR INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) "
                 "VALUES ('OVN_PEDIDOS', '00000', '%1') MATCHING (TX_TABELA)"_s.arg(QLatin1String(caso.numeracao)));
        abrir<TmovPedidos>();
        clicar(u"btnNovo"_s);
        EXPECT_EQ(QApplication::focusWidget(), achar<QWidget>(QLatin1String(caso.foco)));
        EXPECT_EQ(achar<QLineEdit>(u"edtCodigo"_s)->isReadOnly(), caso.numeroSomenteLeitura);
        // The Yes answers the cancel question, so the next case opens on a stored state.
        dialogs->Answer(DialogService::Yes);
        clicar(u"btnCancelar"_s);
    }
    // Modifying a stored order starts on the same box (its boxes take typing
    // only once it is being edited).
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO) VALUES (1, '00001', 'A')");
    for (const Caso &caso : {Caso{"N", "edtCodigo", false}, Caso{"S", "edtData", true}}) {
        SCOPED_TRACE(caso.numeracao);
        executar(u"UPDATE OR INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) "
                 "VALUES ('OVN_PEDIDOS', '00001', '%1') MATCHING (TX_TABELA)"_s.arg(QLatin1String(caso.numeracao)));
        abrir<TmovPedidos>();
        // Selecting loads the stored order 1, which the assertion checks before modifying it.
        clicar(u"btnSelecionar"_s);
        ASSERT_EQ(pedido().FieldByName("ID_PEDIDO").AsInteger(), 1);
        clicar(u"btnModificar"_s);
        EXPECT_EQ(QApplication::focusWidget(), achar<QWidget>(QLatin1String(caso.foco)))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        dialogs->Answer(DialogService::Yes);
        clicar(u"btnCancelar"_s);
    }
}

// The header reads left to right, line by line: Enter goes from box to
// box, Tab stops at each "..." as well, Shift+Tab goes back the same way.
TEST_F(PedidosTest, TheHeaderIsTypedInReadingOrder)
{
    ASSERT_TRUE(abrirPeloMenu<TmovPedidos>(u"mnuMovPedidos"_s, [this](TmovPedidos &pedidos) {
        clicar(u"btnNovo"_s);
        // Gives the names of the widgets focus passes through, starting at inicio and pressing the
        // key once per step. It stops early if no widget of the application has focus.
        const auto caminho = [this](const QString &inicio, Qt::Key tecla, qsizetype passos) {
            QStringList nomes;
            ativar(achar<QWidget>(inicio)->window());
            achar<QWidget>(inicio)->setFocus(Qt::TabFocusReason);
            for (qsizetype i = 0; i < passos && QApplication::focusWidget(); ++i) {
                nomes << QApplication::focusWidget()->objectName();
                PressKey(tecla);
            }
            return nomes;
        };
        const QStringList caixas{u"edtData"_s,    u"cmbCliente"_s, u"cmbOrcamento"_s, u"cmbTabela"_s,
                                 u"cmbVendedor"_s, u"edtPrazo"_s,   u"edtEntrega"_s,   u"cmbEstoque"_s};
        // Enter moves box to box and skips the "..." buttons.
        EXPECT_EQ(caminho(u"edtData"_s, Qt::Key_Return, caixas.size()), caixas);
        const QStringList comBotoes{u"edtData"_s,     u"cmbCliente"_s,    u"btnClientes"_s, u"cmbOrcamento"_s,
                                    u"cmbTabela"_s,   u"btnTabelas"_s,    u"cmbVendedor"_s, u"btnVendedores"_s,
                                    u"edtPrazo"_s,    u"edtEntrega"_s,    u"cmbEstoque"_s,  u"btnEstoques"_s};
        // Tab also stops at each button after its box, making 12 stops.
        EXPECT_EQ(caminho(u"edtData"_s, Qt::Key_Tab, comBotoes.size()), comBotoes);
        QStringList deVolta = comBotoes;
        std::reverse(deVolta.begin(), deVolta.end());
        // Starting from the last button, Shift+Tab gives the same 12 stops in reverse.
        EXPECT_EQ(caminho(u"btnEstoques"_s, Qt::Key_Backtab, deVolta.size()), deVolta);
        // Moving through the header does not end the order's edit.
        EXPECT_TRUE(pedidos.documento().Editando());
    }));
}

TEST_F(PedidosTest, InRepresentationModeTheWindowIsTheManufacturers)
{
    // A second manufacturer with its own order 2 checks that the window shows only manufacturer
    // 7's.
    executar("INSERT INTO OVN_FABRICANTES (ID_FABRICANTE, CD_FABRICANTE, TX_NOME) VALUES (8, '8', 'OUTRA')");
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, ID_FABRICANTE) VALUES (1, '00001', 'A', 7)");
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, ID_FABRICANTE) VALUES (2, '00002', 'A', 8)");
    TmovPedidos *pedidos = &janelaDoFabricante();
    EXPECT_EQ(pedidos->windowTitle(), u"Pedidos - Fabricante: ACME"_s);
    // Only order 00001, of manufacturer 7, is loaded.
    EXPECT_EQ(pedido().RecordCount(), 1);
    EXPECT_EQ(pedido().FieldByName("CD_PEDIDO").AsString(), u"00001"_s);
    // Its new orders are its own, and a selection shows only its own.
    pedidos->findChild<QAbstractButton *>(u"btnNovo"_s)->click();
    // The new order is stamped with the window's manufacturer.
    EXPECT_EQ(pedido().FieldByName("ID_FABRICANTE").AsInteger(), 7);
    dialogs->Answer(DialogService::Yes);
    pedidos->findChild<QAbstractButton *>(u"btnCancelar"_s)->click();
    pedidos->findChild<QAbstractButton *>(u"btnSelecionar"_s)->click();
    // After a selection, order 2 of manufacturer 8 still stays out.
    EXPECT_EQ(pedido().RecordCount(), 1);
}

// Opened from the main window's entry: the product typed by code or by
// description (the editors list the active products the shop sells, in
// their order), the unit among the product's stock and packaging units, the
// quantity with the stock shown while it is typed and a quantity below 1
// refused.
TEST_F(PedidosTest, AnOrderIsTypedInTheGridThroughItsEditors)
{
    // The product gets a packaging unit CX and a purchase unit FD. The unit editor offers PC and
    // CX, not FD.
    executar("UPDATE OVN_PRODUTOS SET TX_UNIDADE_EMBALAGEM = 'CX', TX_UNIDADE_COMPRA = 'FD' WHERE ID_PRODUTO = 10");
    // Product 12 is active and sold, so it is listed. Product 13 (situation 'I') and product 14
    // (TP_VENDAS 'N') are left out.
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, VL_VENDA_A, "
             "TP_VENDAS, TP_SITUACAO) VALUES (12, '12', 'ARRUELA', 'UN', 3.5, 'S', 'A')");
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TP_VENDAS, TP_SITUACAO) "
             "VALUES (13, '13', 'ANTIGO', 'S', 'I')");
    executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TP_VENDAS, TP_SITUACAO) "
             "VALUES (14, '14', 'BRINDE', 'N', 'A')");
    ASSERT_TRUE(abrirPeloMenu<TmovPedidos>(u"mnuMovPedidos"_s, [this](TmovPedidos &pedidos) {
        // The window must fit a 1366 × 768 screen.
        EXPECT_LE(pedidos.width(), 1366);
        EXPECT_LE(pedidos.height(), 768);
        DBGrid *grade = pedidos.grdProdutos;
        Query &item = dtmOvani()->tblPedidosProdutos;
        Dataset &produtos = *achar<DBLookupCombo>(u"edtProdutosCodigo"_s)->LookupDataSet();
        novoComLinha(pedidos);

        // The helper returns the editor the cell was typed into, here the code lookup.
        EXPECT_EQ(digitarItem(grade, u"CD_PRODUTO"_s, u"12"_s), achar<QWidget>(u"edtProdutosCodigo"_s));
        // Ordered by code: 10, 11, 12 and 30, with 13 and 14 absent.
        EXPECT_EQ(listados(produtos, u"CD_PRODUTO"_s), (QStringList{u"10"_s, u"11"_s, u"12"_s, u"30"_s}));
        EXPECT_EQ(item.FieldByName("ID_PRODUTO").AsInteger(), 12);
        EXPECT_EQ(celula(grade, 0, u"TX_PRODUTO"_s), u"ARRUELA"_s);
        // The unit price comes from table A, VL_VENDA_A, which is 3.5.
        EXPECT_DOUBLE_EQ(item.FieldByName("VL_UNITARIO").AsFloat(), 3.5);

        EXPECT_EQ(digitarItem(grade, u"TX_PRODUTO"_s, u"CHAPA"_s), achar<QWidget>(u"edtProdutosDescricao"_s));
        // The description editor lists the same products in description order.
        EXPECT_EQ(listados(produtos, u"TX_DESCRICAO"_s),
                  (QStringList{u"ARRUELA"_s, u"CHAPA"_s, u"MOTOR"_s, u"SEM PRECO"_s}));
        EXPECT_EQ(item.FieldByName("ID_PRODUTO").AsInteger(), 10);
        // A new product resets the unit to its stock unit, PC, and its price to 12.5.
        EXPECT_EQ(item.FieldByName("TX_UNIDADE").AsString(), u"PC"_s);
        EXPECT_DOUBLE_EQ(item.FieldByName("VL_UNITARIO").AsFloat(), 12.5);

        auto *unidade = achar<DBComboBox>(u"edtUnidade"_s);
        EXPECT_EQ(grade->SelectedField(), u"TX_UNIDADE"_s) << "Enter moves on";
        EXPECT_EQ(digitarItem(grade, u"TX_UNIDADE"_s, u"CX"_s), unidade);
        // The units offered are the stock unit first, then the packaging unit.
        EXPECT_EQ(unidade->count(), 2);
        EXPECT_EQ(unidade->itemText(0), u"PC"_s);
        EXPECT_EQ(unidade->itemText(1), u"CX"_s);
        EXPECT_EQ(item.FieldByName("TX_UNIDADE").AsString(), u"CX"_s);

        EXPECT_EQ(grade->SelectedField(), u"NR_QUANTIDADE"_s);
        // While the quantity cell is being typed, panel 4 shows the product's stock.
        EXPECT_EQ(pedidos.stbStatus->PanelText(4), u"Estoque: 0"_s);
        quantidadeZeroRecusada(grade, u"4"_s);
        // Once the quantity is taken, the stock panel is empty.
        EXPECT_EQ(pedidos.stbStatus->PanelText(4), QString());
        // 4 × 12.5 = 50, and the header's total follows the single line.
        EXPECT_DOUBLE_EQ(item.FieldByName("VL_TOTAL").AsFloat(), 50);
        EXPECT_DOUBLE_EQ(pedido().FieldByName("VL_TOTAL").AsFloat(), 50);
        clicar(u"btnConfirmar"_s);
        EXPECT_EQ(itens(), QStringList{u"10/4.00/12.5000/-"_s});
        EXPECT_EQ(valores("SELECT TX_UNIDADE FROM OVN_PEDIDOS_PRODUTOS"), QStringList{u"CX"_s});
    }));
}

// In a lumber yard the size typed makes the quantity: 2.5 x 1.2 is 3, with
// a height of 2 it is 6.
TEST_F(PedidosTest, ALumberYardsSizeTypedMakesTheQuantity)
{
    // Application type 'M' is the lumber yard, whose grid has length, width and height columns.
    configurar("TP_APLICACAO = 'M'");
    TmovPedidos &pedidos = abrir<TmovPedidos>();
    DBGrid *grade = pedidos.grdProdutos;
    EXPECT_EQ(titulos(grade), (QStringList{u"Código"_s, u"Descrição"_s, u"Un."_s, u"Compr."_s, u"Larg."_s, u"Alt."_s,
                                           u"Qtd."_s, u"Unitário"_s, u"Desc."_s, u"Total"_s}));
    EXPECT_LE(pedidos.width(), 1366);
    EXPECT_LE(pedidos.height(), 768);
    Query &item = dtmOvani()->tblPedidosProdutos;
    novoComLinha(pedidos);
    digitarItem(grade, u"CD_PRODUTO"_s, u"10"_s);
    // Sizes are typed with a decimal comma.
    digitarItem(grade, u"NR_COMPRIMENTO"_s, u"2,5"_s);
    digitarItem(grade, u"NR_LARGURA"_s, u"1,2"_s);
    // 2.5 × 1.2 = 3 pieces, at 12.5 each a total of 37.5.
    EXPECT_DOUBLE_EQ(item.FieldByName("NR_QUANTIDADE").AsFloat(), 3);
    EXPECT_DOUBLE_EQ(item.FieldByName("VL_TOTAL").AsFloat(), 37.5);
    digitarItem(grade, u"NR_ALTURA"_s, u"2"_s);
    // With a height of 2, 2.5 × 1.2 × 2 = 6, stored as 6.00.
    EXPECT_DOUBLE_EQ(item.FieldByName("NR_QUANTIDADE").AsFloat(), 6);
    clicar(u"btnConfirmar"_s);
    EXPECT_EQ(itens(), QStringList{u"10/6.00/12.5000/-"_s});
}

// In representation mode the product editors list the manufacturer's
// active products.
TEST_F(PedidosTest, InRepresentationModeTheEditorsListTheManufacturersProducts)
{
    // Only products 10 and 30 belong to manufacturer 7, so the unpriced product 11 is not listed.
    executar("UPDATE OVN_PRODUTOS SET ID_FABRICANTE = 7 WHERE ID_PRODUTO IN (10, 30)");
    TmovPedidos &pedidos = janelaDoFabricante();
    novoComLinha(pedidos);
    digitarItem(pedidos.grdProdutos, u"TX_PRODUTO"_s, u"MOTOR"_s);
    // Typing the description picks product 30.
    EXPECT_EQ(dtmOvani()->tblPedidosProdutos.FieldByName("ID_PRODUTO").AsInteger(), 30);
    EXPECT_EQ(listados(*achar<DBLookupCombo>(u"edtProdutosDescricao"_s)->LookupDataSet(), u"TX_DESCRICAO"_s),
              (QStringList{u"CHAPA"_s, u"MOTOR"_s}));
    // The Yes answers the cancel question, leaving nothing stored.
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnCancelar"_s);
}

// The "..." beside the boxes, the receipts page's "Formas" and "Prazos" and
// "&Produtos" under the items open their registration windows modally over
// the order, as the program wires them (the products' without the main
// window's type step); an order being typed is still being typed after them.
TEST_F(PedidosTest, ItsButtonsOpenTheirRegistrationWindowsOverTheOrder)
{
    ASSERT_TRUE(abrirPeloMenu<TmovPedidos>(u"mnuMovPedidos"_s, [this](TmovPedidos &pedidos) {
        clicar(u"btnNovo"_s);
        // Each button is clicked in turn, and the names of the windows opened are collected in the
        // same order, one per button.
        EXPECT_EQ(JanelasAbertasPelosBotoes(pedidos, {u"btnClientes"_s, u"btnTabelas"_s, u"btnVendedores"_s,
                                                      u"btnEstoques"_s, u"btnTransportadoras"_s, u"btnPlanoContas"_s,
                                                      u"btnTiposDocumentos"_s, u"btnComissoes"_s, u"btnCFOP"_s,
                                                      u"btnFormasRecebimento"_s, u"btnPrazosRecebimento"_s,
                                                      u"btnProdutos"_s}),
                  (QStringList{u"cadClientes"_s, u"cadTabelas"_s, u"cadVendedores"_s, u"cadEstoques"_s,
                               u"cadTransportadoras"_s, u"cadPlanoContas"_s, u"cadTiposDocumentos"_s,
                               u"cadComissoes"_s, u"cadCFOP"_s, u"cadFormasRecebimento"_s,
                               u"cadPrazosRecebimento"_s, u"cadProdutos"_s}));
        // After all twelve windows, the order is still in edit.
        EXPECT_TRUE(pedidos.documento().Editando());
    }));
}
