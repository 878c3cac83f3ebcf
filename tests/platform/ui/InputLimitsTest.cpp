// Data-aware controls stop typing at the column's width and refuse a number
// past its range with a message, the value left as it was.

#include "UiTestSupport.h"

#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "support/ScriptedDialogService.h"

class InputLimitsTest : public ClientWindowTest {};

TEST_F(InputLimitsTest, TextControlsStopAtTheColumnsWidth)
{
    auto *edtCpf = add<DBEdit>("edtCpf", "TX_CPF");          // 11
    auto *memTelefone = add<DBMemo>("memTelefone", "TX_TELEFONE"); // 14
    auto *cbxNome = add<DBComboBox>("cbxNome");
    cbxNome->setEditable(true);
    cbxNome->Bind(source, "TX_NOME"); // 40
    auto *memObservacoes = add<DBMemo>("memObservacoes", "TL_OBSERVACOES");
    ShowActive(*window);

    edtCpf->setFocus();
    TypeText(edtCpf, "123456789012345");
    EXPECT_EQ(edtCpf->text(), "12345678901");

    memTelefone->setFocus();
    TypeText(memTelefone, "(11) 98765-4321 ramal");
    EXPECT_EQ(memTelefone->toPlainText(), "(11) 98765-432");
    // Typing in the middle of a full memo takes back what was typed there.
    QTextCursor cursor = memTelefone->textCursor();
    cursor.setPosition(1);
    memTelefone->setTextCursor(cursor);
    TypeText(memTelefone, "9");
    EXPECT_EQ(memTelefone->toPlainText(), "(11) 98765-432");

    cbxNome->setFocus();
    cbxNome->lineEdit()->selectAll();
    TypeText(cbxNome->lineEdit(), QString(45, u'x'));
    EXPECT_EQ(cbxNome->currentText().size(), 40);

    // A memo over a long text has no width.
    memObservacoes->setFocus();
    TypeText(memObservacoes, QString(300, u'y'));
    EXPECT_EQ(memObservacoes->toPlainText().size(), 300);

    other->setFocus();
    EXPECT_EQ(field("TX_CPF").AsString(), "12345678901");
    EXPECT_EQ(field("TX_TELEFONE").AsString(), "(11) 98765-432");
    table->Cancel();
}

TEST_F(InputLimitsTest, ANumberPastTheColumnIsRefusedWithAMessage)
{
    auto *edtCidade = add<DBEdit>("edtCidade", "ID_CIDADE");
    ShowActive(*window);
    ScopedScriptedDialogs dialogs;
    dialogs->Answer(DialogService::Ok);
    edtCidade->setFocus();
    TypeText(edtCidade, "99999999999");
    other->setFocus();
    ASSERT_FALSE(dialogs->shown().empty());
    EXPECT_TRUE(dialogs->lastText().contains("grande demais para o campo ID_CIDADE"))
        << dialogs->lastText().toStdString();
    EXPECT_TRUE(field("ID_CIDADE").IsNull());
    EXPECT_EQ(QApplication::focusWidget(), edtCidade) << "the focus stays where the value is wrong";
    table->Cancel();
}
