// Display and edit formats of fields in the data-aware edit and the grid.

#include "UiTestSupport.h"

#include "platform/base/Currency.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"

// setLimit puts the first row in edit, writes the limit from its raw scaled integer and a fixed
// birth date, then posts. A raw 12345000 becomes 1234,5, so the scale is four decimal places.
class FormatsTest : public ClientWindowTest {
protected:
    void setLimit(qint64 raw)
    {
        table->First();
        table->Edit();
        field("VL_LIMITE").SetAsCurrency(Currency::fromRaw(raw));
        field("DT_NASCIMENTO").SetAsDateTime(QDateTime(QDate(1990, 3, 5), QTime(0, 0)));
        table->Post();
    }
};

TEST_F(FormatsTest, DefaultFormatsOfMoneyScaledNumbersAndDates)
{
    setLimit(12345000); // 1234,5
    // Money is displayed with a dot for thousands, a comma for decimals and two decimals. The edit
    // text drops the thousands separator.
    EXPECT_EQ(field("VL_LIMITE").DisplayText(), "1.234,50");
    EXPECT_EQ(field("VL_LIMITE").EditText(), "1234,50");
    // Integers and dates without a format show as they are.
    EXPECT_EQ(field("ID_CLIENTE").DisplayText(), "1");
    EXPECT_EQ(field("DT_NASCIMENTO").DisplayText(), "05/03/1990");

    // A declared format wins, and edits without its thousands and literals.
    field("VL_LIMITE").SetDisplayFormat("#,##0.000 %");
    // The value is not scaled by the percent sign. 1234,5 shows as "1.234,500 %" with the literal
    // appended.
    EXPECT_EQ(field("VL_LIMITE").DisplayText(), "1.234,500 %");
    EXPECT_EQ(field("VL_LIMITE").EditText(), "1234,500");
    field("VL_LIMITE").SetEditFormat("0.0");
    // An explicit edit format overrides the display format for edit text only.
    EXPECT_EQ(field("VL_LIMITE").EditText(), "1234,5");
    field("DT_NASCIMENTO").SetDisplayFormat("mm/yyyy");
    EXPECT_EQ(field("DT_NASCIMENTO").DisplayText(), "03/1990");
}

TEST_F(FormatsTest, TheEditShowsTheDisplayFormAndEditsTheEditForm)
{
    auto *edtLimite = add<DBEdit>("edtLimite", "VL_LIMITE");
    ShowActive(*window);
    setLimit(12345000);
    // While the edit has no focus it shows the display text. Focusing it switches to the edit
    // text.
    EXPECT_EQ(edtLimite->text(), "1.234,50");
    edtLimite->setFocus();
    EXPECT_EQ(edtLimite->text(), "1234,50");
    edtLimite->selectAll();
    TypeText(edtLimite, "2.500,75");
    other->setFocus();
    // Text typed in display form, with the thousands dot, is read as 2500,75, which is raw
    // 25007500.
    EXPECT_EQ(field("VL_LIMITE").AsCurrency(), Currency::fromRaw(25007500));
    EXPECT_EQ(edtLimite->text(), "2.500,75");

    // Text typed in the display form with its literal is read back.
    field("VL_LIMITE").SetDisplayFormat("0.00 %");
    edtLimite->setFocus();
    edtLimite->selectAll();
    TypeText(edtLimite, "12,5 %");
    other->setFocus();
    // "12,5 %" is read as 12,5 (raw 125000) with the literal stripped, then redisplayed with two
    // decimals.
    EXPECT_EQ(field("VL_LIMITE").AsCurrency(), Currency::fromRaw(125000));
    EXPECT_EQ(edtLimite->text(), "12,50 %");
    table->Cancel();
}

TEST_F(FormatsTest, GridCellsShowTheDisplayFormEditTheEditFormAndTitleTheLabel)
{
    setLimit(12345000);
    field("VL_LIMITE").SetDisplayLabel("Limite de crédito");
    auto *grid = add<DBGrid>("grdClientes");
    grid->SetDataSource(source);
    grid->AddColumn("TX_NOME", 20, "Nome");
    // An empty title makes the column take the field's display label.
    grid->AddColumn("VL_LIMITE", 12, QString());
    grid->AddColumn("TP_SITUACAO", 2, "Sit.");
    ShowActive(*window);
    QAbstractItemModel *model = grid->model();
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Limite de crédito");
    EXPECT_EQ(model->index(0, 1).data().toString(), "1.234,50");
    EXPECT_EQ(model->index(0, 1).data(DatasetModel::EditTextRole).toString(), "1234,50");
    // Only the first row was given a limit, so the second row's cell shows empty text.
    EXPECT_EQ(model->index(1, 1).data().toString(), "");

    grid->setCurrentIndex(model->index(0, 1));
    grid->setFocus();
    TypeText(grid, "99,9");
    // Return in the cell's editor, which is the focus widget, commits 99,9, which is raw 999000.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(field("VL_LIMITE").AsCurrency(), Currency::fromRaw(999000));
    EXPECT_EQ(model->index(0, 1).data().toString(), "99,90");
}
