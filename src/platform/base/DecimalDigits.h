#pragma once

#include <string>

class Currency;

// A number as its decimal digits, for formatting and rounding on the digits a
// person reads rather than on binary fractions:
// value = 0.d1d2...dn x 10^pointPosition, negative when `negative` is set.
// `digits` has no leading or trailing zeros; empty means zero.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int pointPosition = 0;  // how many digits stand before the decimal point

    // The double written with 15 significant digits (what a double holds
    // reliably), as Delphi formats floating-point values.
    static DecimalDigits fromDouble(double value);
    static DecimalDigits fromCurrency(Currency value);

    bool isZero() const { return digits.empty(); }

    // Rounds half away from zero, keeping `decimals` digits after the point.
    void roundToDecimals(int decimals);
    // Rounds half away from zero, keeping `count` significant digits.
    void roundToSignificant(int count);

    // The digits before the point ("" when the value is below 1).
    std::string integerDigits() const;
    // Exactly `count` digits after the point, padded with zeros.
    std::string fractionDigits(int count) const;

private:
    void keepDigits(int keep);
    void normalise();
};
