/*
 * Checks a fixed-point currency whose raw() counts ten-thousandths, so Currency(1) is raw 10000
 * and raw 12345 is 1,2345. Doubles, products and quotients are rounded half to even onto that
 * grid, and division by zero throws std::domain_error. parse and toString read and write text with
 * a chosen decimal separator.
 */
#include "platform/base/Currency.h"

#include <QString>
#include <gtest/gtest.h>

TEST(Currency, DoubleFromDatabaseRoundsToFourDecimalsHalfEven)
{
    struct Case { double value; std::int64_t raw; };
    const Case cases[] = {
        {0.1 + 0.2, 3000},          // 0.30000000000000004 from a NUMERIC column
        {1.2345, 12345},            // stored just below the decimal
        {0.03125, 312},             // 1/32: exactly 312.5 ten-thousandths, to even
        {0.09375, 938},             // 3/32: exactly 937.5, to even
        {-0.03125, -312},
        {0.00015, 1},               // the double lies just below 1.5: nearest
        {-2.5, -25000},
        {123456789.1234, 1234567891234},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw) << c.value;
}

TEST(Currency, ProductsAndQuotientsRoundHalfToEven)
{
    // Raw 5 x raw 5000 is 0,0005 x 0,5 = 0,00025, exactly half a unit, so it goes to the even raw
    // 2; 0,00075 goes up to 8.
    EXPECT_EQ((Currency::fromRaw(5) * Currency::fromRaw(5000)).raw(), 2);   // 0.00025 -> 0.0002
    EXPECT_EQ((Currency::fromRaw(15) * Currency::fromRaw(5000)).raw(), 8);  // 0.00075 -> 0.0008
    EXPECT_EQ((Currency(10) / Currency(3)).raw(), 33333);
    EXPECT_EQ((Currency(2) / 3).raw(), 6667);
    EXPECT_EQ((Currency::fromRaw(1) / 2).raw(), 0);
    // -1,5 raw units round to -2, the even neighbour, rather than toward zero.
    EXPECT_EQ((Currency::fromRaw(3) / 2).raw(), 2);
    EXPECT_EQ((Currency::fromRaw(-3) / 2).raw(), -2);
    EXPECT_EQ((Currency(3) * 1.5).raw(), 45000);
    EXPECT_EQ((Currency::fromRaw(1) * 0.5).raw(), 0);
    EXPECT_THROW(Currency(1) / Currency(), std::domain_error);
}

TEST(Currency, ArithmeticAndComparison)
{
    Currency a = Currency::fromRaw(12345);
    EXPECT_EQ((a + Currency(1)).raw(), 22345);
    EXPECT_EQ((a - Currency(2)).raw(), -7655);
    EXPECT_EQ((-a).raw(), -12345);
    EXPECT_LT(a, Currency(2));
    EXPECT_EQ(Currency(3) * 4, Currency(12));
}

TEST(Currency, TextRoundTrip)
{
    struct Case { const char *text; QChar sep; std::int64_t raw; const char *back; };
    // A dot before the comma is read as grouping and dropped on output, and trailing zeros are
    // dropped. 0,00005 comes back as raw 1.
    const Case cases[] = {
        {"1234,56", u',', 12345600, "1234,56"},
        {"1.234,5", u',', 12345000, "1234,5"},
        {"-0,0001", u',', -1, "-0,0001"},
        {"12.5", u'.', 125000, "12.5"},
        {"7", u',', 70000, "7"},
        {"0,00005", u',', 1, "0,0001"},
    };
    for (const Case &c : cases) {
        auto parsed = Currency::parse(QString::fromUtf8(c.text), c.sep);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->raw(), c.raw) << c.text;
        EXPECT_EQ(parsed->toString(c.sep), QString::fromUtf8(c.back));
    }
    for (const char *bad : {"", "abc", "1,2,3", "-", "1e5"})
        EXPECT_FALSE(Currency::parse(QString::fromUtf8(bad), u',').has_value()) << bad;
}
