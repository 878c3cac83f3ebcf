/*
 * Tests the navigator, the page control, the status bar, the check list box and the incremental
 * search. NavigatorTest builds its own three-client table, a data source and a navigator with
 * seven buttons, and no window is shown. The other tests each build their control on the stack.
 * They drive it by clicks, index changes or typing and check its state or a log of its events.
 */
#include "UiTestSupport.h"

#include "platform/base/Exception.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/IncrementalSearch.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/StatusBar.h"
#include "support/ScriptedDialogService.h"

#include <QLabel>
#include <QPushButton>

namespace {

class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = ClientTable();
        source.SetDataSet(table.get());
        nav.SetDataSource(&source);
        nav.AddButton(DBNavigator::First, QStringLiteral("btnPrimeiro"), QStringLiteral("Primeiro"));
        nav.AddButton(DBNavigator::Last, QStringLiteral("btnUltimo"), QStringLiteral("Último"));
        nav.AddButton(DBNavigator::Insert, QStringLiteral("btnNovo"), QStringLiteral("Adicionar"));
        nav.AddButton(DBNavigator::Edit, QStringLiteral("btnModificar"), QStringLiteral("Modificar"));
        nav.AddButton(DBNavigator::Post, QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar"));
        nav.AddButton(DBNavigator::Cancel, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
        nav.AddButton(DBNavigator::Delete, QStringLiteral("btnApagar"), QStringLiteral("Apagar"));
    }
    // Finds the button by object name among the navigator's children. It returns nullptr when no
    // such button was added.
    QPushButton *button(const char *name) { return nav.findChild<QPushButton *>(QString::fromLatin1(name)); }

    std::unique_ptr<MemTable> table;
    DataSource source;
    DBNavigator nav;
};


// The table starts on row 1, so First is disabled. Post is enabled only while editing, and Edit is
// disabled then. After Last, RecNo is 3 and the enabled states are reversed.
TEST_F(NavigatorTest, ButtonsCarryTheirNamesAndFollowTheDatasetsState)
{
    ASSERT_NE(button("btnNovo"), nullptr);
    EXPECT_EQ(button("btnUltimo")->text(), QStringLiteral("Último"));
    EXPECT_FALSE(button("btnPrimeiro")->isEnabled()) << "already on the first row";
    EXPECT_TRUE(button("btnUltimo")->isEnabled());
    EXPECT_FALSE(button("btnConfirmar")->isEnabled());
    button("btnModificar")->click();
    EXPECT_EQ(table->State(), DatasetState::Edit);
    EXPECT_TRUE(button("btnConfirmar")->isEnabled());
    EXPECT_FALSE(button("btnModificar")->isEnabled());
    button("btnCancelar")->click();
    button("btnUltimo")->click();
    EXPECT_EQ(table->RecNo(), 3);
    EXPECT_TRUE(button("btnPrimeiro")->isEnabled());
    EXPECT_FALSE(button("btnUltimo")->isEnabled());
}

// Each handler runs before its button's action. Insert logs the RecordCount it sees, 3. An Abort
// in the Post handler while TX_NOME is null keeps the row in Insert. Once a name is set the post
// goes through and the count is 4.
TEST_F(NavigatorTest, TheHandlerRunsBeforeTheActionAndAnAbortCancelsIt)
{
    QStringList log;
    nav.SetHandler(DBNavigator::Insert, [&] { log << QStringLiteral("btnNovoClick %1").arg(table->RecordCount()); });
    nav.SetHandler(DBNavigator::Post, [&] {
        log << QStringLiteral("btnConfirmarClick");
        if (table->FieldByName(QStringLiteral("TX_NOME")).IsNull())
            Abort();
    });
    button("btnNovo")->click();
    EXPECT_EQ(table->State(), DatasetState::Insert);
    button("btnConfirmar")->click();
    EXPECT_EQ(table->State(), DatasetState::Insert) << "refused by the handler";
    table->FieldByName(QStringLiteral("TX_NOME")).SetAsString(QStringLiteral("Daniel"));
    button("btnConfirmar")->click();
    EXPECT_EQ(table->State(), DatasetState::Browse);
    EXPECT_EQ(table->RecordCount(), 4);
    EXPECT_EQ(log, (QStringList{"btnNovoClick 3", "btnConfirmarClick", "btnConfirmarClick"}));
}

// Scripted answers are queued in order. No refuses the first delete (3 rows stay) and Yes allows
// the second (2 rows). With ConfirmDelete off no question is asked. The exception from
// BeforeDelete is shown as a box answered Ok, and no row is deleted.
TEST_F(NavigatorTest, DeleteAsksFirstAndAFailureIsReported)
{
    ScopedScriptedDialogs dialogs;
    dialogs->Answer(DialogService::No).Answer(DialogService::Yes);
    button("btnApagar")->click();
    EXPECT_EQ(table->RecordCount(), 3);
    button("btnApagar")->click();
    EXPECT_EQ(table->RecordCount(), 2);
    EXPECT_EQ(dialogs->texts(), (QStringList{"Deseja apagar esse registro?", "Deseja apagar esse registro?"}));

    dialogs->Answer(DialogService::Ok);
    table->BeforeDelete = [](Dataset &) { throw Exception(QStringLiteral("Registro em uso")); };
    nav.ConfirmDelete = false;
    button("btnApagar")->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Registro em uso"));
    EXPECT_EQ(table->RecordCount(), 2);
}

// SetActivePage from code fires OnHide and OnShow but not OnChange. setCurrentIndex fires
// OnChange. OnChanging can refuse a change, keeping TabSheet1.
TEST(PageControl, PagesShowHideAndGreyAtRunTime)
{
    PageControl pcClientes;
    TabSheet *TabSheet1 = pcClientes.AddPage(QStringLiteral("TabSheet1"), QStringLiteral("&Cadastro"));
    TabSheet *TabSheet2 = pcClientes.AddPage(QStringLiteral("TabSheet2"), QStringLiteral("&Procurar"));
    TabSheet *TabSheet3 = pcClientes.AddPage(QStringLiteral("TabSheet3"), QStringLiteral("Faturamento"));
    QStringList log;
    TabSheet2->OnShow = [&] { log << QStringLiteral("show 2"); };
    TabSheet1->OnHide = [&] { log << QStringLiteral("hide 1"); };
    pcClientes.OnChange = [&] { log << QStringLiteral("change"); };
    bool allow = true;
    pcClientes.OnChanging = [&](bool &a) { a = allow; };
    pcClientes.show();

    EXPECT_EQ(pcClientes.findChild<TabSheet *>(QStringLiteral("TabSheet2")), TabSheet2);
    EXPECT_EQ(TabSheet2->Caption(), QStringLiteral("&Procurar"));
    pcClientes.SetActivePage(TabSheet2);
    // The page being left hides before the new one shows.
    EXPECT_EQ(log, (QStringList{"hide 1", "show 2"})) << "a page chosen by code is no user change";
    log.clear();
    pcClientes.setCurrentIndex(0); // as a click on the tab
    EXPECT_EQ(log, (QStringList{"change"}));
    allow = false;
    pcClientes.setCurrentIndex(1);
    EXPECT_EQ(pcClientes.ActivePage(), TabSheet1) << "refused by OnChanging";

    TabSheet1->setEnabled(false);
    // Disabling a page's contents does not disable its tab.
    EXPECT_TRUE(pcClientes.isTabEnabled(0)) << "a disabled page can still be shown";
    TabSheet3->SetTabVisible(false);
    EXPECT_FALSE(TabSheet3->TabVisible());

    // Inserting at index 1 makes the order TabSheet1, observacoes, TabSheet2, TabSheet3, so
    // TabSheet2 moves from 1 to 2.
    TabSheet *observacoes = pcClientes.InsertPage(1, QStringLiteral("TabSheet4"), QStringLiteral("Observações"));
    EXPECT_EQ(observacoes->PageIndex(), 1);
    EXPECT_EQ(TabSheet2->PageIndex(), 2) << "the pages after it move on";
    EXPECT_EQ(pcClientes.ActivePage(), TabSheet1);

    // A page whose tab is hidden is never shown blank: the first page with
    // a tab comes instead.
    TabSheet1->SetTabVisible(false);
    // Pages are now TabSheet1 (tab hidden), observacoes, TabSheet2, TabSheet3 (tab hidden). Asking
    // for index 0 or for TabSheet3 lands on observacoes, the first page whose tab shows.
    pcClientes.SetActivePage(TabSheet2);
    pcClientes.SetActivePageIndex(0);
    EXPECT_EQ(pcClientes.ActivePage(), observacoes);
    pcClientes.SetActivePage(TabSheet3);
    EXPECT_EQ(pcClientes.ActivePage(), observacoes);
}

// Each panel is a QLabel named "panel<index>". After show at 600 wide, panel 0 keeps its set width
// of 120, and each panel starts at or after the right edge of the one before. Asking for the text
// of panel 7, past the three panels, gives an empty string.
TEST(StatusBar, PanelsAndSimpleText)
{
    StatusBar stbStatus;
    stbStatus.SetPanelCount(3);
    stbStatus.SetPanelWidth(0, 120);
    stbStatus.SetPanelText(2, QStringLiteral("USUARIO - DATA HORA"));
    EXPECT_EQ(stbStatus.PanelText(2), QStringLiteral("USUARIO - DATA HORA"));
    EXPECT_EQ(stbStatus.findChild<QLabel *>(QStringLiteral("panel2"))->text(), QStringLiteral("USUARIO - DATA HORA"));
    stbStatus.resize(600, 24);
    stbStatus.show();
    EXPECT_EQ(stbStatus.Panel(0)->width(), 120);
    EXPECT_GE(stbStatus.Panel(1)->x(), stbStatus.Panel(0)->geometry().right()) << "panels side by side";
    EXPECT_GE(stbStatus.Panel(2)->x(), stbStatus.Panel(1)->geometry().right());
    EXPECT_EQ(stbStatus.PanelText(7), QString());
    stbStatus.SetSimplePanel(true);
    stbStatus.SetSimpleText(QStringLiteral("Pronto"));
    EXPECT_EQ(stbStatus.SimpleText(), QStringLiteral("Pronto"));
}

// The items are not sorted: "Zeca" stays at index 0. Checked on index 9, past the three items,
// gives false.
TEST(CheckListBox, ItemsStayInTheOrderAdded)
{
    CheckListBox lstClientes;
    lstClientes.SetItems({QStringLiteral("Zeca"), QStringLiteral("Ana"), QStringLiteral("Maria")});
    lstClientes.SetChecked(2, true);
    EXPECT_EQ(lstClientes.Count(), 3);
    EXPECT_EQ(lstClientes.ItemText(0), QStringLiteral("Zeca"));
    EXPECT_FALSE(lstClientes.Checked(0));
    EXPECT_TRUE(lstClientes.Checked(2));
    EXPECT_FALSE(lstClientes.Checked(9));
}

// Typing "cec" finds Cecília Araújo, row 3, without regard to case. The typed "cec" is kept, and
// the rest of the name is added and selected.
TEST(IncrementalSearch, LocatesAndCompletesWhatIsTyped)
{
    auto table = ClientTable();
    DataSource source;
    source.SetDataSet(table.get());
    IncrementalSearch edtProcurar;
    edtProcurar.SetDataSource(&source);
    edtProcurar.SetSearchField(QStringLiteral("TX_NOME"));
    ShowActive(edtProcurar);
    TypeText(&edtProcurar, QStringLiteral("cec"));
    EXPECT_EQ(table->RecNo(), 3);
    EXPECT_EQ(edtProcurar.text(), QStringLiteral("cecília Araújo"));
    EXPECT_EQ(edtProcurar.selectedText(), QStringLiteral("ília Araújo"));
    QTest::keyClick(&edtProcurar, Qt::Key_Backspace);
    // Backspace removes only the selection and does not complete again. A text that matches no row
    // leaves the table on row 3.
    EXPECT_EQ(edtProcurar.text(), QStringLiteral("cec")) << "erasing does not complete again";
    edtProcurar.clear();
    TypeText(&edtProcurar, QStringLiteral("x"));
    EXPECT_EQ(table->RecNo(), 3) << "no match, no move";
}

} // namespace
