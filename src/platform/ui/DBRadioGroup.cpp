/*
 * Radio buttons held in a QButtonGroup whose ids equal the item index, laid out column by column
 * over m_columns columns. ItemIndex is the checked id, and Value maps that index into m_values.
 * Loading looks the field's text up in m_values. A user click stores Value through the link and
 * then runs OnClick.
 */
#include "platform/ui/DBRadioGroup.h"

#include "platform/db/Field.h"
#include "platform/ui/EventErrors.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

DBRadioGroup::DBRadioGroup(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)), m_layout(new QGridLayout(this))
{
    m_link.OnLoad = [this] { load(); };
    m_link.OnStore = [this] { store(); };
    connect(m_group, &QButtonGroup::idClicked, this, &DBRadioGroup::chosen);
}

void DBRadioGroup::SetItems(const QStringList &captions, const QStringList &values)
{
    m_captions = captions;
    // Without a values list, each caption doubles as its stored value.
    m_values = values.isEmpty() ? captions : values;
    rebuild();
    // The field is read again because the value list it is matched against changed.
    load();
}

void DBRadioGroup::SetColumns(int columns)
{
    m_columns = std::max(1, columns);
    rebuild();
}

void DBRadioGroup::rebuild()
{
    // The choice survives a rebuild by index: the button with the same id is checked again.
    int current = ItemIndex();
    for (QAbstractButton *button : m_group->buttons()) {
        m_group->removeButton(button);
        delete button;
    }
    // Items fill each column top to bottom. Example: 5 captions in 2 columns give rows = 3, so
    // item 3 sits at row 0, column 1. Zero captions give rows = 0, which the guards below handle.
    int rows = (int(m_captions.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_captions.size(); ++i) {
        auto *button = new QRadioButton(m_captions[i], this);
        m_group->addButton(button, i);
        m_layout->addWidget(button, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    SetItemIndex(current);
}

int DBRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void DBRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton *button = m_group->button(index)) {
        button->setChecked(true);
        return;
    }
    // No item chosen: clear the checked button.
    m_group->setExclusive(false);
    for (QAbstractButton *button : m_group->buttons())
        button->setChecked(false);
    m_group->setExclusive(true);
}

QString DBRadioGroup::Value() const
{
    int index = ItemIndex();
    return index >= 0 && index < m_values.size() ? m_values[index] : QString();
}

void DBRadioGroup::load()
{
    if (IsBound()) {
        Field *field = GetField();
        // indexOf yields -1 for a value not in the list, which clears every button.
        SetItemIndex(field ? int(m_values.indexOf(field->AsString())) : -1);
    }
}

void DBRadioGroup::store()
{
    SetFieldText(*GetField(), Value());
}

void DBRadioGroup::chosen(int)
{
    // When the link refuses to store the choice, OnClick does not run. An unbound group runs it at
    // once.
    if (IsBound() && !m_link.StoreChoice())
        return;
    RunEvent(OnClick);
}
