/*
 * Tests DBLookupCombo over an in-memory table of three cities, two active ('A') and one inactive
 * ('I'). The fixture binds the combo to the clients' ID_CIDADE and shows the window. Each test
 * then drives the combo by typing, by an activation or by moving the focus. It checks the stored
 * key, the shown text and the city table's current row. Most tests end with table->Cancel(),
 * dropping whatever the client row still holds unposted.
 */
#include "UiTestSupport.h"

#include "platform/db/Field.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataSource.h"
#include "support/ScriptedDialogService.h"

#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Sales whose ID_CIDADE is chosen among the cities of a code table.
class LookupComboTest : public ClientWindowTest {
protected:
    // The base SetUp runs first, so the window, the data source and `other` exist before the combo
    // is added to them. First() leaves the city table on Curitiba (10).
    void SetUp() override
    {
        ClientWindowTest::SetUp();
        cities.SetName(QStringLiteral("tblCidades"));
        cities.AddField(QStringLiteral("ID_CIDADE"), FieldType::Integer);
        cities.AddField(QStringLiteral("TX_NOME"), FieldType::String, 40);
        cities.AddField(QStringLiteral("TP_SITUACAO"), FieldType::String, 1);
        cities.Open();
        addCity(10, "Curitiba", "A");
        addCity(20, "São Paulo", "A");
        addCity(30, "Santos", "I");
        cities.First();

        edtCidade = add<DBLookupCombo>(QStringLiteral("edtCidade"));
        // The city table gives the combo its key field (ID_CIDADE) and the field it shows
        // (TX_NOME). With no filter on the table, the list holds all three rows.
        edtCidade->SetLookup(&cities, QStringLiteral("ID_CIDADE"), QStringLiteral("TX_NOME"));
        edtCidade->Bind(source, QStringLiteral("ID_CIDADE"));
        ShowActive(*window);
    }
    // Appends and posts one city. The OnNotInList test also calls it while the combo is live, and
    // the combo then finds the new row.
    void addCity(int id, const char *name, const char *situation)
    {
        cities.Append();
        cities.FieldByName(QStringLiteral("ID_CIDADE")).SetAsInteger(id);
        cities.FieldByName(QStringLiteral("TX_NOME")).SetAsString(QString::fromUtf8(name));
        cities.FieldByName(QStringLiteral("TP_SITUACAO")).SetAsString(QString::fromUtf8(situation));
        cities.Post();
    }
    Field &cityOfClient() { return field("ID_CIDADE"); }
    // Selecting all first makes the typed text replace what the combo shows instead of adding to
    // it.
    void typeIntoCombo(const QString &text)
    {
        edtCidade->setFocus();
        edtCidade->lineEdit()->selectAll();
        TypeText(edtCidade, text);
    }

    MemTable cities;
    DBLookupCombo *edtCidade = nullptr;
};


// With ID_CIDADE null the text is empty. Storing 20 shows São Paulo. Picking row 0 stores 10 at
// once and moves the city table to that row.
TEST_F(LookupComboTest, ShowsTheTextOfTheStoredIdAndStoresTheChosenRow)
{
    EXPECT_EQ(edtCidade->count(), 3);
    EXPECT_EQ(edtCidade->currentText(), QString());
    table->Edit();
    cityOfClient().SetAsInteger(20);
    EXPECT_EQ(edtCidade->currentText(), QStringLiteral("São Paulo"));
    table->Cancel();

    edtCidade->setFocus();
    edtCidade->setCurrentIndex(-1);
    // Emitting activated(0) after clearing the index plays the user's choice of the first row,
    // Curitiba.
    Q_EMIT edtCidade->activated(0);
    EXPECT_EQ(cityOfClient().AsInteger(), 10) << "a choice is stored at once";
    EXPECT_EQ(cities.FieldByName(QStringLiteral("ID_CIDADE")).AsInteger(), 10) << "the list stands on the choice";
    table->Cancel();
}

// "são paulo" in lower case still finds São Paulo (20). Clearing the text and leaving the control
// stores null, not 0.
TEST_F(LookupComboTest, TypedTextSelectsTheRowWithoutRegardToCaseAndEmptyStoresNull)
{
    typeIntoCombo(QStringLiteral("são paulo"));
    other->setFocus();
    EXPECT_EQ(cityOfClient().AsInteger(), 20);
    EXPECT_EQ(cities.FieldByName(QStringLiteral("TX_NOME")).AsString(), QStringLiteral("São Paulo"));

    edtCidade->setFocus();
    edtCidade->lineEdit()->selectAll();
    QTest::keyClick(edtCidade, Qt::Key_Delete);
    other->setFocus();
    EXPECT_TRUE(cityOfClient().IsNull());
    table->Cancel();
}

// "Cur" is the start of only one name, so the combo completes it to Curitiba, and leaving stores
// 10.
TEST_F(LookupComboTest, TypeAheadCompletesFromTheList)
{
    typeIntoCombo(QStringLiteral("Cur"));
    EXPECT_EQ(edtCidade->currentText(), QStringLiteral("Curitiba"));
    other->setFocus();
    EXPECT_EQ(cityOfClient().AsInteger(), 10);
    table->Cancel();
}

// The first Backspace only removes the completed selection, leaving "Cur". The next one removes a
// typed letter, giving "Cu". Typing "r" completes again, with "itiba" selected.
TEST_F(LookupComboTest, DeletingCompletesNothing)
{
    typeIntoCombo(QStringLiteral("Cur"));
    QTest::keyClick(edtCidade, Qt::Key_Backspace);
    EXPECT_EQ(edtCidade->currentText(), QStringLiteral("Cur"));
    QTest::keyClick(edtCidade, Qt::Key_Backspace);
    EXPECT_EQ(edtCidade->currentText(), QStringLiteral("Cu"));
    TypeText(edtCidade, QStringLiteral("r"));
    EXPECT_EQ(edtCidade->currentText(), QStringLiteral("Curitiba"));
    EXPECT_EQ(edtCidade->lineEdit()->selectedText(), QStringLiteral("itiba"));
    table->Cancel();
}

// Moving the focus to `other` first makes the next focus change a real entry that fires OnEnter.
// The filter keeps 10 and 20, so the count is 2; OnExit clears the filter, and the count is back
// to 3.
TEST_F(LookupComboTest, AFilterSetOnEnterNarrowsTheList)
{
    ControlEvents::Of(edtCidade).OnEnter = [this] {
        cities.SetFilter(QStringLiteral("TP_SITUACAO = 'A'"));
        cities.SetFiltered(true);
    };
    ControlEvents::Of(edtCidade).OnExit = [this] { cities.SetFiltered(false); };
    other->setFocus();
    edtCidade->setFocus();
    EXPECT_EQ(edtCidade->count(), 2);
    other->setFocus();
    EXPECT_EQ(edtCidade->count(), 3);
}

TEST_F(LookupComboTest, ATextTheListLacksGoesToTheWindowWhichMayAddIt)
{
    QString offered;
    // The handler receives the text when the focus leaves. It appends city 40 and accepts, and the
    // combo then stores 40 and shows the new name.
    edtCidade->OnNotInList = [&](const QString &text, bool &accept) {
        offered = text;
        // The temporary QByteArray lives until the end of the full expression, so the pointer
        // stays valid for the whole addCity call.
        addCity(40, text.toUtf8().constData(), "A");
        accept = true;
    };
    typeIntoCombo(QStringLiteral("Maringá"));
    other->setFocus();
    EXPECT_EQ(offered, QStringLiteral("Maringá"));
    EXPECT_EQ(cityOfClient().AsInteger(), 40);
    EXPECT_EQ(edtCidade->currentText(), QStringLiteral("Maringá"));
    table->Cancel();
}

// When the handler refuses, the field keeps 10, the text goes back to Curitiba, and the dialog
// service records exactly one beep.
TEST_F(LookupComboTest, ATextRefusedByTheWindowGoesBackToTheFieldWithABeep)
{
    ScopedScriptedDialogs dialogs;
    table->Edit();
    cityOfClient().SetAsInteger(10);
    edtCidade->OnNotInList = [](const QString &, bool &accept) { accept = false; };
    typeIntoCombo(QStringLiteral("Xique-Xique"));
    other->setFocus();
    EXPECT_EQ(cityOfClient().AsInteger(), 10);
    EXPECT_EQ(edtCidade->currentText(), QStringLiteral("Curitiba"));
    EXPECT_EQ(dialogs->beeps(), 1);
    table->Cancel();
}

// An unbound combo keeps its own key: typing "Santos" gives 30, and SetKeyValue(10) shows
// Curitiba.
TEST_F(LookupComboTest, AComboWithoutFieldGivesTheChosenKey)
{
    DBLookupCombo edtSelecionarCidade(window.get());
    edtSelecionarCidade.SetLookup(&cities, QStringLiteral("ID_CIDADE"), QStringLiteral("TX_NOME"));
    layout->addWidget(&edtSelecionarCidade);
    edtSelecionarCidade.show();
    edtSelecionarCidade.setFocus();
    TypeText(&edtSelecionarCidade, QStringLiteral("Santos"));
    other->setFocus();
    EXPECT_EQ(edtSelecionarCidade.KeyValue().toInt(), 30);
    edtSelecionarCidade.SetKeyValue(10);
    EXPECT_EQ(edtSelecionarCidade.currentText(), QStringLiteral("Curitiba"));
}

} // namespace
