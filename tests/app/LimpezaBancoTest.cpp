/*
 * Tests a tool that deletes every movement dated within a period, listing counts per step and
 * asking once before deleting. Each test starts from a fixture that loads four dated documents per
 * table through one committed transaction. Tests compare whole-database snapshots before and after
 * a run to prove that a refusal, a failure or an empty period leaves every row as it was. Later
 * fixtures cover a database lacking the module tables, who may open the tool and with which code,
 * and the authentication dialog's buttons and width.
 */
#include "core/JanelasModaisTestSupport.h"
#include "core/SistemaTestSupport.h"
#include "core/UsuariosTestSupport.h"
#include "support/WindowTesting.h"

#include "data/comum/LimpezaBanco.h"
#include "app/ufrmAutenticacao.h"
#include "app/ufrmLimparBanco.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/TransactionScope.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <map>
#include <vector>

namespace {

// The period's bounds: a run with Fim before Inicio is how the reversed-period test gets an empty
// period.
const QDate Inicio(2024, 3, 1);
const QDate Fim(2024, 3, 31);

// Every row of every user table, by table: the database as it is.
using Conteudo = std::map<QString, QStringList>;

// The documents and details the tests fill.
struct Tabela {
    // Table name, spliced unquoted into the SQL the fixture and checks build.
    const char *nome;
    // Key column; the checks expect its surviving values to be 2 and 4.
    const char *chave;
    const char *outra; // the date of a document, the parent's id of a detail
};
// Header tables, each given one row per document id 1 to 4 with its date. With the 15 details,
// both deleted twice: 17×2 + 15×2 = 64 of the 71 rows the full run reports.
const std::vector<Tabela> Cabecalhos = {
    {"OVN_INVENTARIO", "ID_INVENTARIO", "DT_INVENTARIO"},
    {"OVN_TRANSFERENCIAS", "ID_TRANSFERENCIA", "DT_TRANSFERENCIA"},
    {"OVN_ENTRADAS", "ID_ENTRADA", "DT_ENTRADA"},
    {"OVN_SAIDAS", "ID_SAIDA", "DT_SAIDA"},
    {"OVN_PEDIDOS", "ID_PEDIDO", "DT_PEDIDO"},
    {"OVN_DEVOLUCOES", "ID_DEVOLUCAO", "DT_DEVOLUCAO"},
    {"OVN_VENDAS", "ID_VENDA", "DT_VENDA"},
    {"OVN_COTACOES", "ID_COTACAO", "DT_COTACAO"},
    {"OVN_ORDENSCOMPRA", "ID_ORDEMCOMPRA", "DT_ORDEMCOMPRA"},
    {"OVN_COMPRAS", "ID_COMPRA", "DT_COMPRA"},
    {"GRV_ORDENS", "ID_ORDEM", "DT_ENCERRAMENTO"},
    {"QSV_PAGAMENTOS", "ID_PAGAMENTO", "DT_PAGAMENTO"},
    {"QSV_CAIXA", "ID_MOVIMENTO", "DT_MOVIMENTO"},
    {"QSV_BANCARIO", "ID_MOVIMENTO", "DT_MOVIMENTO"},
    {"QSV_TRANSFERENCIAS", "ID_TRANSFERENCIA", "DT_TRANSFERENCIA"},
    {"QSV_CHEQUES", "ID_CHEQUE", "DT_EMISSAO"},
    {"DRK_PERIODOS", "ID_PERIODO", "DT_INICIAL"},
};
// Detail tables; components point at the item with their own id, so deleting items 1 and 3 takes
// components 1 and 3.
const std::vector<Tabela> Detalhes = {
    {"OVN_INVENTARIO_PRODUTOS", "ID_ITEM", "ID_INVENTARIO"},
    {"OVN_TRANSFERENCIAS_PRODUTOS", "ID_ITEM", "ID_TRANSFERENCIA"},
    {"OVN_ENTRADAS_PRODUTOS", "ID_ITEM", "ID_ENTRADA"},
    {"OVN_SAIDAS_PRODUTOS", "ID_ITEM", "ID_SAIDA"},
    {"OVN_PEDIDOS_PRODUTOS", "ID_ITEM", "ID_PEDIDO"},
    {"OVN_DEVOLUCOES_PRODUTOS", "ID_ITEM", "ID_DEVOLUCAO"},
    {"OVN_VENDAS_PRODUTOS", "ID_ITEM", "ID_VENDA"},
    {"OVN_COTACOES_PRODUTOS", "ID_ITEM", "ID_COTACAO"},
    {"OVN_ORDENSCOMPRA_PRODUTOS", "ID_ITEM", "ID_ORDEMCOMPRA"},
    {"OVN_COMPRAS_PRODUTOS", "ID_ITEM", "ID_COMPRA"},
    {"OVN_PEDIDOS_COMPONENTES", "ID_ITEM_COMPONENTE", "ID_ITEM"},
    {"OVN_VENDAS_COMPONENTES", "ID_ITEM_COMPONENTE", "ID_ITEM"},
    {"GRV_ORDENS_PROCESSOS", "ID_PROCESSO", "ID_ORDEM"},
    {"GRV_ORDENS_COMPOSICAO", "ID_ITEM", "ID_ORDEM"},
    {"QSV_PAGAMENTOS_CUSTOS", "ID_CUSTO", "ID_PAGAMENTO"},
};

} // namespace

// A database with the movement tables of every module, four documents in
// each (1 and 3 inside March 2024, 3 late on its last day; 2 and 4 just
// outside), each with an item, and receivables of several origins.
class LimpezaBancoTest : public SistemaTest {
protected:
    // Order matters: the base fixture comes first, then the extra movement tables, then sistema(),
    // and only then the rows that depend on all of them.
    void SetUp() override
    {
        SistemaTest::SetUp();
        // Creates the movement tables this test fills on top of the base schema.
        SchemaInstaller::applyFile(database().connection(),
                                   DbTestDatabase::sourceDir() + "/tests/app/limpeza_tables.sql");
        sistema();
        preencher();
    }

    void preencher()
    {
        TransactionScope escopo(database().connection());
        // Ids 1 and 3 fall inside March 2024 (3 at 18:30 on the 31st, so the end date must cover
        // the whole last day); 2 is one minute before the period, 4 its first moment after.
        const char *datas[] = {"2024-03-10 00:00:00", "2024-02-29 23:59:00", "2024-03-31 18:30:00",
                               "2024-04-01 00:00:00"};
        for (int id = 1; id <= 4; ++id) {
            // datas[id - 1] maps id 1..4 onto the four dates; each header gets its id and date
            // together.
            const QString data = datas[id - 1];
            for (const Tabela &tabela : Cabecalhos)
                executar(QString("INSERT INTO %1 (%2, %3) VALUES (%4, '%5')")
                             .arg(tabela.nome, tabela.chave, tabela.outra)
                             .arg(id)
                             .arg(data));
            // Each item takes its document's id, and so does each component its item's.
            for (const Tabela &tabela : Detalhes)
                executar(QString("INSERT INTO %1 (%2, %3) VALUES (%4, %4)")
                             .arg(tabela.nome, tabela.chave, tabela.outra)
                             .arg(id));
            // Employee totals tie to periods by id, so deleting periods 1 and 3 should take these
            // two rows too.
            executar(
                QString("INSERT INTO DRK_FUNCIONARIOS_TOTAIS (ID_FUNCIONARIO, ID_PERIODO) VALUES (1, %1)").arg(id));
            // Timesheet entries carry the document dates themselves, so they are cut by date, not
            // by a parent.
            executar(
                QString("INSERT INTO DRK_APONTAMENTOS (DT_APONTAMENTO, ID_FUNCIONARIO) VALUES ('%1', 1)").arg(data));
        }
        // Receivables: of sale 1 and order 1 (inside), of sale 2 and order 4
        // (outside), a direct entry and a work order's sharing a document id
        // with the sales inside, one settled inside the period, one after it.
        const char *recebimentos[] = {"1, 'OVN', 1, NULL", "2, 'SPD', 1, NULL", "3, 'OVN', 2, NULL",
                                      "4, 'SPD', 4, NULL", "5, 'QSV', 1, NULL", "6, 'ZNT', 3, NULL",
                                      "7, 'CNC', 9, '2024-03-15 10:00:00'", "8, 'YLC', 9, '2024-05-01 00:00:00'"};
        // Eight receivables. The full run removes three: two through deleted documents and one by
        // its settlement date. That takes 64 + 2 + 2 + 3 to the 71 in the expected output.
        for (const char *valores : recebimentos)
            executar(QString("INSERT INTO QSV_RECEBIMENTOS (ID_RECEBIMENTO, TP_LANCAMENTO, ID_LANCAMENTO, "
                             "DT_RECEBIMENTO) VALUES (%1)")
                         .arg(valores));
        // All fixture rows go in as one transaction, committed here before any test runs.
        escopo.Commit();
    }

    // Snapshot of every user table: RDB$SYSTEM_FLAG 0 leaves out the server's own tables. Two
    // snapshots are equal only if every row of every table is.
    Conteudo conteudo()
    {
        Conteudo tabelas;
        // Tables are read from the catalogue rather than a fixed list, so a change to a table no
        // test names still shows up.
        for (const QString &tabela :
             valores("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))
            tabelas[tabela] = valores(QString("SELECT * FROM %1 ORDER BY 1").arg(tabela));
        return tabelas;
    }

    // The tool's window, run once for a period; its progress text.
    QStringList executar(const QDate &inicio, const QDate &fim)
    {
        // QPointer with an explicit delete: the window is freed before the next run builds its
        // own.
        QPointer<TfrmLimparBanco> janela = new TfrmLimparBanco;
        janela->edtDataInicial->setDate(inicio);
        janela->edtDataFinal->setDate(fim);
        // The run happens inside this click; dialogs it raises are answered by what the test
        // queued beforehand.
        janela->Button1->click();
        // No busy indicator may stay open once the run returns, whether it ended in success,
        // refusal or failure.
        EXPECT_EQ(dialogs->busyDepth(), 0);
        // The progress text, one entry per line; blank lines stay as empty strings, which the
        // expected list counts.
        const QStringList linhas = janela->memSaida->toPlainText().split(u'\n');
        delete janela.data();
        return linhas;
    }
    using SistemaTest::executar;
};

// Each step lists details before their headers, so children go before the rows they reference.
TEST_F(LimpezaBancoTest, DeletesTheMovementsOfThePeriodAfterShowingTheCounts)
{
    // One Yes queued for the single confirmation, which must state the same 71 the run later
    // reports.
    dialogs->Answer(DialogService::Yes);
    const QStringList saida = executar(Inicio, Fim);
    const char *esperada[] = {
        "Apagando Inventários...", "    - Produtos: 2 registro(s)", "    - Inventários: 2 registro(s)", "",
        "Apagando Transferências...", "    - Produtos: 2 registro(s)", "    - Transferências: 2 registro(s)", "",
        "Apagando Entradas...", "    - Produtos: 2 registro(s)", "    - Entradas: 2 registro(s)", "",
        "Apagando Saídas...", "    - Produtos: 2 registro(s)", "    - Saídas: 2 registro(s)", "",
        "Apagando Pedidos...", "    - Recebimentos: 1 registro(s)", "    - Componentes: 2 registro(s)",
        "    - Produtos: 2 registro(s)", "    - Pedidos: 2 registro(s)", "",
        "Apagando Devoluções...", "    - Produtos: 2 registro(s)", "    - Devoluções: 2 registro(s)", "",
        "Apagando Vendas...", "    - Recebimentos: 1 registro(s)", "    - Componentes: 2 registro(s)",
        "    - Produtos: 2 registro(s)", "    - Vendas: 2 registro(s)", "",
        "Apagando Recebimentos...", "    - Recebimentos: 1 registro(s)", "",
        "Apagando Cotações...", "    - Produtos: 2 registro(s)", "    - Cotações: 2 registro(s)", "",
        "Apagando Ordens Compra...", "    - Produtos: 2 registro(s)", "    - Ordens Compra: 2 registro(s)", "",
        "Apagando Compras...", "    - Produtos: 2 registro(s)", "    - Compras: 2 registro(s)", "",
        "Apagando Ordens de Fabricação...", "    - Processos: 2 registro(s)", "    - Componentes: 2 registro(s)",
        "    - Ordens de Fabricação: 2 registro(s)", "",
        "Apagando Pagamentos...", "    - Custos: 2 registro(s)", "    - Pagamentos: 2 registro(s)", "",
        "Apagando Movimento de Caixa...", "    - Movimento de Caixa: 2 registro(s)", "",
        "Apagando Movimento Bancário...", "    - Movimento Bancário: 2 registro(s)", "",
        "Apagando Transferências...", "    - Transferencias: 2 registro(s)", "",
        "Apagando Cheques...", "    - Cheques: 2 registro(s)", "",
        "Apagando Totais de Funcionarios...", "    - Totais de Funcionarios: 2 registro(s)", "",
        "Apagando Apontamentos...", "    - Apontamentos: 2 registro(s)", "",
        "Apagando Períodos...", "    - Períodos: 2 registro(s)", "",
        "", "", "71 registro(s) apagado(s).", "Fim da Rotina"};
    QStringList linhas;
    for (const char *linha : esperada)
        linhas << QString::fromUtf8(linha);
    EXPECT_EQ(saida, linhas);
    EXPECT_EQ(dialogs->texts(),
              QStringList{QString::fromUtf8("Serão apagados 71 registro(s) do período. Confirma a exclusão?")});

    // Documents 1 and 3 are gone with their items; 2 and 4 stay.
    for (const auto *tabelas : {&Cabecalhos, &Detalhes})
        for (const Tabela &tabela : *tabelas) {
            // Periods are checked on their own below, next to the employee totals that hang on
            // them.
            if (QString(tabela.nome) == "DRK_PERIODOS")
                continue;
            EXPECT_EQ(valores(QString("SELECT %1 FROM %2 ORDER BY 1").arg(tabela.chave, tabela.nome)),
                      QStringList({"2", "4"}))
                << tabela.nome;
        }
    EXPECT_EQ(valores("SELECT ID_PERIODO FROM DRK_PERIODOS ORDER BY 1"), QStringList({"2", "4"}));
    EXPECT_EQ(valores("SELECT ID_PERIODO FROM DRK_FUNCIONARIOS_TOTAIS ORDER BY 1"), QStringList({"2", "4"}));
    // Only the two timestamps outside March remain; the midnight one reads back without its time.
    EXPECT_EQ(valores("SELECT DT_APONTAMENTO FROM DRK_APONTAMENTOS ORDER BY 1"),
              QStringList({"29/02/2024 23:59:00", "01/04/2024"}));
    // Receivables: only those of the deleted sale and order, by origin and
    // document, and the one settled inside the period.
    EXPECT_EQ(valores("SELECT ID_RECEBIMENTO FROM QSV_RECEBIMENTOS ORDER BY 1"),
              QStringList({"3", "4", "5", "6", "8"}));
}

// The count is shown, No is answered, and the whole database must match the snapshot taken before.
TEST_F(LimpezaBancoTest, NoToTheQuestionDeletesNothing)
{
    const Conteudo antes = conteudo();
    dialogs->Answer(DialogService::No);
    const QStringList saida = executar(Inicio, Fim);
    EXPECT_EQ(saida.mid(saida.size() - 2),
              QStringList({"Rotina cancelada: nenhum registro foi apagado.", "Fim da Rotina"}));
    EXPECT_EQ(conteudo(), antes);
}

// The FK violation hits while purchase orders are deleted, after a dozen earlier steps have
// already deleted rows.
TEST_F(LimpezaBancoTest, AFailureHalfwayLeavesTheDatabaseAsItWas)
{
    // Purchase 2 (outside the period) fulfils purchase order 1 (inside it):
    // the order cannot go, and nothing deleted before it may go either.
    executar("INSERT INTO OVN_COMPRAS_ORDENSCOMPRA VALUES (2, 1)");
    const Conteudo antes = conteudo();
    // Two Ok answers: one for the integrity message, one for the notice that the run was undone.
    dialogs->Answer(DialogService::Ok).Answer(DialogService::Ok);
    const QStringList saida = executar(Inicio, Fim);

    // Equal snapshots prove the earlier steps were rolled back with the failing one, not just that
    // the run stopped.
    EXPECT_EQ(conteudo(), antes);
    EXPECT_EQ(dialogs->texts(),
              QStringList({QString::fromUtf8("Houve uma violação de integridade no sistema. Não é possível realizar "
                                             "esta operação."),
                           QString::fromUtf8("A limpeza do banco de dados foi interrompida por um erro e desfeita: "
                                             "nenhum registro foi apagado.")}));
    // The steps before the failure ran (and were undone); none after it.
    EXPECT_TRUE(saida.contains("    - Cotações: 2 registro(s)"));
    EXPECT_TRUE(saida.contains("Apagando Ordens Compra..."));
    EXPECT_FALSE(saida.contains("Apagando Compras..."));
    EXPECT_EQ(saida.last(), QString::fromUtf8("A rotina foi interrompida por um erro e desfeita: nenhum registro foi "
                                              "apagado."));
    // The log names the constraint that stopped the run, which the dialog text does not.
    EXPECT_TRUE(textoLog().contains("FK_OVN_COMPRAS_ORDENSCOMPRA_O"));

    // Once the link is gone, the same run goes through.
    executar("DELETE FROM OVN_COMPRAS_ORDENSCOMPRA");
    // Same period, now without the link: the run reaches its end, and sales drop from 4 to 2.
    dialogs->Answer(DialogService::Yes);
    EXPECT_EQ(executar(Inicio, Fim).last(), "Fim da Rotina");
    EXPECT_EQ(contar("OVN_VENDAS"), 2);
}

// With the end before the start, every count is zero, so no confirmation appears and no dialog
// answer is queued.
TEST_F(LimpezaBancoTest, APeriodEndingBeforeItStartsDeletesNothing)
{
    const Conteudo antes = conteudo();
    const QStringList saida = executar(Fim, Inicio);
    EXPECT_EQ(conteudo(), antes);
    EXPECT_TRUE(dialogs->shown().empty());
    // 20 step headings, as in the full run's output.
    EXPECT_EQ(saida.filter(QString::fromUtf8("Apagando")).size(), 20);
    // 37 zero-count lines, one per count line of the full run: 2 each for eight plain document
    // steps, 4 each for orders and sales, 3 for manufacturing orders, 1 for each of the remaining
    // seven.
    EXPECT_EQ(saida.filter(": 0 registro(s)").size(), 37);
    EXPECT_EQ(saida.mid(saida.size() - 2),
              QStringList({QString::fromUtf8("Nenhum registro a apagar no período."), "Fim da Rotina"}));
}

// Runs the deletion class directly, without the window, to show the first run left nothing that
// still matches.
TEST_F(LimpezaBancoTest, ASecondRunOfTheSamePeriodFindsNothingMore)
{
    dialogs->Answer(DialogService::Yes);
    executar(Inicio, Fim);
    const Conteudo depois = conteudo();
    // No confirmation handler is set here; a second run must stop at NadaEncontrado before it
    // would need one.
    LimpezaBanco limpeza(sistema().IBODatabase);
    EXPECT_EQ(limpeza.Executar(Inicio, Fim), LimpezaBanco::Resultado::NadaEncontrado);
    EXPECT_EQ(limpeza.Total(), 0);
    EXPECT_EQ(conteudo(), depois);
}

// The tool on a database that has none of the other modules' tables.
class LimpezaSemTabelasTest : public SistemaTest {};

// Each step on a missing table is reported and skipped, and the run still ends normally.
TEST_F(LimpezaSemTabelasTest, StepsOnTablesTheDatabaseLacksAreSkipped)
{
    // The system tables alone: the program itself always brings the other
    // modules' tables at start.
    TempDir pasta;
    // A fresh database file in a temporary folder, so no movement table from the shared fixture
    // exists.
    Connection banco;
    banco.SetDatabaseName(pasta.file("sistema.fdb"));
    banco.CreateDatabase();
    // Only schema files whose names start with "1" are applied.
    for (const QString &arquivo : SchemaInstaller::schemaFiles(DbTestDatabase::schemaFolder()))
        if (QFileInfo(arquivo).fileName().startsWith("1"))
            SchemaInstaller::applyFile(banco, arquivo);
    QStringList saida;
    LimpezaBanco limpeza(banco);
    limpeza.OnSaida = [&](const QString &linha) { saida << linha; };
    // Any confirmation request fails the test: with no table there is nothing to count.
    limpeza.OnConfirmar = [](int) {
        ADD_FAILURE() << "nothing to confirm";
        return false;
    };
    EXPECT_EQ(limpeza.Executar(Inicio, Fim), LimpezaBanco::Resultado::NadaEncontrado);
    EXPECT_EQ(saida.value(1), QString::fromUtf8("    - Produtos: a tabela OVN_INVENTARIO_PRODUTOS não existe neste "
                                                "banco de dados"));
    // 37 missing-table lines, one in place of each count line of the full run.
    EXPECT_EQ(saida.filter(QString::fromUtf8("não existe neste banco de dados")).size(), 37);
    EXPECT_EQ(saida.last(), "Fim da Rotina");
}

// Who reaches the tool.
class AcessoLimpezaTest : public SistemaTest {
protected:
    // Group 20 is given the tool's access code marked "N". The refreshes make the cached group and
    // access tables see the rows inserted behind them.
    void SetUp() override
    {
        SistemaTest::SetUp();
        sistema();
        InserirGrupo(database().connection(), 20, "CAIXAS");
        DefinirDireito(database().connection(), 20, CodigoAcessoLimpezaBanco, "N");
        sistema().tblGrupos.Refresh();
        sistema().tblAcessos.Refresh();
    }

    // Opens the tool from the main window's entry, typing a code into the
    // authentication dialog (or cancelling it); the windows that came up.
    QStringList abrir(const QString &codigo, bool cancelar = false)
    {
        // The first action serves the authentication dialog. The second closes whatever opens
        // next, which only the tool should. The returned names show how far opening got.
        RespostasModais respostas({[&](QWidget *janela) {
                                       auto *autenticacao = qobject_cast<TfrmAutenticacao *>(janela);
                                       ASSERT_NE(autenticacao, nullptr);
                                       // The password box must already have focus, so typing goes
                                       // straight into it.
                                       EXPECT_EQ(QApplication::focusWidget(), autenticacao->edtSenha);
                                       TypeText(codigo);
                                       if (cancelar)
                                           PressKey(Qt::Key_Escape);
                                       else
                                           PressKey(Qt::Key_Return);
                                   },
                                   [](QWidget *janela) { janela->close(); }});
        // Opens the tool the way the main window's entry does; closed windows are then freed so
        // nothing carries over to the next call.
        AbrirLimpezaBanco(nullptr);
        FreeClosedWindows();
        return respostas.janelas();
    }
};

TEST_F(AcessoLimpezaTest, OnlyTheRightCodeOpensTheTool)
{
    // The built-in code, used while the settings hold none.
    EXPECT_EQ(SenhaLimpezaBanco(), "7462");
    EXPECT_EQ(abrir("1234"), QStringList{"frmAutenticacao"});
    EXPECT_EQ(abrir("7462", true), QStringList{"frmAutenticacao"});
    // "74620" is refused: the code must match exactly, not just begin with the right digits.
    EXPECT_EQ(abrir("74620"), QStringList{"frmAutenticacao"});
    EXPECT_EQ(abrir("7462"), QStringList({"frmAutenticacao", "frmLimparBanco"}));
    // Wrong or cancelled codes open nothing and show no message box.
    EXPECT_TRUE(dialogs->shown().empty());

    // The code comes from the settings when they hold one.
    escreverIni(QString("[Dados]\nDir=%1\n[Sistema]\nAjustarDataHora=0\nSenhaLimpezaBanco=90817\n")
                    .arg(database().path()));
    // Once the settings hold a code, the built-in one no longer opens the tool.
    EXPECT_EQ(abrir("7462"), QStringList{"frmAutenticacao"});
    EXPECT_EQ(abrir("90817"), QStringList({"frmAutenticacao", "frmLimparBanco"}));
}

TEST_F(AcessoLimpezaTest, AGroupWithoutTheToolsAccessCodeIsRefused)
{
    // The user's group becomes 20, whose access to the tool is "N". The refusal comes before
    // authentication, so no window opens at all.
    sistema().IdGrupo = 20;
    dialogs->Answer(DialogService::Ok);
    EXPECT_EQ(abrir("7462"), QStringList());
    EXPECT_EQ(dialogs->texts(), QStringList{QString::fromUtf8("Este usuário não tem acesso a esta rotina.")});
}

// The tool closes with Esc from anywhere, its progress text included.
TEST_F(AcessoLimpezaTest, EscClosesTheToolFromItsProgressTextToo)
{
    // Opened directly, without authentication, to test only its keyboard handling.
    QPointer<TfrmLimparBanco> janela = new TfrmLimparBanco;
    ShowActive(*janela);
    // Esc is pressed while the text box has focus, to show the key still closes the window from
    // there.
    janela->memSaida->setFocus();
    PressKey(Qt::Key_Escape);
    FreeClosedWindows();
    // A null pointer after freeing closed windows shows Esc closed the window and it was freed.
    EXPECT_TRUE(janela.isNull());
}

// OK is the default button and Cancelar the cancel one (Enter and Esc:
// OnlyTheRightCodeOpensTheTool); the window leaves room for its title
// beside the frame's icon and buttons.
TEST(AutenticacaoTest, DefaultAndCancelButtonsAndRoomForTheTitle)
{
    // Builds the dialog without showing it; the checks read only its properties.
    TfrmAutenticacao dialogo;
    EXPECT_EQ(dialogo.windowTitle(), QString::fromUtf8("Autenticação"));
    EXPECT_TRUE(dialogo.btnOK->isDefault());
    EXPECT_FALSE(dialogo.btnCancelar->isDefault());
    // Cancelar must not take Enter even when it has focus, so Enter always confirms.
    EXPECT_FALSE(dialogo.btnCancelar->autoDefault());
    QFont negrito = dialogo.font();
    negrito.setBold(true);
    // The width fits the title in bold plus 150 pixels for the frame's icon and buttons.
    EXPECT_GE(dialogo.width(), QFontMetrics(negrito).horizontalAdvance(dialogo.windowTitle()) + 150);
}
