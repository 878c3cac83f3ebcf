/*
 * Drives the main window's menu items and toolbar buttons after login and checks which windows
 * they open. RespostasModais answers modal windows in the order they appear, one lambda each, and
 * its janelas() lists the names of the windows it met. FreeClosedWindows disposes of closed
 * windows between steps. The fixture's dialogs object answers and records message boxes and the
 * busy depth, and executar changes the database directly before an entry is triggered.
 */
#include "core/JanelasModaisTestSupport.h"
#include "data/ModulosIrmaosTestSupport.h"
#include "support/WindowTesting.h"

#include "app/ufrmLogin.h"
#include "app/ufrmOvani.h"
#include "core/EscolhaSeries.h"
#include "data/comercial/udtmOvani.h"
#include "forms/movements/ufrmSelecionarSerie.h"
#include "forms/registrations/ucadProdutos.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;

// The program as a user finds it: a fresh database, every data module, the
// main window, and the administrator logged in.
class AbridoresJanelasTest : public SistemaTest {
protected:
    void SetUp() override
    {
        SistemaTest::SetUp();
        sistema().GravarOcultarNotas(true);
        // Data modules are created before the main window, and TearDown releases them in reverse
        // order.
        modulos = std::make_unique<ModulosIrmaos>();
        principal = std::make_unique<TfrmOvani>();
        // The login dialog is answered by filling both fields and clicking OK after the handler
        // returns. An ASSERT inside the lambda only leaves the lambda, so todasUsadas afterwards
        // confirms the answer really ran.
        RespostasModais login({[](QWidget *janela) {
            auto *dialogo = qobject_cast<TfrmLogin *>(janela);
            ASSERT_NE(dialogo, nullptr);
            dialogo->edtNome->setText(u"LZJZLJ"_s);
            dialogo->edtSenha->setText(u"LZJZLJ"_s);
            ClicarDepois(dialogo->btnOK);
        }});
        principal->tmrLoginTimer();
        ASSERT_TRUE(login.todasUsadas());
    }
    void TearDown() override
    {
        // Closed windows are freed first, then the main window, then the modules it uses.
        FreeClosedWindows();
        principal.reset();
        modulos.reset();
        SistemaTest::TearDown();
    }

    std::unique_ptr<ModulosIrmaos> modulos;
    std::unique_ptr<TfrmOvani> principal;
};

TEST_F(AbridoresJanelasTest, EachEntryOpensItsWindowModallyOverTheMainWindow)
{
    struct Entrada {
        const char *item;
        const char16_t *janela;
        const char16_t *titulo;
    };
    // Each row gives the action's object name, the name of the window it must open, and that
    // window's title.
    const Entrada entradas[] = {
        {"mnuMovOrcamentos", u"movOrcamentos", u"Orçamentos"},
        {"btnMovOrcamentos", u"movOrcamentos", u"Orçamentos"},
        {"mnuMovPedidos", u"movPedidos", u"Pedidos"},
        {"btnMovPedidos", u"movPedidos", u"Pedidos"},
        {"mnuCadClientes", u"cadClientes", u"Clientes"},
        {"mnuMovVendas", u"movVendas", u"Notas de Venda - Série: A-1"},
        {"mnuMovDevolucoes", u"movDevolucoes", u"Devoluções"},
        {"btnMovDevolucoes", u"movDevolucoes", u"Devoluções"},
        {"btnMovVendasConsignadas", u"movVendasConsignadas", u"Baixa de Vendas Consignadas"},
        {"btnCadClientes", u"cadClientes", u"Clientes"},
        {"mnuMovSeparacao", u"movSeparacao", u"Separação de Pedidos"},
        {"btnMovSeparacao", u"movSeparacao", u"Separação de Pedidos"},
        {"ProcessarCrditos1", u"movLimites", u"Atualizar Limites"},
        {"ControledeComisses1", u"frmComissoes", u"Comissões"},
        {"AtribuiodeLotesporEntrega1", u"frmEntregasLotes", u"Atribuição de Lotes por Entrega"},
        {"mnuCadClasses", u"cadClasses", u"Classes"},
        {"mnuCadTransportadoras", u"cadTransportadoras", u"Transportadoras"},
        {"mnuCadMotoristas", u"cadMotoristas", u"Motoristas"},
        {"mnuCadFabricantes", u"cadFabricantes", u"Fabricantes"},
        {"mnuCadEstoques", u"cadEstoques", u"Estoques"},
        {"mnuCadUnidades", u"cadUnidades", u"Unidades"},
        {"mnuCadGrupos", u"cadGrupos", u"Grupos"},
        {"mnuCadAliquotas", u"cadAliquotas", u"Alíquotas"},
        {"mnuTipos", u"cadTipos", u"Tipos de Produtos"},
        {"mnuTamanhos", u"cadTamanhos", u"Tamanhos"},
        {"mnuCadCFOP", u"cadCFOP", u"CFOP"},
        {"mnuCadAlquotasICMS", u"cadAliquotasIcms", u"Alíquotas de ICMS por Estado"},
        {"mnuCadSeriesdeNotas", u"cadSeriesVendas", u"Séries de Notas de Venda"},
        {"mnuCadVendedores", u"cadVendedores", u"Vendedores"},
        {"mnuRotas", u"cadRotas", u"Rotas"},
        {"mnuCadFormasRecebimento", u"cadFormasRecebimento", u"Formas de Recebimento"},
        {"mnuCadPrazosRecebimento", u"cadPrazosRecebimento", u"Prazos de Recebimento"},
        {"mnuCadConfiguracaoPDV", u"cadPontosVenda", u"Pontos de Venda"},
        {"mnuCadFuncionriosClientes", u"cadClientesFuncionarios", u"Cadastro de Funcionários Clientes da Loja"},
        {"mnuCadIndicoes", u"cadIndicacoes", u"Indicações"},
        {"mnuCadConfiguracao", u"cadConfiguracao", u"Configuração do Ovani"},
        {"ClienteseProdutosVendidos1", u"cadClientesProdutos", u"Produtos Comprados"},
        {"mnuIntExportarDados", u"frmDadosExportar", u"Enviar Dados para o PDV"},
        {"mnuIntImportarDados", u"frmDadosImportar", u"Receber Dados"},
        {"mnuRelProdutos", u"relProdutos", u"Relatório de Produtos"},
        {"mnuRelOrcamentos", u"relOrcamentos", u"Relatório de Orçamentos de Venda"},
        {"mnuRelPedidos", u"relPedidos", u"Relatório de Pedidos de Venda"},
        {"mnuProdutosPedidos", u"relPedidosProdutos", u"Relatório de Produtos Pedidos"},
        {"mnuRelEstatisticaVendas", u"relEstatisticaVendas", u"Relatório de Estatística de Vendas"},
        {"mnuRelEntregas", u"relEntregas", u"Relatório de Entregas"},
        {"mnuRelComissesporIndicao", u"relComissoesIndicacao", u"Relatório de Comissões por Indicação"},
        {"mnuRelComissaoVendedores", u"relComissoes", u"Relatório de Comissões"},
        {"mnuRelFechamentoDiario", u"relVendasFechamento", u"Relatório de Fechamento Diário"},
        {"mnuRelMovimentacaoFinanceira", u"relMovimentacaoFinanceira", u"Relatório de Movimentação Financeira"},
        {"mnuRelMaioresClientes", u"relMaioresClientes", u"Relatório de Maiores Clientes"},
        {"mnuRelVendasFinanceiro", u"relVendasFinanceiro", u"Relatório Financeiro de Vendas"},
        {"mnuRelProdutosVendidos", u"relVendasProdutos", u"Relatório de Produtos Vendidos"},
        {"mnuRelMovimentacaoProdutos", u"relMovimentacaoProdutos", u"Relatório de Movimentação de Produtos"},
        {"ResumodeMovimentao1", u"relResumoMovimentacao", u"Planilha de Movimentação"},
        {"mnuRelDemonstrativoResultados", u"relDemonstrativoResultados", u"Demonstrativo de Resultados"},
        {"CobranadeConvnios1", u"impCobrancaConvenios", u"Impressão de Cobrança de Convênios"},
        {"mnuImpEtiquetasEndereco", u"impEtiquetasDespacho", u"Impressão de Etiquetas para Despacho"},
        {"mnuImpMinuta", u"impMinutaDespacho", u"Impressão de Minuta para Despacho"},
        {"mnuImpEtiquetasProdutos", u"impEtiquetasProdutos", u"Impressão de Etiquetas"},
        {"mnuIntEnviarProdutosFilizola", u"frmExportarFilizola", u"Filizola - Exportar Produtos"},
    };
    // Each entry must open exactly one modal window, parented to the main window and with the
    // expected title. The answer closes it so that trigger returns.
    for (const Entrada &entrada : entradas) {
        QAction *item = principal->Item(entrada.item);
        ASSERT_NE(item, nullptr) << entrada.item;
        EXPECT_TRUE(item->isEnabled()) << entrada.item;
        EXPECT_TRUE(item->isVisible()) << entrada.item;
        QString titulo;
        bool modalSobrePrincipal = false;
        RespostasModais respostas({[&](QWidget *janela) {
            titulo = janela->windowTitle();
            modalSobrePrincipal = janela->isModal() && janela->parentWidget() == principal.get();
            janela->close();
        }});
        item->trigger();
        EXPECT_EQ(respostas.janelas(), QStringList{QString::fromUtf16(entrada.janela)}) << entrada.item;
        EXPECT_EQ(titulo, QString::fromUtf16(entrada.titulo));
        EXPECT_TRUE(modalSobrePrincipal) << entrada.item;
        // The busy depth has to be back at 0 once the opened window has closed.
        EXPECT_EQ(dialogs->busyDepth(), 0) << entrada.item << ": the hourglass ends with the window";
        FreeClosedWindows();
    }
    // Across the whole table, no message box may appear and nothing may reach the log.
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_TRUE(arquivosLog().isEmpty()) << textoLog().toStdString();
}

TEST_F(AbridoresJanelasTest, ARepresentationBusinessGetsTheRepresentativesCommissions)
{
    // After TP_APLICACAO is set to 'R' and the configuration table is closed, the commissions item
    // must open relComissoesRepresentante in place of relComissoes.
    executar(u"UPDATE OVN_CONFIGURACAO SET TP_APLICACAO = 'R'"_s);
    dtmOvani()->tblConfiguracao.Close();
    RespostasModais respostas({[](QWidget *janela) { janela->close(); }});
    principal->Item("mnuRelComissaoVendedores")->trigger();
    EXPECT_EQ(respostas.janelas(), QStringList{u"relComissoesRepresentante"_s});
    FreeClosedWindows();
}

TEST_F(AbridoresJanelasTest, TheSalesEntryChecksItsSeriesFirst)
{
    // The series step runs before the sales window (replaced here by a
    // stand-in opener).
    EXPECT_TRUE(principal->Item("mnuMovVendas")->isEnabled());
    bool aberta = false;
    // A callback registered under mnuMovVendas, followed by a refresh of the entries, takes the
    // place of the sales window. The test then only sees whether the opener was reached.
    principal->Janelas().Registrar(u"mnuMovVendas"_s, [&](QWidget *) { aberta = true; });
    principal->AtualizarEntradas();
    // With every series inactive, the toolbar button shows a message, answered with Ok, and opens
    // nothing.
    executar(u"UPDATE OVN_SERIES SET TP_SITUACAO = 'I'"_s);
    dialogs->Answer(DialogService::Ok);
    principal->Item("btnMovVendas")->trigger();
    EXPECT_FALSE(aberta);
    EXPECT_EQ(dialogs->lastText(), u"VOCÊ DEVE CADASTRAR UMA SÉRIE PARA AS NOTAS DE VENDA."_s);
    // With the series reactivated and the table refreshed, a single active series lets the menu
    // item reach the opener without a picker.
    executar(u"UPDATE OVN_SERIES SET TP_SITUACAO = 'A'"_s);
    dtmOvani()->tblSeries.Refresh();
    principal->Item("mnuMovVendas")->trigger();
    EXPECT_TRUE(aberta) << "one active series: no picker";
}

TEST_F(AbridoresJanelasTest, TheProductsEntryAsksTheTypeFirstAndLoadsItsActiveProducts)
{
    // Type 2 has one active product ('Mesa') and one inactive product ('Banco'), and type 3 has
    // 'Tinta'. Only 'Mesa' should be loaded.
    executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, TX_DESCRICAO, ID_TIPO, TP_SITUACAO) VALUES (1, 'Mesa', 2, 'A')"_s);
    executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, TX_DESCRICAO, ID_TIPO, TP_SITUACAO) VALUES (2, 'Tinta', 3, 'A')"_s);
    executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, TX_DESCRICAO, ID_TIPO, TP_SITUACAO) VALUES (3, 'Banco', 2, 'I')"_s);
    ASSERT_GT(contar(u"OVN_TIPOS"_s), 1);
    // Cancelled: no products window.
    RespostasModais cancelada({[](QWidget *janela) { qobject_cast<QDialog *>(janela)->reject(); }});
    principal->Item("mnuCadProdutos")->trigger();
    EXPECT_EQ(cancelada.janelas(), QStringList{u"frmSelecionarTipo"_s});
    FreeClosedWindows();

    QStringList produtos;
    // The first answer moves the types table to type 2 and accepts. The second reads the products
    // table as cadProdutos left it, then closes the window.
    RespostasModais escolhida({[](QWidget *janela) {
                                   ASSERT_TRUE(dtmOvani()->tblTipos.Locate(u"ID_TIPO"_s, 2));
                                   qobject_cast<QDialog *>(janela)->accept();
                               },
                               [&produtos](QWidget *janela) {
                                   Query &lidos = dtmOvani()->tblProdutos;
                                   for (lidos.First(); !lidos.Eof(); lidos.Next())
                                       produtos << lidos.FieldByName(u"TX_DESCRICAO"_s).AsString();
                                   janela->close();
                               }});
    principal->Item("btnCadProdutos")->trigger();
    EXPECT_EQ(escolhida.janelas(), (QStringList{u"frmSelecionarTipo"_s, u"cadProdutos"_s}));
    EXPECT_EQ(produtos, QStringList{u"Mesa"_s}) << "the active products of the type chosen";
    FreeClosedWindows();
}

TEST_F(AbridoresJanelasTest, TheProductsWindowReachesTheProductLabelWindow)
{
    // The static opener must already be set by the main window the fixture built.
    ASSERT_TRUE(TcadProdutos::AbrirEtiquetasProdutos) << "installed with the main window's entries";
    QString titulo;
    RespostasModais etiquetas({[&titulo](QWidget *janela) {
        titulo = janela->windowTitle();
        janela->close();
    }});
    TcadProdutos::AbrirEtiquetasProdutos(principal.get());
    EXPECT_EQ(etiquetas.janelas(), QStringList{u"impEtiquetasProdutos"_s});
    EXPECT_EQ(titulo, u"Impressão de Etiquetas"_s);
    FreeClosedWindows();
}

// Confirming an order or a sale of a product sold by serial number asks
// the data module's installed picker: the main window's entries install it,
// and it opens over the window in use with the product's free serials.
TEST_F(AbridoresJanelasTest, TheSerialPickerIsInstalledWithTheEntriesAndOpensOverTheActiveWindow)
{
    // Product 30 is sold by serial ('S') and has one purchased serial, 'S-1', so the picker has
    // exactly that to offer.
    executar(u"INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TP_SERIE) "
             "VALUES (30, '30', 'MOTOR', 'S')"_s);
    executar(u"INSERT INTO OVN_COMPRAS_PRODUTOS (ID_ITEM, ID_PRODUTO, CD_SERIE) VALUES (1, 30, 'S-1')"_s);
    // A shown, active plain widget acts as the window in use. The picker must take it as its
    // parent rather than the main window.
    QWidget emUso;
    ShowActive(emUso);
    QWidget *dono = nullptr;
    QString listada;
    RespostasModais escolha({[&](QWidget *janela) {
        auto *seletor = qobject_cast<TfrmSelecionarSerie *>(janela);
        ASSERT_NE(seletor, nullptr);
        dono = seletor->parentWidget();
        listada = seletor->Serie();
        seletor->btnConfirmar->click();
    }});
    // EscolherSerie returns the serial confirmed in the picker.
    EXPECT_EQ(EscolherSerie(30), u"S-1"_s);
    EXPECT_TRUE(escolha.todasUsadas());
    EXPECT_EQ(dono, &emUso);
    EXPECT_EQ(listada, u"S-1"_s);
}

} // namespace
