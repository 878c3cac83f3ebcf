// The consignment settlement over a fresh database: a client's consigned
// sales of 5 and 3 units settled into a final sale of 6 after 2 came back
// (fractions kept), linked to it so that a second search or settlement
// leaves them out; the refusals of the returned quantities; a settlement
// stopped on the way or beaten by another workstation leaves nothing.
#include "support/JanelasCadastroTestSupport.h"

#include "app/JanelaPrincipalTestSupport.h"

#include "forms/registrations/VisualizacaoEmPdf.h"

#include "core/CaixaLeituraCodigo.h"
#include "data/comercial/udtmOvani.h"
#include "data/vendas/VendasConsignadas.h"
#include "forms/movements/umovVendasConsignadas.h"
#include "platform/base/Exception.h"
#include "platform/base/IniFile.h"
#include "platform/ui/DBLookupCombo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

// Fixture and tests for the consignment settlement window and its BaixaConsignados data object.
// SetUp seeds a stock place, series 7, cost centre 5, two clients and three products with table A
// and B prices. It also adds four sales: consigned sale 200 (5 of product 10 and 1.5 of product
// 11) and consigned sale 201 (3 of product 10) for client 30, plus waiting sale 202 and another
// client's consigned sale 203. Tests search by client and period, record returns with devolver,
// choose the stock place and cost centre, then press btnGerar. vendasNovas, itensNovos and
// ligacoes read back only sales outside 200–203, or the links of 200 and 201.
class VendasConsignadasTest : public JanelasCadastroTest {
protected:
    void SetUp() override
    {
        JanelasCadastroTest::SetUp();
        // The user id is set directly instead of going through a login.
        sistema().IdUsuario = 1;
        executar("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')");
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (7, '2', 'N', 'A')");
        executar("INSERT INTO QSV_CENTROSCUSTO (ID_CENTROCUSTO, TX_TITULO, TP_SITUACAO) VALUES (5, 'VENDAS', 'A')");
        // Each client row is built by appending its values tuple to the same INSERT.
        for (const char *cliente : {"(30, '00030', 'ANA SOUZA', 'A')", "(31, '00031', 'BETO LIMA', 'A')"})
            executar(u"INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TP_SITUACAO) VALUES "_s
                     + QString::fromUtf8(cliente));
        // Product 10 costs 10 in table A and 9 in table B, and product 11 costs 2 and 1.5. The
        // final sale takes these prices, not the unit price of 10 stored on the consigned items.
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, VL_VENDA_A, "
                 "VL_VENDA_B, TP_SITUACAO) VALUES (10, '10', 'TECIDO', 'M', 10, 9, 'A')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, VL_VENDA_A, "
                 "VL_VENDA_B, TP_SITUACAO) VALUES (11, '11', 'BOTAO', 'UN', 2, 1.5, 'A')");
        // Product 12 has only a table A price. It is sold only in sales 202 and 203, which the
        // search excludes.
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, VL_VENDA_A, "
                 "TP_SITUACAO) VALUES (12, '12', 'LINHA', 'UN', 1, 'A')");
        // Two consigned sales of the client in March; a waiting sale of the
        // client and a consigned sale of another client stay out.
        venda(200, "C", 30, "2026-03-10", {{10, 5}, {11, 1.5}});
        venda(201, "C", 30, "2026-03-12", {{10, 3}});
        venda(202, "A", 30, "2026-03-12", {{12, 4}});
        venda(203, "C", 31, "2026-03-12", {{12, 4}});
        // These are the names of tables A and B. One test picks B from cmbTabela by its data "B".
        executar("UPDATE OVN_CONFIGURACAO SET TX_TABELA_A = 'VAREJO', TX_TABELA_B = 'ATACADO'");
        dtmOvani()->tblSeries.Open();
        // Series 7 must be the current row of the series table before any window opens.
        ASSERT_TRUE(dtmOvani()->tblSeries.Locate(u"ID_SERIE"_s, 7));
    }

    // venda inserts one sale and its items, each item at a unit price of 10. The sale total is the
    // sum of quantity × 10; for sale 200 that is 5×10 + 1.5×10 = 65. The code is the id
    // zero-filled to 6 digits, so 200 becomes "000200".
    void venda(int id, const char *situacao, int cliente, const char *data,
               std::initializer_list<std::pair<int, double>> itens)
    {
        double total = 0;
        for (const auto &[produto, quantidade] : itens)
            total += quantidade * 10;
        executar(u"INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_SERIE, ID_CLIENTE, DT_VENDA, TP_SITUACAO, VL_TOTAL) "
                 "VALUES (%1, '%2', 7, %3, '%4', '%5', %6)"_s.arg(id)
                     .arg(id, 6, 10, QChar(u'0'))
                     .arg(cliente)
                     .arg(QString::fromLatin1(data), QString::fromLatin1(situacao))
                     .arg(total));
        // This static counter is shared by every call in the process, so item ids keep rising
        // (1001, 1002, …) and never repeat within a run.
        static int item = 1000;
        for (const auto &[produto, quantidade] : itens)
            executar(u"INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, VL_UNITARIO, "
                     "VL_TOTAL) VALUES (%1, %2, %3, %4, 10, %5)"_s.arg(++item)
                         .arg(id)
                         .arg(produto)
                         .arg(quantidade)
                         .arg(quantidade * 10));
    }

    // baixa returns the window held by janela, cast to its type. It is only valid after abrir or
    // after janela has been set.
    TmovVendasConsignadas &baixa() { return *static_cast<TmovVendasConsignadas *>(janela.data()); }

    // The search covers March 2026, with dates typed as dd/MM/yyyy, for client 30 unless another
    // is given.
    void pesquisar(int cliente = 30)
    {
        baixa().cmbCliente->SetKeyValue(cliente);
        baixa().edtInicio->setText(u"01/03/2026"_s);
        baixa().edtFim->setText(u"31/03/2026"_s);
        clicar(u"btnSelecionar"_s);
    }
    // devolver fills in the code and quantity and presses a button. btnInserir adds a returned
    // row, and btnConfirmarDevolucao rewrites the current one.
    void devolver(const QString &codigo, const QString &quantidade, const char *botao = "btnInserir")
    {
        baixa().edtCodigo->setText(codigo);
        baixa().edtQuantidade->setText(quantidade);
        clicar(QString::fromLatin1(botao));
    }
    void escolherBaixa()
    {
        baixa().cmbEstoque->SetKeyValue(1);
        baixa().cmbCentroCusto->SetKeyValue(5);
    }
    // The sales written after the fixture's: "status/table/quantity/total".
    QStringList vendasNovas()
    {
        // NUMERIC(9,2) fixes two decimals, so a kept 7 reads "7.00".
        return valores("SELECT TP_SITUACAO || '/' || TP_TABELA || '/' || CAST(NR_QUANTIDADE AS NUMERIC(9,2)) || '/' || "
                       "CAST(VL_TOTAL AS NUMERIC(9,2)) || '/' || ID_CLIENTE || '/' || ID_ESTOQUE || '/' || "
                       "ID_CENTROCUSTO FROM OVN_VENDAS WHERE ID_VENDA NOT IN (200, 201, 202, 203) ORDER BY ID_VENDA");
    }
    QStringList itensNovos()
    {
        return valores("SELECT I.ID_PRODUTO || '/' || CAST(I.NR_QUANTIDADE AS NUMERIC(9,2)) || '/' || "
                       "CAST(I.VL_UNITARIO AS NUMERIC(9,2)) || '/' || CAST(I.VL_TOTAL AS NUMERIC(9,2)) || '/' || "
                       "I.TX_UNIDADE FROM OVN_VENDAS_PRODUTOS I WHERE I.ID_VENDA NOT IN (200, 201, 202, 203) ORDER BY I.ID_PRODUTO");
    }
    QStringList ligacoes()
    {
        // COALESCE turns a missing link into 0, so an unsettled sale reads "200/C/0".
        return valores("SELECT ID_VENDA || '/' || TP_SITUACAO || '/' || COALESCE(ID_VENDA_DEFINITIVA, 0) "
                       "FROM OVN_VENDAS WHERE ID_VENDA IN (200, 201) ORDER BY ID_VENDA");
    }
};

TEST_F(VendasConsignadasTest, KeptQuantitiesBecomeOneFinalSaleLinkedToTheConsignedSales)
{
    abrir<TmovVendasConsignadas>();
    VisualizacaoEmPdf visualizacao;
    pesquisar();
    // Only sales 200 and 201 match: 202 is not consigned and 203 belongs to client 31. The total
    // 95 is 65 + 30.
    EXPECT_EQ(dtmOvani()->tblVendas.RecordCount(), 2);
    EXPECT_EQ(baixa().lblValorTotal->text(), u"Valor Total: R$ 95,00"_s);
    Query &produtos = baixa().baixa.qryProdutosConsignados;
    ASSERT_TRUE(produtos.Locate(u"ID_PRODUTO"_s, 10));
    // NR_TOTAL for product 10 adds up both sales: 5 + 3 = 8.
    EXPECT_DOUBLE_EQ(produtos.FieldByName(u"NR_TOTAL"_s).AsFloat(), 8);

    devolver(u"10"_s, u"2"_s);
    // The quantity is typed with a decimal comma. The returned value is 2×10 + 0.5×2 = 21 at table
    // A prices, and the amount to receive is 95 − 21 = 74.
    devolver(u"11"_s, u"0,5"_s);
    EXPECT_EQ(baixa().lblTotalDevolvido->text(), u"Total Devolvido: R$21,00"_s);
    EXPECT_EQ(baixa().lblTotalReceber->text(), u"Total a Receber: R$74,00"_s);
    // The code box is emptied after each returned row is added.
    EXPECT_TRUE(baixa().edtCodigo->text().isEmpty());

    // Stock place and cost centre first.
    dialogs->Answer(DialogService::Ok);
    // Without a stock place the settlement stops at the first message, and then again without a
    // cost centre. Nothing is written until both are chosen.
    clicar(u"btnGerar"_s);
    EXPECT_EQ(dialogs->lastText(), u"ANTES DE CONFIRMAR VOCÊ DEVE SELECIONAR O ESTOQUE"_s);
    baixa().cmbEstoque->SetKeyValue(1);
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnGerar"_s);
    EXPECT_EQ(dialogs->lastText(), u"ANTES DE CONFIRMAR VOCÊ DEVE SELECIONAR O CENTRO DE CUSTO"_s);
    EXPECT_TRUE(vendasNovas().isEmpty());

    baixa().cmbCentroCusto->SetKeyValue(5);
    // Yes answers the return report question, so the report is produced into visualizacao.
    dialogs->Answer(DialogService::Yes);
    clicar(u"btnGerar"_s);
    EXPECT_EQ(dialogs->lastText(), u"Deseja fazer um relatório de devolução?"_s);
    // The kept quantities are 8 − 2 = 6 of product 10 and 1.5 − 0.5 = 1 of product 11, so 7 in
    // all. At table A prices the total is 6×10 + 1×2 = 62, for client 30, stock place 1 and cost
    // centre 5.
    EXPECT_EQ(vendasNovas(), QStringList{u"A/A/7.00/62.00/30/1/5"_s});
    EXPECT_EQ(itensNovos(), (QStringList{u"10/6.00/10.00/60.00/M"_s, u"11/1.00/2.00/2.00/UN"_s}));
    const QString nova = valores("SELECT ID_VENDA FROM OVN_VENDAS WHERE ID_VENDA NOT IN (200, 201, 202, 203)").value(0);
    // Both consigned sales keep status C and point to the new sale through ID_VENDA_DEFINITIVA.
    EXPECT_EQ(ligacoes(), (QStringList{u"200/C/"_s + nova, u"201/C/"_s + nova}));
    EXPECT_FALSE(valores("SELECT CD_VENDA FROM OVN_VENDAS WHERE ID_VENDA NOT IN (200, 201, 202, 203)").value(0).isEmpty());
    // The new sale's id is also written to sistema.ini under Codigo / id_venda.
    EXPECT_EQ(IniFile(caminhoPrograma() + u"sistema.ini"_s).ReadString(u"Codigo"_s, u"id_venda"_s, QString()), nova);

    // The report of what came back.
    ASSERT_EQ(visualizacao.nomes, QStringList{u"Devoluçao Consignados"_s});
    for (const QString &esperado : {u"Relação de Produtos Devolvidos"_s, u"ANA SOUZA"_s, u"01/03/2026"_s,
                                    u"TECIDO"_s, u"BOTAO"_s, u"21,00"_s})
        EXPECT_TRUE(visualizacao.textos.value(0).contains(esperado)) << esperado.toStdString();

    // Settled: the list is empty, a second settlement and search refused.
    EXPECT_EQ(dtmOvani()->tblVendas.RecordCount(), 0);
    // After settling, both the sales list and the returned rows are empty.
    EXPECT_EQ(baixa().baixa.memDevolucao.RecordCount(), 0);
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnGerar"_s);
    // Linked sales are no longer found, so both generating again and searching again report that
    // there are no sales, and still only one new sale exists.
    EXPECT_EQ(dialogs->lastText(), BaixaConsignados::TextoSemVendas());
    dialogs->Answer(DialogService::Ok);
    pesquisar();
    EXPECT_EQ(dialogs->lastText(), BaixaConsignados::TextoSemVendas());
    EXPECT_EQ(vendasNovas().size(), 1);
}

TEST_F(VendasConsignadasTest, ReturnedQuantitiesAreCheckedAgainstWhatWasSold)
{
    abrir<TmovVendasConsignadas>();
    // Each case gives a code, a quantity, a button and the expected message. Every case must leave
    // exactly the one returned row of 5.
    struct Caso {
        const char *descricao;
        QString codigo, quantidade;
        const char *botao;
        QString mensagem;
    };
    const Caso casos[] = {
        {"a second row past the sum", u"10"_s, u"3,5"_s, "btnInserir", BaixaConsignados::TextoQuantidadeExcedida()},
        {"a product not consigned", u"12"_s, u"1"_s, "btnInserir", BaixaConsignados::TextoProdutoNaoConsignado()},
        {"an unknown code", u"999"_s, u"1"_s, "btnInserir", CaixaLeituraCodigo::TextoNaoCadastrado()},
        {"no number", u"10"_s, u"dois"_s, "btnInserir", u"'dois' não é uma quantidade válida."_s},
        {"nothing", u"10"_s, u"0"_s, "btnInserir", u"Informe a quantidade devolvida."_s},
    };
    pesquisar();
    // 9 of the 8 sold.
    dialogs->Answer(DialogService::Ok);
    // 9 is more than the 8 sold, so it is refused and no row is added.
    devolver(u"10"_s, u"9"_s);
    EXPECT_EQ(dialogs->lastText(), BaixaConsignados::TextoQuantidadeExcedida());
    EXPECT_EQ(baixa().baixa.memDevolucao.RecordCount(), 0);
    devolver(u"10"_s, u"5"_s);
    for (const Caso &caso : casos) {
        dialogs->Answer(DialogService::Ok);
        devolver(caso.codigo, caso.quantidade, caso.botao);
        EXPECT_EQ(dialogs->lastText(), caso.mensagem) << caso.descricao;
        EXPECT_EQ(baixa().baixa.memDevolucao.RecordCount(), 1) << caso.descricao;
    }
    // "Confirmar" rewrites the current row: its own quantity is not counted twice.
    devolver(u"10"_s, u"8"_s, "btnConfirmarDevolucao");
    EXPECT_EQ(baixa().baixa.memDevolucao.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(baixa().baixa.QuantidadeMantida(10), 0);
    EXPECT_DOUBLE_EQ(baixa().baixa.QuantidadeMantida(11), 1.5);

    // The search needs a client and a period.
    baixa().cmbCliente->SetKeyValue(QVariant());
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnSelecionar"_s);
    EXPECT_EQ(dialogs->lastText(), BaixaConsignados::TextoSemCliente());
    baixa().cmbCliente->SetKeyValue(30);
    baixa().edtFim->clear();
    dialogs->Answer(DialogService::Ok);
    clicar(u"btnSelecionar"_s);
    EXPECT_EQ(dialogs->lastText(), BaixaConsignados::TextoSemPeriodo());
}

TEST_F(VendasConsignadasTest, AProductReturnedInFullGetsNoItemAndTheChosenTablePrices)
{
    abrir<TmovVendasConsignadas>();
    pesquisar();
    ASSERT_GE(baixa().cmbTabela->findData(u"B"_s), 0);
    baixa().cmbTabela->setCurrentIndex(baixa().cmbTabela->findData(u"B"_s));
    devolver(u"10"_s, u"8"_s);
    // All 8 of product 10 are returned at the table B price of 9, which gives 72.
    EXPECT_EQ(baixa().lblTotalDevolvido->text(), u"Total Devolvido: R$72,00"_s);
    escolherBaixa();
    dialogs->Answer(DialogService::No);
    clicar(u"btnGerar"_s);
    // Product 10 gets no item. The 1.5 of product 11 at the B price of 1.5 gives 2.25, and the
    // sale is recorded with table B.
    EXPECT_EQ(vendasNovas(), QStringList{u"A/B/1.50/2.25/30/1/5"_s});
    EXPECT_EQ(itensNovos(), QStringList{u"11/1.50/1.50/2.25/UN"_s});
}

TEST_F(VendasConsignadasTest, ASettlementStoppedOrBeatenLeavesNothingAndADeletedFinalSaleFreesTheSales)
{
    abrir<TmovVendasConsignadas>();
    pesquisar();
    BaixaConsignados &dados = baixa().baixa;
    BaixaConsignados::Baixa escolha{1, 5, QString()};

    // Stopped at its first product: no sale, no link.
    EXPECT_FALSE(dados.GerarVendaDefinitiva(escolha, [] { Abort(); }).Feito());
    EXPECT_TRUE(vendasNovas().isEmpty());
    EXPECT_EQ(ligacoes(), (QStringList{u"200/C/0"_s, u"201/C/0"_s}));

    // Another workstation settles the same sales first.
    BaixaConsignados outra;
    ASSERT_TRUE(outra.Pesquisar({7, 30, QDate(2026, 3, 1), QDate(2026, 3, 31)}));
    ASSERT_TRUE(outra.GerarVendaDefinitiva(escolha).Feito());
    const QString numeracao = u"SELECT TX_TABELA || '/' || CD_NUMERACAO FROM SIS_NUMERACAO ORDER BY TX_TABELA"_s;
    const QStringList numeros = valores(numeracao);
    dialogs->Answer(DialogService::Ok);
    // The first object still holds its earlier search, and its settlement is refused with
    // TextoJaBaixadas.
    const ResultadoDocumento segunda = dados.GerarVendaDefinitiva(escolha);
    EXPECT_FALSE(segunda.Feito());
    EXPECT_EQ(segunda.mensagem, BaixaConsignados::TextoJaBaixadas());
    EXPECT_EQ(vendasNovas().size(), 1);
    // Refused before the sale took a number.
    EXPECT_EQ(valores(numeracao), numeros);

    // The final sale deleted: its consigned sales are found again.
    executar("DELETE FROM OVN_VENDAS_PRODUTOS WHERE ID_VENDA NOT IN (200, 201, 202, 203)");
    // The links on 200 and 201 are left in place here. The search must still find those sales once
    // the sale they point to is gone.
    executar("DELETE FROM OVN_VENDAS WHERE ID_VENDA NOT IN (200, 201, 202, 203)");
    EXPECT_TRUE(dados.Pesquisar({7, 30, QDate(2026, 3, 1), QDate(2026, 3, 31)}));
    EXPECT_EQ(dados.VendasEncontradas(), (std::vector<int>{200, 201}));
}

TEST_F(VendasConsignadasTest, EscOrClosingStopsASettlementUnderWayAndTheWindowStaysOpen)
{
    abrir<TmovVendasConsignadas>();
    pesquisar();
    escolherBaixa();
    struct Interrupcao {
        const char *descricao;
        std::function<void()> acao;
    };
    // The SIS_NUMERACAO counters are captured so the test can show that interrupted settlements
    // took no number.
    const QStringList numeros = valores("SELECT TX_TABELA || '/' || CD_NUMERACAO FROM SIS_NUMERACAO");
    // fechou starts true, so the check after the loop proves that close() returned false.
    bool fechou = true;
    const Interrupcao interrupcoes[] = {
        {"the window closed", [&] { fechou = janela->close(); }},
        {"Esc", [&] {
             int tecla = Qt::Key_Escape;
             baixa().FormKeyDown(tecla, Qt::NoModifier);
         }},
    };
    for (const Interrupcao &interrupcao : interrupcoes) {
        // Runs while the settlement lets the events through.
        QTimer::singleShot(0, janela.data(), interrupcao.acao);
        clicar(u"btnGerar"_s);
        EXPECT_TRUE(vendasNovas().isEmpty()) << interrupcao.descricao;
        EXPECT_EQ(ligacoes(), (QStringList{u"200/C/0"_s, u"201/C/0"_s})) << interrupcao.descricao;
        // janela is a guarded pointer, so null here would mean the window had been deleted.
        ASSERT_FALSE(janela.isNull()) << interrupcao.descricao;
        EXPECT_TRUE(janela->isVisible()) << interrupcao.descricao;
    }
    EXPECT_FALSE(fechou);
    // Stopped before the final sale took a number.
    EXPECT_EQ(valores("SELECT TX_TABELA || '/' || CD_NUMERACAO FROM SIS_NUMERACAO"), numeros);

    // Left alone, the next one goes through.
    dialogs->Answer(DialogService::No);
    clicar(u"btnGerar"_s);
    EXPECT_EQ(vendasNovas().size(), 1);
}

TEST_F(VendasConsignadasTest, TheReturnedListsDeleteAndCancelButtonsAreShownDisabled)
{
    // Opening through the main window gives the button states the program sets at a real opening.
    // Setting janela makes baixa and achar work inside the handler.
    ASSERT_TRUE(AbrirPelaJanelaPrincipal(u"btnMovVendasConsignadas"_s, [this](QWidget *aberta) {
        janela = aberta;
        const auto estado = [this] {
            QStringList botoes;
            for (const QString &nome : {u"btnInserir"_s, u"btnApagarDevolucao"_s, u"btnEditar"_s,
                                        u"btnConfirmarDevolucao"_s, u"btnCancelarDevolucao"_s}) {
                auto *botao = achar<QPushButton>(nome);
                // Each button is described by its text, plus " oculto" when hidden and "
                // desabilitado" when disabled.
                botoes << botao->text() + (botao->isVisible() ? u""_s : u" oculto"_s)
                              + (botao->isEnabled() ? u""_s : u" desabilitado"_s);
            }
            return botoes;
        };
        const QStringList esperado{u"Inserir"_s, u"Apagar desabilitado"_s, u"Editar"_s, u"Confirmar"_s,
                                   u"Cancelar desabilitado"_s};
        EXPECT_EQ(estado(), esperado) << "opened";
        // Neither a search nor a returned row enables them.
        pesquisar();
        devolver(u"10"_s, u"2"_s);
        ASSERT_EQ(baixa().baixa.memDevolucao.RecordCount(), 1);
        EXPECT_EQ(estado(), esperado) << "with a returned row";
    }));
}
