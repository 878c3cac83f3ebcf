/*
 * Tests FormatFloat, FormatCurr, FloatToStr and CurrToStr, which turn numbers into text from masks
 * and separator settings. One table of masks, with the text expected under ',' decimals and '.'
 * thousands, drives three tests. They use the default settings, the invariant settings with the
 * expected separators swapped by a helper, and a long reordered run proving that a mask's result
 * does not depend on what was formatted before. Other tests cover process-wide settings set for a
 * scope, rounding of Currency's exact amount, fifteen-digit general formatting and special values.
 */
#include "platform/base/Currency.h"
#include "platform/base/NumberFormatting.h"
#include "support/TestEnvironment.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace {

// The text expected under "." decimals and "," thousands: the same digits
// with the two separators swapped.
QString withSwappedSeparators(const char *brazilian)
{
    // The separators are swapped in one pass, since two replace calls in a row would turn ',' into
    // '.' and then back. Example: 1.234,50 becomes 1,234.50.
    QString text = QString::fromUtf8(brazilian);
    for (QChar &c : text) {
        if (c == u',')
            c = u'.';
        else if (c == u'.')
            c = u',';
    }
    return text;
}

struct FloatCase {
    const char *mask;
    double value;
    const char *expected;  // under "," decimals and "." thousands
};

// In the masks, '0' forces a digit and '#' gives an optional one. The first '.' marks the
// decimals, and any ',' before it turns on thousands grouping. ';' splits the positive, negative
// and zero sections, quoted text is literal, and E+ or E- gives scientific form. Example: 0.1 +
// 0.2 is stored as 0.30000000000000004, reads as 0.3 at 15 digits, and prints 0,30.
const FloatCase floatCases[] = {
    {"00000", 42, "00042"},
    {"00000", 123456, "123456"},
    {"000", 7, "007"},
    {"000", -7, "-007"},
    {"0.00", 2.675, "2,68"},        // read with 15 digits, then half away from zero
    {"0.00", 1.005, "1,01"},
    {"0.00", -2.675, "-2,68"},
    {"0.00", 0.125, "0,13"},
    {"0.00", -0.004, "0,00"},       // rounds to zero: no sign
    {"0.00", -0.0, "0,00"},
    {"0.00", 0.1 + 0.2, "0,30"},
    {"#,##0.00", 1234567.891, "1.234.567,89"},
    {"#,##0.00", 0, "0,00"},
    {"#,##0.00", -1234.5, "-1.234,50"},
    {"#,##0.00", 999.995, "1.000,00"},
    {"#,##0", 1234567, "1.234.567"},
    {"#,##0", 999, "999"},
    {"#,0.00;-#,0.00", 1234.5, "1.234,50"},
    {"#,0.00;-#,0.00", -1234.5, "-1.234,50"},
    {"#,0.00;-#,0.00", -0.001, "0,00"},
    {"#,0;-#,0", -1234567, "-1.234.567"},
    {",0.00", 1234.5, "1.234,50"},
    {",0.00", 0.5, "0,50"},
    {",#0.0000", 12345.67891, "12.345,6789"},
    {"0.00 %", 12.345, "12,35 %"},  // "%" is a literal: no multiplication by 100
    {"0.00 %", 0.5, "0,50 %"},
    {"#0%", 10, "10%"},
    {"0.0000%", 1.23456, "1,2346%"},
    {"##0.00", 5, "5,00"},
    {"#0.00", 0.5, "0,50"},
    {"##,##0.00", 12345.678, "12.345,68"},
    {"#", 0, ""},
    {"#", 5.5, "6"},                // half away from zero, not to even
    {"#", 4.5, "5"},
    {"0.##", 1.5, "1,5"},
    {"0.##", 1, "1"},
    {"0.0#", 1, "1,0"},
    {"#.##", 0.5, ",5"},
    {"$#,0.00;($#,0.00)", 1234.5, "$1.234,50"},
    {"$#,0.00;($#,0.00)", -1234.5, "($1.234,50)"},
    {"#,##0.00;-#,##0.00;\"Zero\"", 0, "Zero"},
    {"#,##0.00;-#,##0.00;\"Zero\"", 0.001, "Zero"},
    {"#,##0.00;;\"Zero\"", -2, "-2,00"},  // empty negative section: the first one with "-"
    {"\"R$ \"#,##0.00", 1234.5, "R$ 1.234,50"},
    {"'Total: '0", 3, "Total: 3"},
    {"\"a;b\"0", 3, "a;b3"},            // ";" inside quotes does not split
    {"0000 0000", 12345678, "1234 5678"},
    {"000.000.000", 123, "123,000000"},  // only the first "." is the decimal point
    {"0.00E+00", 1234.5, "1,23E+03"},
    {"0.00E+00", 0.00012345, "1,23E-04"},
    {"0.00E-00", 1234.5, "1,23E03"},
    {"0.00E+00", 0, "0,00E+00"},
    {"0.00E+00", 9.999, "1,00E+01"},
    {"0.00", 1e20, "1E20"},          // beyond 18 integer digits: the general format
};

} // namespace

TEST(NumberFormatting, FormatFloatMasksUnderBrazilianSettings)
{
    // No settings are passed, so the process defaults apply, which give ',' decimals here.
    for (const FloatCase &c : floatCases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
            << c.mask << " " << c.value;
}

TEST(NumberFormatting, FormatFloatMasksWithExplicitPointDecimals)
{
    // The invariant settings use '.' for decimals and ',' for thousands.
    const FormatSettings invariant = FormatSettings::invariant();
    for (const FloatCase &c : floatCases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value, invariant), withSwappedSeparators(c.expected))
            << c.mask << " " << c.value;
}

TEST(NumberFormatting, AMaskGivesTheSameTextWhateverWasFormattedBefore)
{
    // Forward, backward, then every case next to the one before it: each mask
    // comes back after a run of others, after itself, and after many more
    // masks than any program keeps reading at once.
    std::vector<const FloatCase *> order;
    for (const FloatCase &c : floatCases)
        order.push_back(&c);
    for (auto it = std::rbegin(floatCases); it != std::rend(floatCases); ++it)
        order.push_back(&*it);
    // The adjacent pairs add 2×(n−1) entries after the n forward and n backward ones, so every
    // case follows every neighbour in both orders.
    for (std::size_t i = 1; i < std::size(floatCases); ++i) {
        order.push_back(&floatCases[i]);
        order.push_back(&floatCases[i - 1]);
    }
    for (const FloatCase *c : order)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c->mask), c->value), QString::fromUtf8(c->expected))
            << c->mask << " " << c->value;
}

TEST(NumberFormatting, ProcessWideSettingsApplyWhenNoneAreGiven)
{
    FormatSettings custom;
    custom.decimalSeparator = u'.';
    custom.thousandSeparator = u' ';
    // ScopedFormatSettings sets the process-wide settings for this scope. Calls that take no
    // settings use them, giving a space as thousands separator here.
    ScopedFormatSettings scoped(custom);
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234567.5), QStringLiteral("1 234 567.50"));
    // Currency(1000) is the whole amount 1000, printed with the same custom separators.
    EXPECT_EQ(FormatCurr(QStringLiteral("#,##0.00"), Currency(1000)), QStringLiteral("1 000.00"));
    EXPECT_EQ(FloatToStr(0.5), QStringLiteral("0.5"));
}

TEST(NumberFormatting, FormatCurrRoundsTheExactAmountHalfAwayFromZero)
{
    struct Case { const char *mask; std::int64_t raw; const char *expected; };
    // Currency::fromRaw takes ten-thousandths, so rounding works on an exact amount. 26750 is
    // 2.6750 and rounds half away from zero to 2,68, and -49 is -0.0049, which rounds to zero and
    // prints unsigned. The int64 limits print in full as 922337203685477.5807 and -…5808. 420000
    // is 42, padded to five digits, and an empty mask gives the general form.
    const Case cases[] = {
        {"#,##0.00", 26750, "2,68"},
        {"#,##0.00", -26750, "-2,68"},
        {"#,##0.00", 12345, "1,23"},
        {"0.00", 50, "0,01"},
        {"0.00", -50, "-0,01"},
        {"0.00", -49, "0,00"},
        {"#,0.00;-#,0.00", -12345678, "-1.234,57"},
        {",0.0000", 12345678, "1.234,5678"},
        {"#,##0.0000", std::numeric_limits<std::int64_t>::max(), "922.337.203.685.477,5807"},
        {"#,##0.0000", std::numeric_limits<std::int64_t>::min(), "-922.337.203.685.477,5808"},
        {"00000", 420000, "00042"},
        {"", 125000, "12,5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatCurr(QString::fromUtf8(c.mask), Currency::fromRaw(c.raw)), QString::fromUtf8(c.expected))
            << c.mask << " " << c.raw;
    // With the invariant settings, ',0.00' groups with ',' and puts '.' before the decimals.
    EXPECT_EQ(FormatCurr(QStringLiteral(",0.00"), Currency::fromRaw(12345678), FormatSettings::invariant()),
              QStringLiteral("1,234.57"));
}

TEST(NumberFormatting, FloatToStrGivesFifteenSignificantDigits)
{
    struct Case { double value; const char *expected; };
    // Fifteen significant digits: 2/3 rounds to …667 in the last place, and 0.1 + 0.2 shows as
    // 0,3. 123456789012345 stays fixed while 1e15 and larger switch to exponent form, as does
    // 1.5e-7, yet 0.00001 stays fixed.
    const Case cases[] = {
        {0.1 + 0.2, "0,3"},
        {1234.5, "1234,5"},
        {-3, "-3"},
        {0, "0"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {1.5e-7, "1,5E-7"},
        {0.00001, "0,00001"},
        {2.0 / 3.0, "0,666666666666667"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.expected)) << c.value;
    EXPECT_EQ(FloatToStr(1234.5, FormatSettings::invariant()), QStringLiteral("1234.5"));
    // NaN prints as NAN and negative infinity as -INF, even through a mask, and an empty mask
    // falls back to the general form.
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), -INFINITY), QStringLiteral("-INF"));
    EXPECT_EQ(FormatFloat(QString(), 1234.5), QStringLiteral("1234,5"));
}

TEST(NumberFormatting, CurrToStrDropsTrailingZeros)
{
    // The four decimal places lose their trailing zeros: raw 125000 is 12.5000 and prints 12,5,
    // raw -1 keeps -0,0001 in full, and a whole amount prints no separator.
    EXPECT_EQ(CurrToStr(Currency::fromRaw(125000)), QStringLiteral("12,5"));
    EXPECT_EQ(CurrToStr(Currency::fromRaw(-1)), QStringLiteral("-0,0001"));
    EXPECT_EQ(CurrToStr(Currency(3)), QStringLiteral("3"));
    EXPECT_EQ(CurrToStr(Currency::fromRaw(125000), FormatSettings::invariant()), QStringLiteral("12.5"));
}
