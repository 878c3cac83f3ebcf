#pragma once

#include "platform/base/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>

class Dataset;
struct ColumnLayout;
struct Row;

enum class FieldType { String, FixedChar, Integer, LargeInt, Numeric, Float, DateTime, Boolean, Memo, Blob };
enum class FieldKind { Data, Calculated, Lookup };

// One field of a dataset, reached by name: `ds.FieldByName("TX_NOME").AsString()`
// and `ds.FieldByName("TX_NOME").SetAsString(text)`. Reads follow the
// dataset's current row (or the row being calculated); NULL reads as 0, ""
// or the zero date (30/12/1899). Assignments need the dataset in edit or
// insert state, cut text at the declared width and fire OnChange, whoever
// assigns.
class Field {
public:
    const QString &FieldName() const { return m_name; }
    FieldType DataType() const { return m_type; }
    FieldKind Kind() const { return m_kind; }
    // Declared width of text fields, in characters; 0 for other types.
    int Size() const { return m_size; }
    // Decimal places of a NUMERIC or DECIMAL column, also of one that SQL
    // dialect 1 keeps as a double (money); 0 for other fields.
    int Scale() const;
    int Index() const { return m_index; }
    Dataset &DataSet() const { return *m_dataset; }

    // A required field must have a value when its row is posted (NOT NULL
    // columns of the table being updated start required).
    bool Required() const { return m_required; }
    void SetRequired(bool required) { m_required = required; }
    // Read-only fields (joined, calculated outside OnCalcFields, lookup) refuse
    // assignments and are never written to the database.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    std::int64_t AsLargeInt() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    // The value with its natural type; an invalid QVariant for NULL.
    QVariant Value() const;
    // The value the field had when the row was put into edit or insert
    // state (the current value in browse state).
    QVariant OldValue() const;

    void SetAsString(const QString &value);
    void SetAsInteger(std::int64_t value);
    void SetAsFloat(double value);
    void SetAsCurrency(Currency value);
    void SetAsDateTime(const QDateTime &value);
    void SetAsBoolean(bool value);
    void SetValue(const QVariant &value);
    void Clear();

    // Fired after every assignment, also one made by code.
    std::function<void(Field &)> OnChange;

    // Reads of any row of the dataset (grids, filters, locate).
    QVariant valueOf(const Row &row) const;
    QString textOf(const Row &row) const;

private:
    friend class Dataset;
    friend class Query;
    Field(Dataset *dataset, QString name, FieldKind kind);

    const Row *readRow() const;
    const ColumnLayout &column() const;
    void assign(const QVariant &value);

    Dataset *m_dataset;
    QString m_name;
    FieldKind m_kind;
    FieldType m_type = FieldType::String;
    int m_size = 0;
    int m_index = -1;
    int m_column = -1;   // data fields: column of the record layout
    int m_calcSlot = -1; // calculated fields: slot in the row's values
    bool m_required = false;
    bool m_readOnly = false;
    bool m_bound = false; // data fields: present in the open result

    // Lookup fields: the value of `m_lookupResult` in the row of
    // `m_lookupDataset` whose `m_lookupKeys` equal this dataset's `m_keyFields`.
    QString m_keyFields;
    Dataset *m_lookupDataset = nullptr;
    QString m_lookupKeys;
    QString m_lookupResult;

    // Table column behind a query field, for the statements that write it.
    QString m_origin;
    QString m_relation;
};
