/*
 * Exercises the list-window base class through a subclass whose grid shows two columns of a groups
 * query. The fixture opens the query with hooks that give each new row ID 10 and stamp it before
 * posting. It also opens the users table so the last-editor panel can name users, then shows the
 * window and puts focus in the grid. Tests cover the captions, the three-panel status bar, adding
 * in the grid, the pending-row guard on close, deletes, re-reading committed rows and the window's
 * width. TearDown deletes the window before the query it refers to.
 */
#include "BaseFormsTestSupport.h"

#include "core/umstLista.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/StatusBar.h"
#include "support/ScriptedDialogService.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QScreen>
#include <QPointer>
#include <QPushButton>

namespace {

// A small list window over the groups, as the code-table lists are built.
class TcadGruposTeste : public TmstLista {
public:
    // Keeps only a reference to the query; the fixture or the test owns it.
    explicit TcadGruposTeste(Query &grupos) : TmstLista(QStringLiteral("cadGruposTeste")), tblGrupos(grupos)
    {
        setWindowTitle(QStringLiteral("Grupos de Teste"));
        dtsDB->SetDataSet(&tblGrupos);
        grdLista->AddColumn(QStringLiteral("TX_DESCRICAO"), 30, QStringLiteral("Descrição"));
        grdLista->AddColumn(QStringLiteral("ID_GRUPO"), 6, QStringLiteral("Código"), true);
    }
    Query &tblGrupos;
};

class umstListaTest : public BaseFormTest<umstListaTest> {
protected:
    void SetUp() override
    {
        BaseFormTest::SetUp();
        grupos = std::make_unique<Query>(connection());
        grupos->SetName(QStringLiteral("tblGrupos"));
        grupos->SetSQL(QStringLiteral("SELECT * FROM TST_GRUPOS ORDER BY ID_GRUPO"));
        // Every insert gets the same ID 10, which the add test then looks up by SQL.
        grupos->AfterInsert = [](Dataset &d) { d.FieldByName(QStringLiteral("ID_GRUPO")).SetAsInteger(10); };
        grupos->BeforePost = [](Dataset &d) { StampRecord(d, 1); };
        grupos->Open();
        services->tblUsuarios.Open();
        window = new TcadGruposTeste(*grupos);
        ShowActive(*window);
        // Focus starts in the grid so key presses in the tests reach it.
        grid()->setFocus();
    }
    void TearDown() override
    {
        delete window.data();
        grupos.reset();
        BaseFormTest::TearDown();
    }
    // Returns null without recording a failure, so callers assert on it themselves.
    QPushButton *button(const char *name) { return window->findChild<QPushButton *>(QString::fromLatin1(name)); }
    DBGrid *grid() { return window->findChild<DBGrid *>(QStringLiteral("grdLista")); }
    QString panel(int index) { return window->stbStatus->PanelText(index); }

    std::unique_ptr<Query> grupos;
    QPointer<TcadGruposTeste> window;
};


TEST_F(umstListaTest, CreationShowsTheComponentsByTheirNames)
{
    EXPECT_EQ(services->Formulario, QStringLiteral("cadGruposTeste"));
    QStringList captions;
    for (const char *name : {"btnPrimeiro", "btnUltimo", "btnNovo", "btnModificar", "btnConfirmar", "btnCancelar",
                             "btnApagar", "btnAtualizar"}) {
        // The assertion stops the test before the text of a missing button would be read.
        ASSERT_NE(button(name), nullptr) << name;
        captions << button(name)->text();
    }
    EXPECT_EQ(captions, (QStringList{"Primeiro", "Último", "Adicionar", "Modificar", "Confirmar", "Cancelar", "Apagar",
                                     "Atualizar"}));
    EXPECT_EQ(grid()->parentWidget(), window->grpLista) << "the grid sits in a group box";
    EXPECT_EQ(window->stbStatus->PanelCount(), 3);
}

TEST_F(umstListaTest, StatusBarShowsCountAndLastEditor)
{
    grupos->First();
    EXPECT_EQ(panel(0), QStringLiteral("Registros: 2"));
    // Here the last editor is shown in panel 2 of 3, while the record window uses panel 1.
    EXPECT_EQ(panel(2), QStringLiteral("Joana - 05/03/2024 14:30:00"));
    grupos->Next();
    EXPECT_EQ(panel(2), QStringLiteral("06/03/2024 09:00:00")) << "user 99 no longer exists";
}

TEST_F(umstListaTest, AddInTheGridAndConfirm)
{
    button("btnNovo")->click();
    ASSERT_EQ(grupos->State(), DatasetState::Insert);
    grid()->setFocus();
    // RecNo counts from 1 and model rows from 0, hence the minus one to reach the new row's first
    // cell.
    grid()->setCurrentIndex(grid()->model()->index(grupos->RecNo() - 1, 0));
    TypeText(QStringLiteral("Elétrica"));
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(grid()->hasFocus()) << "Enter stays in the grid";
    button("btnConfirmar")->click();
    EXPECT_EQ(grupos->State(), DatasetState::Browse);
    EXPECT_EQ(scalar("SELECT TX_DESCRICAO FROM TST_GRUPOS WHERE ID_GRUPO = 10").toString(), QStringLiteral("Elétrica"));
    EXPECT_EQ(panel(0), QStringLiteral("Registros: 3"));
    // The new row brings the count from 2 to 3, and the stamp from BeforePost shows as its last
    // editor.
    EXPECT_EQ(panel(2), QStringLiteral("Administrador do Sistema - 01/04/2024 11:45:00"));
}

TEST_F(umstListaTest, APendingRowKeepsTheWindowOpenAndEscDoesNothing)
{
    ScopedScriptedDialogs dialogs;
    button("btnModificar")->click();
    // Escape during an edit leaves the window open.
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    grupos->Edit();
    dialogs->Answer(DialogService::Ok);
    // With an edit pending, the close shows one plain message and the window stays; after Cancel
    // the close goes through and the window is freed.
    window->close();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].kind, DialogService::Kind::Plain);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Existem alterações pendendes, clique em CONFIRMAR ou CANCELAR"));

    grupos->Cancel();
    window->close();
    FreeClosedWindows();
    EXPECT_TRUE(window.isNull());
}

TEST_F(umstListaTest, DeleteAsksAndARefusedDeleteWarns)
{
    ScopedScriptedDialogs dialogs;
    // Ferragens has products: the database refuses.
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    button("btnApagar")->click();
    // Yes confirms the delete and Ok dismisses the refusal; texts() lists both messages in the
    // order shown.
    EXPECT_EQ(dialogs->texts(), (QStringList{"Deseja apagar este registro?", TmstLista::DeleteRefusedText()}));
    EXPECT_EQ(grupos->RecordCount(), 2);

    // The last row has no dependents, so No keeps both rows and Yes removes it, leaving 1.
    grupos->Last();
    dialogs->Answer(DialogService::No);
    button("btnApagar")->click();
    EXPECT_EQ(grupos->RecordCount(), 2);
    dialogs->Answer(DialogService::Yes);
    button("btnApagar")->click();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_GRUPOS").toInt(), 1);
    EXPECT_EQ(panel(0), QStringLiteral("Registros: 1"));
}

TEST_F(umstListaTest, ActivationAndAtualizarReadWhatOthersCommitted)
{
    ScopedScriptedDialogs dialogs;
    // Rows inserted directly appear after Atualizar (2 to 3) and after FormActivate (3 to 4),
    // which also brings the WaitCursor's busy depth back to 0.
    exec(QStringLiteral("INSERT INTO TST_GRUPOS (ID_GRUPO, TX_DESCRICAO) VALUES (3, 'Hidráulica')"));
    button("btnAtualizar")->click();
    EXPECT_EQ(grupos->RecordCount(), 3);
    exec(QStringLiteral("INSERT INTO TST_GRUPOS (ID_GRUPO, TX_DESCRICAO) VALUES (4, 'Jardim')"));
    WaitCursor opener;
    window->FormActivate();
    EXPECT_EQ(grupos->RecordCount(), 4);
    EXPECT_EQ(dialogs->busyDepth(), 0);
}

TEST_F(umstListaTest, AListOpensWideEnoughForItsColumns)
{
    const int usual = window->width();  // two narrow columns
    // A second window over the same query, built on the stack with four more columns of width 30;
    // it is destroyed when the test ends, before TearDown deletes the fixture's window.
    TcadGruposTeste larga(*grupos);
    for (int i = 0; i < 4; ++i)
        larga.grdLista->AddColumn(QStringLiteral("TX_DESCRICAO"), 30, QStringLiteral("Coluna %1").arg(i));
    ShowActive(larga);
    const int colunas = larga.grdLista->horizontalHeader()->length();
    const int tela = larga.screen()->availableGeometry().width();
    EXPECT_GT(larga.width(), usual);
    // The viewport check is made only when the columns plus a 60-pixel margin fit the available
    // screen; on a narrower screen only the upper bound on width applies.
    if (colunas + 60 < tela) {
        EXPECT_GE(larga.grdLista->viewport()->width(), colunas) << "every column in sight";
    }
    EXPECT_LE(larga.width(), tela);
}

} // namespace
