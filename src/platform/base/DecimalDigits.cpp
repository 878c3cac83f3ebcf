/*
 * Turns doubles and Currency amounts into a sign, a string of decimal digits and a point position,
 * then rounds them and reads them back as digit strings. Each factory writes the digits, sets the
 * point and then normalises. Rounding goes through keepDigits, which normalises too, so the digits
 * never start or end with a zero.
 */
#include "platform/base/DecimalDigits.h"

#include "platform/base/Currency.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

DecimalDigits DecimalDigits::fromDouble(double value)
{
    DecimalDigits d;
    d.negative = std::signbit(value);
    // "d.dddddddddddddde+XX", independent of the C locale.
    char buffer[64];
    // Precision 14 after the point means 15 significant digits. For example, 1234.5 gives
    // "1.23450000000000e+03", so the digits are "123450000000000" with pointPosition 3 + 1 = 4,
    // which normalise trims to "12345".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                std::chars_format::scientific, 14);
    std::string text(buffer, result.ptr);
    std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            d.digits += text[i];
    }
    d.pointPosition = std::atoi(text.c_str() + e + 1) + 1;
    d.normalise();
    return d;
}

DecimalDigits DecimalDigits::fromCurrency(Currency value)
{
    DecimalDigits d;
    std::int64_t raw = value.raw();
    d.negative = raw < 0;
    // The magnitude as unsigned, so that the smallest int64 has one too.
    std::uint64_t magnitude = raw < 0 ? 0 - std::uint64_t(raw) : std::uint64_t(raw);
    d.digits = std::to_string(magnitude);
    // The raw value is read as ten-thousandths. Raw 12345 gives "12345" with point 1 (1.2345), and
    // raw 5 gives point -3, that is 0.0005.
    d.pointPosition = int(d.digits.size()) - 4;
    d.normalise();
    return d;
}

void DecimalDigits::normalise()
{
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        digits.clear();
        pointPosition = 0;
        return;
    }
    digits.erase(0, first);
    pointPosition -= int(first);
    digits.erase(digits.find_last_not_of('0') + 1);
}

void DecimalDigits::keepDigits(int keep)
{
    if (keep >= int(digits.size()))
        return;
    // A negative count means the value lies below the last kept place, so it becomes zero.
    if (keep < 0) {
        digits.clear();
        normalise();
        return;
    }
    // Only the first dropped digit decides, and the sign is kept apart, so halves go away from
    // zero. For 9.95 ("995", point 1) kept to 2 digits, the 9s turn to 0 and a 1 is prepended,
    // giving "1" at point 2, which is 10.
    bool roundUp = digits[std::size_t(keep)] >= '5';
    digits.resize(std::size_t(keep));
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && digits[std::size_t(i)] == '9') {
            digits[std::size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[std::size_t(i)];
        } else {
            digits.insert(digits.begin(), '1');
            ++pointPosition;
        }
    }
    normalise();
}

void DecimalDigits::roundToDecimals(int decimals)
{
    if (!isZero())
        keepDigits(pointPosition + decimals);
}

void DecimalDigits::roundToSignificant(int count)
{
    if (!isZero())
        keepDigits(count);
}

std::string DecimalDigits::integerDigits() const
{
    if (pointPosition <= 0)
        return {};
    std::string result = digits.substr(0, std::size_t(pointPosition));
    // "12" at point 4 gives "1200".
    result.append(std::size_t(pointPosition) - result.size(), '0');
    return result;
}

std::string DecimalDigits::fractionDigits(int count) const
{
    std::string result;
    result.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        int index = pointPosition + i;
        // Positions before the first digit or after the last read as zeros, so "5" at point -3
        // with count 4 gives "0005".
        bool inside = index >= 0 && index < int(digits.size());
        result += inside ? digits[std::size_t(index)] : '0';
    }
    return result;
}
