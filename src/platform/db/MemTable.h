#pragma once

#include "platform/db/Dataset.h"

#include <QString>

// A dataset whose rows live in memory only, with the same interface as the
// database datasets: fields defined in code, append, edit, post, delete
// (also while walking the rows), locate, filters, calculated fields.
//
//   MemTable table;
//   table.AddField("TX_DESCRICAO", FieldType::String, 60);
//   table.Open();
//   table.LoadFromTextFile(path);
class MemTable : public Dataset {
public:
    MemTable();

    // Field definitions, before Open.
    void AddField(const QString &name, FieldType type, int size = 0);
    void ClearFields();

    // Removes every row.
    void EmptyTable();

    // Keeps the rows ordered by these fields ("A" or "A;B"); empty: in the
    // order they were added.
    void SetIndexFieldNames(const QString &fields);
    const QString &IndexFieldNames() const { return m_indexFields; }

    // Text files: a first line with the column names, then one line per row,
    // values separated by TAB, lines ended by CR LF, in Windows-1252.
    // Reading replaces the rows; columns the table lacks are ignored, empty
    // values read as NULL.
    void LoadFromTextFile(const QString &path);
    // The same from the file's text, already decoded.
    void LoadFromText(const QString &text);
    void SaveToTextFile(const QString &path);

protected:
    void openData() override;
    void storeInsert(Row &) override {}
    void storeUpdate(Row &, const Row &) override {}
    void storeDelete(Row &) override {}

private:
    void applyOrder();

    std::vector<QString> m_names;
    std::vector<FieldType> m_types;
    std::vector<int> m_sizes;
    QString m_indexFields;
};
