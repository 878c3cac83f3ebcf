/*
 * Edits a currency amount as text: while the edit has the focus it shows the plain number from
 * CurrToStr, otherwise the amount in a display format. ParseAmount evens out the typed separators
 * before TryStrToCurr reads the text, and parse turns a failed read into an EConvertError, which
 * StoreText and Value raise. The focus handlers swap between the two forms. With a bound field and
 * nothing typed pending, the text is reloaded from the field; without a field, the edit's own text
 * is reformatted. FieldText and StoreText are the hooks the base edit's load and store call.
 */
#include "platform/ui/DBCurrencyEdit.h"

#include "platform/base/Currency.h"
#include "platform/base/Exception.h"
#include "platform/base/NumberFormatting.h"
#include "platform/base/NumberParsing.h"
#include "platform/db/Field.h"

#include <QFocusEvent>
#include <QRegularExpression>

DBCurrencyEdit::DBCurrencyEdit(QWidget *parent)
    : DBEdit(parent)
{
    // This holds for an unbound edit; once bound, load sets the alignment from the field's data
    // type.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void DBCurrencyEdit::SetDisplayFormat(const QString &format)
{
    // Once set, this format wins over the field's own DisplayFormat in FieldText; load re-shows
    // the current value with it.
    m_displayFormat = format;
    m_formatSet = true;
    load();
}

std::optional<Currency> DBCurrencyEdit::ParseAmount(const QString &text)
{
    QString t = text.trimmed();
    const FormatSettings &settings = FormatSettings::current();
    // With a decimal separator present, every thousands separator counts as grouping: with a
    // decimal comma and thousands dots, "1.234,56" becomes "1234,56".
    if (t.contains(settings.decimalSeparator)) {
        t.remove(settings.thousandSeparator);
    } else if (settings.thousandSeparator == u'.' && t.contains(u'.')) {
        // "1.234.567" groups thousands; "12.5" is a decimal point typed on the keypad.
        static const QRegularExpression grouped(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+$"));
        // A lone group of exactly three digits also counts as thousands: "1.234" becomes "1234",
        // while "12.5" becomes "12,5".
        if (grouped.match(t).hasMatch())
            t.remove(u'.');
        else
            t.replace(u'.', settings.decimalSeparator);
    }
    return TryStrToCurr(t);
}

QString DBCurrencyEdit::shown(Currency value) const
{
    // The plain number while editing, so the user never edits grouping or currency characters; the
    // display format otherwise.
    if (hasFocus())
        return CurrToStr(value);
    return FormatCurr(m_displayFormat, value);
}

Currency DBCurrencyEdit::parse(const QString &text) const
{
    std::optional<Currency> value = ParseAmount(text);
    // On failure the message quotes the trimmed text, and nothing is written to the field.
    if (!value)
        throw EConvertError(QStringLiteral("'%1' não é um valor válido").arg(text.trimmed()));
    return *value;
}

// A display format declared on the field wins over the editor's default.
QString DBCurrencyEdit::FieldText(const Field &field) const
{
    if (field.IsNull())
        return QString();
    // The field's own format is used only when unfocused and when SetDisplayFormat was never
    // called.
    if (!hasFocus() && !m_formatSet && !field.DisplayFormat().isEmpty())
        return FormatCurr(field.DisplayFormat(), field.AsCurrency());
    return shown(field.AsCurrency());
}

void DBCurrencyEdit::StoreText(Field &field, const QString &value)
{
    // Blank or whitespace-only text stores NULL; any other text goes through parse, which throws
    // before the field changes.
    if (value.trimmed().isEmpty())
        field.Clear();
    else
        field.SetAsCurrency(parse(value));
}

Currency DBCurrencyEdit::Value() const
{
    // Blank text gives a default-constructed Currency instead of throwing.
    return text().trimmed().isEmpty() ? Currency() : parse(text());
}

void DBCurrencyEdit::SetValue(Currency value)
{
    setText(shown(value));
}

bool DBCurrencyEdit::IsEmpty() const
{
    return text().trimmed().isEmpty();
}

void DBCurrencyEdit::focusInEvent(QFocusEvent *event)
{
    // The plain number while editing, unless something typed is pending.
    if (Field *field = GetField(); field && !Link().Modified())
        setText(field->IsNull() ? QString() : CurrToStr(field->AsCurrency()));
    else if (std::optional<Currency> value = ParseAmount(text()); value && !GetField())
        setText(CurrToStr(*value));
    // The base handler then reloads a bound field through FieldText when nothing is pending, and
    // places a masked cursor.
    DBEdit::focusInEvent(event);
}

void DBCurrencyEdit::focusOutEvent(QFocusEvent *event)
{
    // The base handler runs first, so a bound field is reloaded in its display form before the
    // text is reformatted below.
    DBEdit::focusOutEvent(event);
    // Focus lost to a popup or to another window keeps the editing form, so the user comes back to
    // the plain number.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    // Pending typed text stays exactly as typed until it is stored; text that does not parse is
    // left untouched too.
    if (!Link().Modified()) {
        if (std::optional<Currency> value = ParseAmount(text()))
            setText(FormatCurr(m_displayFormat, *value));
    }
}
