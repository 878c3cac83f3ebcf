/*
 * Keeps caption and value pairs and binds the chosen value to a field through m_link: load shows
 * the field's value and store writes Value back. m_loading marks changes made by code so that
 * editTextChanged does not take them for typing. Picking from the list stores at once through
 * chosen; typing only marks the link modified.
 */
#include "platform/ui/DBComboBox.h"

#include "platform/db/Field.h"
#include "platform/ui/EventErrors.h"

#include <QKeyEvent>
#include <QLineEdit>

DBComboBox::DBComboBox(QWidget *parent)
    : QComboBox(parent)
{
    m_link.OnLoad = [this] { load(); };
    m_link.OnStore = [this] { store(); };
    connect(this, &QComboBox::activated, this, &DBComboBox::chosen);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        // Only user typing in an editable combo counts, since the line edit's modified flag is set
        // by typing.
        if (m_loading || !isEditable() || !lineEdit() || !lineEdit()->isModified())
            return;
        if (IsBound())
            m_link.SetModified();
        RunEvent(OnChange);
    });
}

void DBComboBox::AddItem(const QString &caption, const QString &value)
{
    m_loading = true;
    addItem(caption, value);
    m_loading = false;
    if (IsBound())
        load();
}

void DBComboBox::SetItems(const QStringList &captions, const QStringList &values)
{
    m_loading = true;
    clear();
    for (int i = 0; i < captions.size(); ++i)
        addItem(captions[i], i < values.size() ? values[i] : captions[i]);
    m_loading = false;
    if (IsBound())
        load();
    else
        setCurrentIndex(-1);
}

void DBComboBox::ClearItems()
{
    m_loading = true;
    clear();
    m_loading = false;
}

QString DBComboBox::Value() const
{
    if (isEditable()) {
        // Typed text is matched to captions ignoring case: "ativo" gives "A", and unmatched text
        // is its own value.
        int index = findText(currentText(), Qt::MatchFixedString);
        return index >= 0 ? itemData(index).toString() : currentText();
    }
    return currentIndex() >= 0 ? currentData().toString() : QString();
}

void DBComboBox::SetValue(const QString &value)
{
    m_loading = true;
    // An empty or unknown value chooses nothing; an editable combo still shows the value as text.
    int index = value.isEmpty() ? -1 : findData(value);
    setCurrentIndex(index);
    if (isEditable())
        setEditText(index >= 0 ? itemText(index) : value);
    m_loading = false;
}

void DBComboBox::load()
{
    Field *field = GetField();
    // Typing stops at the column's width.
    if (field && field->Size() > 0 && isEditable() && lineEdit())
        lineEdit()->setMaxLength(field->Size());
    SetValue(field ? field->AsString() : QString());
}

void DBComboBox::store()
{
    SetFieldText(*GetField(), Value());
}

void DBComboBox::chosen(int)
{
    // When the link refuses to store the choice, OnChange does not run.
    if (IsBound() && !m_link.StoreChoice())
        return;
    RunEvent(OnChange);
}

void DBComboBox::keyPressEvent(QKeyEvent *event)
{
    // Escape with a pending change resets the link and goes no further.
    if (event->key() == Qt::Key_Escape && m_link.Modified()) {
        m_link.Reset();
        return;
    }
    // Keys that would change the text need the link's consent first.
    if (isEditable() && KeyChangesText(event) && IsBound() && !m_link.BeginChange())
        return;
    QComboBox::keyPressEvent(event);
}
