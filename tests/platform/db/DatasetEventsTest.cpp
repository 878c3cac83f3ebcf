/*
 * Tests the dataset's state machine and event order against the test database. It covers which
 * Before and After events fire for open, insert, edit, post, cancel and delete, and how navigation
 * sets Bof, Eof and RecNo. It also checks that an Abort in a Before event leaves the state
 * unchanged, and how observers and DisableControls batch notifications. TST_GRUPOS starts with
 * three rows, ids 1 to 3. recordEvents logs each event's name so a test can compare whole
 * sequences. PendingControl writes a field when the dataset asks bound controls to hand over their
 * input before a post.
 */
#include "DbTestSupport.h"

#include "platform/base/Exception.h"

#include <QStringList>

namespace {

// Records the events of a dataset in order.
void recordEvents(Dataset &ds, QStringList &log)
{
    // Each handler captures the log by reference and the name as a literal, so the log must
    // outlive the dataset's handlers.
    auto on = [&log](const char *name) { return [&log, name](Dataset &) { log << name; }; };
    ds.BeforeOpen = on("BeforeOpen");
    ds.AfterOpen = on("AfterOpen");
    ds.BeforeInsert = on("BeforeInsert");
    ds.AfterInsert = on("AfterInsert");
    ds.BeforeEdit = on("BeforeEdit");
    ds.BeforePost = on("BeforePost");
    ds.AfterPost = on("AfterPost");
    ds.BeforeCancel = on("BeforeCancel");
    ds.AfterCancel = on("AfterCancel");
    ds.BeforeDelete = on("BeforeDelete");
    ds.AfterDelete = on("AfterDelete");
    ds.AfterScroll = on("AfterScroll");
}

} // namespace

TEST_F(DbLayerTest, StatesAndEventsFollowEachAction)
{
    auto q = query("SELECT * FROM TST_GRUPOS ORDER BY ID_GRUPO");
    QStringList log;
    recordEvents(*q, log);
    EXPECT_EQ(q->State(), DatasetState::Inactive);
    q->Open();
    // Opening also lands on the first row, hence AfterScroll after AfterOpen.
    EXPECT_EQ(log, QStringList({"BeforeOpen", "AfterOpen", "AfterScroll"}));
    EXPECT_EQ(q->State(), DatasetState::Browse);
    EXPECT_TRUE(q->Bof());

    log.clear();
    q->Append();
    EXPECT_EQ(q->State(), DatasetState::Insert);
    q->FieldByName("ID_GRUPO").SetAsInteger(4);
    q->Post();
    EXPECT_EQ(q->State(), DatasetState::Browse);
    // Append fires AfterScroll as the cursor moves to the new row; Post adds no scroll.
    EXPECT_EQ(log, QStringList({"BeforeInsert", "AfterInsert", "AfterScroll", "BeforePost", "AfterPost"}));

    log.clear();
    q->Edit();
    EXPECT_EQ(q->State(), DatasetState::Edit);
    q->FieldByName("TX_DESCRICAO").SetAsString("Frios");
    q->Cancel();
    // Cancel restores the stored text, empty for the row appended above.
    EXPECT_EQ(q->FieldByName("TX_DESCRICAO").AsString(), "");
    q->Delete();
    EXPECT_EQ(log, QStringList({"BeforeEdit", "BeforeCancel", "AfterCancel", "BeforeDelete", "AfterDelete",
                                "AfterScroll"}));
    EXPECT_EQ(q->RecordCount(), 3);
    // The delete removed the appended row from the table at once, leaving three there as in the
    // dataset.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_GRUPOS").toInt(), 3);
}

TEST_F(DbLayerTest, NavigationSetsEofBofAndRecNo)
{
    auto q = query("SELECT * FROM TST_GRUPOS ORDER BY ID_GRUPO");
    q->Open();
    EXPECT_EQ(q->RecNo(), 1);
    q->Next();
    q->Next();
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_FALSE(q->Eof());
    q->Next();
    EXPECT_TRUE(q->Eof());
    // Next on the last row sets Eof but keeps the cursor on that row.
    EXPECT_EQ(q->FieldByName("ID_GRUPO").AsInteger(), 3);
    q->Prior();
    EXPECT_FALSE(q->Eof());
    q->First();
    q->Prior();
    // Prior on the first row sets Bof and stays there.
    EXPECT_TRUE(q->Bof());
    q->Last();
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->RecordCount(), 3);
    int walked = 0;
    for (q->First(); !q->Eof(); q->Next())
        ++walked;
    EXPECT_EQ(walked, 3);

    auto empty = query("SELECT * FROM TST_GRUPOS WHERE 1=2");
    empty->Open();
    EXPECT_TRUE(empty->Eof());
    EXPECT_TRUE(empty->Bof());
    EXPECT_EQ(empty->RecNo(), 0);
    // An empty result is both Bof and Eof with RecNo 0, and a field reads as empty text instead of
    // throwing.
    EXPECT_EQ(empty->FieldByName("TX_DESCRICAO").AsString(), "");
}

TEST_F(DbLayerTest, InsertPutsTheRowAtTheCursorAndCancelTakesItAway)
{
    auto q = query("SELECT * FROM TST_GRUPOS ORDER BY ID_GRUPO");
    q->Open();
    q->Next();
    q->Insert();
    // The new row goes before the current one, so it takes RecNo 2 and the old second row moves to
    // 3.
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->RecordCount(), 4);
    q->Cancel();
    EXPECT_EQ(q->RecordCount(), 3);
    // After Cancel the cursor is back on the row it was on, id 2.
    EXPECT_EQ(q->FieldByName("ID_GRUPO").AsInteger(), 2);
    // Scrolling away posts a changed row and drops an untouched one.
    q->Append();
    q->First();
    // The untouched appended row was dropped when scrolling away.
    EXPECT_EQ(q->RecordCount(), 3);
    q->Append();
    q->FieldByName("ID_GRUPO").SetAsInteger(8);
    q->First();
    EXPECT_EQ(q->RecordCount(), 4);
    // The row with an id set was posted by the scroll and reached the table.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_GRUPOS WHERE ID_GRUPO = 8").toInt(), 1);
}

TEST_F(DbLayerTest, AbortInBeforeEventsLeavesTheDatasetAsItWas)
{
    auto q = query("SELECT * FROM TST_GRUPOS ORDER BY ID_GRUPO");
    q->Open();
    bool refuse = true;
    q->BeforeInsert = [&](Dataset &) {
        if (refuse)
            Abort();
    };
    // Abort raises EAbort out of the method whose Before event called it.
    EXPECT_THROW(q->Append(), EAbort);
    EXPECT_EQ(q->State(), DatasetState::Browse);
    EXPECT_EQ(q->RecordCount(), 3);

    refuse = false;
    q->BeforePost = [&](Dataset &ds) {
        if (ds.FieldByName("TX_DESCRICAO").AsString().isEmpty())
            Abort();
    };
    q->Append();
    q->FieldByName("ID_GRUPO").SetAsInteger(5);
    EXPECT_THROW(q->Post(), EAbort);
    // A refused post stays in Insert with the values kept and nothing written, so the missing
    // field can be filled in and posted again.
    EXPECT_EQ(q->State(), DatasetState::Insert);
    EXPECT_EQ(q->FieldByName("ID_GRUPO").AsInteger(), 5);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_GRUPOS").toInt(), 3);
    q->FieldByName("TX_DESCRICAO").SetAsString("Hortifruti");
    q->Post();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_GRUPOS").toInt(), 4);

    q->BeforeDelete = [](Dataset &) { Abort(); };
    q->First();
    // A refused delete keeps the row and the cursor on it.
    EXPECT_THROW(q->Delete(), EAbort);
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_EQ(q->FieldByName("ID_GRUPO").AsInteger(), 1);
}

TEST_F(DbLayerTest, FieldOnChangeFiresAlsoForAssignmentsByCode)
{
    auto q = query("SELECT * FROM TST_PRODUTOS");
    q->Open();
    QStringList changes;
    // The handler fires for assignments made by code and records each new value in text form.
    q->FieldByName("VL_VENDA").OnChange = [&](Field &field) {
        changes << field.AsString();
        // A change event may assign other fields of the same row.
        field.DataSet().FieldByName("NR_ESTOQUE").SetAsFloat(field.AsFloat() * 2);
    };
    q->Append();
    // The text is read with the comma as decimal point.
    q->FieldByName("VL_VENDA").SetAsString("2,5");
    q->FieldByName("VL_VENDA").SetAsCurrency(Currency(3));
    EXPECT_EQ(changes, QStringList({"2,5", "3"}));
    // Stock is 3 doubled, from the last assignment.
    EXPECT_DOUBLE_EQ(q->FieldByName("NR_ESTOQUE").AsFloat(), 6.0);
    // The handler survives a new SQL text.
    q->SetSQL("SELECT * FROM TST_PRODUTOS WHERE 1=1");
    q->Open();
    // Replacing the SQL and reopening keeps the handler on the field.
    EXPECT_TRUE(bool(q->FieldByName("VL_VENDA").OnChange));
}

// A value worked out again (a document's totals) reaches the observers and
// OnChange only when it changes what the field holds.
TEST_F(DbLayerTest, AValueSetIfChangedTellsOnlyOfARealChange)
{
    addProduct(1, "A1", "Água");
    auto q = query("SELECT * FROM TST_PRODUTOS");
    q->Open();
    struct Contador : DatasetObserver {
        int mudancas = 0;
        void datasetChanged(Dataset &, DatasetChange change, int) override
        {
            // Only RowChanged notifications are counted.
            if (change == DatasetChange::RowChanged)
                ++mudancas;
        }
        void datasetDestroyed(Dataset &) override {}
    } observador;
    q->addObserver(&observador);
    int onChange = 0;
    Field &preco = q->FieldByName("VL_VENDA");
    preco.OnChange = [&](Field &) { ++onChange; };
    q->Edit();
    EXPECT_FALSE(q->Modified());
    const Currency atual = preco.AsCurrency();
    preco.SetValueIfChanged(QVariant::fromValue(atual));
    EXPECT_EQ(observador.mudancas, 0);
    EXPECT_EQ(onChange, 0);
    // Setting the same value tells no one, yet it still marks the row modified.
    EXPECT_TRUE(q->Modified()) << "as a set of the same value makes it";
    preco.SetValueIfChanged(QVariant::fromValue(atual + Currency(1)));
    EXPECT_EQ(observador.mudancas, 1);
    EXPECT_EQ(onChange, 1);
    EXPECT_EQ(preco.AsCurrency(), atual + Currency(1));
    // The stored form decides: the same amount as a double is no change.
    preco.SetValueIfChanged((atual + Currency(1)).toDouble());
    EXPECT_EQ(observador.mudancas, 1);
    // Null and zero differ.
    Field &estoque = q->FieldByName("NR_ESTOQUE");
    estoque.Clear();
    const int antes = observador.mudancas;
    estoque.SetValueIfChanged(0.0);
    // Going from null to 0.0 counts as a change and leaves the field non-null.
    EXPECT_EQ(observador.mudancas, antes + 1);
    EXPECT_FALSE(estoque.IsNull());
    q->Post();
    EXPECT_EQ(scalar("SELECT VL_VENDA FROM TST_PRODUTOS WHERE ID_PRODUTO = 1").toDouble(), (atual + Currency(1)).toDouble());
    // The observer is a local, so it must be removed before it goes out of scope.
    q->removeObserver(&observador);
}

TEST_F(DbLayerTest, AfterPostMayAppendIntoTheSameAndAnotherDataset)
{
    auto groups = query("SELECT * FROM TST_GRUPOS ORDER BY ID_GRUPO", "groups");
    auto codes = query("SELECT * FROM TST_CODIGOS", "codes");
    groups->Open();
    codes->Open();
    int appended = 0;
    groups->AfterPost = [&](Dataset &ds) {
        codes->Append();
        codes->FieldByName("TX_TABELA").SetAsString("GRUPO_" + ds.FieldByName("ID_GRUPO").AsString());
        codes->FieldByName("ID_CODIGO").SetAsInteger(ds.FieldByName("ID_GRUPO").AsInteger());
        codes->Post();
        // The counter limits the nested append to the first call. The nested Post fires AfterPost
        // again, which adds a second code but not a third group.
        if (appended++ == 0) { // a second row of the same dataset, once
            ds.Append();
            ds.FieldByName("ID_GRUPO").SetAsInteger(11);
            ds.Post();
        }
    };
    groups->Append();
    groups->FieldByName("ID_GRUPO").SetAsInteger(10);
    groups->Post();
    EXPECT_EQ(groups->State(), DatasetState::Browse);
    // Three original groups plus 10 and 11 make five, and each of the two group posts added one
    // code.
    EXPECT_EQ(groups->RecordCount(), 5);
    EXPECT_EQ(codes->RecordCount(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_CODIGOS").toInt(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_GRUPOS WHERE ID_GRUPO IN (10, 11)").toInt(), 2);
}

TEST_F(DbLayerTest, DeletingWhileWalkingVisitsEveryRow)
{
    auto q = query("SELECT * FROM TST_GRUPOS ORDER BY ID_GRUPO");
    q->Open();
    q->First();
    while (!q->Eof()) {
        // Delete leaves the cursor on the following row, so the loop moves with Next only when it
        // keeps a row; otherwise every other row would be skipped.
        if (q->FieldByName("ID_GRUPO").AsInteger() != 2)
            q->Delete();
        else
            q->Next();
    }
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TST_GRUPOS").toInt(), 1);
}

TEST_F(DbLayerTest, DisableControlsNestsAndTellsObserversOnceAtTheEnd)
{
    struct Counter : DatasetObserver {
        int changes = 0;
        void datasetChanged(Dataset &, DatasetChange, int) override { ++changes; }
        void datasetDestroyed(Dataset &) override {}
    } counter;
    auto q = query("SELECT * FROM TST_GRUPOS ORDER BY ID_GRUPO");
    q->Open();
    q->addObserver(&counter);
    q->DisableControls();
    q->DisableControls();
    q->Next();
    q->Last();
    q->EnableControls();
    // The count must return to zero before observers are told again.
    EXPECT_TRUE(q->ControlsDisabled());
    EXPECT_EQ(counter.changes, 0);
    q->EnableControls();
    EXPECT_FALSE(q->ControlsDisabled());
    // Both moves produce a single notification when the last EnableControls runs.
    EXPECT_EQ(counter.changes, 1);
    q->removeObserver(&counter);
}

namespace {

// A control bound to a row that writes what is "typed" in it when asked.
class PendingControl : public DatasetObserver {
public:
    // Registers on construction and unregisters on destruction, so the control must not outlive
    // the dataset.
    PendingControl(Dataset &dataset, QStringList &log) : m_dataset(dataset), m_log(log) { dataset.addObserver(this); }
    ~PendingControl() override { m_dataset.removeObserver(this); }
    void datasetChanged(Dataset &dataset, DatasetChange change, int) override
    {
        // Acts only when asked with UpdateRecord and only when something was typed, so other
        // notifications and an empty entry leave the row alone.
        if (change != DatasetChange::UpdateRecord || typed.isEmpty())
            return;
        m_log << QStringLiteral("UpdateRecord");
        dataset.FieldByName(QStringLiteral("TX_DESCRICAO")).SetAsString(typed);
        // Clearing typed turns a repeated UpdateRecord into a no-op.
        typed.clear();
    }
    void datasetDestroyed(Dataset &) override {}
    QString typed;

private:
    Dataset &m_dataset;
    QStringList &m_log;
};

} // namespace

TEST_F(DbLayerTest, BoundControlsHandOverWhatIsTypedBeforeAPost)
{
    exec("INSERT INTO TST_GRUPOS (ID_GRUPO, TX_DESCRICAO) VALUES (91, 'Antes')");
    auto q = query("SELECT * FROM TST_GRUPOS WHERE ID_GRUPO = 91");
    q->Open();
    QStringList log;
    q->BeforePost = [&log](Dataset &) { log << QStringLiteral("BeforePost"); };
    PendingControl control(*q, log);

    q->Edit();
    control.typed = QStringLiteral("Depois");
    q->Post();
    // UpdateRecord comes before BeforePost, so the typed value is already in the row when
    // BeforePost sees it.
    EXPECT_EQ(log, QStringList({"UpdateRecord", "BeforePost"}));
    EXPECT_EQ(scalar("SELECT TX_DESCRICAO FROM TST_GRUPOS WHERE ID_GRUPO = 91").toString(), QStringLiteral("Depois"));

    // An edit changed only in a control is posted, not cancelled, when the row is left.
    q->Edit();
    control.typed = QStringLiteral("Outra vez");
    q->CheckBrowseMode();
    // The row was changed only by the control's hand-over, yet leaving browse mode posts it
    // instead of cancelling.
    EXPECT_EQ(scalar("SELECT TX_DESCRICAO FROM TST_GRUPOS WHERE ID_GRUPO = 91").toString(), QStringLiteral("Outra vez"));
}
