#include "core/FuncoesBoleto.h"
#include "CoreTestHelpers.h"
#include "platform/base/Exception.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

struct DigitCase {
    const char *digits;
    const char *expected;
};

// A slip of Banco do Brasil as the bank publishes it: barcode, and the
// typed line printed above it.
const char *const BankBarcode = "00193373700000001000500940144816060680935031";
const char *const BankTypedLine = "00190.50095 40144.816069 06809.350314 3 37370000000100";

// The barcode rearranged in typed-line order: bank and currency, free field,
// general digit, factor and amount.
QString typedLineOrder(const QString &barcode)
{
    return barcode.left(4) + barcode.mid(19, 25) + barcode.mid(4, 1) + barcode.mid(5, 14);
}

} // namespace

TEST(FatorVencimento, DaysFromTheBaseDateRestartingAtOneThousand)
{
    struct Case {
        TDateTime date;
        const char *expected;
    };
    const Case cases[] = {
        {day(1997, 10, 6), "0000"},  // before the base date: no due date
        {TDateTime(), "0000"},        // the empty date
        {day(1997, 10, 7), "0"},
        {day(1997, 10, 8), "1"},
        {day(2000, 7, 2), "999"},
        {day(2000, 7, 3), "1000"},
        {day(2000, 7, 4), "1001"},
        {day(2007, 12, 31), "3737"},
        {day(2025, 2, 20), "9998"},
        {day(2025, 2, 21), "9999"},
        {day(2025, 2, 22), "1000"},  // the factor restarts instead of growing to five digits
        {day(2025, 2, 23), "1001"},
        {day(2030, 1, 1), "2774"},
        {day(2049, 10, 13), "9999"},
        {day(2049, 10, 14), "1000"},
        {day(2025, 2, 22) + 0.75, "1000"},  // the time of day does not count
    };
    for (const Case &c : cases)
        EXPECT_EQ(FatorVencimento(c.date), text(c.expected)) << c.expected;
}

TEST(FatorVencimento, AlwaysFourDigitsFromTheYear2000)
{
    for (TDateTime date = day(2000, 7, 3); date <= day(2060, 1, 1); date = date + 13)
        EXPECT_EQ(FatorVencimento(date).size(), 4) << FatorVencimento(date).toStdString();
}

TEST(Modulo10, AlternatingWeightsWithTheDigitsOfEachProduct)
{
    const DigitCase cases[] = {
        {"0", "0"}, {"", "0"}, {"5", "9"},  // 10 -> 1 + 0
        {"9", "1"},                         // 18 -> 1 + 8
        {"19", "0"},                        // 9 x 2 = 18 -> 9, 1 x 1 -> sum 10
        {"001905009", "5"}, {"4014481606", "9"}, {"0680935031", "4"},
    };
    for (const DigitCase &c : cases)
        EXPECT_EQ(Modulo10(text(c.digits)), text(c.expected)) << c.digits;
}

TEST(Modulo11, WeightsTwoToNineFromTheRight)
{
    struct Case {
        const char *digits;
        const char *barcode;  // Modulo11CodigoBarras
        const char *zero;     // Modulo11Zero
        const char *one;      // Modulo11Um
    };
    const Case cases[] = {
        {"0", "1", "0", "1"},          // remainder 0
        {"6", "1", "0", "1"},          // 12: remainder 1
        {"5", "1", "1", "1"},          // 10: remainder 10
        {"1", "9", "9", "9"},          // 2: remainder 2
        {"11", "6", "6", "6"},         // 3 + 2
        {"10000000", "2", "2", "2"},   // weight 9
        {"100000000", "9", "9", "9"},  // the ninth digit from the right weighs 2 again
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Modulo11CodigoBarras(text(c.digits)), text(c.barcode)) << c.digits;
        EXPECT_EQ(Modulo11Zero(text(c.digits)), text(c.zero)) << c.digits;
        EXPECT_EQ(Modulo11Um(text(c.digits)), text(c.one)) << c.digits;
    }
}

TEST(Modulo11Base7, WeightsTwoToSevenAndPForTen)
{
    // Wallet 19 and the bank's own number, as a bank's manual lists them.
    const DigitCase cases[] = {
        {"1900000000002", "8"}, {"1900000000001", "P"}, {"1900000000006", "0"},
        {"0", "0"}, {"1", "9"},  // 2 x 10 mod 11
        {"1000000", "9"},        // the seventh digit from the right weighs 2 again
    };
    for (const DigitCase &c : cases)
        EXPECT_EQ(Modulo11Base7(text(c.digits)), text(c.expected)) << c.digits;
}

TEST(CheckDigits, RefuseAnythingButDigits)
{
    for (const char *bad : {"12a4", "1 2", "-1", "1.0"}) {
        EXPECT_THROW(Modulo10(text(bad)), EConvertError) << bad;
        EXPECT_THROW(Modulo11CodigoBarras(text(bad)), EConvertError) << bad;
        EXPECT_THROW(Modulo11Zero(text(bad)), EConvertError) << bad;
        EXPECT_THROW(Modulo11Um(text(bad)), EConvertError) << bad;
        EXPECT_THROW(Modulo11Base7(text(bad)), EConvertError) << bad;
    }
    EXPECT_THROW(CodigoBarras(QString(42, u'0') + u'x'), EConvertError);
    EXPECT_THROW(LinhaDigitavel(QString(8, u'0') + u'x' + QString(35, u'0')), EConvertError);
}

TEST(CodigoBarras, InsertsTheGeneralDigitAtTheFifthPlace)
{
    const QString barcode = text(BankBarcode);
    const QString withoutDigit = barcode.left(4) + barcode.mid(5);
    EXPECT_EQ(CodigoBarras(withoutDigit), barcode);
    EXPECT_EQ(CodigoBarras(withoutDigit).size(), 44);
    EXPECT_EQ(CodigoBarras(QString(43, u'0')), text("00001") + QString(39, u'0'));
}

TEST(LinhaDigitavel, FieldsWithTheirCheckDigits)
{
    EXPECT_EQ(LinhaDigitavel(typedLineOrder(text(BankBarcode))), text(BankTypedLine));
}

TEST(LinhaDigitavel, FromACodeBuiltWithTheNewFactor)
{
    // Bank 237, currency 9, due 22/02/2025 (factor 1000), 150,00.
    const QString freeField = text("1234567890123456789012345");
    const QString factorAndAmount = FatorVencimento(day(2025, 2, 22)) + text("0000015000");
    const QString barcode = CodigoBarras(text("2379") + factorAndAmount + freeField);
    ASSERT_EQ(barcode.size(), 44);
    EXPECT_EQ(barcode.mid(5, 14), text("10000000015000"));
    const QString line = LinhaDigitavel(typedLineOrder(barcode));
    EXPECT_EQ(line.size(), 54);
    EXPECT_EQ(line.left(11), text("23791.2345") + Modulo10(text("237912345")));
    EXPECT_EQ(line.right(16), barcode.mid(4, 1) + u' ' + text("10000000015000"));
}
