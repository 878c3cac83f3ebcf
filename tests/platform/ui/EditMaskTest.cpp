#include "platform/ui/EditMask.h"
#include "support/QtGTest.h"

#include <gtest/gtest.h>

namespace {

struct ValueCase {
    const char *mask;
    const char *value;     // stored form
    const char *editText;  // as the edit shows it
    const char *valueBack; // stored again from that edit text
};

} // namespace

TEST(EditMask, ValuesAndEditTexts)
{
    const ValueCase cases[] = {
        // Literals not kept: the value is the digits only.
        {"###.###.###-##;0;_", "12345678901", "123.456.789-01", "12345678901"},
        {"##.###.###/####-##;0;_", "12345678000195", "12.345.678/0001-95", "12345678000195"},
        // Literals kept (no second field): the value is what is shown.
        {"(99) 9999-9999", "(11) 2345-6789", "(11) 2345-6789", "(11) 2345-6789"},
        {"(99) 9999-9999;1;_", "(11) 2345-678", "(11) 2345-678_", "(11) 2345-678"},
        // A value saved without literals under a mask that keeps them is still laid out.
        {"(99) 9999-9999", "1123456789", "(11) 2345-6789", "(11) 2345-6789"},
        // A value stored with literals under a mask that drops them.
        {"###.###.###-##;0;_", "123.456.789-01", "123.456.789-01", "12345678901"},
        // Nothing: the bare literals with blanks, stored as nothing.
        {"###.###.###-##;0;_", "", "___.___.___-__", ""},
        {"(99) 9999-9999", "", "(__) ____-____", ""},
        // Case conversion; "<>" switches it off.
        {">LLL-0000;0;_", "abc1234", "ABC-1234", "ABC1234"},
        {">L<ll<>L;1;_", "AbCd", "Abcd", "Abcd"},
        // Other blank character and escaped literal.
        {"\\C00;0;*", "12", "C12", "12"},
        {"00\\;00;1;_", "12;34", "12;34", "12;34"},
        // "_" is a literal blank; optional positions as leading blanks with "!".
        {"00_00;0;_", "1234", "12 34", "1234"},
        {"!999;0;_", "7", "__7", "7"},
        // Accented letters are letters.
        {">LLL;0;_", "ção", "ÇÃO", "ÇÃO"},
        // Date separators.
        {"99/99/9999;1;_", "31/12/2024", "31/12/2024", "31/12/2024"},
    };
    for (const ValueCase &c : cases) {
        EditMask mask(QString::fromUtf8(c.mask));
        QString editText = mask.EditText(QString::fromUtf8(c.value));
        EXPECT_EQ(editText, QString::fromUtf8(c.editText)) << c.mask << " / " << c.value;
        EXPECT_EQ(mask.Value(editText), QString::fromUtf8(c.valueBack)) << c.mask << " / " << c.value;
    }
}

TEST(EditMask, SaveLiteralsAndBlankFields)
{
    EXPECT_FALSE(EditMask("###.###.###-##;0;_").SavesLiterals());
    EXPECT_TRUE(EditMask("(99) 9999-9999").SavesLiterals());
    EXPECT_TRUE(EditMask("99;1;_").SavesLiterals());
    EXPECT_EQ(EditMask("99;0;*").BlankChar(), QChar(u'*'));
    EXPECT_EQ(EditMask("99").BlankChar(), QChar(u'_'));
    EXPECT_EQ(EditMask("###.###.###-##;0;_").Length(), 14);
    EXPECT_TRUE(EditMask().IsEmpty());
}

TEST(EditMask, CompletenessOfRequiredPositions)
{
    EditMask cpf("000.000.000-00;0;_");
    EXPECT_TRUE(cpf.IsComplete("123.456.789-01"));
    EXPECT_FALSE(cpf.IsComplete("123.456.789-0_"));
    EXPECT_TRUE(cpf.IsComplete("___.___.___-__")) << "nothing typed is no error";
    EditMask phone("(99) 9999-9999");
    EXPECT_TRUE(phone.IsComplete("(11) 2345-678_")) << "optional positions";
    EXPECT_TRUE(phone.IsBlank("(__) ____-____"));
    EXPECT_FALSE(phone.IsBlank("(1_) ____-____"));
}

TEST(EditMask, TypingSkipsLiteralsAndRefusesWhatDoesNotFit)
{
    EditMask cpf("###.###.###-##;0;_");
    QString text = cpf.EditText(QString());
    int cursor = 0;
    for (QChar ch : QStringLiteral("1234")) {
        EditMask::Edit edit = cpf.Type(text, cursor, ch);
        ASSERT_TRUE(edit.accepted);
        text = edit.text;
        cursor = edit.cursor;
    }
    EXPECT_EQ(text, QStringLiteral("123.4__.___-__"));
    EXPECT_EQ(cursor, 5);
    EXPECT_FALSE(cpf.Type(text, cursor, u'x').accepted) << "a letter in a digit position";
    EXPECT_TRUE(cpf.Type(text, cursor, u'-').accepted) << "'#' takes a sign";

    // Backspace blanks the position before the cursor, jumping over the literal.
    EditMask::Edit back = cpf.Backspace(text, 4);
    EXPECT_EQ(back.text, QStringLiteral("12_.4__.___-__"));
    EXPECT_EQ(back.cursor, 2);
    EXPECT_EQ(cpf.Erase(text, 0, 5).text, QStringLiteral("___.___.___-__"));

    EditMask upper(">LL;0;_");
    EXPECT_EQ(upper.Type("__", 0, u'ç').text, QStringLiteral("Ç_"));
    EXPECT_FALSE(upper.Type("__", 0, u'1').accepted);
    EXPECT_FALSE(upper.Type("AB", 2, u'C').accepted) << "no position left";
}

TEST(EditMask, FormatMaskTextLaysOutARawValue)
{
    EXPECT_EQ(FormatMaskText("###.###.###-##;0;_", "12345678901"), QStringLiteral("123.456.789-01"));
    EXPECT_EQ(FormatMaskText("##.###.###/####-##;0;_", "12345678000195"), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(FormatMaskText("###.###.###-##;0;_", "123"), QStringLiteral("123.   .   -  "));
}
