#include "platform/ui/DBCheckBox.h"

#include "platform/db/Field.h"
#include "platform/ui/EventErrors.h"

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
    load();
}

void DBCheckBox::load()
{
    Field *field = GetField();
    setChecked(field && field->AsString() == m_checked);
}

void DBCheckBox::store()
{
    GetField()->SetAsString(isChecked() ? m_checked : m_unchecked);
}

void DBCheckBox::nextCheckState()
{
    bool bound = GetDataSource() && !DataField().isEmpty();
    if (bound && !m_link.BeginChange())
        return;
    QCheckBox::nextCheckState();
    if (bound) {
        m_link.SetModified();
        RunEvent([this] { m_link.UpdateRecord(); });
    }
}
