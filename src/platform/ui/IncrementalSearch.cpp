#include "platform/ui/IncrementalSearch.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/EventErrors.h"

bool IncrementalLocate(Dataset &dataset, const QString &field, const QString &text)
{
    if (!dataset.Active() || text.isEmpty() || !dataset.FindField(field))
        return false;
    return dataset.Locate(field, text, LocateOption::CaseInsensitive | LocateOption::PartialKey);
}

IncrementalSearch::IncrementalSearch(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &IncrementalSearch::search);
}

void IncrementalSearch::search(const QString &typed)
{
    // Shorter than what was shown: the user erased (the completion, perhaps).
    bool erasing = typed.size() < m_shown.size();
    m_shown = typed;
    Dataset *dataset = m_source ? m_source->DataSet() : nullptr;
    if (!dataset)
        return;
    bool found = false;
    RunEvent([&] { found = IncrementalLocate(*dataset, m_field, typed); });
    if (!found || erasing)
        return;
    QString value = dataset->FieldByName(m_field).AsString();
    if (value.size() <= typed.size())
        return;
    // The typed part stays as typed; the rest of the value found is selected.
    setText(typed + value.mid(typed.size()));
    setSelection(int(typed.size()), int(value.size() - typed.size()));
    m_shown = text();
}
