/*
 * Keeps its rows only in memory. The field definitions collected by AddField become a record
 * layout when the dataset opens, and the insert, update and delete hooks do nothing, so posting
 * changes only the rows held here. An optional order, rebuilt from the index field names on each
 * open and on each change while open, is a comparator stored in m_order. Text import and export
 * use tab-separated lines under a header of field names, decoded and encoded as Windows-1252.
 * Saving goes through QSaveFile, so a failed write leaves the old file in place.
 */
#include "platform/db/MemTable.h"

#include "platform/base/Exception.h"
#include "platform/db/FilterExpression.h"
#include "platform/base/Win1252.h"

#include <QFile>
#include <QSaveFile>

MemTable::MemTable() = default;

void MemTable::AddField(const QString &name, FieldType type, int size)
{
    // Definitions are read only by openData, so changing them while open would leave the fields
    // and the layout apart.
    if (Active())
        throw Exception(QStringLiteral("Feche %1 antes de definir campos.").arg(Name()));
    m_names.push_back(name);
    m_types.push_back(type);
    // String and fixed-char fields get the given size, or 20 when the size is zero or negative.
    // Every other type stores 0: AddField("X", FieldType::Integer, 50) keeps 0.
    m_sizes.push_back(type == FieldType::String || type == FieldType::FixedChar ? (size > 0 ? size : 20) : 0);
}

void MemTable::ClearFields()
{
    // Closes first, so the table is never left open with a layout whose fields were just removed.
    Close();
    m_names.clear();
    m_types.clear();
    m_sizes.clear();
}

void MemTable::openData()
{
    RecordLayout layout;
    for (size_t i = 0; i < m_names.size(); ++i)
        layout.columns.push_back(columnFor(m_types[i], m_sizes[i]));
    // Offsets are computed only once every column is in the layout.
    layout.computeOffsets();
    setLayout(std::move(layout), m_names, m_types, m_sizes);
    // The order looks fields up by name, so it is applied only after setLayout has made them.
    applyOrder();
}

void MemTable::EmptyTable()
{
    if (!Active())
        return;
    // A pending edit or insert is cancelled first, so no half-edited row survives the clearing.
    if (State() == DatasetState::Edit || State() == DatasetState::Insert)
        Cancel();
    rows().clear();
    rebuildView();
    // Cursor -1 with both BOF and EOF set is the empty-table position.
    m_cursor = -1;
    m_eof = m_bof = true;
    notify(DatasetChange::Reset);
}

void MemTable::SetIndexFieldNames(const QString &fields)
{
    m_indexFields = fields;
    // While closed the names are only stored; openData applies them on the next open.
    if (Active()) {
        // A pending edit is settled before the rows are reordered, then the view is rebuilt, the
        // cursor goes to the first row and observers are told everything changed.
        CheckBrowseMode();
        applyOrder();
        rebuildView();
        First();
        notify(DatasetChange::Reset);
    } 
}

void MemTable::applyOrder()
{
    // Split at semicolons with empty pieces dropped, each name trimmed: "A; B;" orders by A, then
    // B.
    QStringList names = m_indexFields.split(u';', Qt::SkipEmptyParts);
    if (names.isEmpty()) {
        m_order = nullptr;
        return;
    }
    std::vector<Field *> fields;
    for (const QString &name : names)
        fields.push_back(&FieldByName(name.trimmed()));
    // Compares field by field. A NULL sorts before any value, two NULLs tie and the next field
    // decides. Values that FilterExpression::compare cannot order (nullopt) count as equal.
    m_order = [fields](const Row &a, const Row &b) {
        for (Field *field : fields) {
            QVariant x = field->valueOf(a), y = field->valueOf(b);
            bool nullX = !x.isValid(), nullY = !y.isValid();
            if (nullX || nullY) {
                if (nullX != nullY)
                    return nullX; // NULL first
                continue;
            }
            int order = FilterExpression::compare(x, y).value_or(0);
            if (order != 0)
                return order < 0;
        }
        // All fields equal gives false, as a strict ordering needs: neither row sorts before the
        // other.
        return false;
    };
}

void MemTable::LoadFromTextFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, file.errorString()));
    // The whole file is read at once and decoded as Windows-1252 before parsing.
    LoadFromText(Win1252::decode(file.readAll()));
}

void MemTable::LoadFromText(const QString &text)
{
    // Splits on LF and strips a trailing CR, so CR LF and LF files read the same.
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // Opened and then emptied, so reading always replaces the rows rather than adding to them.
    Open();
    EmptyTable();
    if (lines.isEmpty())
        return;
    std::vector<Field *> columns;
    for (const QString &name : lines.first().split(u'\t'))
        columns.push_back(FindField(name.trimmed()));
    DisableControls();
    try {
        for (int i = 1; i < lines.size(); ++i) {
            if (lines[i].isEmpty())
                continue;
            QStringList values = lines[i].split(u'\t');
            Append();
            // Values past the header's columns are ignored, and a short line leaves the remaining
            // fields as Append set them.
            for (int c = 0; c < values.size() && c < int(columns.size()); ++c) {
                // Unknown columns and fields that are not data fields take no value.
                if (!columns[c] || columns[c]->Kind() != FieldKind::Data)
                    continue;
                // An empty value is stored as NULL, not as an empty string.
                if (values[c].isEmpty())
                    columns[c]->Clear();
                else
                    columns[c]->SetAsString(values[c]);
            }
            Post();
        }
    } catch (...) {
        Cancel();
        EnableControls();
        throw;
    }
    EnableControls();
    // After loading, the cursor is on the first row.
    First();
}

void MemTable::SaveToTextFile(const QString &path)
{
    if (!Active())
        throw Exception(QStringLiteral("%1 não está aberta.").arg(Name()));
    // A pending edit is settled first, so the file holds the rows as posted.
    CheckBrowseMode();
    std::vector<Field *> fields;
    QStringList header;
    // Only data fields are written, in field order, and the header uses the same order.
    for (Field *field : Fields())
        if (field->Kind() == FieldKind::Data) {
            fields.push_back(field);
            header << field->FieldName();
        }
    QString text = header.join(u'\t') + QStringLiteral("\r\n");
    // Rows are written by number from 0 to RecordCount() - 1 through textAt, in the order of the
    // table's view.
    for (int row = 0; row < RecordCount(); ++row) {
        QStringList values;
        for (Field *field : fields) {
            QString value = textAt(row, field->Index());
            // A TAB or line break inside a value would break the file's rows.
            value.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
            values << value;
        }
        text += values.join(u'\t') + QStringLiteral("\r\n");
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
    file.write(Win1252::encode(text));
    // A commit that fails, for instance on a full disk, leaves the previous file untouched and is
    // reported.
    if (!file.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}
