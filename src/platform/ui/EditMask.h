#pragma once

#include <QChar>
#include <QString>

#include <vector>

// An edit mask with Delphi's semantics: "mask;save-literals;blank-char".
//
// Mask characters: "0" digit required, "9" digit optional, "#" digit, "+" or
// "-" optional, "L" letter required, "l" letter optional, "A" letter or
// digit required, "a" optional, "C" any character required, "c" optional;
// ">" upper case from here, "<" lower case, "<>" no case change; "!"
// optional characters shown as leading blanks; "\" makes the next character
// a literal; "_" a literal blank; ":" and "/" the time and date separators;
// any other character is a literal. The second field "0" keeps the value
// without the literals ("###.###.###-##;0;_" stores "12345678901"); any
// other (or none) keeps them ("(99) 9999-9999" stores "(11) 2345-6789").
// The third field is the character shown in positions not yet typed
// (default "_").
//
// The edit text is what the control shows: one character per position, the
// literals in place and the blank character where nothing was typed. The
// value is what the field stores. A text with nothing typed is the empty
// value (the field becomes NULL), not the bare literals.
class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString &mask);

    bool IsEmpty() const { return m_positions.empty(); }
    const QString &Text() const { return m_text; }
    bool SavesLiterals() const { return m_saveLiterals; }
    QChar BlankChar() const { return m_blank; }
    // Positions of the edit text.
    int Length() const { return int(m_positions.size()); }

    // The stored value shown in the edit text. A value holding the literals
    // is placed position by position, one without them fills the input
    // positions in order.
    QString EditText(const QString &value) const;
    // The value of an edit text: input characters (a blank becomes a space)
    // with the literals when they are saved; trailing spaces dropped.
    QString Value(const QString &editText) const;
    // Nothing typed.
    bool IsBlank(const QString &editText) const;
    // Every required position typed, or nothing typed at all.
    bool IsComplete(const QString &editText) const;

    // Typing into an edit text: the result and where the cursor goes.
    struct Edit {
        QString text;
        int cursor = 0;
        bool accepted = false;
    };
    // A character typed at the cursor: it takes the next input position
    // (overwriting), converted to the position's case; refused when it does
    // not fit the position.
    Edit Type(const QString &editText, int cursor, QChar ch) const;
    // Blanks the input positions in [from, to).
    Edit Erase(const QString &editText, int from, int to) const;
    // Blanks the input position before the cursor.
    Edit Backspace(const QString &editText, int cursor) const;
    // The first input position at or after `from`; Length() when none.
    int NextInput(int from) const;
    // The first input position not typed yet (showing the blank character);
    // Length() when every one is typed.
    int FirstBlank(const QString &editText) const;

private:
    enum class Kind { Literal, Digit, DigitSign, Letter, AlphaNumeric, Any };
    enum class Case { Keep, Upper, Lower };
    struct Position {
        Kind kind = Kind::Literal;
        bool required = false;
        Case charCase = Case::Keep;
        QChar literal;
    };

    bool fits(const Position &position, QChar ch) const;
    static QChar cased(const Position &position, QChar ch);
    bool literalsMatch(const QString &value) const;
    int inputCount() const;

    QString m_text;
    std::vector<Position> m_positions;
    bool m_saveLiterals = true;
    bool m_leadingBlanks = false;
    QChar m_blank = u'_';
};

// The value laid out by the mask, blanks shown as spaces:
// FormatMaskText("###.###.###-##;0;_", "12345678901") is "123.456.789-01".
QString FormatMaskText(const QString &mask, const QString &value);
