/*
 * Exercises the record-window base class through a small subclass over a products query. Each test
 * shows the window active and checks its buttons, status bar panels, dialogs and dataset states.
 * The fixture builds the query first and the window over it second, and tears them down in reverse
 * order, because the window keeps a reference to a query it does not own. Tests drive the window
 * with button clicks, typed text and key presses. They queue answers in a scripted dialog service
 * before the click that raises a dialog, and check the database with direct SQL.
 */
#include "BaseFormsTestSupport.h"

#include "core/umstCadastro.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/IncrementalSearch.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/StatusBar.h"

#include <QGroupBox>
#include "support/ScriptedDialogService.h"

#include <QFormLayout>
#include <QPointer>
#include <QPushButton>

namespace {

// The products of a data module: they outlive the windows that show them.
std::unique_ptr<Query> ProductsDataset(Connection &connection)
{
    // The caller owns the query, not the window, so it survives the window being freed; the
    // closing test reads it after the window is gone.
    auto tblProdutos = std::make_unique<Query>(connection);
    tblProdutos->SetName(QStringLiteral("tblProdutos"));
    tblProdutos->SetSQL(QStringLiteral("SELECT * FROM TST_PRODUTOS ORDER BY TX_NOME"));
    // The lambda keeps its own counter starting at 100, so inserts through this query get keys
    // 101, 102 and so on; each test builds a fresh query, so each test starts again at 101.
    tblProdutos->AfterInsert = [id = 100](Dataset &d) mutable {
        d.FieldByName(QStringLiteral("ID_PRODUTO")).SetAsInteger(++id);
    };
    tblProdutos->BeforePost = [](Dataset &d) { StampRecord(d, 2); };
    // Opened here so the window is built over a dataset that already holds its three rows.
    tblProdutos->Open();
    return tblProdutos;
}

// A small record window over the products, as the registration windows are built.
class TcadProdutosTeste : public TmstCadastro {
public:
    // Only a reference to the query is kept, so the caller must keep it alive for as long as the
    // window exists.
    explicit TcadProdutosTeste(Query &produtos)
        : TmstCadastro(QStringLiteral("cadProdutosTeste")), tblProdutos(produtos)
    {
        setWindowTitle(QStringLiteral("Produtos de Teste"));
        // Pointing the inherited data source at the query is what lets the base class's buttons
        // and status bar act on it; the edits bound below go through the same source.
        dtsDB->SetDataSet(&tblProdutos);

        // The layout is parented to TabSheet1, so the edits sit on the page that the creation test
        // expects to be active.
        auto *form = new QFormLayout(TabSheet1);
        edtNome = new DBEdit(TabSheet1);
        edtNome->setObjectName(QStringLiteral("edtNome"));
        edtNome->Bind(dtsDB, QStringLiteral("TX_NOME"));
        edtCodigo = new DBEdit(TabSheet1);
        edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
        edtCodigo->Bind(dtsDB, QStringLiteral("CD_PRODUTO"));
        form->addRow(QStringLiteral("Descrição"), edtNome);
        form->addRow(QStringLiteral("Código"), edtCodigo);
    }

    // Not owned: it refers to the query held by the fixture.
    Query &tblProdutos;
    DBEdit *edtNome;
    DBEdit *edtCodigo;
};

class umstCadastroTest : public BaseFormTest<umstCadastroTest> {
protected:
    // Order matters: the base set-up provides the connection, the query must exist before the
    // window binds to it, and the window is shown and activated last, as a real window would be.
    void SetUp() override
    {
        BaseFormTest::SetUp();
        produtos = ProductsDataset(connection());
        window = new TcadProdutosTeste(*produtos);
        ShowActive(*window);
    }
    void TearDown() override
    {
        // The window is a QPointer, so if a test already closed and freed it, data() is null and
        // the delete does nothing; the query is reset only afterwards, because the window's data
        // source points at it.
        delete window.data();
        produtos.reset();
        BaseFormTest::TearDown();
    }
    // Defaults to QPushButton because most lookups are buttons; a missing child records a
    // non-fatal failure carrying its name and the call returns null.
    template <class T = QPushButton>
    T *find(const char *name)
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    Field &field(const char *name) { return produtos->FieldByName(QString::fromLatin1(name)); }
    QString panel(int index) { return window->stbStatus->PanelText(index); }
    // Focus comes first so the typed keys reach the control; selecting all in a line edit makes
    // the typed text replace the current value instead of being appended to it.
    void typeInto(const char *edit, const QString &text)
    {
        QWidget *control = find<QWidget>(edit);
        control->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(control))
            line->selectAll();
        TypeText(text);
    }

    std::unique_ptr<Query> produtos;
    QPointer<TcadProdutosTeste> window;
};


TEST_F(umstCadastroTest, CreationShowsTheComponentsByTheirNames)
{
    EXPECT_EQ(services->Formulario, QStringLiteral("cadProdutosTeste"));
    // The ten buttons are looked up only to prove they exist; find itself reports any missing one
    // by name.
    for (const char *name : {"btnPrimeiro", "btnAnterior", "btnProximo", "btnUltimo", "btnNovo", "btnModificar",
                             "btnConfirmar", "btnCancelar", "btnApagar", "btnAtualizar"})
        find(name);
    EXPECT_EQ(find("btnProximo")->text(), QStringLiteral("Próximo"));
    EXPECT_EQ(find<PageControl>("pcClientes")->ActivePage(), find<TabSheet>("TabSheet1"));
    EXPECT_EQ(find<TabSheet>("TabSheet2")->Caption(), QStringLiteral("&Procurar"));
    EXPECT_EQ(find<DBGrid>("grdProcurar")->Columns().front().title, QStringLiteral("Nome"));
    EXPECT_NE(find<IncrementalSearch>("edtProcurar"), nullptr);
    EXPECT_NE(find<DataSource>("dtsDB"), nullptr);
    EXPECT_EQ(find<StatusBar>("stbStatus")->PanelCount(), 5);
}

TEST_F(umstCadastroTest, ActivationResetsTheCursorAndShowsTheQualityIdentification)
{
    ScopedScriptedDialogs dialogs;
    // WaitCursor raises the busy depth to 1, as code opening the window would; activation must
    // bring it back to 0.
    WaitCursor opener;
    EXPECT_EQ(dialogs->busyDepth(), 1);
    window->FormActivate();
    EXPECT_EQ(dialogs->busyDepth(), 0);
    EXPECT_EQ(panel(4), QStringLiteral("FQ-07 Rev. 3")) << "exact match of the caption";
    EXPECT_FALSE(services->tblIdentificacaoISO.Active()) << "closed again";
}

TEST_F(umstCadastroTest, StatusBarShowsCountAndLastEditor)
{
    // Ordered by name: Alicate (user 99, deleted), Martelo (user 1), Serrote (user 2).
    services->tblUsuarios.Open();
    produtos->First();
    // Three rows in the table, so the count panel reads 3.
    EXPECT_EQ(panel(0), QStringLiteral("Registros: 3"));
    EXPECT_EQ(panel(1), QStringLiteral("06/03/2024 09:00:00")) << "a deleted user: the date alone";
    produtos->Next();
    EXPECT_EQ(panel(1), QStringLiteral("Administrado - 05/03/2024 14:30:00")) << "the name cut to 12";
}

// AfterInsert gives the new row key 101, the two typed values fill it, and Confirm posts it; the
// count goes from 3 to 4 and no dialog is shown along the way.
TEST_F(umstCadastroTest, AddAndConfirm)
{
    ScopedScriptedDialogs dialogs;
    find("btnNovo")->click();
    ASSERT_EQ(produtos->State(), DatasetState::Insert);
    typeInto("edtNome", QStringLiteral("Chave de fenda"));
    typeInto("edtCodigo", QStringLiteral("004"));
    find("btnConfirmar")->click();
    EXPECT_EQ(produtos->State(), DatasetState::Browse);
    EXPECT_EQ(scalar("SELECT TX_NOME FROM TST_PRODUTOS WHERE CD_PRODUTO = '004'").toString(),
              QStringLiteral("Chave de fenda"));
    EXPECT_EQ(panel(0), QStringLiteral("Registros: 4"));
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(umstCadastroTest, EditingControlsTakeInputOnlyWhileEditing)
{
    ScopedScriptedDialogs dialogs;
    // The listed containers are disabled at once while the dataset browses, and from then on they
    // follow the dataset's state whether editing starts from a button or from code.
    window->SetEditingControls({window->TabSheet1, window->GroupBox1});
    EXPECT_FALSE(window->TabSheet1->isEnabled());
    find("btnNovo")->click();
    EXPECT_TRUE(window->TabSheet1->isEnabled());
    EXPECT_TRUE(window->GroupBox1->isEnabled());
    // Cancel asks before discarding, so Yes is queued before the click.
    dialogs->Answer(DialogService::Yes);
    find("btnCancelar")->click();
    EXPECT_FALSE(window->TabSheet1->isEnabled());
    produtos->Edit();  // editing started by the program enables them as well
    EXPECT_TRUE(window->TabSheet1->isEnabled());
    produtos->Post();
    EXPECT_FALSE(window->GroupBox1->isEnabled());
}

TEST_F(umstCadastroTest, ConfirmWritesTheValueOfTheFocusedEditor)
{
    // Modify acts on the first row in name order, Alicate, which the final query looks up.
    find("btnModificar")->click();
    typeInto("edtCodigo", QStringLiteral("A-1"));
    EXPECT_TRUE(find<QWidget>("edtCodigo")->hasFocus());
    find("btnConfirmar")->click();
    // The typed value is still only in the focused editor when Confirm is clicked; the test checks
    // that focus left it and that the value reached the database.
    EXPECT_FALSE(find<QWidget>("edtCodigo")->hasFocus()) << "the focus moved on first";
    EXPECT_EQ(scalar("SELECT CD_PRODUTO FROM TST_PRODUTOS WHERE TX_NOME = 'Alicate'").toString(), QStringLiteral("A-1"));
}

TEST_F(umstCadastroTest, CancelAsksAndNoKeepsTheChanges)
{
    ScopedScriptedDialogs dialogs;
    find("btnModificar")->click();
    typeInto("edtNome", QStringLiteral("Alicate universal"));
    // Moving focus away carries the typed name into the field, so after the No answer the field
    // itself still holds the change.
    find<QWidget>("edtCodigo")->setFocus();

    dialogs->Answer(DialogService::No);
    find("btnCancelar")->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja cancelar as modificações?"));
    EXPECT_EQ(produtos->State(), DatasetState::Edit);
    EXPECT_EQ(field("TX_NOME").AsString(), QStringLiteral("Alicate universal"));

    // Yes then cancels, restoring both the field and the bound editor to the stored name.
    dialogs->Answer(DialogService::Yes);
    find("btnCancelar")->click();
    EXPECT_EQ(produtos->State(), DatasetState::Browse);
    EXPECT_EQ(field("TX_NOME").AsString(), QStringLiteral("Alicate"));
    EXPECT_EQ(window->edtNome->text(), QStringLiteral("Alicate"));
}

TEST_F(umstCadastroTest, DeleteAsksAndARefusedDeleteWarns)
{
    ScopedScriptedDialogs dialogs;
    dialogs->Answer(DialogService::No);
    find("btnApagar")->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja apagar este registro?"));
    // A No leaves all 3 rows; a Yes then removes Alicate and leaves 2.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_PRODUTOS").toInt(), 3);

    dialogs->Answer(DialogService::Yes);
    find("btnApagar")->click();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_PRODUTOS WHERE TX_NOME = 'Alicate'").toInt(), 0);
    EXPECT_EQ(produtos->RecordCount(), 2);

    // Serrote is on a sale: the database refuses.
    ASSERT_TRUE(produtos->Locate(QStringLiteral("TX_NOME"), QStringLiteral("Serrote")));
    // Two answers are queued: Yes for the confirmation and Ok for the warning that follows the
    // refusal; the record stays current and the count stays at 2.
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Ok);
    find("btnApagar")->click();
    EXPECT_EQ(dialogs->shown().back().kind, DialogService::Kind::Warning);
    EXPECT_EQ(dialogs->lastText(), TmstCadastro::DeleteRefusedText());
    EXPECT_EQ(field("TX_NOME").AsString(), QStringLiteral("Serrote"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_PRODUTOS").toInt(), 2);
}

TEST_F(umstCadastroTest, PendingChangesGuardNavigationNewDeleteRefreshAndClose)
{
    ScopedScriptedDialogs dialogs;
    produtos->Last();
    find("btnModificar")->click();
    typeInto("edtNome", QStringLiteral("Serrote grande"));
    // Each button gets its own Ok queued; even though Ok answers the confirmation, the dataset
    // stays in edit and the cursor stays on row 3.
    for (const char *button : {"btnPrimeiro", "btnAnterior", "btnNovo", "btnApagar", "btnAtualizar"}) {
        dialogs->Answer(DialogService::Ok);
        find(button)->click();
        ASSERT_EQ(dialogs->shown().back().kind, DialogService::Kind::Confirmation) << button;
        EXPECT_EQ(dialogs->lastText(), TmstCadastro::PendingChangesText()) << button;
        EXPECT_EQ(produtos->State(), DatasetState::Edit) << button;
    }
    EXPECT_EQ(produtos->RecNo(), 3);

    dialogs->Answer(DialogService::Ok);
    // Closing is guarded the same way, so the window stays visible; the five buttons plus the
    // close make 6 dialogs in all.
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs->lastText(), TmstCadastro::PendingChangesText());
    EXPECT_EQ(dialogs->shown().size(), 6u);
}

TEST_F(umstCadastroTest, EnterMovesOnEscDoesNothingAndTagOneKeepsEnter)
{
    window->edtNome->setFocus();
    // Return moves focus from edtNome to the next editor, Escape leaves the window open, and once
    // edtCodigo has Tag 1, Return keeps focus where it is.
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(window->edtCodigo->hasFocus());
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    SetTag(window->edtCodigo, 1);
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(window->edtCodigo->hasFocus());
}

TEST_F(umstCadastroTest, ProcurarPageSearchesIncrementally)
{
    window->pcClientes->setCurrentWidget(window->TabSheet2);
    EXPECT_TRUE(window->edtProcurar->hasFocus());
    // Typing "ser" locates Serrote; the search edit completes to the whole name in the typed lower
    // case, and the grid's current row is 2, the third in name order.
    TypeText(QStringLiteral("ser"));
    EXPECT_EQ(field("TX_NOME").AsString(), QStringLiteral("Serrote"));
    EXPECT_EQ(window->edtProcurar->text(), QStringLiteral("serrote"));
    EXPECT_EQ(window->grdProcurar->currentIndex().row(), 2);
}

TEST_F(umstCadastroTest, ClosingUnfiltersTheDatasetAndFreesTheWindow)
{
    // The filter narrows the dataset to 1 row, and the direct update below is made behind the open
    // query.
    produtos->SetFilter(QStringLiteral("TX_NOME = 'Martelo'"));
    produtos->SetFiltered(true);
    EXPECT_EQ(produtos->RecordCount(), 1);
    // A change made elsewhere shows after the close's commit and refresh.
    exec(QStringLiteral("UPDATE TST_PRODUTOS SET TX_NOME = 'Martelo de borracha' WHERE ID_PRODUTO = 1"));
    window->close();
    // The QPointer is checked only after FreeClosedWindows, which frees the windows already
    // closed; the dataset then has no filter, reads all 3 rows, and shows the changed name.
    FreeClosedWindows();
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(produtos->Filtered());
    EXPECT_EQ(produtos->RecordCount(), 3);
    ASSERT_TRUE(produtos->Locate(QStringLiteral("ID_PRODUTO"), 1));
    EXPECT_EQ(produtos->FieldByName(QStringLiteral("TX_NOME")).AsString(), QStringLiteral("Martelo de borracha"));
}

} // namespace
