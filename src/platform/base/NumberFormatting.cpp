/*
 * Turns doubles and Currency values into text, under a format mask or in a general form of up to
 * 15 significant digits. Values are first turned into a DecimalDigits. A mask is split on unquoted
 * ";" into sections. Each section is tokenized and measured once into a MaskSection, and the
 * result is kept in a per-thread cache of recent masks. formatDigits chooses a section by sign and
 * by whether the value rounds to zero, then rounds the value to what that section shows.
 * applySection then walks the section's tokens, filling integer placeholders through IntegerWriter
 * and decimal ones from the trimmed fraction. Empty masks, and values with too many integer
 * digits, fall back to generalFormat.
 */
#include "platform/base/NumberFormatting.h"

#include "platform/base/Currency.h"
#include "platform/base/DecimalDigits.h"
#include "platform/base/FormatSettings.h"

#include <QList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <vector>

namespace {

// Beyond this many integer digits a mask gives up and the general format
// is used, as Delphi does.
constexpr int MaxMaskIntegerDigits = 18;
// The general format switches to the "E" form once more than this many digits stand before the
// point, so 1E15 still shows in full while 1E16 does not.
constexpr int GeneralPrecision = 15;

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// One element of a mask section.
struct MaskToken {
    // Placeholders, the point and the comma only drive the layout; Exponent carries its own
    // settings below; Literal is copied out as it stands.
    enum Kind { RequiredDigit, OptionalDigit, Point, Comma, Exponent, Literal };
    MaskToken(Kind k, QString text = QString()) : kind(k), literal(std::move(text)) {}

    Kind kind;
    QString literal;
    // Kept as typed, so "e+" writes a lowercase "e".
    QChar exponentLetter;
    bool exponentAlwaysSigned = false;  // "E+" shows "+" for positive exponents
    // Counts the "0"s after the exponent's sign, at most four; the exponent is left-padded with
    // zeros to this width.
    int exponentDigits = 0;
};

// Quoted text becomes one literal without its quotes, and a quote left open runs to the end of the
// section. "E" or "e" starts an exponent only when a sign follows it; otherwise it is a plain
// literal.
QList<MaskToken> tokenize(QStringView section)
{
    QList<MaskToken> tokens;
    for (qsizetype i = 0; i < section.size(); ++i) {
        QChar c = section[i];
        if (isQuote(c)) {
            qsizetype end = section.indexOf(c, i + 1);
            if (end < 0)
                end = section.size();
            tokens.append(MaskToken(MaskToken::Literal, section.mid(i + 1, end - i - 1).toString()));
            i = end;
        } else if (c == u'0') {
            tokens.append(MaskToken(MaskToken::RequiredDigit));
        } else if (c == u'#') {
            tokens.append(MaskToken(MaskToken::OptionalDigit));
        } else if (c == u'.') {
            tokens.append(MaskToken(MaskToken::Point));
        } else if (c == u',') {
            tokens.append(MaskToken(MaskToken::Comma));
        } else if ((c == u'E' || c == u'e') && i + 1 < section.size()
                   && (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            MaskToken token(MaskToken::Exponent);
            token.exponentLetter = c;
            token.exponentAlwaysSigned = section[i + 1] == u'+';
            i += 1;
            // Caps the width at four: in "E+00000" the fifth "0" becomes an ordinary
            // required-digit placeholder.
            while (i + 1 < section.size() && section[i + 1] == u'0' && token.exponentDigits < 4) {
                ++token.exponentDigits;
                ++i;
            }
            tokens.append(token);
        } else {
            // Any other character, "%" and blanks included, is a one-character literal.
            tokens.append(MaskToken(MaskToken::Literal, QString(c)));
        }
    }
    return tokens;
}

// The "0"/"#" layout of one section.
struct MaskSection {
    QList<MaskToken> tokens;
    int digitCount = 0;
    int integerPlaces = -1;  // placeholders before the first "."
    // Index, among the placeholders, of the first "0". INT_MAX when there is none, which makes
    // minIntegerDigits zero.
    int firstRequired = INT_MAX;
    // Number of placeholders up to and including the last "0".
    int lastRequired = 0;
    bool thousands = false;
    bool scientific = false;

    // Worked example for "#,##0.00": digitCount 6, integerPlaces 4, firstRequired 3, lastRequired
    // 6, thousands true.
    explicit MaskSection(QStringView text) : tokens(tokenize(text))
    {
        for (const MaskToken &t : tokens) {
            switch (t.kind) {
            case MaskToken::RequiredDigit:
                firstRequired = std::min(firstRequired, digitCount);
                ++digitCount;
                lastRequired = digitCount;
                break;
            case MaskToken::OptionalDigit:
                ++digitCount;
                break;
            case MaskToken::Point:
                if (integerPlaces < 0)
                    integerPlaces = digitCount;
                break;
            case MaskToken::Comma:
                thousands = true;
                break;
            case MaskToken::Exponent:
                scientific = true;
                break;
            case MaskToken::Literal:
                break;
            }
        }
        // Without a point, every placeholder is an integer place.
        if (integerPlaces < 0)
            integerPlaces = digitCount;
    }

    // For "#,##0.00" these give at least 1 integer digit, at most 2 decimals and at least 2
    // decimals.
    int minIntegerDigits() const { return std::max(0, integerPlaces - firstRequired); }
    int maxDecimals() const { return digitCount - integerPlaces; }
    int minDecimals() const { return std::max(0, lastRequired - integerPlaces); }

    // Rounds the value to what this section shows.
    void round(DecimalDigits &value) const
    {
        // A scientific section keeps as many significant digits as it has placeholders (at least
        // one). Any other section rounds to its decimal places.
        if (scientific)
            value.roundToSignificant(std::max(1, digitCount));
        else
            value.roundToDecimals(maxDecimals());
    }
};

// Splits on ";" outside quotes and keeps the quote characters, so tokenize still sees them. For
// example, "0.00;;Zero" gives three sections, the middle one empty.
QStringList splitSections(const QString &mask)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == u';') {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.append(current);
    return sections;
}

// Writes the integer digits into the placeholders: digits beyond the
// placeholders go at the first one, thousands separators between groups.
class IntegerWriter {
public:
    IntegerWriter(std::string digits, int places, QChar separator)
        : m_digits(std::move(digits)), m_places(places), m_separator(separator)
    {
    }

    // Writes what belongs at placeholder number `place` (0 = leftmost).
    void writePlace(int place, QString &out) const
    {
        int length = int(m_digits.size());
        // Digits and places are aligned at the right. With digits "12345" and 3 places, place 0
        // gets "123" (the surplus joins the first place), and places 1 and 2 get "4" and "5". With
        // digits "7" and 3 places, only place 2 writes.
        int first = place - (m_places - length);  // index of this place's digit
        int from = place == 0 ? 0 : first;
        for (int i = std::max(from, 0); i <= first; ++i)
            writeDigit(i, out);
    }

    // Everything, for masks that have no integer placeholder at all.
    void writeAll(QString &out) const
    {
        for (int i = 0; i < int(m_digits.size()); ++i)
            writeDigit(i, out);
    }

private:
    void writeDigit(int index, QString &out) const
    {
        out += QChar(m_digits[std::size_t(index)]);
        int placeValue = int(m_digits.size()) - 1 - index;
        // A separator follows each digit whose place value is a positive multiple of three, so
        // "12345" becomes "12" separator "345".
        if (!m_separator.isNull() && placeValue > 0 && placeValue % 3 == 0)
            out += m_separator;
    }

    std::string m_digits;
    int m_places;
    QChar m_separator;
};

// With "E+00" and exponent 3 this gives "E+03". With "E-" and exponent -12 it gives "E-12".
QString exponentText(const MaskToken &token, int exponent)
{
    QString text(token.exponentLetter);
    if (exponent < 0)
        text += u'-';
    else if (token.exponentAlwaysSigned)
        text += u'+';
    text += QString::number(std::abs(exponent)).rightJustified(token.exponentDigits, u'0');
    return text;
}

QString applySection(const MaskSection &section, DecimalDigits value, bool minus,
                     const FormatSettings &settings)
{
    int exponent = 0;
    // Moves the point so that exactly integerPlaces digits precede it. For 12345 under "0.00E+00",
    // rounding leaves "123" with 5 digits before the point; the exponent becomes 4, and the text
    // becomes "1,23E+04" with a comma separator.
    if (section.scientific && !value.isZero()) {
        exponent = value.pointPosition - section.integerPlaces;
        value.pointPosition = section.integerPlaces;
    }
    std::string integer = value.integerDigits();
    // Pads with leading zeros up to the number of "0" placeholders, so 0,5 under "00.0" shows
    // "00,5".
    if (int(integer.size()) < section.minIntegerDigits())
        integer.insert(0, std::size_t(section.minIntegerDigits()) - integer.size(), '0');
    std::string fraction = value.fractionDigits(section.maxDecimals());
    // Trailing zeros beyond the required decimals are dropped. Under "0.0#", 1,5 becomes fraction
    // "5" and 1,25 stays "25".
    while (int(fraction.size()) > section.minDecimals() && fraction.back() == '0')
        fraction.pop_back();

    // Thousands separators are written only when the mask has a "," and is not scientific.
    QChar separator = section.thousands && !section.scientific ? settings.thousandSeparator : QChar();
    IntegerWriter integerWriter(integer, section.integerPlaces, separator);

    QString out;
    // Room for the digits, their separators and the mask's own characters:
    // the text is written once, without growing on the way.
    out.reserve(qsizetype(2 * integer.size() + fraction.size() + section.tokens.size()) + 2);
    // The sign goes before everything, literals included.
    if (minus)
        out += u'-';
    int integerPlace = 0, decimalPlace = 0;
    bool pastPoint = false;
    for (const MaskToken &t : section.tokens) {
        switch (t.kind) {
        case MaskToken::RequiredDigit:
        case MaskToken::OptionalDigit:
            if (!pastPoint) {
                integerWriter.writePlace(integerPlace++, out);
            } else {
                // Decimal places past the trimmed fraction write nothing, so an unused "#" leaves
                // no trace. The required decimals were kept by the trimming above, so a "0" always
                // has a digit here.
                if (decimalPlace < int(fraction.size()))
                    out += QChar(fraction[std::size_t(decimalPlace)]);
                ++decimalPlace;
            }
            break;
        case MaskToken::Point:
            if (!pastPoint) {
                pastPoint = true;
                // A mask with no integer placeholders, such as ".00", writes all integer digits at
                // the point.
                if (section.integerPlaces == 0)
                    integerWriter.writeAll(out);
                // The separator is left out when no decimal survives, so 3 under "0.##" shows "3".
                if (!fraction.empty())
                    out += settings.decimalSeparator;
            }
            break;
        case MaskToken::Exponent:
            out += exponentText(t, exponent);
            break;
        case MaskToken::Literal:
            out += t.literal;
            break;
        case MaskToken::Comma:
            // A "," only switches grouping on; where it stands in the mask does not matter.
            break;
        }
    }
    return out;
}

QString generalFormat(const DecimalDigits &value, const FormatSettings &settings)
{
    if (value.isZero())
        return QStringLiteral("0");
    QString out = value.negative ? QStringLiteral("-") : QString();
    const std::string &d = value.digits;
    int point = value.pointPosition;
    // The E form shows the first digit, the remaining digits as decimals, and point - 1 as the
    // exponent. For example, 0,00000015 (digits "15", point -6) gives "1,5E-7", and 1E20 (digits
    // "1", point 21) gives "1E20".
    if (point > GeneralPrecision || point < -4) {
        out += QChar(d[0]);
        if (d.size() > 1)
            out += settings.decimalSeparator + QString::fromLatin1(d.data() + 1, qsizetype(d.size() - 1));
        return out + u'E' + QString::number(point - 1);
    }
    std::string integer = value.integerDigits();
    out += integer.empty() ? QStringLiteral("0") : QString::fromStdString(integer);
    // Digits beyond the point; with digits "3" and point 0 this is one, giving "0,3".
    int decimals = int(d.size()) - point;
    if (decimals > 0)
        out += settings.decimalSeparator + QString::fromStdString(value.fractionDigits(decimals));
    return out;
}

// A mask split into its sections, each laid out: a report formats
// thousands of values with the same two or three masks, and reading a mask
// costs more than applying it.
struct ParsedMask {
    // Empty sections stay in the vector so that indexes 0, 1 and 2 keep meaning positive, negative
    // and zero; `present` records which ones hold text.
    explicit ParsedMask(const QString &text) : mask(text)
    {
        const QStringList texts = splitSections(text);
        for (const QString &section : texts) {
            sections.emplace_back(section);
            present.push_back(!section.isEmpty());
        }
    }

    bool hasSection(std::size_t i) const { return i < present.size() && present[i]; }

    QString mask;
    std::vector<MaskSection> sections;
    std::vector<bool> present;
};

// The masks read last on this thread, the most recent first.
const ParsedMask &parsedMask(const QString &mask)
{
    constexpr std::size_t Kept = 8;
    // Each thread has its own cache, so threads never share entries.
    thread_local std::deque<ParsedMask> recent;
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        if (it->mask == mask) {
            // A hit is moved to the front by rotation, keeping the other entries in order of last
            // use.
            if (it != recent.begin())
                std::rotate(recent.begin(), it, std::next(it));
            return recent.front();
        }
    }
    // When the cache is full, the least recently used mask is dropped to make room.
    if (recent.size() == Kept)
        recent.pop_back();
    recent.emplace_front(mask);
    // The reference is good only until the next call on this thread, which may rotate or evict
    // entries.
    return recent.front();
}

QString formatDigits(const QString &mask, const DecimalDigits &value, const FormatSettings &settings)
{
    if (mask.isEmpty())
        return generalFormat(value, settings);
    const ParsedMask &parsed = parsedMask(mask);

    std::size_t chosen = 0;
    // A negative zero gets no sign.
    bool minus = value.negative && !value.isZero();
    // The negative section formats the magnitude, so the leading "-" is dropped when that section
    // exists.
    if (minus && parsed.hasSection(1)) {
        chosen = 1;
        minus = false;
    }
    const MaskSection *section = &parsed.sections[chosen];
    DecimalDigits rounded = value;
    section->round(rounded);
    // A value that rounds to zero loses its sign and takes the zero section if there is one.
    // Otherwise it goes back to the first section, re-rounded from the original value: under
    // "0.00;(0.00)", -0,001 shows "0,00".
    if (rounded.isZero()) {
        minus = false;
        if (parsed.hasSection(2))
            return applySection(parsed.sections[2], rounded, false, settings);
        if (chosen != 0) {
            section = &parsed.sections[0];
            rounded = value;
            section->round(rounded);
        }
    }
    // A non-scientific mask with more than 18 integer digits gives the general form of the
    // unrounded value; 1E20 under "0.00" gives "1E20".
    if (!section->scientific && rounded.pointPosition > MaxMaskIntegerDigits)
        return generalFormat(value, settings);
    return applySection(*section, rounded, minus, settings);
}

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace

// NaN and infinities give "NAN", "INF" or "-INF" whatever the mask.
QString FormatFloat(const QString &mask, double value, const FormatSettings &settings)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    return formatDigits(mask, DecimalDigits::fromDouble(value), settings);
}


QString FormatCurr(const QString &mask, Currency value, const FormatSettings &settings)
{
    // A Currency is always finite, so there is no special case here.
    return formatDigits(mask, DecimalDigits::fromCurrency(value), settings);
}


QString FloatToStr(double value, const FormatSettings &settings)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    return generalFormat(DecimalDigits::fromDouble(value), settings);
}


QString CurrToStr(Currency value, const FormatSettings &settings)
{
    // Only the decimal separator is used here; no thousands separators are written.
    return value.toString(settings.decimalSeparator);
}

