/*
 * Parses a mask of up to three fields split at ";" (pattern, save-literals flag, blank character)
 * into one Position per shown character: either a literal, or an input slot with a Kind, a case
 * and a required flag. The other methods work on an edit text with one character per position.
 * EditText builds it from a stored value, Type, Erase and Backspace return an edited copy with a
 * new cursor, and Value, IsBlank and IsComplete read it back. An input slot holding m_blank or a
 * space counts as empty.
 */
#include "platform/ui/EditMask.h"

#include "platform/base/FormatSettings.h"

#include <QStringList>

namespace {

// The mask's fields, split at each ";" that no "\" escapes.
QStringList maskFields(const QString &mask)
{
    QStringList fields{QString()};
    for (int i = 0; i < mask.size(); ++i) {
        // An escape stays attached to its next character, so "\;" does not split. Example:
        // "00\;0;1;_" gives "00\;0", "1" and "_".
        if (mask[i] == u'\\' && i + 1 < mask.size()) {
            fields.last() += mask[i];
            fields.last() += mask[++i];
        } else if (mask[i] == u';') {
            fields << QString();
        } else {
            fields.last() += mask[i];
        }
    }
    return fields;
}

} // namespace

EditMask::EditMask(const QString &mask)
    : m_text(mask)
{
    const QStringList fields = maskFields(mask);
    // A second field beginning with '0' stores values without literals; with no second field the
    // default stands.
    if (fields.size() > 1)
        m_saveLiterals = !fields[1].startsWith(u'0');
    // An empty or absent third field keeps the default blank character.
    if (fields.size() > 2 && !fields[2].isEmpty())
        m_blank = fields[2].at(0);

    const QString &pattern = fields[0];
    const FormatSettings &settings = FormatSettings::current();
    // A case mark applies to every later position until another mark changes it.
    Case charCase = Case::Keep;
    for (int i = 0; i < pattern.size(); ++i) {
        QChar c = pattern[i];
        QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        Position position;
        position.charCase = charCase;
        switch (c.unicode()) {
        case u'\\':
            position.literal = next;
            ++i;
            break;
        case u'>':
            // ">" upper-cases the positions that follow, and the pair "><" returns to Keep.
            // Neither adds a position.
            charCase = next == u'<' ? Case::Keep : Case::Upper;
            i += next == u'<' ? 1 : 0;
            continue;
        case u'<':
            charCase = next == u'>' ? Case::Keep : Case::Lower;
            i += next == u'>' ? 1 : 0;
            continue;
        // "!" adds no position. It makes EditText right-align short raw values, and Value strip
        // leading spaces.
        case u'!':
            m_leadingBlanks = true;
            continue;
        case u'0': position.kind = Kind::Digit; position.required = true; break;
        case u'9': position.kind = Kind::Digit; break;
        case u'#': position.kind = Kind::DigitSign; break;
        case u'L': position.kind = Kind::Letter; position.required = true; break;
        case u'l': position.kind = Kind::Letter; break;
        case u'A': position.kind = Kind::AlphaNumeric; position.required = true; break;
        case u'a': position.kind = Kind::AlphaNumeric; break;
        case u'C': position.kind = Kind::Any; position.required = true; break;
        case u'c': position.kind = Kind::Any; break;
        case u'_': position.literal = u' '; break;
        // Separators come from the format settings current when the mask is built.
        case u':': position.literal = settings.timeSeparator; break;
        case u'/': position.literal = settings.dateSeparator; break;
        default: position.literal = c; break;
        }
        m_positions.push_back(position);
    }
}

bool EditMask::fits(const Position &position, QChar ch) const
{
    // A space or the blank character fits only an optional slot.
    if (ch == u' ' || ch == m_blank)
        return !position.required;
    switch (position.kind) {
    case Kind::Digit: return ch >= u'0' && ch <= u'9';
    case Kind::DigitSign: return (ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-';
    case Kind::Letter: return ch.isLetter();
    case Kind::AlphaNumeric: return ch.isLetterOrNumber();
    case Kind::Any: return ch.isPrint();
    case Kind::Literal: break;
    }
    return false;
}

QChar EditMask::cased(const Position &position, QChar ch)
{
    switch (position.charCase) {
    case Case::Upper: return ch.toUpper();
    case Case::Lower: return ch.toLower();
    case Case::Keep: break;
    }
    return ch;
}

int EditMask::inputCount() const
{
    int count = 0;
    for (const Position &p : m_positions)
        count += p.kind != Kind::Literal ? 1 : 0;
    return count;
}

bool EditMask::literalsMatch(const QString &value) const
{
    // This decides whether value already has the edit-text layout. Example with "00/00": "12/34"
    // matches; "1234" fails at position 2 and is taken as raw characters. A value covering no
    // literal must have the full length.
    if (value.size() > Length())
        return false;
    bool anyLiteral = false;
    for (int i = 0; i < value.size(); ++i) {
        if (m_positions[i].kind != Kind::Literal)
            continue;
        if (value[i] != m_positions[i].literal)
            return false;
        anyLiteral = true;
    }
    return anyLiteral || value.size() == Length();
}

QString EditMask::EditText(const QString &value) const
{
    // Every input slot starts as blank and every literal is filled in.
    QString text(Length(), m_blank);
    for (int i = 0; i < Length(); ++i)
        if (m_positions[i].kind == Kind::Literal)
            text[i] = m_positions[i].literal;
    if (value.isEmpty())
        return text;

    auto put = [&](int i, QChar ch) {
        // A space in the value leaves that slot blank.
        if (ch != u' ')
            text[i] = cased(m_positions[i], ch);
    };
    if (literalsMatch(value)) {
        for (int i = 0; i < value.size(); ++i)
            if (m_positions[i].kind != Kind::Literal)
                put(i, value[i]);
        return text;
    }
    QString chars = value;
    // Example: "!999" with "7" pads it to "  7", so the 7 lands in the last slot.
    if (m_leadingBlanks && chars.size() < inputCount())
        chars = chars.rightJustified(inputCount(), u' ');
    int next = 0;
    // Raw characters fill the input slots in order; any beyond the last slot are dropped.
    for (int i = 0; i < Length() && next < chars.size(); ++i)
        if (m_positions[i].kind != Kind::Literal)
            put(i, chars[next++]);
    return text;
}

bool EditMask::IsBlank(const QString &editText) const
{
    for (int i = 0; i < Length(); ++i)
        if (m_positions[i].kind != Kind::Literal && i < editText.size() && editText[i] != m_blank
            && editText[i] != u' ')
            return false;
    return true;
}

QString EditMask::Value(const QString &editText) const
{
    if (IsBlank(editText))
        return QString();
    QString value;
    for (int i = 0; i < Length(); ++i) {
        const Position &p = m_positions[i];
        if (p.kind == Kind::Literal) {
            if (m_saveLiterals)
                value += p.literal;
            continue;
        }
        QChar ch = i < editText.size() ? editText[i] : m_blank;
        // Blanks become spaces, and trailing spaces are cut below. Example: "00/00" saving
        // literals with text "12/__" gives "12/".
        value += ch == m_blank ? QChar(u' ') : ch;
    }
    while (value.endsWith(u' '))
        value.chop(1);
    if (m_leadingBlanks)
        while (value.startsWith(u' '))
            value.remove(0, 1);
    return value;
}

bool EditMask::IsComplete(const QString &editText) const
{
    if (IsBlank(editText))
        return true;
    for (int i = 0; i < Length(); ++i) {
        const Position &p = m_positions[i];
        // An all-blank text counts as complete, but a partly filled one needs every required slot
        // filled.
        if (p.required && (i >= editText.size() || editText[i] == m_blank || editText[i] == u' '))
            return false;
    }
    return true;
}

int EditMask::NextInput(int from) const
{
    int i = std::max(from, 0);
    while (i < Length() && m_positions[i].kind == Kind::Literal)
        ++i;
    return i;
}

EditMask::Edit EditMask::Type(const QString &editText, int cursor, QChar ch) const
{
    Edit result{editText, cursor, false};
    // Typing over a literal moves forward to the next input slot.
    int position = NextInput(cursor);
    // A rejected character leaves both text and cursor unchanged.
    if (position >= Length() || !fits(m_positions[position], ch))
        return result;
    result.text[position] = (ch == u' ') ? m_blank : cased(m_positions[position], ch);
    result.cursor = position + 1;
    // The cursor skips the literals after the typed slot.
    while (result.cursor < Length() && m_positions[result.cursor].kind == Kind::Literal)
        ++result.cursor;
    result.accepted = true;
    return result;
}

int EditMask::FirstBlank(const QString &editText) const
{
    for (int i = 0; i < Length(); ++i)
        if (m_positions[i].kind != Kind::Literal && (i >= editText.size() || editText[i] == m_blank))
            return i;
    return Length();
}

EditMask::Edit EditMask::Erase(const QString &editText, int from, int to) const
{
    // Erase is always accepted. The cursor goes to from, and the range is clipped to the mask.
    Edit result{editText, from, true};
    for (int i = std::max(from, 0); i < std::min(to, Length()); ++i)
        if (m_positions[i].kind != Kind::Literal)
            result.text[i] = m_blank;
    return result;
}

EditMask::Edit EditMask::Backspace(const QString &editText, int cursor) const
{
    // Example with "00/00" and the cursor at 3: position 2 is the literal, so slot 1 is erased and
    // the cursor becomes 1. A cursor at or before the first slot is rejected.
    int position = std::min(cursor, Length()) - 1;
    while (position >= 0 && m_positions[position].kind == Kind::Literal)
        --position;
    if (position < 0)
        return Edit{editText, cursor, false};
    return Erase(editText, position, position + 1);
}

QString FormatMaskText(const QString &mask, const QString &value)
{
    EditMask editMask(mask);
    // For display, blank slots show as spaces.
    return editMask.EditText(value).replace(editMask.BlankChar(), u' ');
}
