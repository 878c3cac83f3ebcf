// The returns window over a fresh database: a return copied from a sale
// (neighbouring lines of one product and lot merged when the grid is left),
// items read by code at their purchase cost, the header discount, the
// cancel and delete rules (the number given back once the delete
// committed), a spent voucher left untouched, the printout and the
// selection.
#include "support/JanelasCadastroTestSupport.h"

#include "app/JanelaPrincipalTestSupport.h"

#include "forms/registrations/VisualizacaoEmPdf.h"

#include "core/CaixaLeituraCodigo.h"
#include "data/comercial/udtmOvani.h"
#include "data/documentos/udtmDevolucoes.h"
#include "forms/movements/umovDevolucoes.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

// Product 10 costs 100, sells at 12 on table A and 11 on table B, and can be read by its EAN or by
// code '10'. Product 11 has no purchase cost. Client 30 uses table B. Sale 100 uses table A and
// has three items: 2 × 10 and 3.5 × 10 at 10 % off, both in lot L1, then 1 × 10 in lot L2. The
// returns window is open before each test.
class DevolucoesTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        sistema().IdUsuario = 1;
        executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TX_ENDERECO, NR_NUMERO, TX_CIDADE, "
                 "TX_ESTADO, TP_TABELA, TP_SITUACAO) VALUES (30, '00030', 'ANA SOUZA', 'RUA DAS FLORES', 12, "
                 "'CURITIBA', 'PR', 'B', 'A')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_EAN, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, "
                 "VL_CUSTO, VL_VENDA_A, VL_VENDA_B, TP_VENDAS, TP_SITUACAO) "
                 "VALUES (10, '10', '7891234567895', 'PARAFUSO', 'UN', 100, 12, 11, 'S', 'A')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, VL_VENDA_A, "
                 "TP_VENDAS, TP_SITUACAO) VALUES (11, '11', 'PORCA', 'PC', 3, 'S', 'A')");
        // A sale of three items: two neighbouring lines of one product and
        // lot, then the same product in another lot.
        executar("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_CLIENTE, ID_ESTOQUE, TP_TABELA, PR_DESCONTO, "
                 "VL_DESCONTO, TP_SITUACAO) VALUES (100, '000100', 30, 1, 'A', 0, 0, 'E')");
        executar("INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, TX_UNIDADE, NR_QUANTIDADE, "
                 "VL_UNITARIO, PR_DESCONTO, CD_LOTE) VALUES (1, 100, 10, 'UN', 2, 10, 0, 'L1')");
        executar("INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, TX_UNIDADE, NR_QUANTIDADE, "
                 "VL_UNITARIO, PR_DESCONTO, CD_LOTE) VALUES (2, 100, 10, 'UN', 3.5, 10, 10, 'L1')");
        executar("INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, TX_UNIDADE, NR_QUANTIDADE, "
                 "VL_UNITARIO, PR_DESCONTO, CD_LOTE) VALUES (3, 100, 10, 'UN', 1, 10, 0, 'L2')");
        abrir<TmovDevolucoes>();
    }

    // The cast holds because SetUp opened a TmovDevolucoes into janela.
    TmovDevolucoes &devolucoes() { return *static_cast<TmovDevolucoes *>(janela.data()); }
    Query &cabecalho() { return dtmOvani()->tblDevolucoes; }

    // The read's result is ignored; tests check messages or items afterwards instead.
    void ler(const QString &codigo)
    {
        devolucoes().edtCodigoBarras->setText(codigo);
        devolucoes().edtCodigoBarras->Ler();
    }
    // The items as "product/lot/quantity/price/discount/total", in order.
    QStringList itens()
    {
        // Each number is cast to NUMERIC(9,2) so it always shows two decimals. A missing lot
        // becomes an empty field, as in "10//2.00/…".
        return valores("SELECT ID_PRODUTO || '/' || COALESCE(CD_LOTE, '') || '/' || "
                       "CAST(NR_QUANTIDADE AS NUMERIC(9,2)) || '/' || CAST(VL_UNITARIO AS NUMERIC(9,2)) || '/' || "
                       "CAST(COALESCE(PR_DESCONTO, 0) AS NUMERIC(9,2)) || '/' || CAST(VL_TOTAL AS NUMERIC(9,2)) "
                       "FROM OVN_DEVOLUCOES_PRODUTOS ORDER BY ID_ITEM");
    }
    QStringList totais()
    {
        // Each return as subtotal/percent/discount/total/balance/status.
        return valores("SELECT CAST(VL_SUBTOTAL AS NUMERIC(9,2)) || '/' || CAST(PR_DESCONTO AS NUMERIC(9,2)) || '/' "
                       "|| CAST(VL_DESCONTO AS NUMERIC(9,2)) || '/' || CAST(VL_TOTAL AS NUMERIC(9,2)) || '/' || "
                       "CAST(VL_SALDO AS NUMERIC(9,2)) || '/' || TP_SITUACAO FROM OVN_DEVOLUCOES ORDER BY ID_DEVOLUCAO");
    }
    // Every return listed in the window (a rollback reads its empty list again).
    void listarTodas() { ASSERT_TRUE(SelecaoDevolucoes({}).Aplicar(cabecalho())); }
    // A confirmed return of `quantidade` units of product 10 read by code.
    void devolucaoLida(int quantidade)
    {
        // Repeated reads of code 10 add to one line: 2 reads make quantity 2 at cost 100, so the
        // return totals 200.00.
        clicar(u"btnNovo"_s);
        for (int i = 0; i < quantidade; ++i)
            ler(u"10"_s);
        clicar(u"btnConfirmar"_s);
    }
};

TEST_F(DevolucoesTest, AReturnCopiedFromASaleMergesNeighbouringLinesOfOneProductAndLot)
{
    clicar(u"btnNovo"_s);
    cabecalho().FieldByName(u"ID_CLIENTE"_s).SetAsInteger(30);
    cabecalho().FieldByName(u"ID_VENDA"_s).SetAsInteger(100);
    // Copies the sale's client, stock, table and items into the new return. It reports false on a
    // second call, as checked below.
    ASSERT_TRUE(dtmDevolucoes()->CopiarVenda());
    // The whole sale, at its prices and discounts, in its order.
    EXPECT_EQ(itens(), (QStringList{u"10/L1/2.00/10.00/0.00/20.00"_s, u"10/L1/3.50/10.00/10.00/31.50"_s,
                                    u"10/L2/1.00/10.00/0.00/10.00"_s}));
    // A return that has items copies nothing more.
    EXPECT_FALSE(dtmDevolucoes()->CopiarVenda());

    // Leaving the grid merges the neighbouring rows of lot L1.
    devolucoes().grdProdutos->setFocus();
    // Moving focus from the grid to the date box is what triggers the merge.
    devolucoes().edtData->setFocus();
    // The merged L1 line is 2 + 3.5 = 5.50 units at 10.00 with no discount, so 55.00. The separate
    // lines had totalled 20.00 + 31.50 = 51.50.
    EXPECT_EQ(itens(), (QStringList{u"10/L1/5.50/10.00/0.00/55.00"_s, u"10/L2/1.00/10.00/0.00/10.00"_s}));
    clicar(u"btnConfirmar"_s);
    // 55.00 + 10.00 gives 65.00. No discount applies, and the balance starts equal to the total.
    EXPECT_EQ(totais(), QStringList{u"65.00/0.00/0.00/65.00/65.00/A"_s});
    EXPECT_EQ(valores("SELECT ID_CLIENTE || '/' || ID_ESTOQUE || '/' || ID_VENDA || '/' || TP_TABELA "
                      "FROM OVN_DEVOLUCOES"),
              QStringList{u"30/1/100/A"_s});
}

TEST_F(DevolucoesTest, EditingStartsOnTheDateAndApagarProdutoAsksFirst)
{
    // The return's items table, checked for emptiness around the deletes.
    Query &itensDevolucao = dtmOvani()->tblDevolucoesProdutos;
    // Out of editing the button does nothing and asks nothing.
    const std::size_t ditos = dialogs->shown().size();
    clicar(u"btnApagarProduto"_s);
    EXPECT_EQ(dialogs->shown().size(), ditos);

    clicar(u"btnNovo"_s);
    EXPECT_TRUE(devolucoes().edtData->hasFocus());
    ler(u"10"_s);
    ASSERT_FALSE(itensDevolucao.IsEmpty());
    // No keeps the item and Yes deletes it. Each answer is queued before its click.
    dialogs->Answer(DialogService::No);
    clicar(u"btnApagarProduto"_s);
    EXPECT_EQ(dialogs->lastText(), u"Deseja apagar este registro?"_s);
    EXPECT_FALSE(itensDevolucao.IsEmpty());
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnApagarProduto"_s);
    EXPECT_TRUE(itensDevolucao.IsEmpty());
    // Yes answers the cancel question, so the new return is dropped and editing ends.
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnCancelar"_s);
    EXPECT_FALSE(devolucoes().documento().Editando());
}

TEST_F(DevolucoesTest, CodesEnterAtPurchaseCostAndTheDiscountValueGovernsThePercent)
{
    clicar(u"btnNovo"_s);
    ler(u"7891234567895"_s);
    // The EAN and code 10 both find product 10, so the two reads make one line of quantity 2 at
    // the purchase cost of 100.
    ler(u"10"_s);
    // Without a purchase cost: price 0 and the message.
    dialogs->Answer(DialogService::Ok);
    // Product 11 has no cost: its line is kept at price 0 and the message is shown.
    ler(u"11"_s);
    EXPECT_EQ(dialogs->lastText(), u"Produto sem valor de compra cadastrado"_s);
    dialogs->Answer(DialogService::Ok);
    ler(u"999"_s);
    EXPECT_EQ(dialogs->lastText(), CaixaLeituraCodigo::TextoNaoCadastrado());

    // 10.00 off 200.00 is 5 %.
    digitar(devolucoes().edtDesconto, u"10"_s);
    // Focus leaves the discount box before confirming, as a user's would.
    devolucoes().edtTotal->setFocus();
    clicar(u"btnConfirmar"_s);
    // Product 11's line remains at quantity 1 and value 0.00.
    EXPECT_EQ(itens(), (QStringList{u"10//2.00/100.00/0.00/200.00"_s, u"11//1.00/0.00/0.00/0.00"_s}));
    // The 10.00 discount on 200.00 sets the percent to 5 and the total to 190.00. The balance
    // follows the total.
    EXPECT_EQ(totais(), QStringList{u"200.00/5.00/10.00/190.00/190.00/A"_s});

    // The percent left: the value follows it.
    clicar(u"btnModificar"_s);
    digitar(devolucoes().edtDescontoPercentual, u"10"_s);
    devolucoes().edtTotal->setFocus();
    clicar(u"btnConfirmar"_s);
    // A percent of 10 on 200.00 recomputes the value as 20.00 and the total as 180.00.
    EXPECT_EQ(totais(), QStringList{u"200.00/10.00/20.00/180.00/180.00/A"_s});
}

TEST_F(DevolucoesTest, TheClientsTableAndAProductChosenInTheGridGiveThePrice)
{
    clicar(u"btnNovo"_s);
    cabecalho().FieldByName(u"ID_CLIENTE"_s).SetAsInteger(30);
    // Takes the client's table, B, into the header.
    dtmDevolucoes()->AplicarTabelaCliente();
    EXPECT_EQ(cabecalho().FieldByName(u"TP_TABELA"_s).AsString(), u"B"_s);
    Query &itens = dtmOvani()->tblDevolucoesProdutos;
    itens.Append();
    // A product chosen in the grid is priced from the header's table, not at purchase cost.
    itens.FieldByName(u"ID_PRODUTO"_s).SetAsInteger(10);
    itens.Post();
    clicar(u"btnConfirmar"_s);
    // Table B prices product 10 at 11.00. A line added this way gets quantity 1.
    EXPECT_EQ(this->itens(), QStringList{u"10//1.00/11.00/0.00/11.00"_s});
}

TEST_F(DevolucoesTest, CancelAndDeleteFollowTheirRulesAndTheNumberComesBackOnlyAfterTheDelete)
{
    // Return 1 is 1 unit (100.00) and return 2 is 2 units (200.00), numbered in that order.
    devolucaoLida(1);
    devolucaoLida(2);
    const QStringList numeros = valores("SELECT CD_DEVOLUCAO FROM OVN_DEVOLUCOES ORDER BY ID_DEVOLUCAO");
    ASSERT_EQ(numeros.size(), 2);

    // The first is no longer the last number: only cancelled.
    ASSERT_TRUE(cabecalho().Locate(u"CD_DEVOLUCAO"_s, numeros[0]));
    // Return 1 is no longer the last number issued, so deleting it is refused with this message.
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Esta DEVOLUÇÃO DE PRODUTOS não pode mais ser apagada, somente CANCELADA."_s);
    // Cancelling twice leaves it cancelled; a cancelled return is not deleted.
    auto *situacao = achar<QWidget>(u"cmbSituacao"_s);
    EXPECT_FALSE(situacao->styleSheet().contains(u"red"_s));
    achar<QAction>(u"mnuCancelarDevolucao"_s)->trigger();
    // The second cancel leaves the status at 'X', as the totals below show.
    achar<QAction>(u"mnuCancelarDevolucao"_s)->trigger();
    // A cancelled return shows its status in red.
    EXPECT_TRUE(situacao->styleSheet().contains(u"red"_s));
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Esta DEVOLUÇÃO DE PRODUTOS foi CANCELADA e não pode ser APAGADA."_s);
    // Cancelling marks return 1 'X' and leaves its amounts untouched.
    EXPECT_EQ(totais(), (QStringList{u"100.00/0.00/0.00/100.00/100.00/X"_s, u"200.00/0.00/0.00/200.00/200.00/A"_s}));

    // Cancelling while modifying is refused.
    ASSERT_TRUE(cabecalho().Locate(u"CD_DEVOLUCAO"_s, numeros[1]));
    clicar(u"btnModificar"_s);
    // Return 2 is put into modification first, so the cancel is refused.
    dialogs->Answer(DialogService::Ok);
    achar<QAction>(u"mnuCancelarDevolucao"_s)->trigger();
    EXPECT_EQ(dialogs->lastText(), u"A DEVOLUÇÃO DE PRODUTOS deve ser confirmada antes do CANCELAMENTO"_s);
    // Yes abandons the modification, so return 2 is unchanged for the delete below.
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnCancelar"_s);

    // A delete the database refuses keeps the return and its number.
    executar("CREATE TABLE TST_VALE (ID_DEVOLUCAO INTEGER, CONSTRAINT FK_TST_VALE FOREIGN KEY (ID_DEVOLUCAO) "
             "REFERENCES OVN_DEVOLUCOES (ID_DEVOLUCAO))");
    executar(u"INSERT INTO TST_VALE (ID_DEVOLUCAO) SELECT ID_DEVOLUCAO FROM OVN_DEVOLUCOES WHERE CD_DEVOLUCAO = '"_s
             + numeros[1] + u"'"_s);
    // Yes confirms the delete, and Ok answers the failure message that follows.
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Não foi possível APAGAR completamente esta DEVOLUÇÃO DE PRODUTOS."_s);
    EXPECT_EQ(contar(u"OVN_DEVOLUCOES"_s), 2);
    EXPECT_EQ(contar(u"OVN_DEVOLUCOES_PRODUTOS"_s), 2);
    // The failed delete kept everything: both returns, both items, and number 2 as the last
    // issued.
    EXPECT_TRUE(dtmSistema()->EhUltimoNumero(u"OVN_DEVOLUCOES"_s, numeros[1]));
    // Never listed by a selection, the return refused is still the one shown.
    ASSERT_FALSE(cabecalho().IsEmpty());
    EXPECT_EQ(cabecalho().FieldByName(u"CD_DEVOLUCAO"_s).AsString(), numeros[1]);

    // Once it goes, the number is given back: the next return takes it.
    executar("DELETE FROM TST_VALE");
    listarTodas();
    ASSERT_TRUE(cabecalho().Locate(u"CD_DEVOLUCAO"_s, numeros[1]));
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnApagar"_s);
    EXPECT_EQ(contar(u"OVN_DEVOLUCOES"_s), 1);
    EXPECT_EQ(contar(u"OVN_DEVOLUCOES_PRODUTOS"_s), 1);
    // The new return reuses the freed number, so the numbers read back are the same two as before.
    devolucaoLida(1);
    EXPECT_EQ(valores("SELECT CD_DEVOLUCAO FROM OVN_DEVOLUCOES ORDER BY ID_DEVOLUCAO"), numeros);
}

TEST_F(DevolucoesTest, AVoucherPartlySpentIsNeitherModifiedNorCancelledNorDeletedNorRaised)
{
    devolucaoLida(2);
    // A balance of 150 below the 200 total marks the voucher as partly spent.
    executar("UPDATE OVN_DEVOLUCOES SET VL_SALDO = 150");
    struct Acao {
        const char *nome;
        std::function<void()> executar;
    };
    // Each action is tried in turn. The Ok answer queued for each is for the voucher message.
    const Acao acoes[] = {
        {"Modificar", [this] { clicar(u"btnModificar"_s); }},
        {"Cancelar Devolução", [this] { achar<QAction>(u"mnuCancelarDevolucao"_s)->trigger(); }},
        {"Apagar", [this] { clicar(u"btnApagar"_s); }},
    };
    for (const Acao &acao : acoes) {
        dialogs->Answer(DialogService::Ok);
        acao.executar();
        EXPECT_EQ(dialogs->lastText(), TdtmDevolucoes::TextoValeUtilizado()) << acao.nome;
        // None of the actions leaves the return being edited, and the totals stay as they were.
        EXPECT_FALSE(dtmDevolucoes()->Devolucao.Editando()) << acao.nome;
        EXPECT_EQ(totais(), QStringList{u"200.00/0.00/0.00/200.00/150.00/A"_s}) << acao.nome;
    }
    // Whatever reaches the calculation keeps what is left of the voucher.
    listarTodas();
    // Editing the header directly skips the window's voucher check, so CalcularTotal is reached.
    cabecalho().Edit();
    cabecalho().FieldByName(u"VL_DESCONTO"_s).SetAsFloat(20);
    dtmDevolucoes()->CalcularTotal(u"VL_DESCONTO"_s);
    // A 20.00 discount takes the total from 200.00 to 180.00. The balance stays at 150, what is
    // left of the voucher.
    EXPECT_EQ(cabecalho().FieldByName(u"VL_TOTAL"_s).AsCurrency(), Currency(180));
    EXPECT_EQ(cabecalho().FieldByName(u"VL_SALDO"_s).AsCurrency(), Currency(150));
    // Drops the edit so no changed header is left behind.
    cabecalho().Cancel();
}

TEST_F(DevolucoesTest, TheReturnPrintsOnceConfirmedAndTheSelectionFindsIt)
{
    // Captures each preview the program opens, keeping its name and text in visualizacao.
    VisualizacaoEmPdf visualizacao;
    clicar(u"btnNovo"_s);
    cabecalho().FieldByName(u"ID_CLIENTE"_s).SetAsInteger(30);
    cabecalho().FieldByName(u"TL_OBSERVACOES"_s).SetAsString(u"EMBALAGEM ABERTA"_s);
    ler(u"10"_s);
    dialogs->Answer(DialogService::Ok);
    // Printing before confirming is refused, and nothing is previewed.
    clicar(u"btnImprimir"_s);
    EXPECT_EQ(dialogs->lastText(), u"A DEVOLUÇÃO deve ser confirmada antes da impressão"_s);
    EXPECT_TRUE(visualizacao.nomes.isEmpty());
    clicar(u"btnConfirmar"_s);

    achar<QAction>(u"mnuNotaDevolucao"_s)->trigger();
    ASSERT_EQ(visualizacao.nomes, QStringList{u"Formulário de Devoluções de Produtos"_s});
    const QString texto = visualizacao.textos.value(0);
    // The program chose the return's number, so it is read back to look for it in the printout.
    const QString numero = valores("SELECT CD_DEVOLUCAO FROM OVN_DEVOLUCOES").value(0);
    // 100,00 is product 10's purchase cost, the price the read gave it.
    for (const QString &esperado : {u"DEVOLUÇÃO DE PRODUTOS"_s, u"ANA SOUZA"_s, numero, u"RUA DAS FLORES"_s,
                                    u"EMBALAGEM ABERTA"_s, u"PARAFUSO"_s, u"100,00"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();

    // The selection: by client and status; a status without returns finds none.
    auto *situacao = achar<QComboBox>(u"cmbSelSituacao"_s);
    // No return has status 'X', so this selection finds nothing and shows the message.
    situacao->setCurrentIndex(situacao->findData(u"X"_s));
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnSelecionar"_s);
    EXPECT_EQ(dialogs->lastText(), SelecaoFiltrada::TextoSemRegistros());
    // Client 30 owns the confirmed return, so this selection lists it as the current one.
    achar<DBLookupCombo>(u"cmbSelCliente"_s)->SetKeyValue(30);
    clicar(u"btnSelecionar"_s);
    EXPECT_EQ(cabecalho().FieldByName(u"CD_DEVOLUCAO"_s).AsString(), numero);
    // The selection boxes are cleared afterwards.
    EXPECT_FALSE(achar<DBLookupCombo>(u"cmbSelCliente"_s)->KeyValue().isValid());
}

// The window as the main window's "Devoluções" opens it.
class DevolucoesAberturaTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        sistema().IdUsuario = 1;
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TP_SITUACAO) "
                 "VALUES (10, '10', 'PARAFUSO', 'A')");
    }
    // Inserts return `id` with one item of `quantidade` units at 5.00. The item uses the same id,
    // and both totals are quantidade × 5.
    void devolucao(int id, const char *numero, double quantidade)
    {
        executar(u"INSERT INTO OVN_DEVOLUCOES (ID_DEVOLUCAO, CD_DEVOLUCAO, DT_DEVOLUCAO, TP_SITUACAO, VL_TOTAL) "
                 "VALUES (%1, '%2', '2026-03-10', 'A', %3)"_s.arg(id).arg(QString::fromLatin1(numero)).arg(quantidade * 5));
        executar(u"INSERT INTO OVN_DEVOLUCOES_PRODUTOS (ID_ITEM, ID_DEVOLUCAO, ID_PRODUTO, TX_UNIDADE, NR_QUANTIDADE, "
                 "VL_UNITARIO, VL_TOTAL) VALUES (%1, %1, 10, 'UN', %2, 5, %3)"_s.arg(id).arg(quantidade).arg(quantidade * 5));
    }
};

TEST_F(DevolucoesAberturaTest, TheWindowOpensOnTheLastReturnAndWithoutReturnsOnNone)
{
    struct Caso {
        bool comDevolucoes;
        QString numero;      // of the return shown
        int linhas;          // items in the grid
    };
    // The fixture persists across the loop, so the case without returns has to run first, before
    // anything is inserted.
    for (const Caso &caso : {Caso{false, QString(), 0}, Caso{true, u"00003"_s, 1}}) {
        SCOPED_TRACE(caso.comDevolucoes);
        if (caso.comDevolucoes) {
            // The last by number, not the last recorded.
            devolucao(1, "00001", 1);
            // Number 00003 belongs to id 2, with 3 units: its total is 15,00 and it has one line.
            devolucao(2, "00003", 3);
            devolucao(3, "00002", 2);
        }
        QString numero, total;
        // Starting at -1 makes a callback that never ran fail the checks below.
        int linhas = -1, listadas = -1;
        ASSERT_TRUE(AbrirPelaJanelaPrincipal(u"mnuMovDevolucoes"_s, [&](QWidget *janela) {
            auto *devolucoes = qobject_cast<TmovDevolucoes *>(janela);
            ASSERT_NE(devolucoes, nullptr);
            numero = devolucoes->edtCodigo->text();
            total = devolucoes->edtTotal->text();
            linhas = devolucoes->grdProdutos->model()->rowCount();
            // Only one of the three returns is listed at opening.
            listadas = dtmOvani()->tblDevolucoes.RecordCount();
        }));
        EXPECT_EQ(numero, caso.numero);
        EXPECT_EQ(linhas, caso.linhas);
        EXPECT_EQ(total, caso.comDevolucoes ? u"15,00"_s : QString());
        EXPECT_EQ(listadas, caso.comDevolucoes ? 1 : 0) << "the selections fill the list";
        // Opening must raise no message, with or without returns.
        EXPECT_TRUE(dialogs->shown().empty()) << dialogs->lastText().toStdString();
    }
}

// The "..." beside the header's boxes open their registration windows
// modally over the return being typed, as the program wires them.
TEST_F(DevolucoesTest, TheDotsOpenTheirRegistrationWindowsOverTheReturn)
{
    // Opens a second returns window through the main window's menu, not the one SetUp opened.
    ASSERT_TRUE(AbrirPelaJanelaPrincipal(u"mnuMovDevolucoes"_s, [this](QWidget *janela) {
        // The header's "..." buttons are pressed on a new return, which is being edited.
        janela->findChild<QAbstractButton *>(u"btnNovo"_s)->click();
        // The five buttons open their windows in this order. btnTipoDevolucao opens the chart of
        // accounts window.
        EXPECT_EQ(JanelasAbertasPelosBotoes(*janela, {u"btnCliente"_s, u"btnTabela"_s, u"btnEstoque"_s,
                                                      u"btnTipoDevolucao"_s, u"btnTipoDocumento"_s}),
                  (QStringList{u"cadClientes"_s, u"cadTabelas"_s, u"cadEstoques"_s, u"cadPlanoContas"_s,
                               u"cadTiposDocumentos"_s}));
        // Yes confirms abandoning the new return when Cancelar is clicked.
        dialogs->Answer(DialogService::Yes);
        janela->findChild<QAbstractButton *>(u"btnCancelar"_s)->click();
    }));
}
