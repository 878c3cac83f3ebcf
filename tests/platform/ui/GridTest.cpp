/*
 * Drives DBGrid against the fixture's client table. The grid is bound to the shared data source
 * with three columns (name, status and a read-only id), then the window is shown and the grid
 * focused. The tests check that grid and dataset share one current row, that typing starts an
 * edit, and that leaving the row or pressing Enter past the end posts or appends. They also check
 * that check box, pick list, lookup and embedded DBEdit editors write their field. Further tests
 * cover column events, incremental search, the cell colouring hook, and a grid that outlives the
 * dataset it owned.
 */
#include "UiTestSupport.h"

#include "platform/db/Field.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

class GridTest : public ClientWindowTest {
protected:
    void SetUp() override
    {
        ClientWindowTest::SetUp();
        grid = add<DBGrid>(QStringLiteral("grdLista"));
        grid->SetDataSource(source);
        grid->AddColumn(QStringLiteral("TX_NOME"), 30, QStringLiteral("Nome"));
        grid->AddColumn(QStringLiteral("TP_SITUACAO"), 2, QStringLiteral("Sit."));
        // The trailing true marks the id column read-only, which the read-only test relies on when
        // typing into it.
        grid->AddColumn(QStringLiteral("ID_CLIENTE"), 6, QStringLiteral("Código"), true);
        window->resize(600, 300);
        ShowActive(*window);
        grid->setFocus();
    }
    QModelIndex cell(int row, int column) const { return grid->model()->index(row, column); }
    QString text(int row, int column) const { return cell(row, column).data().toString(); }

    DBGrid *grid = nullptr;
};


TEST_F(GridTest, ColumnsDefinedAtRunTime)
{
    ASSERT_EQ(grid->model()->columnCount(), 3);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(text(2, 0), QStringLiteral("Cecília Araújo"));
    // Widths are counted in digit widths. A width of 30 gives at least 30 "0" advances, and a
    // width of 2 gives fewer than 6.
    int digit = grid->fontMetrics().horizontalAdvance(u'0');
    EXPECT_GE(grid->horizontalHeader()->sectionSize(0), 30 * digit);
    EXPECT_LT(grid->horizontalHeader()->sectionSize(1), 6 * digit);

    grid->SetColumnTitle(1, QStringLiteral("Situação"));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Situação"));
    // SetColumns replaces the whole column list.
    grid->SetColumns({{QStringLiteral("ID_CLIENTE"), 5, QStringLiteral("Id"), true}});
    EXPECT_EQ(grid->model()->columnCount(), 1);
}

TEST_F(GridTest, TheCurrentRowIsTheDatasetsBothWays)
{
    table->Last();
    EXPECT_EQ(grid->currentIndex().row(), 2);
    grid->setCurrentIndex(cell(1, 0));
    // RecNo counts from 1 while grid rows count from 0, so grid row 1 is record 2.
    EXPECT_EQ(table->RecNo(), 2);
    EXPECT_EQ(field("TX_NOME").AsString(), QStringLiteral("Bruno Lima"));
}

TEST_F(GridTest, TypingEditsTheCellAndLeavingTheRowPostsIt)
{
    grid->setCurrentIndex(cell(0, 0));
    TypeText(grid, QStringLiteral("Ana Maria"));
    EXPECT_EQ(table->State(), DatasetState::Edit) << "the dataset is in edit as soon as the cell is";
    // Return is sent to the cell editor that typing opened. It commits the text and moves to the
    // next column.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(field("TX_NOME").AsString(), QStringLiteral("Ana Maria"));
    EXPECT_EQ(grid->currentIndex().column(), 1) << "Enter moves to the next cell";
    grid->setCurrentIndex(cell(1, 1));
    // Moving to another row posts the edit, returning the dataset to Browse.
    EXPECT_EQ(table->State(), DatasetState::Browse);
    table->First();
    EXPECT_EQ(field("TX_NOME").AsString(), QStringLiteral("Ana Maria"));
}

TEST_F(GridTest, ReadOnlyColumnsAndGridsDoNotEdit)
{
    grid->setCurrentIndex(cell(0, 2));
    // Typing into the read-only id column leaves the dataset in Browse.
    TypeText(grid, QStringLiteral("9"));
    EXPECT_EQ(table->State(), DatasetState::Browse);
    // Making the whole grid read-only blocks editable columns too.
    grid->SetReadOnly(true);
    grid->setCurrentIndex(cell(0, 0));
    TypeText(grid, QStringLiteral("x"));
    EXPECT_EQ(table->State(), DatasetState::Browse);
}

TEST_F(GridTest, EnterPastTheLastCellAppendsUnlessInsertIsOff)
{
    grid->setCurrentIndex(cell(2, 2));
    // Return on the last cell of the last row appends a record and moves to the first cell of the
    // new row.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(table->State(), DatasetState::Insert);
    EXPECT_EQ(table->RecordCount(), 4);
    EXPECT_EQ(grid->currentIndex(), cell(3, 0));
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(table->State(), DatasetState::Browse) << "Esc drops the new row";
    EXPECT_EQ(table->RecordCount(), 3);

    // With inserting off, the same Return neither appends nor moves.
    grid->SetAllowInsert(false);
    grid->setCurrentIndex(cell(2, 2));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(table->RecordCount(), 3);
    EXPECT_EQ(grid->currentIndex(), cell(2, 2));
}

TEST_F(GridTest, CheckBoxColumnStoresItsTwoValues)
{
    // "A" shows as checked and "I" as unchecked. Space and a mouse click each toggle the stored
    // value.
    grid->SetCheckBoxEditor(QStringLiteral("TP_SITUACAO"), QStringLiteral("A"), QStringLiteral("I"));
    EXPECT_TRUE(grid->IsChecked(cell(0, 1)));
    EXPECT_FALSE(grid->IsChecked(cell(1, 1)));
    grid->setCurrentIndex(cell(1, 1));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(field("TP_SITUACAO").AsString(), QStringLiteral("A"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell(1, 1)).center());
    EXPECT_EQ(field("TP_SITUACAO").AsString(), QStringLiteral("I"));
    TypeText(grid, QStringLiteral("x"));
    EXPECT_EQ(field("TP_SITUACAO").AsString(), QStringLiteral("I")) << "no text editor on a check box";
    table->Cancel();
}

TEST_F(GridTest, PickListColumnShowsCaptionsAndStoresValues)
{
    // Captions pair with stored values by position. The editor is named "cmb" plus the field name,
    // and cells show the caption for the stored value.
    DBComboBox *combo = grid->SetPickList(QStringLiteral("TP_SITUACAO"), {QStringLiteral("Ativo"), QStringLiteral("Inativo")},
                                          {QStringLiteral("A"), QStringLiteral("I")});
    EXPECT_EQ(combo->objectName(), QStringLiteral("cmbTP_SITUACAO"));
    EXPECT_EQ(grid->CellText(cell(0, 1)), QStringLiteral("Ativo"));
    EXPECT_EQ(grid->CellText(cell(1, 1)), QStringLiteral("Inativo"));
    EXPECT_EQ(grid->CellText(cell(0, 0)), text(0, 0)) << "other columns show their own text";

    grid->setCurrentIndex(cell(0, 1));
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_EQ(grid->ActiveEditor(), combo);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Ativo"));
    combo->setCurrentIndex(1);
    // QComboBox only emits activated on user interaction, so the test emits it by hand after
    // picking index 1.
    Q_EMIT combo->activated(1);
    EXPECT_EQ(field("TP_SITUACAO").AsString(), QStringLiteral("I"));
    EXPECT_EQ(grid->CellText(cell(0, 1)), QStringLiteral("Inativo"));
    table->Cancel();
}

TEST_F(GridTest, LookupColumnShowsTheListsTextAndStoresTheKey)
{
    MemTable situacoes;
    situacoes.AddField(QStringLiteral("CD_SITUACAO"), FieldType::String, 1);
    situacoes.AddField(QStringLiteral("TX_DESCRICAO"), FieldType::String, 20);
    situacoes.Open();
    for (const auto &[codigo, descricao] : {std::pair{"A", "Em dia"}, std::pair{"I", "Bloqueado"}}) {
        situacoes.Append();
        situacoes.FieldByName(QStringLiteral("CD_SITUACAO")).SetAsString(QString::fromLatin1(codigo));
        situacoes.FieldByName(QStringLiteral("TX_DESCRICAO")).SetAsString(QString::fromLatin1(descricao));
        situacoes.Post();
    }
    // The cell stores the CD_SITUACAO key and shows the TX_DESCRICAO of the lookup row with that
    // key.
    DBLookupCombo *combo = grid->SetLookupList(QStringLiteral("TP_SITUACAO"), &situacoes, QStringLiteral("CD_SITUACAO"),
                                               QStringLiteral("TX_DESCRICAO"));
    EXPECT_EQ(grid->CellText(cell(0, 1)), QStringLiteral("Em dia"));
    EXPECT_EQ(grid->CellText(cell(1, 1)), QStringLiteral("Bloqueado"));

    grid->setCurrentIndex(cell(0, 1));
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_EQ(grid->ActiveEditor(), combo);
    combo->setCurrentIndex(1);
    Q_EMIT combo->activated(1);
    EXPECT_EQ(field("TP_SITUACAO").AsString(), QStringLiteral("I"));
    EXPECT_EQ(grid->CellText(cell(0, 1)), QStringLiteral("Bloqueado"));
    table->Cancel();
    grid->setFocus();
}

TEST_F(GridTest, AGridOutlivesTheDatasetOfItsOwnDataSource)
{
    auto itens = ClientTable();
    auto *detalhe = add<DBGrid>(QStringLiteral("grdItens"));
    detalhe->SetDataSet(itens.get());
    detalhe->AddColumn(QStringLiteral("TX_NOME"), 20, QStringLiteral("Nome"));
    ASSERT_EQ(detalhe->model()->rowCount(), 3);
    // Once the owned dataset is freed, the grid drops its reference and shows no rows instead of
    // reading the freed table.
    itens.reset();  // a window's own query, freed before its widgets
    EXPECT_EQ(detalhe->DataSet(), nullptr);
    EXPECT_EQ(detalhe->model()->rowCount(), 0);
}

TEST_F(GridTest, EmbeddedEditorRunsItsOwnEventsAndWritesItsField)
{
    auto *edtNome = new DBEdit(window.get());
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->Bind(source, QStringLiteral("TX_NOME"));
    QStringList log;
    ControlEvents::Of(edtNome).OnEnter = [&] { log << QStringLiteral("enter"); };
    ControlEvents::Of(edtNome).OnExit = [&] { log << QStringLiteral("exit ") + field("TX_NOME").AsString(); };
    // The custom editor is reparented into the grid's viewport and shown over the current cell.
    grid->SetCustomEditor(QStringLiteral("TX_NOME"), edtNome);
    EXPECT_EQ(edtNome->parentWidget(), grid->viewport());

    grid->setCurrentIndex(cell(1, 0));
    // The first typed letter opens the custom editor carrying that letter, so "eatriz" completes
    // "Beatriz".
    TypeText(grid, QStringLiteral("B"));
    ASSERT_EQ(grid->ActiveEditor(), edtNome);
    EXPECT_TRUE(edtNome->isVisible());
    EXPECT_TRUE(edtNome->hasFocus());
    TypeText(edtNome, QStringLiteral("eatriz"));
    QTest::keyClick(edtNome, Qt::Key_Return);
    EXPECT_FALSE(edtNome->isVisible());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->currentIndex(), cell(1, 1));
    // The editor's own enter and exit handlers run, and the field already holds the new name when
    // exit runs.
    EXPECT_EQ(log, (QStringList{"enter", "exit Beatriz"}));
    table->Cancel();
}

// The row's changes dropped from outside the grid (a window's "Cancelar",
// whose button takes no focus): the embedded editor closes with them.
TEST_F(GridTest, AnEmbeddedEditorClosesWhenTheRowsChangesAreDropped)
{
    auto *edtNome = new DBEdit(window.get());
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->Bind(source, QStringLiteral("TX_NOME"));
    grid->SetCustomEditor(QStringLiteral("TX_NOME"), edtNome);
    grid->setCurrentIndex(cell(1, 0));
    const QString antes = field("TX_NOME").AsString();
    TypeText(grid, QStringLiteral("Z"));
    ASSERT_EQ(grid->ActiveEditor(), edtNome);
    // Cancelling from outside closes the editor without writing its text back.
    table->Cancel();
    EXPECT_EQ(grid->ActiveEditor(), nullptr);
    EXPECT_FALSE(edtNome->isVisible());
    EXPECT_EQ(field("TX_NOME").AsString(), antes);
    EXPECT_EQ(table->State(), DatasetState::Browse) << "closing it wrote nothing";
}

TEST_F(GridTest, ColumnEventsTitleClicksDoubleClicksAndSearch)
{
    QStringList log;
    grid->OnColExit = [&] { log << QStringLiteral("exit ") + grid->SelectedField(); };
    grid->OnColEnter = [&] { log << QStringLiteral("enter ") + grid->SelectedField(); };
    grid->OnTitleButtonClick = [&](const QString &field) { log << QStringLiteral("title ") + field; };
    grid->OnDblClick = [&] { log << QStringLiteral("dbl ") + field("TX_NOME").AsString(); };
    grid->setCurrentIndex(cell(0, 0));
    // Clearing the log here drops the events from placing the cursor on the first cell.
    log.clear();
    grid->setCurrentIndex(cell(0, 1));
    Q_EMIT grid->horizontalHeader()->sectionClicked(2);
    grid->SetReadOnly(true);
    // The double-click moves to row 2, column 0, so column exit and enter precede the double-click
    // entry.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell(2, 0)).center());
    EXPECT_EQ(log, (QStringList{"exit TX_NOME", "enter TP_SITUACAO", "title ID_CLIENTE", "exit TP_SITUACAO",
                                "enter TX_NOME", "dbl Cecília Araújo"}));

    grid->SetSearchField(QStringLiteral("TX_NOME"));
    // The typed "br" finds "Bruno Lima", so the search matches a prefix without regard to case.
    TypeText(grid, QStringLiteral("br"));
    EXPECT_EQ(field("TX_NOME").AsString(), QStringLiteral("Bruno Lima"));
}

TEST_F(GridTest, RowPaintingHookColoursMarkedRows)
{
    // The hook receives the row and the field name and only overrides what it sets. Here it
    // colours every cell of rows whose status is "I".
    grid->OnCalcCellColors = [this](int row, const QString &, DBGrid::CellColors &colors) {
        if (grid->RowValue(row, QStringLiteral("TP_SITUACAO")).toString() == QStringLiteral("I"))
            colors.background = Qt::cyan;
    };
    DBGrid::CellColors marked, plain;
    grid->CellColorsOf(cell(1, 0), marked);
    grid->CellColorsOf(cell(0, 0), plain);
    EXPECT_EQ(marked.background, QColor(Qt::cyan));
    // A colour left unset by the hook stays an invalid QColor.
    EXPECT_FALSE(plain.background.isValid());
    QImage picture = grid->viewport()->grab().toImage();
    QPoint inMarkedRow = grid->visualRect(cell(1, 2)).topLeft() + QPoint(2, 2);
    // The grab is in device pixels, so the logical point is scaled by the device pixel ratio.
    EXPECT_EQ(picture.pixelColor(inMarkedRow * picture.devicePixelRatio()), QColor(Qt::cyan));
}

TEST_F(GridTest, APostWritesWhatIsTypedInTheCell)
{
    grid->setCurrentIndex(cell(0, 0));
    TypeText(grid, QStringLiteral("Ana Clara"));
    // Posting from the dataset picks up text still pending in the open cell editor.
    table->Post();
    EXPECT_EQ(field("TX_NOME").AsString(), QStringLiteral("Ana Clara"));
}

} // namespace
