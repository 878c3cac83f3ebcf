/*
 * Converts doubles and text to the fixed-point Currency and back to text, and does the
 * multiplications and divisions that need more room than int64 or a rounding rule. Products and
 * quotients of two currencies are computed exactly in 128 bits and rounded half to even by
 * divideHalfEven. Those involving a double go through long double and roundHalfEven. Both helpers
 * return limitOf instead of wrapping. parse builds the value digit by digit and rejects anything
 * but a sign, digits and the two separators.
 */
#include "platform/base/Currency.h"

#include <QString>

#include <cmath>
#include <stdexcept>

namespace {

// The nearest int64 of a value past its range: the limit of its sign
// (-INT64_MAX, so that a negated limit stays one).
std::int64_t limitOf(bool negative)
{
    return negative ? -INT64_MAX : INT64_MAX;
}

// Rounds an extended-precision value to the nearest integer, halves to even;
// a value beyond the int64 range gives its limit, one that is not a number 0.
std::int64_t roundHalfEven(long double value)
{
    if (std::isnan(value))
        return 0;
    // The bounds are compared as long double, so a value such as 1e19 returns its limit before the
    // int64 cast below, which could not hold it.
    if (value >= 9223372036854775807.0L || value <= -9223372036854775807.0L)
        return limitOf(value < 0);
    long double whole = std::floor(value);
    long double fraction = value - whole;
    std::int64_t result = std::int64_t(whole);
    // Example: 2.5 gives whole 2 and fraction 0.5, and 2 is even, so it stays 2. 3.5 becomes 4.
    // -2.5 gives whole -3 and fraction 0.5, and -3 is odd, so the result is -2.
    if (fraction > 0.5L || (fraction == 0.5L && (result % 2 != 0)))
        ++result;
    return result;
}

// Exact quotient of two integers rounded half to even.
std::int64_t divideHalfEven(__int128 numerator, __int128 denominator)
{
    if (denominator == 0)
        throw std::domain_error("Divisão por zero");
    // With the denominator made positive, the floor correction below can rely on a remainder
    // between 0 and the denominator.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    __int128 quotient = numerator / denominator;
    __int128 remainder = numerator % denominator;
    // Integer division truncates toward zero; this turns it into floor division. Example: -7/2
    // gives -3 remainder -1, which becomes -4 remainder 1.
    if (remainder < 0) {
        --quotient;
        remainder += denominator;
    }
    // Comparing twice the remainder with the denominator finds the halfway case without fractions.
    // For -7/2 the quotient is -4 and twice is 2, equal to the denominator; -4 is even, so -3.5
    // stays -4.
    __int128 twice = remainder * 2;
    if (twice > denominator || (twice == denominator && (quotient % 2 != 0)))
        ++quotient;
    if (quotient > INT64_MAX || quotient < -INT64_MAX)
        return limitOf(quotient < 0);
    return std::int64_t(quotient);
}

} // namespace

Currency Currency::fromDouble(double value)
{
    // Example: 1.23456 scales to 12345.6, which rounds to raw 12346, that is 1.2346.
    return fromRaw(roundHalfEven((long double)value * Scale));
}

std::optional<Currency> Currency::parse(const QString &text, QChar decimalSeparator)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        negative = s.startsWith(u'-');
        s.remove(0, 1);
    }
    // The thousands separator is whichever of comma and dot is not the decimal one. It is skipped
    // only before the decimal separator; after it, a thousands separator or a second decimal
    // separator makes the text invalid.
    QChar thousands = decimalSeparator == u',' ? u'.' : u',';
    __int128 units = 0;
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    bool inFraction = false, anyDigit = false, roundUp = false;
    for (QChar ch : s) {
        if (ch == decimalSeparator && !inFraction) {
            inFraction = true;
        } else if (ch == thousands && !inFraction) {
            continue;
        } else if (ch.isDigit()) {
            anyDigit = true;
            int digit = ch.digitValue();
            if (!inFraction) {
                units = units * 10 + digit;
                // Checking after each digit keeps units * Scale within int64 at the final sum.
                if (units > INT64_MAX / Scale)
                    return std::nullopt;
            } else if (fractionDigits < 4) {
                fraction = fraction * 10 + digit;
                ++fractionDigits;
            } else if (fractionDigits == 4) {
                // Only the fifth decimal decides the rounding, and later digits are ignored:
                // "0,00005" gives raw 1.
                roundUp = digit >= 5;  // text beyond four decimals rounds half up
                ++fractionDigits;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // Pads the fraction to four digits: "1,5" has fraction 5 with one digit, which becomes 5000,
    // so raw is 15000.
    for (int i = std::min(fractionDigits, 4); i < 4; ++i)
        fraction *= 10;
    // The round-up is added to the magnitude before the sign, so "-0,00005" gives raw -1.
    std::int64_t raw = std::int64_t(units) * Scale + fraction + (roundUp ? 1 : 0);
    return fromRaw(negative ? -raw : raw);
}

QString Currency::toString(QChar decimalSeparator) const
{
    std::int64_t absolute = m_raw < 0 ? -m_raw : m_raw;
    // Both parts come from the magnitude. Example: raw -1250 gives "0" and fraction "1250",
    // trimmed to "125", so the text is "-0,125".
    QString text = QString::number(absolute / Scale);
    std::int64_t fraction = absolute % Scale;
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += decimalSeparator + digits;
    }
    return m_raw < 0 ? u'-' + text : text;
}

Currency operator*(Currency a, Currency b)
{
    // The product of two raws carries Scale twice, so it is divided once. Example: 1.5 * 2.5 is
    // 15000 * 25000 = 375000000, divided by 10000 gives raw 37500, that is 3.75.
    return Currency::fromRaw(divideHalfEven(__int128(a.m_raw) * b.m_raw, Currency::Scale));
}

Currency operator*(Currency a, double factor)
{
    return Currency::fromRaw(roundHalfEven((long double)a.m_raw * factor));
}

Currency operator/(Currency a, Currency b)
{
    // The dividend is scaled up first so that the quotient keeps four decimals; a zero b raises
    // domain_error inside divideHalfEven.
    return Currency::fromRaw(divideHalfEven(__int128(a.m_raw) * Currency::Scale, b.m_raw));
}

Currency operator/(Currency a, double divisor)
{
    if (divisor == 0)
        throw std::domain_error("Divisão por zero");
    // A quotient that is not a number becomes 0 in roundHalfEven, and one past the range becomes
    // its limit.
    return Currency::fromRaw(roundHalfEven((long double)a.m_raw / divisor));
}

Currency operator/(Currency a, int divisor)
{
    // The raw value is divided directly, since an int divisor carries no scale; 0 raises
    // domain_error.
    return Currency::fromRaw(divideHalfEven(a.m_raw, divisor));
}
