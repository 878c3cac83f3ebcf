#include "platform/report/ReportDatasetLayoutStore.h"

#include "platform/db/Dataset.h"

ReportDatasetLayoutStore::ReportDatasetLayoutStore(Dataset &dataset, QString nameField, QString layoutField)
    : m_dataset(dataset), m_nameField(std::move(nameField)), m_layoutField(std::move(layoutField))
{
}

QString ReportDatasetLayoutStore::storedName(const QString &name) const
{
    const int width = m_dataset.FieldByName(m_nameField).Size();
    return width > 0 ? name.left(width) : name;
}

bool ReportDatasetLayoutStore::locate(const QString &name)
{
    m_dataset.CheckBrowseMode();
    // A row hidden by a filter would be stored a second time.
    m_dataset.SetFiltered(false);
    if (m_dataset.Active())
        m_dataset.Refresh();
    else
        m_dataset.Open();
    return m_dataset.Locate(m_nameField, storedName(name));
}

std::optional<QString> ReportDatasetLayoutStore::load(const QString &name)
{
    if (!locate(name))
        return std::nullopt;
    const Field &layout = m_dataset.FieldByName(m_layoutField);
    // Layout text is plain ASCII; anything else (an older program's binary
    // template) reads as something the layout reader does not recognise.
    if (layout.DataType() == FieldType::Blob)
        return QString::fromUtf8(layout.Value().toByteArray());
    return layout.AsString();
}

void ReportDatasetLayoutStore::save(const QString &name, const QString &text)
{
    if (locate(name)) {
        m_dataset.Edit();
    } else {
        m_dataset.Append();
        m_dataset.FieldByName(m_nameField).SetAsString(storedName(name));
    }
    Field &layout = m_dataset.FieldByName(m_layoutField);
    if (layout.DataType() == FieldType::Blob)
        layout.SetValue(text.toUtf8());
    else
        layout.SetAsString(text);
    try {
        m_dataset.Post();
    } catch (...) {
        m_dataset.Cancel();
        throw;
    }
}
