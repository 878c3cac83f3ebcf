/*
 * Builds the parts of a bank slip's 44-digit barcode and its typed line: the due-date factor,
 * check digits under several modulo rules, and the assembly of both strings. digitsFromRight feeds
 * every check-digit routine, and weightedSum is shared by the four modulo-11 variants, which
 * differ only in how they turn the remainder into a digit. CodigoBarras inserts the general digit
 * from Modulo11CodigoBarras, and LinhaDigitavel appends a Modulo10 digit to each of its first
 * three fields.
 */
#include "core/FuncoesBoleto.h"

#include "platform/base/NumberParsing.h"

#include <vector>

namespace {

// The day the factor counts from, and the factor's cycle: 1000 to 9999.
constexpr int FirstFactor = 1000;
constexpr int FactorCycle = 9000;

TDateTime factorBaseDate()
{
    return EncodeDate(1997, 10, 7);
}

// The digits as numbers from the rightmost one; a non-digit raises
// EConvertError, as converting it to a number would.
std::vector<int> digitsFromRight(const QString &digits)
{
    std::vector<int> values;
    values.reserve(digits.size());
    // Walking backwards puts the rightmost digit at index 0, which every caller weights first.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const QChar ch = digits[i];
        values.push_back(ch >= u'0' && ch <= u'9' ? ch.unicode() - u'0' : StrToInt(QString(ch)));
    }
    return values;
}

// Sum of the digits times weights that run from 2 to `highestWeight` and
// start again, from the rightmost digit.
int weightedSum(const QString &digits, int highestWeight)
{
    int sum = 0;
    int weight = 2;
    for (int digit : digitsFromRight(digits)) {
        sum += digit * weight;
        // The weight wraps from highestWeight back to 2: for "1234" with 9, it is 4×2 + 3×3 + 2×4
        // + 1×5 = 30.
        weight = weight == highestWeight ? 2 : weight + 1;
    }
    return sum;
}

} // namespace

QString FatorVencimento(TDateTime dueDate)
{
    // DateOf drops the time of day, so any hour on the due date gives the same whole-day count.
    const int days = int(DateOf(dueDate).value() - factorBaseDate().value());
    if (days < 0)
        return QStringLiteral("0000");
    if (days < FirstFactor)
        return QString::number(days);
    // The cycle wraps onto 1000: 9999 days gives 9999, and 10000 days gives (9000 % 9000) + 1000 =
    // 1000.
    return QString::number((days - FirstFactor) % FactorCycle + FirstFactor);
}

QString Modulo10(const QString &digits)
{
    int sum = 0;
    int weight = 2;
    for (int digit : digitsFromRight(digits)) {
        const int product = digit * weight;
        // Adds the digits of a two-digit product, 9×2 = 18 counting 1 + 8 = 9; for "123" the terms
        // are 6, 2 and 2, the sum is 10 and the digit is 0.
        sum += product / 10 + product % 10;
        weight = weight == 2 ? 1 : 2;
    }
    const int remainder = sum % 10;
    return QString::number(remainder == 0 ? 0 : 10 - remainder);
}

QString Modulo11CodigoBarras(const QString &digits)
{
    // For "1234" the sum is 30 and 30 % 11 = 8, so the digit is 3.
    const int remainder = weightedSum(digits, 9) % 11;
    return QString::number(remainder > 1 ? 11 - remainder : 1);  // r = 10 gives 1 too
}

QString Modulo11Zero(const QString &digits)
{
    const int remainder = weightedSum(digits, 9) % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so this variant and
    // Modulo11Um map them to 0 or to 1 instead.
    return QString::number(remainder < 2 ? 0 : 11 - remainder);
}

QString Modulo11Um(const QString &digits)
{
    const int remainder = weightedSum(digits, 9) % 11;
    return QString::number(remainder < 2 ? 1 : 11 - remainder);
}

QString Modulo11Base7(const QString &digits)
{
    // For "1234" with weights 2 to 7 the sum is 30; 300 % 11 = 3, so the result is "3".
    const int value = weightedSum(digits, 7) * 10 % 11;
    return value == 10 ? QStringLiteral("P") : QString::number(value);
}

QString CodigoBarras(const QString &withoutCheckDigit)
{
    // The check digit covers all 43 characters before it is inserted; 4 + 1 + 39 gives the 44
    // characters.
    return withoutCheckDigit.left(4) + Modulo11CodigoBarras(withoutCheckDigit) + withoutCheckDigit.mid(4, 39);
}

QString LinhaDigitavel(const QString &code)
{
    auto field = [&](qsizetype from, qsizetype length) {
        const QString digits = code.mid(from, length);
        return digits + Modulo10(digits);
    };
    auto dotted = [](const QString &field) { return field.left(5) + u'.' + field.mid(5); };
    // The fields of 9, 10 and 10 digits become 10, 11 and 11 characters with their Modulo10 digit,
    // and each is split after its fifth character; position 29 is the general digit and the last
    // 14 are the factor and the amount.
    return dotted(field(0, 9)) + u' ' + dotted(field(9, 10)) + u' ' + dotted(field(19, 10)) + u' '
           + code.mid(29, 1) + u' ' + code.mid(30, 14);
}
