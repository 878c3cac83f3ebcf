/*
 * Exercises the dialog base class through a subclass that lays two line edits and a grid in its
 * client area, and tests two list helpers: ListarMarcados and DelimitedText. The tests cover
 * recording the window's name and title, Enter and Escape handling by control type and Tag, and
 * comma-separated output with quoting. Only the first test uses the fixture; the others are plain
 * tests that build their own windows.
 */
#include "BaseFormsTestSupport.h"

#include "core/umstMaster.h"
#include "platform/db/Field.h"
#include "platform/db/MemTable.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/StatusBar.h"
#include "support/ScriptedDialogService.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A small dialog: two edits and a grid.
class TfrmTeste : public TmstMaster {
public:
    TfrmTeste() : TmstMaster(QStringLiteral("frmTeste"))
    {
        // The children are parented to ClientArea, so the base class's own controls, such as the
        // status bar, stay outside this layout.
        auto *layout = new QVBoxLayout(ClientArea());
        edtPrimeiro = new QLineEdit(ClientArea());
        edtSegundo = new QLineEdit(ClientArea());
        grdTeste = new DBGrid(ClientArea());
        layout->addWidget(edtPrimeiro);
        layout->addWidget(edtSegundo);
        layout->addWidget(grdTeste);
    }
    QLineEdit *edtPrimeiro;
    QLineEdit *edtSegundo;
    DBGrid *grdTeste;
};

// Used only by the first test; the others need no fixture set-up.
class umstMasterTest : public BaseFormTest<umstMasterTest> {};

// Clients 1 to n, for the checked lists.
std::unique_ptr<MemTable> Clients(const QStringList &names)
{
    // An in-memory table whose IDs run 1 to n in the order of the names given.
    auto table = std::make_unique<MemTable>();
    table->AddField(QStringLiteral("ID_CLIENTE"), FieldType::Integer);
    table->AddField(QStringLiteral("TX_NOME"), FieldType::String, 40);
    table->Open();
    for (int i = 0; i < names.size(); ++i) {
        table->Append();
        table->FieldByName(QStringLiteral("ID_CLIENTE")).SetAsInteger(i + 1);
        table->FieldByName(QStringLiteral("TX_NOME")).SetAsString(names[i]);
        table->Post();
    }
    return table;
}


TEST_F(umstMasterTest, CreationRecordsTheNameAndActivationResetsTheCursor)
{
    ScopedScriptedDialogs dialogs;
    TfrmTeste window;
    EXPECT_EQ(services->Formulario, QStringLiteral("frmTeste"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Master "));
    EXPECT_TRUE(window.stbStatus->SimplePanel());
    // The busy depth rises to 1 here, and showing the window active must bring it back to 0.
    WaitCursor opener;
    ShowActive(window);
    EXPECT_EQ(dialogs->busyDepth(), 0);
}

TEST(umstMaster, EnterMovesOnAndEscClosesExceptInGridsAndTagOne)
{
    // Allocated on the heap and held by a QPointer because Escape closes and frees it; the null
    // check after FreeClosedWindows proves the window was freed.
    QPointer<TfrmTeste> window = new TfrmTeste;
    ShowActive(*window);
    window->edtPrimeiro->setFocus();
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(window->edtSegundo->hasFocus());
    SetTag(window->edtSegundo, 1);
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(window->edtSegundo->hasFocus()) << "Tag 1: the window's own handler takes Enter";
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible()) << "nothing happens in a control with Tag 1";
    window->grdTeste->setFocus();
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible()) << "nor in a grid";
    window->edtPrimeiro->setFocus();
    PressKey(Qt::Key_Escape);
    FreeClosedWindows();
    EXPECT_TRUE(window.isNull()) << "Esc closed and freed the dialog";
}

TEST(umstMaster, ListarMarcadosGivesTheCheckedValuesInOrder)
{
    auto table = Clients({QStringLiteral("Ana"), QStringLiteral("Bruno Lima"), QStringLiteral("Carla"),
                          QStringLiteral("Souza, Davi"), QStringLiteral("Eva"), QStringLiteral("\"Fê\"")});
    TfrmTeste window;
    CheckListBox lista;
    for (int i = 0; i < table->RecordCount(); ++i)
        lista.AddItem(table->textAt(i, 1));
    const QString id = QStringLiteral("ID_CLIENTE");
    const QString name = QStringLiteral("TX_NOME");

    // Values of the given field for the checked items come out in item order: checking items 0 and
    // 4 gives "1,5"; with 0, 1, 3, 4 and 5 checked, names holding blanks, commas or quotes are
    // quoted, with inner quotes doubled.
    EXPECT_EQ(window.ListarMarcados(lista, *table, id), QString()) << "nothing checked";
    lista.SetChecked(0, true);
    EXPECT_EQ(window.ListarMarcados(lista, *table, id), QStringLiteral("1"));
    lista.SetChecked(4, true);
    EXPECT_EQ(window.ListarMarcados(lista, *table, id), QStringLiteral("1,5"));
    for (int i : {1, 3, 5})
        lista.SetChecked(i, true);
    EXPECT_EQ(window.ListarMarcados(lista, *table, name),
              QStringLiteral("Ana,\"Bruno Lima\",\"Souza, Davi\",Eva,\"\"\"Fê\"\"\""));
}

TEST(umstMaster, DelimitedTextQuotesBlanksCommasAndQuotes)
{
    EXPECT_EQ(DelimitedText({}), QString());
    EXPECT_EQ(DelimitedText({QStringLiteral("10"), QStringLiteral("20")}), QStringLiteral("10,20"));
    // A tab makes a value quoted like a blank does, and an empty value adds nothing after its
    // comma.
    EXPECT_EQ(DelimitedText({QStringLiteral("a\tb"), QString()}), QStringLiteral("\"a\tb\","));
}

} // namespace
