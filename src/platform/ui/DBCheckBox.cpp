/*
 * Binds the check state to a field through m_link: loading ticks the box only when the field
 * equals the checked value, and storing writes one of the two values back.
 */
#include "platform/ui/DBCheckBox.h"

#include "platform/db/Field.h"

DBCheckBox::DBCheckBox(const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
{
    m_link.OnLoad = [this] { load(); };
    m_link.OnStore = [this] { store(); };
}

void DBCheckBox::SetValues(const QString &checked, const QString &unchecked)
{
    m_checked = checked;
    m_unchecked = unchecked;
    // Reloads so the box reflects the field under the new values.
    load();
}

void DBCheckBox::load()
{
    Field *field = GetField();
    // A missing field or any other value leaves the box unticked.
    setChecked(field && field->AsString() == m_checked);
}

void DBCheckBox::store()
{
    GetField()->SetAsString(isChecked() ? m_checked : m_unchecked);
}

void DBCheckBox::nextCheckState()
{
    // If the link refuses the change, the box keeps its state; otherwise the new state is stored
    // at once.
    if (IsBound() && !m_link.BeginChange())
        return;
    QCheckBox::nextCheckState();
    if (IsBound())
        m_link.StoreChoice();
}
