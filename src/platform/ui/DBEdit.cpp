/*
 * Binds a QLineEdit to a field through m_link: the link's load and store callbacks reach load and
 * store, and any user edit marks the link modified. load shows FieldText through showValue, and
 * store writes MaskedValue through StoreText, the two hooks that subclasses replace. With a mask,
 * keyPressEvent routes each text-changing key to typeMasked, which drives the EditMask operations
 * and sets the text itself. Focus changes switch between the field's edit and display text, show
 * or hide the literals of an empty mask, and place the cursor at the first untyped position.
 */
#include "platform/ui/DBEdit.h"

#include "platform/base/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFieldType.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

DBEdit::DBEdit(QWidget *parent)
    : QLineEdit(parent)
{
    m_link.OnLoad = [this] { load(); };
    m_link.OnStore = [this] { store(); };
    // textEdited fires only for user edits, not for setText, so loading never marks the link
    // modified; masked typing uses setText and marks it explicitly.
    connect(this, &QLineEdit::textEdited, this, [this] { m_link.SetModified(); });
}

QString DBEdit::InvalidInputMessage()
{
    return QStringLiteral("Valor de entrada inválido. Use a tecla ESC para abandonar as alterações.");
}

void DBEdit::SetEditMask(const QString &mask)
{
    // The value is read in its stored form under the old mask, then re-shown under the new one.
    QString value = MaskedValue();
    m_mask = EditMask(mask);
    // 32767 is QLineEdit's default, lifting any limit that load set from the field size; without a
    // mask the previous limit stays.
    if (!m_mask.IsEmpty())
        setMaxLength(32767);
    // Drops and the context menu would change masked text without going through typeMasked, so a
    // masked edit refuses both.
    setAcceptDrops(m_mask.IsEmpty());
    setContextMenuPolicy(m_mask.IsEmpty() ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    showValue(value);
}

QString DBEdit::MaskedValue() const
{
    return m_mask.IsEmpty() ? text() : m_mask.Value(text());
}

void DBEdit::SetMaskedValue(const QString &value)
{
    showValue(value);
}

void DBEdit::showValue(const QString &value)
{
    // An empty masked edit shows its literals only while it has the focus.
    if (m_mask.IsEmpty() || (value.isEmpty() && !hasFocus()))
        setText(value);
    else
        setText(m_mask.EditText(value));
}

void DBEdit::load()
{
    Field *field = GetField();
    if (field) {
        // The alignment follows the field's data type on every load.
        setAlignment(IsNumericFieldType(field->DataType()) ? Qt::AlignRight | Qt::AlignVCenter
                                                  : Qt::AlignLeft | Qt::AlignVCenter);
        // The field size limits the length only without a mask; masked length comes from the mask.
        if (m_mask.IsEmpty() && field->Size() > 0)
            setMaxLength(field->Size());
    }
    // An unbound edit shows empty text.
    showValue(field ? FieldText(*field) : QString());
}

// The field's display format while the edit shows it, its edit format
// while the user works in it.
QString DBEdit::FieldText(const Field &field) const
{
    return hasFocus() && !isReadOnly() ? field.EditText() : field.DisplayText();
}

void DBEdit::StoreText(Field &field, const QString &value)
{
    SetFieldText(field, value);
}

void DBEdit::store()
{
    // An incomplete masked text throws before StoreText, so the field keeps its old value.
    if (!m_mask.IsEmpty() && !m_mask.IsComplete(text()))
        throw Exception(InvalidInputMessage());
    // store is private and is called only from the link's OnStore, so a field is present here.
    StoreText(*GetField(), MaskedValue());
}

void DBEdit::keyPressEvent(QKeyEvent *event)
{
    // Esc with pending typing resets the link and selects all; without pending typing it falls
    // through to QLineEdit.
    if (event->key() == Qt::Key_Escape && m_link.Modified()) {
        m_link.Reset();
        selectAll();
        return;
    }
    if (KeyChangesText(event) && !isReadOnly()) {
        // A bound edit must begin a change before any text-changing key; if it is refused, the key
        // is swallowed.
        if (IsBound() && !m_link.BeginChange())
            return;
        // Masked keys never reach QLineEdit; the link is marked modified only when typeMasked
        // reports a change.
        if (!m_mask.IsEmpty()) {
            if (typeMasked(event))
                m_link.SetModified();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::applyMasked(const EditMask::Edit &edit)
{
    setText(edit.text);
    setCursorPosition(edit.cursor);
}

bool DBEdit::typeMasked(QKeyEvent *event)
{
    // Text not of the mask's length, such as the empty text of an unfocused edit, is replaced by
    // the blank edit text.
    QString current = text().size() == m_mask.Length() ? text() : m_mask.EditText(QString());
    int cursor = cursorPosition();
    if (hasSelectedText()) {
        int start = selectionStart();
        // The selection is erased first and the cursor goes to its start, so a typed character
        // replaces it.
        int end = start + selectedText().size();
        // Cut copies the selection to the clipboard before it is erased.
        if (event == QKeySequence::Cut)
            QApplication::clipboard()->setText(selectedText());
        current = m_mask.Erase(current, start, end).text;
        cursor = start;
        // Backspace, Delete and Cut end once the selection is erased.
        if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete || event == QKeySequence::Cut) {
            applyMasked({current, cursor, true});
            return true;
        }
    }
    if (event->key() == Qt::Key_Backspace) {
        EditMask::Edit edit = m_mask.Backspace(current, cursor);
        applyMasked(edit);
        return edit.accepted;
    }
    if (event->key() == Qt::Key_Delete) {
        // Delete clears the next input position, skipping literals, and the cursor stays where it
        // was.
        int position = m_mask.NextInput(cursor);
        applyMasked(m_mask.Erase(current, position, position + 1));
        setCursorPosition(cursor);
        return true;
    }
    // Nothing to type into from the cursor on: the first position not typed.
    if (m_mask.NextInput(cursor) >= m_mask.Length())
        cursor = std::min(cursor, m_mask.FirstBlank(current));
    // A paste is typed one clipboard character at a time.
    QString typed = event == QKeySequence::Paste ? QApplication::clipboard()->text() : event->text();
    EditMask::Edit edit{current, cursor, false};
    bool any = false;
    // A rejected character is skipped, and typing continues with the next one from the same
    // cursor.
    for (QChar ch : typed) {
        EditMask::Edit next = m_mask.Type(edit.text, edit.cursor, ch);
        if (next.accepted) {
            edit = next;
            any = true;
        }
    }
    applyMasked(edit);
    return any;
}

void DBEdit::focusInEvent(QFocusEvent *event)
{
    // An empty masked edit shows its literals before the base handler runs.
    if (!m_mask.IsEmpty() && text().isEmpty())
        setText(m_mask.EditText(QString()));
    QLineEdit::focusInEvent(event);
    // With nothing pending, the field is reloaded so FieldText can give its edit form.
    if (GetField() && !m_link.Modified())
        load(); // the edit form
    if (!m_mask.IsEmpty()) {
        // A click places the cursor only when the button is released.
        m_placeOnRelease = event->reason() == Qt::MouseFocusReason;
        // Keyboard focus puts the cursor at the first blank; a focus coming back from a popup or
        // another window keeps the cursor where it was.
        if (!m_placeOnRelease && event->reason() != Qt::PopupFocusReason
            && event->reason() != Qt::ActiveWindowFocusReason)
            placeAtFirstBlank(true);
    }
}

void DBEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    // The cursor is placed only when the click did not drag a selection, and with always false a
    // click before the first blank keeps its position.
    if (m_placeOnRelease && !hasSelectedText())
        placeAtFirstBlank(false);
    m_placeOnRelease = false;
}

void DBEdit::placeAtFirstBlank(bool always)
{
    const int blank = m_mask.FirstBlank(text());
    // With the first blank at 3, a click at 7 moves the cursor to 3 and a click at 1 stays; a
    // blank at or past Length means the mask is fully typed.
    if (blank >= m_mask.Length() || (!always && cursorPosition() <= blank))
        return;
    deselect();
    setCursorPosition(blank);
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Only an unmasked edit is reloaded in its display form; a masked edit keeps its text.
    if (GetField() && !m_link.Modified() && m_mask.IsEmpty() && event->reason() != Qt::PopupFocusReason
        && event->reason() != Qt::ActiveWindowFocusReason)
        load(); // the display form
    // An all-blank masked text is cleared, so an unfocused empty edit shows nothing, as showValue
    // does.
    if (!m_mask.IsEmpty() && m_mask.IsBlank(text()) && !m_link.Modified()
        && event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        setText(QString());
}
