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
// insert state, cut text at the declared width and fire OnValidate (which
// may refuse: the field keeps its value) then OnChange, whoever assigns.
//
// A data module declares its fields before the dataset opens, as members
// named after dataset and column, and gives them their properties there:
//
//   Field &tblVendasCD_VENDA = tblVendas.DeclareField("CD_VENDA");
//   ...
//   tblVendasCD_VENDA.SetDisplayLabel("Código").SetRequired(true);
//   tblVendasVL_TOTAL.SetDisplayFormat("#,##0.00");
//   tblVendasID_CLIENTE.OnChange = [this](Field &) { ... };
//
// A declared field keeps its object and its properties across Close and
// Open; opening a statement without its column fails, naming both.
class Field {
public:
    const QString &FieldName() const { return m_name; }
    FieldType DataType() const { return m_type; }
    FieldKind Kind() const { return m_kind; }
    // Width of text fields, in characters: the column's, or a narrower one
    // declared with SetSize; 0 for other types.
    int Size() const { return m_size; }
    Field &SetSize(int size);
    // Decimal places of a NUMERIC or DECIMAL column, also of one that SQL
    // dialect 1 keeps as a double (money); 0 for other fields.
    int Scale() const;
    int Index() const { return m_index; }
    Dataset &DataSet() const { return *m_dataset; }

    // A required field must have a value when its row is posted (NOT NULL
    // columns of the table being updated start required).
    // A value set here wins over what the column says.
    bool Required() const { return m_required; }
    Field &SetRequired(bool required);
    // Read-only fields (joined, calculated outside OnCalcFields, lookup) refuse
    // assignments and are never written to the database.
    bool ReadOnly() const { return m_readOnly; }
    Field &SetReadOnly(bool readOnly);

    // A lookup field's declaration (empty for other fields): the key fields
    // of this dataset, the dataset looked in, its key fields and the field
    // shown.
    const QString &LookupKeyFields() const { return m_keyFields; }
    Dataset *LookupDataSet() const { return m_lookupDataset; }
    const QString &LookupListKeyFields() const { return m_lookupKeys; }
    const QString &LookupResultField() const { return m_lookupResult; }

    // The name shown to the user (grid titles, the required-field message);
    // the field name unless one is given.
    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    Field &SetDisplayLabel(const QString &label);

    // Masks of FormatFloat and FormatDateTime ("#,##0.00", "0.00 %",
    // "dd/mm/yyyy") for showing the value (grids, controls without the
    // focus) and for editing it (the control with the focus). Without one:
    // money (VL_) shows "#,##0.00", other numbers with decimal places show
    // all of them ("0.00"), the rest shows AsString; the edit format is the
    // display format without thousands separators and literal text.
    const QString &DisplayFormat() const { return m_displayFormat; }
    Field &SetDisplayFormat(const QString &format);
    const QString &EditFormat() const { return m_editFormat; }
    Field &SetEditFormat(const QString &format);
    QString DisplayText() const;
    QString EditText() const;
    // What a control writes: text in the display or edit form ("1.234,50",
    // "12,5 %"); an empty text makes the field NULL. A number with more
    // decimals than its column keeps is rounded to them (1,234567 in a
    // NUMERIC(15,4) column: 1,2346).
    void SetText(const QString &text);

    // The largest magnitude a numeric column holds (its integer type, scaled
    // for NUMERIC and DECIMAL; for money that SQL dialect 1 keeps as a
    // double, what the program's money type holds); 0 when the column sets
    // no limit of its own. Assigning a number beyond it, a value that is not
    // a finite number, or to a date field something that is not a calendar
    // date of years 1 to 9999, fails with a message naming the field.
    double MaxValue() const;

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
    // The raw contents of a blob (or the bytes of a text).
    QByteArray AsBytes() const;

    void SetAsString(const QString &value);
    void SetAsInteger(std::int64_t value);
    void SetAsFloat(double value);
    void SetAsCurrency(Currency value);
    void SetAsDateTime(const QDateTime &value);
    void SetAsBoolean(bool value);
    void SetValue(const QVariant &value);
    void SetAsBytes(const QByteArray &value);
    void Clear();
    // A value worked out again and again (a document's totals at every
    // item): as SetValue, except that when the field already holds it, as
    // its column stores it, nobody is told of a change (no control reloads
    // it, no OnChange runs); the row counts as modified all the same. A
    // field with OnValidate, or a blob, is always set.
    void SetValueIfChanged(const QVariant &value);

    // Fired with the new value in place, before OnChange; an exception
    // refuses the value and puts the old one back.
    std::function<void(Field &)> OnValidate;
    // Fired after every assignment, also one made by code.
    std::function<void(Field &)> OnChange;

    // Reads of any row of the dataset (grids, filters, locate).
    QVariant valueOf(const Row &row) const;
    QString textOf(const Row &row) const;
    QString displayTextOf(const Row &row) const;
    QString editTextOf(const Row &row) const;

private:
    friend class Dataset;
    friend class Query;
    Field(Dataset *dataset, QString name, FieldKind kind);

    const Row *readRow() const;
    const ColumnLayout &column() const;
    void assign(const QVariant &value, bool quietWhenSame = false);
    void checkRange(const QVariant &value) const;
    void checkNumber(const QVariant &value) const;
    void checkDate(const QVariant &value) const;
    QString formattedText(const Row &row, const QString &format) const;
    QString effectiveDisplayFormat() const;
    QString effectiveEditFormat() const;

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
    bool m_declared = false;  // declared before open: its column must be there
    int m_declaredSize = 0;
    bool m_requiredSet = false; // Required and ReadOnly given by the program
    bool m_readOnlySet = false;
    QString m_displayLabel;
    QString m_displayFormat;
    QString m_editFormat;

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
