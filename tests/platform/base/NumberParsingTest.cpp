/*
 * Checks the text-to-number conversions against tables of inputs: int, 64-bit int, double and
 * Currency. Each comes in three forms: a Try form returning std::optional, a throwing form raising
 * EConvertError, and a Def form returning a fallback. Floats and Currency read a comma as the
 * decimal point under the default settings, and a point only when FormatSettings::invariant() is
 * passed. The message helper runs a call and returns the text of the EConvertError it raises, so
 * the wording can be compared exactly.
 */
#include "platform/base/Currency.h"
#include "platform/base/Exception.h"
#include "platform/base/NumberParsing.h"

#include <QString>
#include <gtest/gtest.h>

#include <limits>

namespace {

// If the call throws nothing, a placeholder text comes back, so a missing error fails the
// comparison with a readable value. Any other exception type escapes and fails the test.
QString message(const std::function<void()> &call)
{
    try {
        call();
    } catch (const EConvertError &e) {
        return e.message();
    }
    return QStringLiteral("(no EConvertError)");
}

} // namespace

TEST(NumberParsing, IntegersFollowDelphiRules)
{
    // A nullopt value means the text must be rejected.
    struct Case { const char *text; std::optional<int> value; };
    const Case cases[] = {
        {"42", 42},
        {"  42", 42},           // leading blanks are skipped
        {"42 ", std::nullopt},  // trailing ones are not
        {"-7", -7},
        {"+7", 7},
        {"007", 7},
        {"$FF", 255},
        {"-$10", -16},
        {"0x1A", 26},
        {"$FFFFFFFF", -1},      // hexadecimal wraps, as in Delphi
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.000", std::nullopt},
        {"12a", std::nullopt},
        {"abc", std::nullopt},
        {"\xd9\xa3", std::nullopt},  // an Arabic-Indic digit is not a digit here
    };
    // Streaming the text after the check labels any failure with the input that caused it.
    for (const Case &c : cases)
        EXPECT_EQ(TryStrToInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(NumberParsing, IntegerErrorsAndDefaults)
{
    EXPECT_EQ(StrToInt(QStringLiteral("15")), 15);
    // The error message quotes the rejected input.
    EXPECT_EQ(message([] { StrToInt(QStringLiteral("xyz")); }),
              QStringLiteral("'xyz' não é um valor inteiro válido"));
    EXPECT_EQ(StrToIntDef(QStringLiteral("xyz"), 5), 5);
    // The default is returned for empty text just as for unparsable text.
    EXPECT_EQ(StrToIntDef(QString(), -1), -1);
    EXPECT_EQ(StrToIntDef(QStringLiteral("9"), 5), 9);
    EXPECT_EQ(StrToInt64(QStringLiteral("9223372036854775807")), std::numeric_limits<qint64>::max());
    // One past the qint64 maximum falls back to the default rather than wrapping, unlike
    // hexadecimal int input.
    EXPECT_EQ(StrToInt64Def(QStringLiteral("9223372036854775808"), 3), 3);
    // A comma is refused in integers even though it is the decimal separator for floats.
    EXPECT_THROW(StrToInt64(QStringLiteral("1,5")), EConvertError);
}

TEST(NumberParsing, FloatsUseTheSettingsDecimalSeparator)
{
    // comma holds the expected result under the default settings, point the one under the
    // invariant settings.
    struct Case { const char *text; std::optional<double> comma; std::optional<double> point; };
    const Case cases[] = {
        {"1234,56", 1234.56, std::nullopt},
        {"1234.56", std::nullopt, 1234.56},
        {" 1,5 ", 1.5, std::nullopt},
        {"-0,25", -0.25, std::nullopt},
        {",5", 0.5, std::nullopt},
        {"1,5E3", 1500.0, std::nullopt},
        {"2e-2", 0.02, 0.02},
        {"42", 42.0, 42.0},
        {"1.234,56", std::nullopt, std::nullopt},  // no thousands separators
        {"1,2,3", std::nullopt, std::nullopt},
        {"1E", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {",", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt},     // too large for a double
    };
    for (const Case &c : cases) {
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TryStrToFloat(text), c.comma) << c.text;
        EXPECT_EQ(TryStrToFloat(text, FormatSettings::invariant()), c.point) << c.text;
    }
    // An underflowing exponent yields zero rather than a rejection, unlike the overflowing 1e999
    // in the table.
    EXPECT_EQ(TryStrToFloat(QStringLiteral("1e-999")), 0.0);
}

TEST(NumberParsing, FloatErrorsAndDefaults)
{
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("3,25")), 3.25);
    // Under the default settings a point is not a decimal separator, so this text throws.
    EXPECT_EQ(message([] { StrToFloat(QStringLiteral("1.5")); }),
              QStringLiteral("'1.5' não é um valor de ponto flutuante válido"));
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1.5"), FormatSettings::invariant()), 1.5);
    EXPECT_DOUBLE_EQ(StrToFloatDef(QStringLiteral("x"), 2.5), 2.5);
    EXPECT_DOUBLE_EQ(StrToFloatDef(QStringLiteral("0,1"), 2.5), 0.1);
}

TEST(NumberParsing, CurrencyIsReadExactly)
{
    // raw is the Currency's stored integer, scaled by 10000: 1234,5678 becomes 12345678 and 0,1
    // becomes 1000.
    struct Case { const char *text; std::optional<std::int64_t> raw; };
    const Case cases[] = {
        {"1234,5678", 12345678},
        {"0,1", 1000},
        {"-0,1", -1000},
        {"0,00005", 1},        // beyond four decimals: half away from zero
        {"-0,00005", -1},
        {"0,000049999", 0},
        {"1,99995", 20000},
        {"1E2", 1000000},
        {"12345E-4", 12345},
        {"922337203685477,5807", std::numeric_limits<std::int64_t>::max()},
        {"922337203685477,5808", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1.000,00", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const Case &c : cases) {
        auto value = TryStrToCurr(QString::fromUtf8(c.text));
        // ASSERT leaves the test on a mismatch, so *c.raw is never read when the expectation is
        // nullopt but a value came back.
        ASSERT_EQ(value.has_value(), c.raw.has_value()) << c.text;
        if (value) {
            EXPECT_EQ(value->raw(), *c.raw) << c.text;
        }
    }
    // fromRaw(102500) is 10.25 scaled by 10000.
    EXPECT_EQ(StrToCurr(QStringLiteral("10.25"), FormatSettings::invariant()), Currency::fromRaw(102500));
    EXPECT_EQ(StrToCurrDef(QStringLiteral("dez"), Currency(10)), Currency(10));
    // A Currency parse error uses the same floating-point message as StrToFloat.
    EXPECT_EQ(message([] { StrToCurr(QStringLiteral("dez")); }),
              QStringLiteral("'dez' não é um valor de ponto flutuante válido"));
}
