#pragma once

#include "platform/report/ReportLayoutStore.h"

class Dataset;

// Layouts kept in a table through a dataset of the data layer: one row per
// layout, its name in `nameField` (exact, case-sensitive) and its text in
// `layoutField` (a blob or memo). New rows are appended and posted through
// the dataset, so its own rules give them their key and stamps. The dataset
// is opened when closed and read again before each load, so a layout that
// another workstation saved is seen (its filter is switched off, so no
// layout is stored twice); it is left on the row of the layout last loaded
// or saved.
class ReportDatasetLayoutStore : public ReportLayoutStore {
public:
    ReportDatasetLayoutStore(Dataset &dataset, QString nameField, QString layoutField);

    std::optional<QString> load(const QString &name) override;
    void save(const QString &name, const QString &text) override;

private:
    // The name as the name field keeps it (cut at its width); false when
    // no row has it.
    bool locate(const QString &name);
    QString storedName(const QString &name) const;

    Dataset &m_dataset;
    QString m_nameField;
    QString m_layoutField;
};
