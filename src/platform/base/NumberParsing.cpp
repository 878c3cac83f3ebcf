/*
 * Reads integers, doubles and Currency values from text. Each type has three entry points: a Try
 * form returning an empty optional on failure, a plain form that throws EConvertError, and a Def
 * form returning a given default. Integers go through scanInteger, which accumulates in 128 bits
 * against a limit that depends on width and base. Floats and Currency first go through
 * scanDecimal, which reduces the text to a sign, a digit string and a point position under the
 * settings' decimal separator. decimalToDouble then converts through std::from_chars, while
 * decimalToCurrency uses integer arithmetic in ten-thousandths.
 */
#include "platform/base/NumberParsing.h"

#include "platform/base/Currency.h"
#include "platform/base/Exception.h"
#include "platform/base/FormatSettings.h"

#include <QString>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Decimal exponents beyond this are outside every type anyway; clamping
// keeps the arithmetic below from overflowing.
constexpr long ExponentLimit = 100000;

[[noreturn]] void throwInvalidInteger(const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
}

[[noreturn]] void throwInvalidFloat(const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(text));
}

// Letters are accepted for any base here; scanInteger rejects a digit that is not below its base.
int hexValue(QChar c)
{
    char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// An integer of `bits` bits (32 or 64), Delphi's Val rules.
std::optional<qint64> scanInteger(QStringView text, int bits)
{
    // Only leading blanks are skipped, so a trailing blank makes the text invalid.
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    int base = 10;
    // The hexadecimal prefix comes after the sign, as in "-$10" or "0x1F".
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Fails when nothing follows the sign or prefix, including for empty text.
    if (i >= text.size())
        return std::nullopt;
    const unsigned __int128 unsignedMax = bits == 64 ? std::numeric_limits<std::uint64_t>::max()
                                                     : std::numeric_limits<std::uint32_t>::max();
    // A negative value may reach one more than the positive maximum. For 32 bits the limits are
    // 2147483647 and 2147483648.
    const unsigned __int128 signedMax = unsignedMax / 2 + (negative ? 1 : 0);
    // Hexadecimal may use the whole unsigned range: "$FFFFFFFF" is accepted and reads as -1 in 32
    // bits.
    const unsigned __int128 limit = base == 16 ? unsignedMax : signedMax;
    unsigned __int128 value = 0;
    for (; i < text.size(); ++i) {
        int digit = hexValue(text[i]);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        // Checked after every digit. The value never exceeds 2^64-1 before being multiplied by at
        // most 16, so the 128-bit arithmetic cannot overflow.
        value = value * unsigned(base) + unsigned(digit);
        if (value > limit)
            return std::nullopt;
    }
    // Hexadecimal wraps into the signed range, as a bit pattern.
    std::uint64_t pattern = std::uint64_t(value);
    if (negative)
        pattern = 0 - pattern;
    return bits == 64 ? qint64(pattern) : qint64(std::int32_t(std::uint32_t(pattern)));
}

// A decimal number as typed: its digits (leading zeros included), how many
// of them stand before the separator, and the exponent.
struct ScannedDecimal {
    bool negative = false;
    std::string digits;
    // Digits before the point, plus the exponent. After scanning, leading zeros are removed and
    // this count is reduced to match.
    long pointPosition = 0;
};

std::optional<ScannedDecimal> scanDecimal(QStringView text, QChar decimalSeparator)
{
    // Whitespace is dropped at both ends here, unlike the integer scan.
    text = text.trimmed();
    ScannedDecimal result;
    qsizetype i = 0;
    auto isAsciiDigit = [&](qsizetype at) {
        return at < text.size() && text[at].unicode() >= u'0' && text[at].unicode() <= u'9';
    };
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        result.negative = text[i++] == u'-';
    for (; isAsciiDigit(i); ++i)
        result.digits += char(text[i].unicode());
    result.pointPosition = long(result.digits.size());
    // Only the settings' decimal separator is accepted, so a thousands separator makes the text
    // invalid.
    if (i < text.size() && text[i] == decimalSeparator) {
        for (++i; isAsciiDigit(i); ++i)
            result.digits += char(text[i].unicode());
    }
    // At least one digit is required, either before or after the separator: "5," and ",5" pass,
    // while "," and "E5" fail.
    if (result.digits.empty())
        return std::nullopt;
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            negativeExponent = text[i++] == u'-';
        // An exponent mark needs at least one digit after its optional sign.
        if (!isAsciiDigit(i))
            return std::nullopt;
        long exponent = 0;
        for (; isAsciiDigit(i); ++i)
            exponent = std::min(exponent * 10 + (text[i].unicode() - u'0'), ExponentLimit);
        result.pointPosition += negativeExponent ? -exponent : exponent;
    }
    if (i != text.size())
        return std::nullopt;
    // Strips leading zeros. "-0,0125E2" scans as "00125" with point 3 and ends as "125" with point
    // 1, that is -1,25. All zeros leave an empty digit string.
    std::size_t first = result.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        result.digits.clear();
        result.pointPosition = 0;
    } else {
        result.digits.erase(0, first);
        result.pointPosition -= long(first);
    }
    return result;
}

std::optional<double> decimalToDouble(const ScannedDecimal &d)
{
    if (d.digits.empty())
        return d.negative ? -0.0 : 0.0;
    // "125" with point 1 becomes "125e-2", which is 1.25.
    long exponent = d.pointPosition - long(d.digits.size());
    std::string text = d.digits + 'e' + std::to_string(exponent);
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range with digits before the point can only be overflow. With none, the value is
        // below 1, so this must be underflow and reads as zero, keeping the sign.
        if (d.pointPosition > 0)
            return std::nullopt;  // too large
        value = 0;  // too small to tell from zero
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    return d.negative ? -value : value;
}

// Exact conversion to ten-thousandths; digits beyond the fourth decimal round
// half away from zero, as Currency::parse does with typed text.
std::optional<Currency> decimalToCurrency(const ScannedDecimal &d)
{
    if (d.digits.empty())
        return Currency();
    // Each digit up to the fourth decimal counts. "12,34567" has point 2, so 6 digits are kept:
    // 123456, rounded up to 123457 by the seventh digit.
    const long keep = d.pointPosition + 4;  // digits that make whole ten-thousandths
    // More than 19 kept digits cannot fit an int64.
    if (keep > 19)
        return std::nullopt;
    unsigned __int128 units = 0;
    for (long i = 0; i < keep; ++i)
        units = units * 10 + unsigned(i < long(d.digits.size()) ? d.digits[std::size_t(i)] - '0' : 0);
    // Rounding looks only at the first dropped digit, on the magnitude; the sign is applied
    // afterwards, so halves round away from zero. For tiny values, "0,00006" gives 1 unit, and
    // anything with a negative keep gives 0.
    if (keep >= 0 && keep < long(d.digits.size()) && d.digits[std::size_t(keep)] >= '5')
        ++units;
    // The magnitude must fit a positive int64 before the sign is applied.
    if (units > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    std::int64_t raw = std::int64_t(units);
    return Currency::fromRaw(d.negative ? -raw : raw);
}

template <typename T>
T required(const std::optional<T> &value, const QString &text, void (*fail)(const QString &))
{
    // Every fail passed in this file throws, so *value is reached only when a value is present.
    if (!value)
        fail(text);
    return *value;
}

} // namespace

std::optional<int> TryStrToInt(const QString &text)
{
    auto value = scanInteger(text, 32);
    // The 32-bit scan keeps the value within int range, so this narrowing loses nothing.
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

int StrToInt(const QString &text)
{
    return required(TryStrToInt(text), text, throwInvalidInteger);
}

int StrToIntDef(const QString &text, int defaultValue)
{
    return TryStrToInt(text).value_or(defaultValue);
}

std::optional<qint64> TryStrToInt64(const QString &text)
{
    return scanInteger(text, 64);
}

qint64 StrToInt64(const QString &text)
{
    return required(TryStrToInt64(text), text, throwInvalidInteger);
}

qint64 StrToInt64Def(const QString &text, qint64 defaultValue)
{
    return TryStrToInt64(text).value_or(defaultValue);
}

std::optional<double> TryStrToFloat(const QString &text, const FormatSettings &settings)
{
    auto scanned = scanDecimal(text, settings.decimalSeparator);
    // A malformed text and a magnitude too large for a double both give an empty result.
    return scanned ? decimalToDouble(*scanned) : std::nullopt;
}

double StrToFloat(const QString &text, const FormatSettings &settings)
{
    return required(TryStrToFloat(text, settings), text, throwInvalidFloat);
}

double StrToFloatDef(const QString &text, double defaultValue, const FormatSettings &settings)
{
    return TryStrToFloat(text, settings).value_or(defaultValue);
}

std::optional<Currency> TryStrToCurr(const QString &text, const FormatSettings &settings)
{
    auto scanned = scanDecimal(text, settings.decimalSeparator);
    return scanned ? decimalToCurrency(*scanned) : std::nullopt;
}

Currency StrToCurr(const QString &text, const FormatSettings &settings)
{
    // A Currency failure reports the floating-point message.
    return required(TryStrToCurr(text, settings), text, throwInvalidFloat);
}

Currency StrToCurrDef(const QString &text, Currency defaultValue, const FormatSettings &settings)
{
    return TryStrToCurr(text, settings).value_or(defaultValue);
}
