/*
 * A plain-text editor that fills itself from the bound field and writes back into it through
 * m_link's OnLoad and OnStore hooks. User edits mark the link modified. Edits the code makes
 * itself set m_loading, so the textChanged handler ignores them. Keys that change the text first
 * ask the link to begin a change, and Escape on a modified memo resets the link instead of
 * reaching the editor.
 */
#include "platform/ui/DBMemo.h"

#include "platform/db/Field.h"

#include <QKeyEvent>
#include <QTextCursor>

#include <algorithm>

DBMemo::DBMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    m_link.OnLoad = [this] { load(); };
    m_link.OnStore = [this] { store(); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Skipping here keeps load() and the trimming in keepWithinWidth from marking the link
        // modified or trimming again.
        if (m_loading)
            return;
        keepWithinWidth();
        m_link.SetModified();
    });
}

void DBMemo::load()
{
    m_loading = true;
    Field *field = GetField();
    // With no field the memo shows empty text.
    setPlainText(field ? field->AsString() : QString());
    m_loading = false;
}

// A memo over a text column stops at its width: what was typed past it is
// taken back at the cursor, as a line edit refuses it.
void DBMemo::keepWithinWidth()
{
    Field *field = GetField();
    // A Memo-typed field, or no field at all, gives width 0, which means no limit.
    const int width = field && field->DataType() != FieldType::Memo ? field->Size() : 0;
    const QString text = toPlainText();
    if (width <= 0 || text.size() <= width)
        return;
    QTextCursor cursor = textCursor();
    const int excess = int(text.size()) - width;
    // Example: width 10, 13 characters, cursor at 8. Then excess is 3 and end is 8, so
    // text.left(5) + text.mid(8) keeps 10 characters, the cursor lands at 5, and the three
    // characters before the cursor are removed. When the cursor stands before excess, the first
    // excess characters go instead.
    const int end = std::max(cursor.position(), excess);
    m_loading = true;
    setPlainText(text.left(end - excess) + text.mid(end));
    cursor = textCursor();
    cursor.setPosition(end - excess);
    setTextCursor(cursor);
    m_loading = false;
}

void DBMemo::store()
{
    SetFieldText(*GetField(), toPlainText());
}

void DBMemo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_link.Modified()) {
        m_link.Reset();
        return;
    }
    bool changes = KeyChangesText(event) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A read-only or unbound memo passes every key on. A bound one swallows a text-changing key
    // when the link refuses to begin a change.
    if (changes && !isReadOnly() && IsBound() && !m_link.BeginChange())
        return;
    QPlainTextEdit::keyPressEvent(event);
}
