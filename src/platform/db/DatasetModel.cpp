/*
 * Adapts a Dataset to a Qt table model. Each view column maps to a dataset field, either by
 * position or by the names given to setColumns, and each row maps to a row the dataset has
 * fetched. m_rows holds the row count the view has been told about, and it changes only between a
 * begin and an end reset or insert. The model registers as the dataset's observer for its whole
 * life: datasetChanged turns each dataset change into model signals and currentRowChanged, and
 * datasetDestroyed drops the pointer. Cells are read through the dataset's row-indexed accessors,
 * while a write moves the cursor, calls Edit and assigns through the field.
 */
#include "platform/db/DatasetModel.h"

#include "platform/base/Exception.h"
#include "platform/db/Dataset.h"

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent)
    : QAbstractTableModel(parent), m_dataset(dataset)
{
    // A null dataset is allowed: the model then has no rows, no columns and no fields.
    if (m_dataset)
        m_dataset->addObserver(this);
    // Starts from the rows already fetched; any later growth reaches m_rows only through
    // datasetChanged.
    m_rows = datasetRows();
}

DatasetModel::~DatasetModel()
{
    // Null once datasetDestroyed has run, so a dataset that went first is not touched.
    if (m_dataset)
        m_dataset->removeObserver(this);
}

void DatasetModel::setColumns(const QStringList &fieldNames, const QStringList &titles)
{
    // A reset, because both the column count and what each column means change.
    beginResetModel();
    m_columns = fieldNames;
    m_titles = titles;
    m_rows = datasetRows();
    endResetModel();
}

// Gives the dataset's field index for a view column, or -1. Without named columns, column n is
// field n. With them, the name is looked up, so a name the dataset lacks gives -1 and that column
// stays empty. For example, with columns {"ID","NAME"} and NAME as field 3, column 1 gives 3.
int DatasetModel::fieldIndex(int column) const
{
    if (!m_dataset || !m_dataset->Active() || column < 0)
        return -1;
    if (m_columns.isEmpty())
        return column < m_dataset->FieldCount() ? column : -1;
    if (column >= m_columns.size())
        return -1;
    Field *field = m_dataset->FindField(m_columns[column]);
    return field ? field->Index() : -1;
}

Field *DatasetModel::fieldAt(int column) const
{
    int index = fieldIndex(column);
    // A non-negative index means fieldIndex already found m_dataset non-null and active.
    return index < 0 ? nullptr : m_dataset->Fields()[index];
}

int DatasetModel::currentRow() const
{
    // RecNo counts from 1, so record 1 is model row 0.
    return m_dataset && m_dataset->Active() ? m_dataset->RecNo() - 1 : -1;
}

int DatasetModel::datasetRows() const
{
    return m_dataset && m_dataset->Active() ? m_dataset->FetchedCount() : 0;
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    // More rows exist only while the dataset is open and has not read them all.
    return !parent.isValid() && m_dataset && m_dataset->Active() && !m_dataset->AllFetched();
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        m_dataset->FetchMore(); // RowsFetched tells the view
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_dataset)
        return 0;
    // Named columns are counted even while the dataset is closed; their cells are then empty
    // because fieldIndex returns -1.
    if (!m_columns.isEmpty())
        return int(m_columns.size());
    return m_dataset->Active() ? m_dataset->FieldCount() : 0;
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // -1 also covers a missing or closed dataset, so the calls below only run on an active one.
    int field = fieldIndex(index.column());
    if (field < 0)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_dataset->displayTextAt(index.row(), field);
    case EditTextRole:
        return m_dataset->editTextAt(index.row(), field);
    case Qt::EditRole:
        return m_dataset->valueAt(index.row(), field);
    case Qt::TextAlignmentRole:
        switch (m_dataset->Fields()[field]->DataType()) {
        case FieldType::Integer:
        case FieldType::LargeInt:
        case FieldType::Numeric:
        case FieldType::Float:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A non-empty title from setColumns wins; after it comes the field's label, and then the bare
    // column name when the dataset lacks that field.
    if (section < m_titles.size() && !m_titles[section].isEmpty())
        return m_titles[section];
    if (Field *field = fieldAt(section))
        return field->DisplayLabel();
    return section < m_columns.size() ? QVariant(m_columns[section]) : QVariant();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    Field *field = fieldAt(index.column());
    // Only data fields that are not read-only are editable; calculated and lookup fields never
    // are.
    if (field && !field->ReadOnly() && field->Kind() == FieldKind::Data)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Field *field = fieldAt(index.column());
    if (role != Qt::EditRole || !field)
        return false;
    try {
        // Moves first so that Edit and the assignment act on the edited row rather than on the
        // current one.
        m_dataset->moveTo(index.row());
        m_dataset->Edit();
        // Text goes through SetText, which parses it as typed input (blank text clears the field);
        // other types are assigned as they are.
        if (value.typeId() == QMetaType::QString)
            field->SetText(value.toString());
        else
            field->SetValue(value);
    } catch (const EAbort &) {
        return false; // refused silently by an event
    }
    return true;
}

void DatasetModel::datasetChanged(Dataset &, DatasetChange change, int row)
{
    switch (change) {
    case DatasetChange::RowChanged:
        // A row of -1, or one past what the view has been told of, is ignored.
        if (row >= 0 && row < rowCount())
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
        break;
    case DatasetChange::RowInserted:
        beginInsertRows(QModelIndex(), row, row);
        m_rows = datasetRows();
        endInsertRows();
        Q_EMIT currentRowChanged(currentRow());
        break;
    case DatasetChange::RowsFetched:
        // Only growth is announced: with 50 rows known and 100 fetched, rows 50 to 99 are
        // inserted.
        if (datasetRows() > m_rows) {
            beginInsertRows(QModelIndex(), m_rows, datasetRows() - 1);
            m_rows = datasetRows();
            endInsertRows();
        }
        break;
    case DatasetChange::Scrolled:
    case DatasetChange::StateChanged:
        Q_EMIT currentRowChanged(currentRow());
        break;
    case DatasetChange::Reset:
    // A removal is reported as a full reset rather than as a row removal.
    case DatasetChange::RowRemoved:
        beginResetModel();
        m_rows = datasetRows();
        endResetModel();
        Q_EMIT currentRowChanged(currentRow());
        break;
    case DatasetChange::UpdateRecord:
        break;
    }
}

void DatasetModel::datasetDestroyed(Dataset &)
{
    // The pointer is nulled inside the reset so that the view reads the empty counts.
    beginResetModel();
    m_dataset = nullptr;
    m_rows = 0;
    endResetModel();
}
