#pragma once

#include <compare>
#include <cstdint>
#include <climits>
#include <optional>

#include <QChar>

class QString;

// Fixed-point money with four decimals, held as an int64 of ten-thousandths.
// A product or quotient converted to currency rounds to the nearest
// ten-thousandth with halves going to the even neighbour; so does a double
// read from the database (dialect 1 hands NUMERIC columns over as doubles).
// Nothing wraps: a result beyond the type's range stays at its limit
// (max() or -max()), and a double that is not a number converts to 0; the
// program checks what it is given against max() before it computes.
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    constexpr Currency(int units) : m_raw(std::int64_t(units) * Scale) {}
    constexpr Currency(std::int64_t units) : m_raw(units * Scale) {}

    static constexpr Currency fromRaw(std::int64_t tenThousandths)
    {
        Currency c;
        c.m_raw = tenThousandths;
        return c;
    }
    static Currency fromDouble(double value);
    // The largest amount the type holds: 922.337.203.685.477,5807.
    static constexpr Currency max() { return fromRaw(INT64_MAX); }
    // "1234,56", "-0,5", "1.234,56" (thousands dots accepted), with the given
    // decimal separator; nullopt for anything that is not a number.
    static std::optional<Currency> parse(const QString &text, QChar decimalSeparator);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    constexpr bool isZero() const { return m_raw == 0; }

    // Plain text with "." or "," decimals and no thousands separators, trailing
    // zeros removed ("12.5", "-3", "0.0001"): the form of Delphi's CurrToStr.
    QString toString(QChar decimalSeparator) const;

    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    constexpr Currency &operator+=(Currency o)
    {
        if (__builtin_add_overflow(m_raw, o.m_raw, &m_raw))
            m_raw = o.m_raw > 0 ? INT64_MAX : -INT64_MAX;
        return *this;
    }
    constexpr Currency &operator-=(Currency o)
    {
        if (__builtin_sub_overflow(m_raw, o.m_raw, &m_raw))
            m_raw = o.m_raw < 0 ? INT64_MAX : -INT64_MAX;
        return *this;
    }
    friend constexpr Currency operator+(Currency a, Currency b) { return a += b; }
    friend constexpr Currency operator-(Currency a, Currency b) { return a -= b; }

    // Products and quotients round half to even at the fourth decimal.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator*(Currency a, double factor);
    friend Currency operator*(double factor, Currency a) { return a * factor; }
    friend Currency operator*(Currency a, int factor) { return a * Currency::fromRaw(std::int64_t(factor) * Scale); }
    friend Currency operator/(Currency a, Currency b);
    friend Currency operator/(Currency a, double divisor);
    friend Currency operator/(Currency a, int divisor);

    friend constexpr auto operator<=>(Currency a, Currency b) = default;
    friend constexpr bool operator==(Currency a, Currency b) = default;

private:
    std::int64_t m_raw = 0;
};
