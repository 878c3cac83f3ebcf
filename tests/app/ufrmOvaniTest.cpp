/*
 * Tests the program's main window. They cover the title, status bar and logo when it is shown, and
 * the login sequence its single-shot timer starts. They check how menu entries and toolbar buttons
 * hide by the logged group's access codes, and how entries open windows through a registry with
 * preconditions and an hourglass. They also cover the backup offer on closing and how external
 * programs are started. The fixture writes three groups with their rights rows and one user each,
 * then builds a fresh window. Most tests run the login by calling the timer's handler directly,
 * with RespostasModais answering each modal window in turn.
 */
#include "LoginTestSupport.h"
#include "core/JanelasModaisTestSupport.h"
#include "core/SistemaTestSupport.h"
#include "core/UsuariosTestSupport.h"
#include "support/WindowTesting.h"

#include "app/ImagemFundo.h"
#include "app/ufrmLogin.h"
#include "app/ufrmOvani.h"
#include "core/ufrmNotas.h"
#include "core/umstMaster.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

namespace {

// A window opened by the tests' openers.
class JanelaTeste : public TmstMaster {
public:
    // The fixed name frmTeste is what RespostasModais reports for this window when the usual
    // opener shows it.
    explicit JanelaTeste(QWidget *dono)
        : TmstMaster(QStringLiteral("frmTeste"), dono)
    {
    }
};

} // namespace

// The main window over a database with three groups: sales people (no
// clients, no classes and groups, the results statement allowed), stock
// people (no movements, no results statement) and a group without the
// module's access code.
class JanelaPrincipalTest : public SistemaTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first so that the database and the system data module exist
        // before any rows are written.
        SistemaTest::SetUp();
        TdtmSistema &s = sistema();
        // As the program does at start.
        InstalarNotasVersao(s);
        // Hiding the release notes leaves the login window as the only modal in most sequences;
        // the log-off test turns this off to see frmNotas first.
        s.GravarOcultarNotas(true);
        Connection &c = database().connection();
        // Rights rows per group: 10 is denied OVN.01.01 and OVN.01.06 and granted OVN.05.60; 20 is
        // denied OVN.02 and OVN.05.60; 30 is denied the module code OVN itself.
        InserirGrupo(c, 10, "VENDAS");
        InserirGrupo(c, 20, "ESTOQUE");
        InserirGrupo(c, 30, "VISITANTES");
        DefinirDireito(c, 10, "OVN", "S");
        DefinirDireito(c, 10, "OVN.01.01", "N");
        DefinirDireito(c, 10, "OVN.01.06", "N");
        DefinirDireito(c, 10, "OVN.05.60", "S");
        DefinirDireito(c, 20, "OVN.02", "N");
        DefinirDireito(c, 20, "OVN.05.60", "N");
        DefinirDireito(c, 30, "OVN", "N");
        // Each user has an id, login, password, group and display name; the visitor has no name,
        // which is fine since that login ends the program.
        InserirUsuario(c, {11, "VENDEDOR", "v1", 10, "CARLA VENDEDORA"});
        InserirUsuario(c, {12, "ESTOQUISTA", "e1", 20, "DIEGO ESTOQUISTA"});
        InserirUsuario(c, {13, "VISITANTE", "x1", 30});
        // The window is built only after the data is in place, so each test starts from the same
        // rows.
        principal = std::make_unique<TfrmOvani>();
    }

    void TearDown() override
    {
        // The window is destroyed before the base teardown so it is gone before the base fixture's
        // teardown runs.
        principal.reset();
        SistemaTest::TearDown();
    }

    bool visivel(const char *nome) const
    {
        // An unknown name records a failure and then yields false rather than dereferencing a null
        // action.
        QAction *item = principal->Item(nome);
        EXPECT_NE(item, nullptr) << nome;
        return item && item->isVisible();
    }

    // The login sequence as the timer runs it, answering its windows.
    void sequenciaLogin(std::vector<RespostasModais::Acao> acoes)
    {
        // The responses are consumed in the order modal windows appear; calling the timer's
        // handler directly runs the whole sequence before returning, so todasUsadas can be checked
        // at once.
        RespostasModais respostas(std::move(acoes));
        principal->tmrLoginTimer();
        EXPECT_TRUE(respostas.todasUsadas());
    }

    void gravarLogotipo(const QByteArray &bitmap)
    {
        Query comando(database().connection());
        // With no WHERE clause every company row is updated, setting both the name shown in the
        // title and the logo.
        comando.SetSQL("UPDATE SIS_EMPRESA SET TX_NOME = :NOME, BL_LOGOMARCA = :LOGO");
        comando.ParamByName("NOME").SetAsString(QString::fromUtf8("PADARIA PÃO QUENTE"));
        // An empty byte array binds a null, which the title test uses for a company without a
        // logo.
        comando.ParamByName("LOGO").SetValue(bitmap.isEmpty() ? QVariant() : QVariant(bitmap));
        comando.ExecSQL();
    }

    // An executable script in the program folder that writes its arguments
    // to a file beside it.
    QString programaQueRegistra(const QString &nome)
    {
        const QString caminho = caminhoPrograma() + nome;
        QFile script(caminho);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The script echoes its arguments into the file named by its own path plus ".args"; tests
        // poll that file to learn that the program ran and with what arguments.
        script.write(QString("#!/bin/sh\necho \"$@\" > \"%1.args\"\n").arg(caminho).toUtf8());
        script.close();
        // Adds the owner's execute bit to the existing permissions so the script can be started as
        // a program.
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        return caminho;
    }

    static QString lerArquivo(const QString &caminho)
    {
        QFile arquivo(caminho);
        // A file that cannot be opened yields an empty string, so polling before the script has
        // run just keeps waiting; trimmed drops the newline echo appends.
        return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()).trimmed() : QString();
    }

    std::unique_ptr<TfrmOvani> principal;
};

TEST_F(JanelaPrincipalTest, CaptionStatusBarAndLogoWhenShown)
{
    // A 200 by 100 solid image saved as BMP stands as the company's logo bitmap.
    QImage imagem(200, 100, QImage::Format_RGB32);
    imagem.fill(Qt::darkRed);
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    imagem.save(&buffer, "BMP");
    gravarLogotipo(bitmap);

    principal->FormShow();
    // Stopping the timer keeps the login sequence from running during the checks.
    principal->tmrLogin->stop();
    EXPECT_EQ(principal->windowTitle(), QString::fromUtf8("Ovani - PADARIA PÃO QUENTE"));
    EXPECT_EQ(principal->StatusBar->PanelText(1), QString("Dados: %1 (2.80)").arg(database().path()));
    EXPECT_EQ(principal->StatusBar->PanelText(0), "");
    EXPECT_EQ(principal->StatusBar->Panel(0)->width(), 300);
    EXPECT_EQ(principal->imgFundo->pixmap().size(), QSize(200, 100));
    principal->imgFundo->resize(800, 600);
    // The 200x100 logo fitted to 800x600 keeps its aspect ratio: scale 4 gives 800x400, centred
    // vertically at (600-400)/2 = 100.
    EXPECT_EQ(principal->imgFundo->areaImagem(), QRect(0, 100, 800, 400));

    // Each showing appends the name again; an empty logo leaves the background empty.
    gravarLogotipo(QByteArray());
    principal->FormShow();
    principal->tmrLogin->stop();
    // The second showing appends the name to the title already built, giving it twice.
    EXPECT_EQ(principal->windowTitle(), QString::fromUtf8("Ovani - PADARIA PÃO QUENTE - PADARIA PÃO QUENTE"));
    EXPECT_TRUE(principal->imgFundo->pixmap().isNull());
}

TEST_F(JanelaPrincipalTest, ShowingStartsTheLoginOnceTheWindowIsUp)
{
    bool visivelNoLogin = false;
    // The answer records whether the main window was already visible when the login window came
    // up, then logs in.
    RespostasModais respostas({[&](QWidget *janela) {
        visivelNoLogin = principal->isVisible();
        EntrarComo("VENDEDOR", "v1")(janela);
    }});
    principal->show();
    EXPECT_TRUE(principal->tmrLogin->isActive());
    EXPECT_TRUE(principal->tmrLogin->isSingleShot());
    // Here the real timer fires, so the test polls until the user panel is filled.
    EXPECT_TRUE(Aguardar([&] { return !principal->StatusBar->PanelText(0).isEmpty(); }));
    EXPECT_TRUE(visivelNoLogin);
    EXPECT_EQ(respostas.janelas(), QStringList{"frmLogin"});
    EXPECT_EQ(principal->StatusBar->PanelText(0), QString::fromUtf8("Usuário: CARLA VENDEDORA"));
    // Being single-shot, the timer is no longer active once the sequence has run.
    EXPECT_FALSE(principal->tmrLogin->isActive());
}

TEST_F(JanelaPrincipalTest, MenusAndToolbarFollowTheGroupsAccessCodes)
{
    // Login and password are entered in the other case from the stored "VENDEDOR"/"v1" and the
    // login still succeeds.
    sequenciaLogin({EntrarComo("vendedor", "V1")});
    EXPECT_EQ(principal->StatusBar->PanelText(0), QString::fromUtf8("Usuário: CARLA VENDEDORA"));
    EXPECT_EQ(dtmSistema()->IdGrupo, 10);
    // Denied: the entry and its toolbar button.
    EXPECT_FALSE(visivel("mnuCadClientes"));
    EXPECT_FALSE(visivel("btnCadClientes"));
    // The button's widget on the toolbar is hidden as well as its action.
    EXPECT_FALSE(principal->Toolbar971->widgetForAction(principal->Item("btnCadClientes"))->isVisible());
    // Two entries share one code.
    EXPECT_FALSE(visivel("mnuCadClasses"));
    EXPECT_FALSE(visivel("mnuCadGrupos"));
    // A code without a row for the group, or without a row at all, is allowed.
    EXPECT_TRUE(visivel("mnuCadastro"));
    EXPECT_TRUE(visivel("mnuCadMotoristas"));
    EXPECT_TRUE(visivel("mnuCadProdutos"));
    EXPECT_TRUE(visivel("btnCadProdutos"));
    EXPECT_TRUE(visivel("btnMovPedidos"));
    // Hidden in the layout, shown by its code.
    EXPECT_TRUE(visivel("mnuRelDemonstrativoResultados"));
    EXPECT_FALSE(visivel("mnuCasamentos"));
    // Not gated.
    EXPECT_TRUE(visivel("mnuEfetuarLogoff"));
    EXPECT_TRUE(visivel("btnManifestos"));
    EXPECT_TRUE(visivel("btnMovVendasConsignadas"));
    // A group that has the module code must not end the program.
    EXPECT_FALSE(terminador.encerrou());
}

TEST_F(JanelaPrincipalTest, AUserWithoutTheModulesCodeEndsTheProgram)
{
    // The preset Ok answers the message box the refused login raises.
    dialogs->Answer(DialogService::Ok);
    sequenciaLogin({EntrarComo("VISITANTE", "x1")});
    EXPECT_EQ(dialogs->texts(), QStringList{QString::fromUtf8("Este usuário não tem acesso a este módulo")});
    // Group 30's denied OVN row makes the program end with exit code 1 after the message.
    EXPECT_EQ(terminador.codigos(), std::vector<int>{1});
}

TEST_F(JanelaPrincipalTest, LogOffRunsTheWholeSequenceAgainForAnotherGroup)
{
    sequenciaLogin({EntrarComo("VENDEDOR", "v1")});
    ASSERT_FALSE(visivel("mnuCadClientes"));

    // The release notes come first again.
    dtmSistema()->GravarOcultarNotas(false);
    // The notes window is closed through its btnFechar button, then the stock user logs in.
    RespostasModais respostas({[](QWidget *notas) { ClicarDepois(notas->findChild<QPushButton *>("btnFechar")); },
                               EntrarComo("ESTOQUISTA", "e1")});
    // Log off restarts the timer, so the sequence runs asynchronously and the test polls for the
    // new user's name.
    principal->Item("mnuEfetuarLogoff")->trigger();
    EXPECT_TRUE(principal->tmrLogin->isActive());
    EXPECT_TRUE(Aguardar([&] { return principal->StatusBar->PanelText(0).contains("DIEGO"); }));
    EXPECT_EQ(respostas.janelas(), QStringList({"frmNotas", "frmLogin"}));
    EXPECT_EQ(dtmSistema()->IdUsuario, 12);
    EXPECT_TRUE(visivel("mnuCadClientes"));
    EXPECT_TRUE(visivel("btnCadClientes"));
    EXPECT_TRUE(visivel("mnuCadGrupos"));
    // Group 20 is denied OVN.02, which hides the whole Movimento menu.
    EXPECT_FALSE(visivel("mnuMovimento"));
    EXPECT_FALSE(visivel("mnuRelDemonstrativoResultados"));
    // A button of a hidden menu's entry is hidden with the menu.
    EXPECT_TRUE(principal->Item("mnuMovPedidos")->isVisible());
    EXPECT_FALSE(visivel("btnMovPedidos"));
    EXPECT_FALSE(visivel("btnMovVendas"));
    EXPECT_TRUE(visivel("btnManifestos"));
}

TEST_F(JanelaPrincipalTest, WithoutUsersThereIsNoLoginAndNoFiltering)
{
    // With no users the timer's sequence opens no window at all, which the empty response list
    // checks.
    executar("DELETE FROM SIS_USUARIOS");
    sequenciaLogin({});
    EXPECT_TRUE(visivel("mnuCadClientes"));
    // No filtering runs, so the results statement keeps the hidden state it has in the layout.
    EXPECT_FALSE(visivel("mnuRelDemonstrativoResultados"));
    EXPECT_EQ(principal->StatusBar->PanelText(0), "");
    EXPECT_FALSE(terminador.encerrou());
}

TEST_F(JanelaPrincipalTest, EveryMenuWithItsEntriesInOrder)
{
    // Empty names stand for unnamed separator actions between entries.
    const std::vector<std::pair<const char *, QStringList>> menus = {
        {"mnuCadastro",
         {"mnuCadClientes", "mnuCadProdutos", "mnuCasamentos", "mnuCadTransportadoras", "mnuCadMotoristas",
          "mnuCadFabricantes", "mnuCadEstoques", "mnuCadUnidades", "mnuCadClasses", "mnuCadGrupos", "mnuCadAliquotas",
          "mnuTipos", "mnuTamanhos", "mnuCadCFOP", "mnuCadAlquotasICMS", "mnuCadSeriesdeNotas", "mnuCadVendedores",
          "mnuRotas", "mnuCadFormasRecebimento", "mnuCadPrazosRecebimento", "mnuCadConfiguracaoPDV",
          "mnuCadFuncionriosClientes", "mnuCadIndicoes", "mnuCadConfiguracao", "", "mnuEfetuarLogoff", "mnuSair"}},
        {"mnuMovimento",
         {"mnuMovOrcamentos", "mnuMovPedidos", "mnuMovSeparacao", "mnuMovVendas", "mnuMovDevolucoes",
          "ProcessarCrditos1", "ControledeComisses1", "AtribuiodeLotesporEntrega1"}},
        {"mnuConsulta", {"ClienteseProdutosVendidos1"}},
        {"mnuRelatorios",
         {"mnuRelProdutos", "mnuRelOrcamentos", "mnuRelPedidos", "mnuProdutosPedidos", "mnuRelVendasFinanceiro",
          "mnuRelMaioresClientes", "mnuRelEstatisticaVendas", "mnuRelProdutosVendidos", "mnuRelMovimentacaoProdutos",
          "ResumodeMovimentao1", "mnuRelMovimentacaoFinanceira", "mnuRelLimitesClientes", "mnuRelEntregas",
          "mnuRelComissesporIndicao", "mnuRelComissaoVendedores", "mnuRelEstatisticaVendedores",
          "mnuRelDemonstrativoResultados", "mnuRelFechamentoDiario"}},
        {"mnuImpressao", {"mnuImpEtiquetasEndereco", "mnuImpMinuta", "mnuImpEtiquetasProdutos", "CobranadeConvnios1"}},
        {"mnuIntegracao", {"mnuIntExportarDados", "mnuIntImportarDados", "mnuIntEnviarProdutosFilizola"}},
        {"mnuManutencao", {"LimpezadeBancodeDados1"}},
        {"mnuAjuda", {"SuporteRemoto1", "NotasdaVerso1", "", "mnuSobre"}},
    };
    QStringList barra;
    // The menu bar's order must equal the order of the list, which also supplies the expected
    // names.
    for (QAction *menu : principal->menuBar()->actions())
        barra << menu->objectName();
    QStringList esperada;
    for (const auto &[menu, entradas] : menus) {
        esperada << menu;
        QStringList nomes;
        for (QAction *entrada : principal->Item(menu)->menu()->actions())
            nomes << entrada->objectName();
        EXPECT_EQ(nomes, entradas) << menu;
    }
    EXPECT_EQ(barra, esperada);

    struct Texto {
        const char *nome;
        const char *texto;
    };
    // The "&" marks the keyboard mnemonic; the trailing space in one caption is part of the
    // expected text.
    for (const Texto &t : std::initializer_list<Texto>{{"mnuCadastro", "&Cadastro"},
                                                       {"mnuCadFabricantes", "Fabr&icantes"},
                                                       {"mnuCadAlquotasICMS", "Alíquotas ICMS"},
                                                       {"mnuCadConfiguracao", "Co&nfiguração"},
                                                       {"mnuEfetuarLogoff", "Efetuar &Logoff"},
                                                       {"mnuMovVendas", "Vendas"},
                                                       {"ClienteseProdutosVendidos1", "Clientes e Produtos Vendidos "},
                                                       {"mnuRelDemonstrativoResultados",
                                                        "Demonstrativo de Resultados de Vendas"},
                                                       {"CobranadeConvnios1", "Cobrança de Convênios"},
                                                       {"NotasdaVerso1", "Treinamento Online"}})
        EXPECT_EQ(principal->Item(t.nome)->text(), QString::fromUtf8(t.texto)) << t.nome;
    EXPECT_EQ(principal->Item("mnuSair")->shortcut(), QKeySequence("Ctrl+S"));

    QStringList botoes, textos;
    for (QAction *botao : principal->Toolbar971->actions()) {
        botoes << botao->objectName();
        textos << botao->text();
    }
    // The toolbar's actions in order, with empty names for its two separators.
    EXPECT_EQ(botoes, QStringList({"btnCadClientes", "btnCadProdutos", "btnMovVendasConsignadas", "btnMovOrcamentos",
                                   "btnMovPedidos", "btnMovSeparacao", "btnMovDevolucoes", "", "btnMovVendas", "",
                                   "btnManifestos"}));
    EXPECT_EQ(textos, QStringList({"&Clientes", "&Produtos", "Consignados", QString::fromUtf8("Orçamentos"), "&Pedidos",
                                   QString::fromUtf8("Separação"), QString::fromUtf8("Devoluções"), "", "Notas Fiscais",
                                   "", "&Manifestos"}));
    EXPECT_EQ(principal->Item("btnCadClientes")->toolTip(), "Cadastro de Clientes");
    EXPECT_EQ(principal->Toolbar971->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_FALSE(principal->Toolbar971->isMovable());
}

TEST_F(JanelaPrincipalTest, EachGatedEntryAnswersToItsOwnAccessCode)
{
    // Deny one code at a time to the logged group: exactly the entries of
    // that code hide.
    TdtmSistema &s = sistema();
    // The group is set directly, without a login, and the groups table is reloaded so the filter
    // reads group 20.
    s.IdGrupo = 20;
    s.tblGrupos.Refresh();
    const std::map<QString, QStringList> porCodigo = {
        {"OVN.01", {"mnuCadastro"}},
        {"OVN.01.03", {"mnuCadTransportadoras"}},
        {"OVN.01.06", {"mnuCadClasses", "mnuCadGrupos"}},
        {"OVN.01.07", {"mnuCadProdutos", "btnCadProdutos"}},
        {"OVN.01.22", {"mnuCadFuncionriosClientes"}},
        {"OVN.02.04", {"mnuMovVendas", "btnMovVendas"}},
        {"OVN.03", {"mnuConsulta"}},
        {"OVN.05.51", {"mnuRelComissaoVendedores"}},
        {"OVN.05.70", {"mnuRelFechamentoDiario"}},
        {"OVN.06", {"mnuImpressao"}},
        {"OVN.07.03", {"mnuIntEnviarProdutosFilizola"}},
        {"OVN.08", {"mnuManutencao"}},
    };
    const QStringList sempre = {"mnuAjuda", "mnuSair", "mnuTamanhos", "ProcessarCrditos1", "LimpezadeBancodeDados1",
                                "btnManifestos", "btnMovVendasConsignadas"};
    for (const auto &[codigo, entradas] : porCodigo) {
        // Clearing every rights row first leaves the one denied code as the only rule, so exactly
        // its entries should hide.
        executar("DELETE FROM SIS_GRUPOS_ACESSOS");
        DefinirDireito(database().connection(), 20, codigo, "N");
        // Both rights tables are refreshed before filtering so FiltrarAcessos sees the new row.
        s.tblAcessos.Refresh();
        s.tblGruposAcessos.Refresh();
        principal->FiltrarAcessos();
        for (const QString &entrada : entradas)
            EXPECT_FALSE(visivel(entrada.toLatin1())) << codigo.toStdString() << " " << entrada.toStdString();
        for (const QString &entrada : sempre)
            EXPECT_TRUE(visivel(entrada.toLatin1())) << codigo.toStdString() << " " << entrada.toStdString();
        // Under every code, including OVN.01 which hides its menu, this entry keeps its own
        // visible flag.
        EXPECT_TRUE(visivel("mnuCadMotoristas")) << codigo.toStdString();
    }
}

TEST_F(JanelaPrincipalTest, EntriesOpenTheirWindowsThroughTheRegistry)
{
    // Until an issue connects a window, its entry does nothing.
    for (const char *nome : {"mnuRelLimitesClientes", "mnuRelEstatisticaVendedores", "mnuCasamentos"})
        EXPECT_FALSE(principal->Item(nome)->isEnabled()) << nome;
    for (const char *nome : {"mnuEfetuarLogoff", "mnuSair", "mnuSobre", "SuporteRemoto1", "NotasdaVerso1",
                             "LimpezadeBancodeDados1", "btnManifestos"})
        EXPECT_TRUE(principal->Item(nome)->isEnabled()) << nome;

    // Each opening records the entry it was registered for, the owner passed and the busy depth at
    // that moment.
    struct Abertura {
        QString entrada;
        QWidget *dono;
        int ampulheta;
    };
    std::vector<Abertura> aberturas;
    const auto registrar = [&](const QString &entrada) {
        // The entry name is captured by value so each opener records its own name; the list is
        // captured by reference.
        principal->Janelas().Registrar(entrada, [&, entrada](QWidget *dono) {
            aberturas.push_back({entrada, dono, dialogs->busyDepth()});
        });
    };
    for (const char *entrada : {"mnuCadClientes", "mnuCadProdutos", "mnuMovVendas", "btnManifestos"})
        registrar(entrada);
    // The product-type step is tested with the openers.
    principal->Janelas().RegistrarPrecondicao("mnuCadProdutos", [](QWidget *) { return true; });
    bool temSerie = false;
    // The sales precondition warns and refuses while temSerie is false.
    principal->Janelas().RegistrarPrecondicao("mnuMovVendas", [&](QWidget *) {
        if (!temSerie)
            Dialogs().Warning(QString::fromUtf8("VOCÊ DEVE CADASTRAR UMA SÉRIE PARA AS NOTAS DE VENDA."));
        return temSerie;
    });
    // Refreshing the entries enables those that now have openers, including buttons that share
    // their menu entry's opener.
    principal->AtualizarEntradas();
    for (const char *nome : {"mnuCadClientes", "btnCadClientes", "mnuMovVendas", "btnMovVendas", "btnManifestos"})
        EXPECT_TRUE(principal->Item(nome)->isEnabled()) << nome;
    EXPECT_FALSE(principal->Item("mnuRelLimitesClientes")->isEnabled());

    principal->Item("mnuCadClientes")->trigger();
    principal->Item("btnCadClientes")->trigger();
    principal->Item("mnuCadProdutos")->trigger();
    principal->Item("btnManifestos")->trigger();
    // Four triggers, four openings: each entry ran its opener once and the button reused the
    // clients opener.
    ASSERT_EQ(aberturas.size(), 4u);
    // The hourglass where the entry asks for it; the window's owner is the main window.
    EXPECT_EQ(aberturas[0].entrada, "mnuCadClientes");
    // The clients entry runs with the hourglass at depth 1; products, at index 2, runs without it.
    EXPECT_EQ(aberturas[0].ampulheta, 1);
    EXPECT_EQ(aberturas[0].dono, principal.get());
    // The clients button opens through the menu entry's registration, so it is recorded under
    // mnuCadClientes.
    EXPECT_EQ(aberturas[1].entrada, "mnuCadClientes");
    EXPECT_EQ(aberturas[2].ampulheta, 0);
    EXPECT_EQ(aberturas[3].entrada, "btnManifestos");
    EXPECT_EQ(aberturas[3].ampulheta, 1);
    // Busy depth returns to zero after each opening.
    EXPECT_EQ(dialogs->busyDepth(), 0);

    // The sales precondition: refused with its message, then let through.
    dialogs->Answer(DialogService::Ok);
    // The refused precondition shows its warning and leaves the openings unchanged.
    principal->Item("btnMovVendas")->trigger();
    EXPECT_EQ(aberturas.size(), 4u);
    EXPECT_EQ(dialogs->lastText(), QString::fromUtf8("VOCÊ DEVE CADASTRAR UMA SÉRIE PARA AS NOTAS DE VENDA."));
    temSerie = true;
    // Once the precondition passes, the menu entry opens with the hourglass.
    principal->Item("mnuMovVendas")->trigger();
    ASSERT_EQ(aberturas.size(), 5u);
    EXPECT_EQ(aberturas[4].entrada, "mnuMovVendas");
    EXPECT_EQ(aberturas[4].ampulheta, 1);
}

// "Sobre" opens the About box with the mouse as with the keyboard: a click
// on "Ajuda", then on the entry.
TEST_F(JanelaPrincipalTest, SobreOpensWithAMouseClick)
{
    // The window must be shown and active for mouse clicks to reach the menu bar; the timer is
    // stopped before the login can start.
    ShowActive(*principal);
    principal->tmrLogin->stop();
    QMenuBar *barra = principal->menuBar();
    QAction *ajuda = principal->Item("mnuAjuda");
    // Clicks the centre of Ajuda's place on the bar to drop its menu.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(ajuda).center());
    QMenu *menu = ajuda->menu();
    // The popup must be on screen before its entry can be clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // The About window is answered by closing it; RespostasModais records its name frmSplash.
    RespostasModais respostas({[](QWidget *janela) { janela->close(); }});
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(principal->Item("mnuSobre")).center());
    EXPECT_EQ(respostas.janelas(), QStringList{"frmSplash"});
}

TEST_F(JanelaPrincipalTest, TheUsualOpenerShowsTheWindowModallyAndFreesIt)
{
    QPointer<QWidget> aberta;
    bool modal = false;
    // AbrirModal builds a JanelaTeste; refreshing the entries enables mnuTamanhos.
    principal->Janelas().Registrar("mnuTamanhos", AbrirModal<JanelaTeste>());
    principal->AtualizarEntradas();
    RespostasModais respostas({[&](QWidget *janela) {
        aberta = janela;
        // The window must be modal and owned by the main window.
        modal = janela->isModal() && janela->parentWidget() == principal.get();
        janela->close();
    }});
    principal->Item("mnuTamanhos")->trigger();
    EXPECT_EQ(respostas.janelas(), QStringList{"frmTeste"});
    EXPECT_TRUE(modal);
    // Once closed windows are freed, the guarded pointer becomes null.
    FreeClosedWindows();
    EXPECT_TRUE(aberta.isNull());
}

TEST_F(JanelaPrincipalTest, ClosingOffersTheBackupToAUserWhoAsksForIt)
{
    const QString backup = programaQueRegistra("backup.exe");
    // Only user 11 gets the backup flag, and the login that follows loads it.
    executar("UPDATE SIS_USUARIOS SET TP_AVISO_BACKUP = 'S' WHERE ID_USUARIO = 11");
    sequenciaLogin({EntrarComo("VENDEDOR", "v1")});
    principal->show();
    principal->tmrLogin->stop();

    // Yes to the question starts the backup program.
    dialogs->Answer(DialogService::Yes);
    principal->Item("mnuSair")->trigger();
    EXPECT_FALSE(principal->isVisible());
    EXPECT_EQ(dialogs->texts(), QStringList{"Deseja realizar o BACKUP agora?"});
    EXPECT_EQ(dialogs->shown().back().buttons, DialogService::Yes | DialogService::No);
    // The backup program is started with the single argument "manual".
    EXPECT_TRUE(Aguardar([&] { return lerArquivo(backup + ".args") == "manual"; }));

    // No: nothing started; the window closes all the same.
    QFile::remove(backup + ".args");
    principal->show();
    principal->tmrLogin->stop();
    dialogs->Answer(DialogService::No);
    principal->close();
    EXPECT_FALSE(principal->isVisible());
    // The second close asks again; No starts nothing.
    EXPECT_EQ(dialogs->shown().size(), 2u);

    // A user without the flag is asked nothing.
    dtmSistema()->AvisoBackup = "N";
    principal->show();
    principal->tmrLogin->stop();
    principal->close();
    EXPECT_EQ(dialogs->shown().size(), 2u);
    // Waiting gives a wrongly started program time to write its record before checking that none
    // appeared.
    QTest::qWait(100);
    EXPECT_FALSE(QFile::exists(backup + ".args"));
}

TEST_F(JanelaPrincipalTest, ExternalProgramsStartFromTheProgramFolderOrTheSettings)
{
    // Not in the program folder: said so, nothing else looked for.
    dialogs->Answer(DialogService::Ok);
    // remoto.exe does not yet exist in the program folder, so a warning names its full path.
    principal->Item("SuporteRemoto1")->trigger();
    EXPECT_EQ(dialogs->lastText(),
              QString::fromUtf8("O programa \"%1remoto.exe\" não foi encontrado.").arg(caminhoPrograma()));
    EXPECT_EQ(dialogs->shown().back().kind, DialogService::Kind::Warning);

    const QString remoto = programaQueRegistra("remoto.exe");
    principal->Item("SuporteRemoto1")->trigger();
    EXPECT_TRUE(Aguardar([&] { return QFile::exists(remoto + ".args"); }));
    // The remote support program is started with no arguments.
    EXPECT_EQ(lerArquivo(remoto + ".args"), "");

    QDir(caminhoPrograma()).mkpath("ferramentas");
    const QString treino = programaQueRegistra("ferramentas/treino.sh");
    // The Treinamento setting gives a path relative to the program folder; the training entry runs
    // it with the argument "ovani".
    escreverIni(iniPadrao() + "[Programas]\nTreinamento=ferramentas/treino.sh\n");
    principal->Item("NotasdaVerso1")->trigger();
    EXPECT_TRUE(Aguardar([&] { return lerArquivo(treino + ".args") == "ovani"; }));
    // Only the first missing-program warning was shown.
    EXPECT_EQ(dialogs->shown().size(), 1u);
}
