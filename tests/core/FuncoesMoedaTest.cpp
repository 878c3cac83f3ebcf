#include "core/FuncoesMoeda.h"
#include "CoreTestHelpers.h"

#include <QString>
#include <gtest/gtest.h>

TEST(Arredondar, RoundsToCentsHalfAwayFromZero)
{
    struct Case {
        const char *value;
        const char *expected;
    };
    const Case cases[] = {
        {"2,345", "2,35"},   {"2,344", "2,34"},   {"2,3449", "2,34"}, {"0", "0"},
        {"0,005", "0,01"},   {"0,0049", "0"},     {"10", "10"},       {"1234567,895", "1234567,9"},
        {"-2,345", "-2,35"}, {"-2,344", "-2,34"}, {"-0,005", "-0,01"}, {"-0,0049", "0"},
        // The half cent goes away from zero for negative amounts too: the
        // magnitude rounds as a positive amount does.
        {"-1,004", "-1"},    {"-1,006", "-1,01"}, {"-1,005", "-1,01"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Arredondar(money(c.value)), money(c.expected)) << c.value;
}

TEST(Arredondar, NegativeAmountMirrorsItsMagnitude)
{
    for (std::int64_t raw = 0; raw <= 20000; raw += 7) {
        const Currency value = Currency::fromRaw(raw);
        EXPECT_EQ(Arredondar(-value), -Arredondar(value)) << raw;
    }
}

TEST(Arredondar, AfterAProductRoundedToFourDecimals)
{
    // Products and quotients first round to the ten-thousandth, a half to
    // the even neighbour; the cents then round half up.
    EXPECT_EQ(Arredondar(money("0,0097") * 0.5), money("0"));     // 0,00485 -> 0,0048
    EXPECT_EQ(Arredondar(money("0,0099") * 0.5), money("0,01"));  // 0,00495 -> 0,0050
    // A tax: base 123,45 at 17,5 % is 21,60375 -> 21,6038 -> 21,60.
    EXPECT_EQ(Arredondar(money("123,45") * 17.5 / 100), money("21,6"));
}

TEST(ValorSemSeparador, IntegerPartZeroFilledThenTwoDecimals)
{
    struct Case {
        int width;
        const char *value;
        const char *expected;
    };
    const Case cases[] = {
        {10, "12,34", "0000001234"},
        {10, "12,345", "0000001235"},  // two decimals, rounded
        {13, "0", "0000000000000"},
        {6, "0,5", "000050"},
        {5, "1234,5", "23450"},  // the integer part keeps its last width - 2 digits
        {2, "7,25", "25"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ValorSemSeparador(c.width, money(c.value)), QString::fromUtf8(c.expected)) << c.value;
}
