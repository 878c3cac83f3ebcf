/*
 * Checks TExtenso, which turns an amount written as text with a comma before the cents into
 * Portuguese words followed by the currency and cent names. Each test sets the amount with
 * setNumero and compares Extenso(), and some also compare Numero(). The table cases go through
 * expectWords, and every other test also builds its own objects, so no amount or currency word
 * carries over between cases. The cases cover every digit group up to the largest scale, then
 * cents, zero, refused text and the renaming of the currency words.
 */
#include "core/uExtenso.h"
#include "CoreTestHelpers.h"
#include "platform/base/Exception.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// One row of a table: the amount given to setNumero and the exact words Extenso must return,
// including the trailing space left after the currency word when there are no cents.
struct WordsCase {
    const char *numero;
    const char *extenso;
};

// Runs each case in [begin, end) on a new TExtenso, so one case cannot affect the next; a failure
// names the amount that caused it.
void expectWords(const WordsCase *begin, const WordsCase *end)
{
    for (const WordsCase *c = begin; c != end; ++c) {
        TExtenso extenso;
        extenso.setNumero(text(c->numero));
        EXPECT_EQ(extenso.Extenso(), text(c->extenso)) << c->numero;
    }
}

} // namespace

// A new object holds zero with two decimals and no words, and has the singular and plural names
// for the currency and for the cents.
TEST(TExtenso, StartsAtZeroWithoutWords)
{
    TExtenso extenso;
    EXPECT_EQ(extenso.Numero(), text("0,00"));
    EXPECT_EQ(extenso.Extenso(), QString());
    EXPECT_EQ(extenso.Moeda(), text("Real"));
    EXPECT_EQ(extenso.PluralMoeda(), text("Reais"));
    EXPECT_EQ(extenso.Fracao(), text("centavo"));
    EXPECT_EQ(extenso.PluralFracao(), text("centavos"));
}

// The singular currency word appears only for one ("1" and "01"), and a leading zero in a
// two-digit amount is ignored ("05" gives "cinco").
TEST(TExtenso, UpToNinetyNine)
{
    const WordsCase cases[] = {
        {"1", "um Real "},       {"2,00", "dois Reais "}, {"9", "nove Reais "},     {"10", "dez Reais "},
        {"11", "onze Reais "},   {"14", "quatorze Reais "}, {"15", "quinze Reais "}, {"19", "dezenove Reais "},
        {"20", "vinte Reais "},  {"21", "vinte e um Reais "}, {"50", "cinqüenta Reais "},
        {"99", "noventa e nove Reais "}, {"05", "cinco Reais "}, {"01", "um Real "},
    };
    expectWords(std::begin(cases), std::end(cases));
}

// "050" shows that a leading zero still fills the hundreds position, so the words start with the
// joining "e" before the tens.
TEST(TExtenso, Hundreds)
{
    const WordsCase cases[] = {
        {"100", "cem Reais "},       {"101", "cento e um Reais "},          {"110", "cento e dez Reais "},
        {"200", "duzentos Reais "},  {"345", "trezentos e quarenta e cinco Reais "},
        {"999", "novecentos e noventa e nove Reais "},
        {"050", "e cinqüenta Reais "},  // a leading zero counts as a digit
    };
    expectWords(std::begin(cases), std::end(cases));
}

// As these cases show, "e" follows "mil" when the rest is below a hundred ("1001", "2050") but not
// when the rest has hundreds ("1100", "1234"); "000100" has zero thousands, so only the last group
// is written.
TEST(TExtenso, AroundOneThousand)
{
    const WordsCase cases[] = {
        {"1000", "um mil Reais "},
        {"1000,01", "um mil Reais e um centavo"},
        {"1001", "um mil e um Reais "},
        {"1100", "um mil cem Reais "},
        {"1234", "um mil duzentos e trinta e quatro Reais "},
        {"2050", "dois mil e cinqüenta Reais "},
        {"10000", "dez mil Reais "},
        {"21000", "vinte e um mil Reais "},
        {"100000", "cem mil Reais "},
        {"110000", "cento e dez mil Reais "},
        {"999999,99", "novecentos e noventa e nove mil novecentos e noventa e nove Reais e noventa e nove centavos"},
        {"000100", "cem Reais "},  // no thousands: the last three digits alone
    };
    expectWords(std::begin(cases), std::end(cases));
}

// Without a whole amount the words start directly with the cents and no currency word; ",99" shows
// that the part before the comma may be empty.
TEST(TExtenso, Cents)
{
    const WordsCase cases[] = {
        {"10,50", "dez Reais e cinqüenta centavos"},
        {"1,01", "um Real e um centavo"},
        {"2,05", "dois Reais e cinco centavos"},
        {"1,10", "um Real e dez centavos"},
        {"0,35", "trinta e cinco centavos"},
        {"0,01", "um centavo"},
        {"0,1", "dez centavos"},
        {",99", "noventa e nove centavos"},
    };
    expectWords(std::begin(cases), std::end(cases));
}

// From a million up, "de" comes before the currency word when every lower group is zero
// ("1000000", "2000000,50"). An amount beyond the largest scale is written with its own digits in
// place of the words.
TEST(TExtenso, SevenDigitsAndMore)
{
    const WordsCase cases[] = {
        {"1234567,00", "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete Reais "},
        {"1000000", "um milhão de Reais "},
        {"2000000,50", "dois milhões de Reais e cinqüenta centavos"},
        {"1000001", "um milhão e um Reais "},
        {"1001000", "um milhão e um mil Reais "},
        {"1050000", "um milhão e cinqüenta mil Reais "},
        {"12000000,01", "doze milhões de Reais e um centavo"},
        {"3000000000", "três bilhões de Reais "},
        {"1000000000000000", "um quatrilhão de Reais "},
        {"922337203685477,58",
         "novecentos e vinte e dois trilhões trezentos e trinta e sete bilhões duzentos e três milhões seiscentos e "
         "oitenta e cinco mil quatrocentos e setenta e sete Reais e cinqüenta e oito centavos"},
        {"0001000000", "um milhão de Reais "},
        {"0000001,00", "um Real "},
        // Beyond every scale the digits stand for the words.
        {"1234567890123456789,00", "1234567890123456789,00Reais "},
    };
    expectWords(std::begin(cases), std::end(cases));
}

// Numero keeps exactly two decimals: missing ones are filled with zeros and extra ones are cut,
// not rounded ("5,678" becomes "5,67").
TEST(TExtenso, KeepsTheNumberWithTwoDecimals)
{
    struct Case {
        const char *assigned;
        const char *kept;
        const char *extenso;
    };
    const Case cases[] = {
        {"5", "5,00", "cinco Reais "},
        {"5,3", "5,30", "cinco Reais e trinta centavos"},
        {"5,678", "5,67", "cinco Reais e sessenta e sete centavos"},  // cut, not rounded
        {"5,", "5,00", "cinco Reais "},
        {",5", "0,50", "cinqüenta centavos"},
    };
    for (const Case &c : cases) {
        TExtenso extenso;
        extenso.setNumero(text(c.assigned));
        EXPECT_EQ(extenso.Numero(), text(c.kept)) << c.assigned;
        EXPECT_EQ(extenso.Extenso(), text(c.extenso)) << c.assigned;
    }
}

// Each form of zero, including the empty text and "0,001" (the third decimal is cut), clears the
// words left by the earlier 12,34. With the zeros removed, Numero is only the comma, so it holds
// zero. A currency change afterwards still writes no words.
TEST(TExtenso, ZeroLeavesNoWords)
{
    for (const char *zero : {"0,00", "0", "00,00", "", "0,001"}) {
        TExtenso extenso;
        extenso.setNumero(text("12,34"));
        extenso.setNumero(text(zero));
        EXPECT_EQ(extenso.Extenso(), QString()) << zero;
        EXPECT_EQ(extenso.Numero().remove(u'0'), text(",")) << zero;  // the zero, not the previous amount
        extenso.setMoeda(text("Dólar"));
        EXPECT_EQ(extenso.Extenso(), QString()) << zero;
    }
}

// Each refused text raises EConvertError and keeps the earlier 7,00 and its words: a sign, a
// thousands separator, letters, two commas, a trailing space or an exponent.
TEST(TExtenso, RefusesTextThatIsNotAnAmount)
{
    for (const char *bad : {"-5,00", "1.234,56", "abc", "1,2,3", "12 ", "1e3"}) {
        TExtenso extenso;
        extenso.setNumero(text("7"));
        EXPECT_THROW(extenso.setNumero(text(bad)), EConvertError) << bad;
        EXPECT_EQ(extenso.Numero(), text("7,00")) << bad;
        EXPECT_EQ(extenso.Extenso(), text("sete Reais ")) << bad;
    }
}

// Every setter for a currency word writes the words again at once, whether it comes before or
// after setNumero.
TEST(TExtenso, ChangingACurrencyWordWritesTheWordsAgain)
{
    TExtenso extenso;
    extenso.setNumero(text("1,01"));
    extenso.setMoeda(text("Dólar"));
    EXPECT_EQ(extenso.Extenso(), text("um Dólar e um centavo"));
    extenso.setFracao(text("cent"));
    EXPECT_EQ(extenso.Extenso(), text("um Dólar e um cent"));
    extenso.setNumero(text("2,02"));
    extenso.setPluralMoeda(text("Dólares"));
    extenso.setPluralFracao(text("cents"));
    EXPECT_EQ(extenso.Extenso(), text("dois Dólares e dois cents"));
}
