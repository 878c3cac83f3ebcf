/*
 * Tests of data-aware controls on the ClientWindowTest fixture. Each test adds a control bound to
 * a field of the fixture's table with add<>, then shows the window. It then moves rows, types keys
 * and moves focus to the fixture's `other` widget to check when values flow from the current row
 * into the control and back. The tests cover three things. Typing starts edit only when the data
 * source allows AutoEdit and the field is writable. Text edits write on leaving or on Post, while
 * check boxes, radio groups and combos write on the click or key. Masks, dates and amounts are
 * parsed from typed text. Error dialogs from invalid input are answered by a scripted dialog
 * service set up in the test.
 */
#include "UiTestSupport.h"

#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"
#include "platform/base/Exception.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBCurrencyEdit.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DataSource.h"
#include "support/ScriptedDialogService.h"

#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <vector>

using ControlsTest = ClientWindowTest;

TEST_F(ControlsTest, EditShowsTheRowAndWritesWhenTheFocusLeaves)
{
    auto *edtNome = add<DBEdit>(QStringLiteral("edtNome"), QStringLiteral("TX_NOME"));
    ShowActive(*window);
    EXPECT_EQ(edtNome->text(), QStringLiteral("Ana Souza"));
    // Moving to the next row reloads the control from that row.
    table->Next();
    EXPECT_EQ(edtNome->text(), QStringLiteral("Bruno Lima")) << "follows the current row";
    // No limit is set in this test, yet the edit is expected to allow only 40 characters.
    EXPECT_EQ(edtNome->maxLength(), 40);

    edtNome->setFocus();
    edtNome->selectAll();
    // Typing starts edit but the text stays in the control; the field is only written when focus
    // moves to `other`, and Post keeps that value.
    TypeText(edtNome, QStringLiteral("João"));
    EXPECT_EQ(table->State(), DatasetState::Edit) << "typing puts the dataset into edit";
    EXPECT_EQ(field("TX_NOME").AsString(), QStringLiteral("Bruno Lima")) << "not yet written";
    other->setFocus();
    EXPECT_EQ(field("TX_NOME").AsString(), QStringLiteral("João"));
    table->Post();
    EXPECT_EQ(field("TX_NOME").AsString(), QStringLiteral("João"));
}

TEST_F(ControlsTest, APostWritesWhatIsStillTypedAndEscDropsIt)
{
    auto *edtNome = add<DBEdit>(QStringLiteral("edtNome"), QStringLiteral("TX_NOME"));
    ShowActive(*window);
    edtNome->setFocus();
    edtNome->selectAll();
    TypeText(edtNome, QStringLiteral("Ana Paula"));
    // Post writes the text still pending in the focused edit before saving, so the field gets it
    // and the dataset is back in browse.
    table->Post();
    EXPECT_EQ(field("TX_NOME").AsString(), QStringLiteral("Ana Paula"));
    EXPECT_EQ(table->State(), DatasetState::Browse);

    edtNome->selectAll();
    TypeText(edtNome, QStringLiteral("Outra"));
    // Typing put the row in edit again; Esc brings back the field's value, so leaving writes
    // nothing new, and the closing Cancel ends the edit.
    QTest::keyClick(edtNome, Qt::Key_Escape);
    EXPECT_EQ(edtNome->text(), QStringLiteral("Ana Paula"));
    other->setFocus();
    EXPECT_EQ(field("TX_NOME").AsString(), QStringLiteral("Ana Paula"));
    table->Cancel();
}

TEST_F(ControlsTest, CancelShowsTheFieldAgainAndEmptyTextStoresNull)
{
    auto *edtNome = add<DBEdit>(QStringLiteral("edtNome"), QStringLiteral("TX_NOME"));
    ShowActive(*window);
    edtNome->setFocus();
    edtNome->selectAll();
    TypeText(edtNome, QStringLiteral("Zé"));
    // Cancel drops the typed text and reloads the control with the stored value.
    table->Cancel();
    EXPECT_EQ(edtNome->text(), QStringLiteral("Ana Souza"));

    edtNome->selectAll();
    // Deleting all the text and leaving stores null rather than an empty string.
    QTest::keyClick(edtNome, Qt::Key_Delete);
    other->setFocus();
    EXPECT_TRUE(field("TX_NOME").IsNull());
    table->Cancel();
}

TEST_F(ControlsTest, ReadOnlyFieldsAndDataSourcesWithoutAutoEditRefuseTyping)
{
    auto *edtNome = add<DBEdit>(QStringLiteral("edtNome"), QStringLiteral("TX_NOME"));
    ShowActive(*window);
    // With AutoEdit off, keys neither start edit nor change the text.
    source->AutoEdit = false;
    edtNome->setFocus();
    TypeText(edtNome, QStringLiteral("x"));
    EXPECT_EQ(table->State(), DatasetState::Browse);
    EXPECT_EQ(edtNome->text(), QStringLiteral("Ana Souza"));

    source->AutoEdit = true;
    // A read-only field refuses typing even with AutoEdit back on.
    field("TX_NOME").SetReadOnly(true);
    TypeText(edtNome, QStringLiteral("x"));
    EXPECT_EQ(table->State(), DatasetState::Browse);
    EXPECT_EQ(edtNome->text(), QStringLiteral("Ana Souza"));
}

TEST_F(ControlsTest, MaskedEditStoresTheDigitsAndRefusesAnIncompleteText)
{
    auto *edtCPF = add<DBEdit>(QStringLiteral("edtCPF"), QStringLiteral("TX_CPF"));
    // ";0" makes the CPF field store digits only; the phone mask has no such part and stores the
    // text with its literals, as the phone field check shows.
    edtCPF->SetEditMask(QStringLiteral("000.000.000-00;0;_"));
    auto *edtTelefone = add<DBEdit>(QStringLiteral("edtTelefone"), QStringLiteral("TX_TELEFONE"));
    edtTelefone->SetEditMask(QStringLiteral("(99) 9999-9999"));
    ShowActive(*window);
    // Unfocused and empty, the edit shows nothing; focus brings up the blanks of the mask.
    EXPECT_EQ(edtCPF->text(), QString()) << "an empty masked edit shows nothing while it has no focus";

    edtCPF->setFocus();
    EXPECT_EQ(edtCPF->text(), QStringLiteral("___.___.___-__"));
    edtCPF->setCursorPosition(0);
    // The 'a' is refused at a digit position and the following digits go on filling, skipping the
    // dots and dash.
    TypeText(edtCPF, QStringLiteral("123a45678901"));
    EXPECT_EQ(edtCPF->text(), QStringLiteral("123.456.789-01")) << "the letter is refused";
    edtTelefone->setFocus();
    // Moving focus to the phone edit is what writes the CPF field.
    EXPECT_EQ(field("TX_CPF").AsString(), QStringLiteral("12345678901"));
    edtTelefone->setCursorPosition(0);
    TypeText(edtTelefone, QStringLiteral("1123456789"));
    other->setFocus();
    EXPECT_EQ(field("TX_TELEFONE").AsString(), QStringLiteral("(11) 2345-6789"));
    table->Post();

    // A CPF with a digit missing: leaving the edit shows the error and keeps the focus there.
    ScopedScriptedDialogs dialogs;
    // Queues the OK that answers the error dialog raised on leaving an incomplete text.
    dialogs->Answer(DialogService::Ok);
    edtCPF->setFocus();
    edtCPF->setCursorPosition(0);
    // Delete at the start blanks the first position, leaving a required position empty.
    QTest::keyClick(edtCPF, Qt::Key_Delete);
    EXPECT_EQ(edtCPF->text(), QStringLiteral("_23.456.789-01"));
    // Leaving is refused: the invalid-input message is shown, focus comes back, and the field
    // keeps its last valid digits.
    other->setFocus();
    EXPECT_EQ(dialogs->lastText(), DBEdit::InvalidInputMessage());
    EXPECT_TRUE(edtCPF->hasFocus());
    EXPECT_EQ(field("TX_CPF").AsString(), QStringLiteral("12345678901"));
    // The post refuses it too, and the row stays in edit.
    EXPECT_THROW(table->Post(), Exception);
    EXPECT_EQ(table->State(), DatasetState::Edit);
    QTest::keyClick(edtCPF, Qt::Key_Escape);
    table->Post();
    EXPECT_EQ(field("TX_CPF").AsString(), QStringLiteral("12345678901"));
}

TEST_F(ControlsTest, MaskedEditWithoutFieldGivesItsValue)
{
    // With no field bound, the mask still lays out a value set in code and gives it back without
    // literals.
    auto *edtDocumento = add<DBEdit>(QStringLiteral("edtDocumento"));
    edtDocumento->SetEditMask(QStringLiteral("##.###.###/####-##;0;_"));
    edtDocumento->SetMaskedValue(QStringLiteral("12345678000195"));
    EXPECT_EQ(edtDocumento->text(), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(edtDocumento->MaskedValue(), QStringLiteral("12345678000195"));
}

TEST_F(ControlsTest, CheckBoxStoresItsTwoValuesAtOnce)
{
    auto *chkAtivo = add<DBCheckBox>(QStringLiteral("chkAtivo"), QStringLiteral("TP_SITUACAO"));
    // Checked stores the first value and unchecked the second; the first row holds "A" and the
    // second "I".
    chkAtivo->SetValues(QStringLiteral("A"), QStringLiteral("I"));
    int clicks = 0;
    QObject::connect(chkAtivo, &QCheckBox::clicked, [&] { ++clicks; });
    ShowActive(*window);
    EXPECT_TRUE(chkAtivo->isChecked());
    table->Next();
    EXPECT_FALSE(chkAtivo->isChecked());
    // A click writes the field at once without leaving the control, and clicked fires once.
    chkAtivo->click();
    EXPECT_EQ(field("TP_SITUACAO").AsString(), QStringLiteral("A"));
    EXPECT_EQ(table->State(), DatasetState::Edit);
    EXPECT_EQ(clicks, 1);
    table->Cancel();
    EXPECT_FALSE(chkAtivo->isChecked());

    source->AutoEdit = false;
    // With AutoEdit off the click is undone: the box stays unchecked and the dataset stays in
    // browse.
    chkAtivo->click();
    EXPECT_FALSE(chkAtivo->isChecked()) << "no edit, no change";
    EXPECT_EQ(table->State(), DatasetState::Browse);
}

TEST_F(ControlsTest, RadioGroupMapsCaptionsToValues)
{
    auto *rgpSituacao = add<DBRadioGroup>(QStringLiteral("rgpSituacao"), QStringLiteral("TP_SITUACAO"));
    // Captions and values pair by position, so the third button stores "B".
    rgpSituacao->SetItems({QStringLiteral("Ativo"), QStringLiteral("Inativo"), QStringLiteral("Bloqueado")},
                          {QStringLiteral("A"), QStringLiteral("I"), QStringLiteral("B")});
    int clicks = 0;
    rgpSituacao->OnClick = [&] { ++clicks; };
    ShowActive(*window);
    EXPECT_EQ(rgpSituacao->ItemIndex(), 0);
    table->Next();
    EXPECT_EQ(rgpSituacao->ItemIndex(), 1);
    auto buttons = rgpSituacao->findChildren<QRadioButton *>();
    ASSERT_EQ(buttons.size(), 3);
    // Clicking writes "B" at once and calls OnClick exactly once.
    buttons[2]->click();
    EXPECT_EQ(field("TP_SITUACAO").AsString(), QStringLiteral("B"));
    EXPECT_EQ(clicks, 1);
    table->Edit();
    // A stored value that matches no item clears the selection to -1.
    field("TP_SITUACAO").SetAsString(QStringLiteral("X"));
    EXPECT_EQ(rgpSituacao->ItemIndex(), -1) << "a value of no item";
    table->Cancel();

    auto *rgpProcurar = add<DBRadioGroup>(QStringLiteral("rgpProcurar"));
    // With no list of values, Value gives the caption of the chosen item.
    rgpProcurar->SetItems({QStringLiteral("Nome"), QStringLiteral("CPF")});
    rgpProcurar->SetItemIndex(1);
    EXPECT_EQ(rgpProcurar->Value(), QStringLiteral("CPF"));
}

TEST_F(ControlsTest, ComboMapsCaptionsToStoredLettersAndIsRebuiltAtRunTime)
{
    auto *cmbTabela = add<DBComboBox>(QStringLiteral("cmbTabela"), QStringLiteral("TP_SITUACAO"));
    cmbTabela->SetItems({QStringLiteral("Ativo"), QStringLiteral("Inativo")}, {QStringLiteral("A"), QStringLiteral("I")});
    ShowActive(*window);
    EXPECT_EQ(cmbTabela->currentText(), QStringLiteral("Ativo"));
    table->Next();
    EXPECT_EQ(cmbTabela->currentText(), QStringLiteral("Inativo"));

    cmbTabela->setFocus();
    // Key_Up moves from "Inativo" to "Ativo", which is stored at once as "A".
    QTest::keyClick(cmbTabela, Qt::Key_Up);
    EXPECT_EQ(field("TP_SITUACAO").AsString(), QStringLiteral("A")) << "a choice is stored at once";
    table->Cancel();

    // Replacing the items refreshes the shown text: the current row holds "I", which has no item
    // now, so the combo shows nothing until a row holding "A" is current.
    cmbTabela->SetItems({QStringLiteral("Varejo")}, {QStringLiteral("A")});
    EXPECT_EQ(cmbTabela->currentText(), QString()) << "I is no longer offered";
    table->First();
    EXPECT_EQ(cmbTabela->currentText(), QStringLiteral("Varejo"));
    EXPECT_EQ(cmbTabela->Value(), QStringLiteral("A"));
}

TEST_F(ControlsTest, DateEditCanBeEmptyAndRefusesANonDate)
{
    auto *edtNascimento = add<DBDateEdit>(QStringLiteral("edtNascimento"), QStringLiteral("DT_NASCIMENTO"));
    ShowActive(*window);
    // The date field starts null and the edit reports itself empty.
    EXPECT_TRUE(edtNascimento->IsEmpty());
    edtNascimento->setFocus();
    edtNascimento->setCursorPosition(0);
    // Digits fill the day, month and year positions in that order, so 05031980 reads as 5 March
    // 1980.
    TypeText(edtNascimento, QStringLiteral("05031980"));
    other->setFocus();
    EXPECT_EQ(field("DT_NASCIMENTO").AsDateTime().date(), QDate(1980, 3, 5));
    EXPECT_EQ(edtNascimento->text(), QStringLiteral("05/03/1980"));

    edtNascimento->setFocus();
    edtNascimento->selectAll();
    // Clearing the edit and leaving stores null.
    QTest::keyClick(edtNascimento, Qt::Key_Delete);
    other->setFocus();
    EXPECT_TRUE(field("DT_NASCIMENTO").IsNull());

    ScopedScriptedDialogs dialogs;
    dialogs->Answer(DialogService::Ok);
    edtNascimento->setFocus();
    edtNascimento->setCursorPosition(0);
    // 31022024 fills every position but is no real date; leaving shows one dialog and keeps the
    // focus, and Esc plus Cancel drop the text.
    TypeText(edtNascimento, QStringLiteral("31022024"));
    other->setFocus();
    EXPECT_EQ(dialogs->shown().size(), 1u) << "31/02 is no date";
    EXPECT_TRUE(edtNascimento->hasFocus());
    QTest::keyClick(edtNascimento, Qt::Key_Escape);
    table->Cancel();

    // An unbound date edit has no date until SetDate gives it one.
    auto *edtInicio = add<DBDateEdit>(QStringLiteral("edtInicio"));
    EXPECT_FALSE(edtInicio->Date().has_value());
    edtInicio->SetDate(EncodeDate(2024, 12, 31));
    EXPECT_EQ(edtInicio->Date(), EncodeDate(2024, 12, 31));
}

TEST_F(ControlsTest, CurrencyEditShowsTheFormatAndReadsWhatUsersType)
{
    auto *edtLimite = add<DBCurrencyEdit>(QStringLiteral("edtLimite"), QStringLiteral("VL_LIMITE"));
    ShowActive(*window);
    table->Edit();
    // Raw amounts are in ten-thousandths (12,5 parses to 125000 below), so 12345670 is 1234,5670:
    // unfocused it shows 1.234,57, and focused it shows the plain 1234,567.
    field("VL_LIMITE").SetAsCurrency(Currency::fromRaw(12345670));
    EXPECT_EQ(edtLimite->text(), QStringLiteral("1.234,57"));
    edtLimite->setFocus();
    EXPECT_EQ(edtLimite->text(), QStringLiteral("1234,567")) << "the plain number while editing";
    edtLimite->selectAll();
    // "2.500,5" reads as 2500.5, raw 25005000, and is shown again with two decimals.
    TypeText(edtLimite, QStringLiteral("2.500,5"));
    other->setFocus();
    EXPECT_EQ(field("VL_LIMITE").AsCurrency(), Currency::fromRaw(25005000));
    EXPECT_EQ(edtLimite->text(), QStringLiteral("2.500,50"));

    // ',' is a decimal comma, and in these cases '12.5' reads as a decimal while '1.234' and
    // '1.234.567,89' read '.' as thousands; letters or two commas give nullopt.
    const std::pair<const char *, std::optional<qint64>> typed[] = {
        {"12,5", 125000}, {"12.5", 125000}, {"1.234", 12340000}, {"1.234.567,89", 12345678900},
        {"-3", -30000},   {"abc", std::nullopt}, {"1,2,3", std::nullopt},
    };
    for (const auto &[text, raw] : typed) {
        std::optional<Currency> value = DBCurrencyEdit::ParseAmount(QString::fromLatin1(text));
        // ASSERT stops at a wrong presence, so *raw is only compared when both sides hold a value.
        ASSERT_EQ(value.has_value(), raw.has_value()) << text;
        if (raw) {
            EXPECT_EQ(value->raw(), *raw) << text;
        }
    }
    table->Cancel();
}

TEST_F(ControlsTest, MemoKeepsEnterAndWritesOnExit)
{
    auto *edtObservacoes = add<DBMemo>(QStringLiteral("edtObservacoes"), QStringLiteral("TL_OBSERVACOES"));
    ShowActive(*window);
    edtObservacoes->setFocus();
    TypeText(edtObservacoes, QStringLiteral("Linha 1"));
    // Return puts a line break into the memo instead of leaving it; the field gets both lines
    // joined by \n.
    QTest::keyClick(edtObservacoes, Qt::Key_Return);
    TypeText(edtObservacoes, QStringLiteral("Linha 2"));
    other->setFocus();
    EXPECT_EQ(field("TL_OBSERVACOES").AsString(), QStringLiteral("Linha 1\nLinha 2"));
    table->Cancel();
}

// A value assigned reaches the controls of its field (and those showing a
// calculated value, which may follow any field); the window hears which
// field changed.
TEST_F(ControlsTest, AValueReachesTheControlsOfItsOwnFieldOnly)
{
    // The calculated field copies TX_NOME on each recalculation, so its control must also reload
    // when the name changes.
    table->AddCalculatedField(QStringLiteral("TX_RESUMO"), FieldType::String, 60);
    table->OnCalcFields = [](Dataset &d) {
        d.FieldByName(QStringLiteral("TX_RESUMO")).SetAsString(d.FieldByName(QStringLiteral("TX_NOME")).AsString());
    };
    std::map<QString, int> cargas;
    std::vector<std::unique_ptr<FieldLink>> ligacoes;
    // `nome` is a copy per pass, captured by value so each link counts under its own name.
    for (const QString nome : {QStringLiteral("TX_NOME"), QStringLiteral("VL_LIMITE"), QStringLiteral("TX_RESUMO")}) {
        auto ligacao = std::make_unique<FieldLink>();
        ligacao->OnLoad = [&cargas, nome] { ++cargas[nome]; };
        ligacao->SetFieldName(nome);
        ligacao->SetDataSource(source);
        ligacoes.push_back(std::move(ligacao));
    }
    QStringList mudados;
    source->OnDataChange = [&] {
        // A null ChangedField means the whole row changed, recorded as "(linha)".
        mudados << (source->ChangedField() ? source->ChangedField()->FieldName() : QStringLiteral("(linha)"));
    };
    // Clears the loads done while linking, so only the changes below are counted.
    cargas.clear();

    table->Edit();
    field("VL_LIMITE").SetAsCurrency(Currency::fromDouble(150));
    // Setting the amount reloads only the amount's control.
    EXPECT_EQ(cargas, (std::map<QString, int>{{QStringLiteral("VL_LIMITE"), 1}}));
    // The calculated value follows the name: its control shows the new one.
    field("TX_NOME").SetAsString(QStringLiteral("Ana Maria"));
    // The name change reloads the name's control and the calculated one; VL_LIMITE is still 1 from
    // before.
    EXPECT_EQ(cargas, (std::map<QString, int>{{QStringLiteral("TX_NOME"), 1},
                                              {QStringLiteral("VL_LIMITE"), 1},
                                              {QStringLiteral("TX_RESUMO"), 1}}));
    table->Post();
    // Cleared after Post so that only the row move is counted.
    cargas.clear();
    table->Next();
    EXPECT_EQ(cargas, (std::map<QString, int>{{QStringLiteral("TX_NOME"), 1},
                                              {QStringLiteral("VL_LIMITE"), 1},
                                              {QStringLiteral("TX_RESUMO"), 1}}))
        << "another row reaches every control";
    // The first two notices name each changed field in the order set; the row move comes last with
    // no field.
    EXPECT_EQ(mudados.mid(0, 2), (QStringList{QStringLiteral("VL_LIMITE"), QStringLiteral("TX_NOME")}));
    EXPECT_EQ(mudados.last(), QStringLiteral("(linha)"));
}
