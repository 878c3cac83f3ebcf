#include "platform/ui/DBMemo.h"

#include "platform/db/Field.h"

#include <QKeyEvent>

DBMemo::DBMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    m_link.OnLoad = [this] { load(); };
    m_link.OnStore = [this] { store(); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_link.SetModified();
    });
}

void DBMemo::load()
{
    m_loading = true;
    Field *field = GetField();
    setPlainText(field ? field->AsString() : QString());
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
    if (changes && !isReadOnly() && IsBound() && !m_link.BeginChange())
        return;
    QPlainTextEdit::keyPressEvent(event);
}
