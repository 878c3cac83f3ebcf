/*
 * Checks the text helpers of core/FuncoesTexto against small tables of inputs and expected
 * outputs. The width tests loop over WidthCase rows and stream the input text as the failure
 * message, so a failing row names itself. The other tests compare single calls with text() on both
 * sides, so accented literals are compared as QString values.
 */
#include "core/FuncoesTexto.h"
#include "CoreTestHelpers.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <gtest/gtest.h>

namespace {

// One row of a width table: the input, the width asked for and the expected output, all as narrow
// literals that the loop turns into QString with text().
struct WidthCase {
    const char *text;
    int width;
    const char *expected;
};

} // namespace

TEST(AlinharEsquerda, TrimmedThenFilledAndCutToTheWidth)
{
    // "  abc " at 5 is trimmed to "abc" and then filled with two blanks on the right. "abcdef" at
    // 3 is cut to its first three characters. Tab, CR and LF are trimmed like blanks. "ação" at 6
    // gets two blanks, so the width counts characters, not encoded bytes. A width of 0 gives an
    // empty text.
    const WidthCase cases[] = {
        {"  abc ", 5, "abc  "}, {"abcdef", 3, "abc"}, {"", 3, "   "},
        {"\tab\r\n", 4, "ab  "}, {"ação", 6, "ação  "}, {"abc", 0, ""},
    };
    for (const WidthCase &c : cases)
        EXPECT_EQ(AlinharEsquerda(text(c.text), c.width), text(c.expected)) << c.text;
}

TEST(AlinharDireita, TrimmedThenPrecededByBlanksNeverCut)
{
    // Right alignment never cuts: "abcdef" at 3 comes back whole. " 12 " at 5 is trimmed to "12"
    // and then gets three blanks in front.
    const WidthCase cases[] = {
        {"abcdef", 3, "abcdef"}, {" 12 ", 5, "   12"}, {"7", 3, "  7"}, {"", 2, "  "}, {"abc", 3, "abc"},
    };
    for (const WidthCase &c : cases)
        EXPECT_EQ(AlinharDireita(text(c.text), c.width), text(c.expected)) << c.text;
}

TEST(ZerosEsquerda, ZerosInFrontKeepingTheLastWidthCharacters)
{
    // "12345" at 3 keeps its last three characters, "345". "12" at 5 gets three zeros in front.
    // The input is not trimmed, so " 7" at 3 keeps its blank. A width of 0 or less gives an empty
    // text.
    const WidthCase cases[] = {
        {"12345", 3, "345"}, {"12", 5, "00012"}, {"", 2, "00"}, {" 7", 3, "0 7"},  // not trimmed
        {"000123", 6, "000123"}, {"12", 0, ""}, {"12", -1, ""},
    };
    for (const WidthCase &c : cases)
        EXPECT_EQ(ZerosEsquerda(text(c.text), c.width), text(c.expected)) << c.text;
}

TEST(SomenteNumeros, KeepsTheDigitsInOrder)
{
    EXPECT_EQ(SomenteNumeros(text("123.456.789-09")), text("12345678909"));
    EXPECT_EQ(SomenteNumeros(text("11.222.333/0001-81")), text("11222333000181"));
    // The superscript digits ² and ³ are dropped: only the plain digits 0 to 9 are kept.
    EXPECT_EQ(SomenteNumeros(text("(11) 9876-5432 ramal ²³")), text("1198765432"));
    EXPECT_EQ(SomenteNumeros(text("abc")), QString());
    // Long texts keep every digit.
    EXPECT_EQ(SomenteNumeros(QString(300, u'7') + u'-' + QString(10, u'1')), QString(300, u'7') + QString(10, u'1'));
}

TEST(RemoverAcentos, ReplacesTheAccentedVowelsAndCedilla)
{
    // Grave, acute, circumflex, tilde and diaeresis on each of the five vowels map to the bare
    // vowel, in both cases, and Ç/ç map to C/c.
    EXPECT_EQ(RemoverAcentos(text("ÀÁÂÃÄ Ç ÈÉÊË ÌÍÎÏ ÒÓÔÕÖ ÙÚÛÜ")), text("AAAAA C EEEE IIII OOOOO UUUU"));
    EXPECT_EQ(RemoverAcentos(text("àáâãä ç èéêë ìíîï òóôõö ùúûü")), text("aaaaa c eeee iiii ooooo uuuu"));
    EXPECT_EQ(RemoverAcentos(text("Promoção de Pão Francês")), text("Promocao de Pao Frances"));
}

TEST(RemoverAcentos, LeavesEveryOtherCharacter)
{
    // Other Latin letters with marks, ligatures, symbols, ASCII letters, digits and a tab must
    // come back unchanged.
    const QString untouched = text("Ññ Åå Ýý ÿ Ææ Øø ß ÐðÞþ × ÷ € º ª ¿ abcXYZ 0123 \t");
    EXPECT_EQ(RemoverAcentos(untouched), untouched);
}

TEST(TrocarCaractere, ReplacesEveryOccurrence)
{
    // Two blanks next to each other become two '%', so each occurrence is replaced on its own.
    EXPECT_EQ(TrocarCaractere(text("camisa polo  azul"), u' ', u'%'), text("camisa%polo%%azul"));
    EXPECT_EQ(TrocarCaractere(text("1.234,56"), u'.', u','), text("1,234,56"));
    EXPECT_EQ(TrocarCaractere(text("abc"), u'x', u'y'), text("abc"));
}

TEST(TrocarTexto, ReplacesOnlyTheFirstOccurrence)
{
    // Only the first "-" is replaced. An empty search text leaves the input as it is, and an empty
    // replacement deletes the first match.
    EXPECT_EQ(TrocarTexto(text("a-b-c"), text("-"), text(" + ")), text("a + b-c"));
    EXPECT_EQ(TrocarTexto(text("WHERE 1=2 ORDER"), text("1=2"), text("1=1")), text("WHERE 1=1 ORDER"));
    EXPECT_EQ(TrocarTexto(text("abc"), text("x"), text("y")), text("abc"));
    EXPECT_EQ(TrocarTexto(text("abc"), QString(), text("y")), text("abc"));
    EXPECT_EQ(TrocarTexto(text("abc"), text("b"), QString()), text("ac"));
}

TEST(ValorNaLista, FindsTheTextInAListOrASingleText)
{
    const QVariantList list{text("A"), text("B"), 5, QVariant()};
    EXPECT_TRUE(ValorNaLista(text("B"), list));
    EXPECT_FALSE(ValorNaLista(text("C"), list));
    // The integer 5 does not match the text "5": only elements that hold text are compared.
    EXPECT_FALSE(ValorNaLista(text("5"), list));  // only text elements count
    EXPECT_FALSE(ValorNaLista(QString(), list));
    EXPECT_TRUE(ValorNaLista(text("S"), QStringList{text("N"), text("S")}));
    // A single text QVariant is compared whole and with regard to case, so "a" does not match "A".
    EXPECT_TRUE(ValorNaLista(text("A"), QVariant(text("A"))));
    EXPECT_FALSE(ValorNaLista(text("A"), QVariant(text("a"))));
    EXPECT_FALSE(ValorNaLista(text("5"), QVariant(5)));
    EXPECT_FALSE(ValorNaLista(QString(), QVariant()));
    EXPECT_FALSE(ValorNaLista(text("A"), QVariantList()));
}
