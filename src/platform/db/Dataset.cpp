/*
 * Keeps the rows of a result in m_rows, in the order they were read, and a view in m_view:
 * pointers into those rows that the filter picks and the sort order arranges. m_cursor indexes the
 * view. Navigation, lookups and counts call ensureRows, which reads further batches through
 * fetchBatch until the view is long enough, so rows are read only when reached. Editing moves the
 * state from Browse to Edit or Insert and back through Post or Cancel, with a copy of the row in
 * m_original for restoring. Changes reach observers through notify, which holds them while
 * m_disableCount is above zero, and the Before/After hooks fire around each step.
 */
#include "platform/db/Dataset.h"

#include "platform/base/Exception.h"
#include "platform/db/FilterExpression.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Trims each name and skips empty ones, so "A; ;B " gives [A, B].
QStringList splitFields(const QString &fields)
{
    QStringList names;
    for (const QString &name : fields.split(u';', Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            names << name.trimmed();
    return names;
}

// A calculated field's value held in its declared type.
QVariant convertForType(FieldType type, int size, const QVariant &value)
{
    // A null or invalid input stays a null QVariant whatever the declared type.
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo: {
        QString text = RecordCodec::variantToText(value);
        // Text is cut to the size except for Memo: with size 10, "abcdefghijkl" becomes
        // "abcdefghij". A size of 0 keeps all of it.
        return size > 0 && type != FieldType::Memo ? text.left(size) : text;
    }
    case FieldType::Integer:
    case FieldType::LargeInt:
        // Doubles and Currency values are rounded by std::nearbyint, so in the default rounding
        // mode 2.5 becomes 2 and 3.5 becomes 4; anything else goes through toLongLong.
        if (value.typeId() == QMetaType::Double || value.metaType() == QMetaType::fromType<Currency>())
            return qint64(std::nearbyint(value.metaType() == QMetaType::fromType<Currency>()
                                             ? value.value<Currency>().toDouble()
                                             : value.toDouble()));
        return value.toLongLong();
    case FieldType::Numeric:
        if (value.metaType() == QMetaType::fromType<Currency>())
            return value;
        // Whole numbers go through Currency's integer constructor and everything else through
        // Currency::fromDouble; a Currency value is kept as it is.
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
            return QVariant::fromValue(Currency(std::int64_t(value.toLongLong())));
        return QVariant::fromValue(Currency::fromDouble(value.toDouble()));
    case FieldType::Float:
        return value.metaType() == QMetaType::fromType<Currency>() ? value.value<Currency>().toDouble()
                                                                    : value.toDouble();
    case FieldType::DateTime:
        return value.toDateTime();
    case FieldType::Boolean:
        return value.toBool();
    case FieldType::Blob:
        return value.toByteArray();
    }
    return value;
}

} // namespace

Dataset::Dataset() = default;

Dataset::~Dataset()
{
    // An observer told may free others (a grid replacing its model when its
    // data source loses the dataset): only those still observing are told.
    const auto observers = m_observers;
    for (DatasetObserver *observer : observers)
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            observer->datasetDestroyed(*this);
}

// Every navigation and editing entry point calls this first, so acting on a closed dataset throws
// instead of touching empty state.
void Dataset::checkActive() const
{
    if (!Active())
        throw Exception(QStringLiteral("O conjunto de dados %1 não está aberto.").arg(m_name));
}

// Rethrows the captured exception unchanged; each catch in this file first puts its own state back
// in order and only then passes the error on through here.
void Dataset::failed(std::exception_ptr error)
{
    std::rethrow_exception(error);
}

// Observers hear of a state change only when the state really differs.
void Dataset::setState(DatasetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    notify(DatasetChange::StateChanged, m_cursor);
}

// --- opening and closing -------------------------------------------------

void Dataset::Open()
{
    // Opening an open dataset does nothing and fires no hooks.
    if (Active())
        return;
    if (BeforeOpen)
        BeforeOpen(*this);
    // Rows and counters are cleared before openData runs, so nothing from an earlier result
    // survives into the new one.
    m_stale = false;
    m_rows.clear();
    m_view.clear();
    resetFetching();
    try {
        openData();
        // A sorted dataset needs every row before its view can be sorted, so it reads the whole
        // result here.
        if (ordered())
            fetchAllRows();
    } catch (...) {
        m_rows.clear();
        resetFetching();
        failed(std::current_exception());
    }
    m_state = DatasetState::Browse;
    rebuildView();
    // Only the first row is needed so the cursor has somewhere to land. On an empty result the
    // cursor is -1 and both eof and bof are true.
    ensureRows(1);
    m_cursor = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    notify(DatasetChange::Reset);
    if (AfterOpen)
        AfterOpen(*this);
    // AfterScroll fires only when there is a row to stand on.
    if (!m_view.empty() && AfterScroll)
        AfterScroll(*this);
}

void Dataset::Close()
{
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(*this);
    // An edit still open is dropped, not posted: its original copy is released and no store method
    // is called.
    m_original.reset();
    m_modified = false;
    closeData();
    m_rows.clear();
    m_view.clear();
    resetFetching();
    m_cursor = -1;
    m_eof = m_bof = true;
    m_stale = false;
    m_state = DatasetState::Inactive;
    notify(DatasetChange::Reset);
    if (AfterClose)
        AfterClose(*this);
}

// Any pending edit is posted or cancelled before re-reading, and reload tries to keep the same row
// current by its key fields.
void Dataset::Refresh()
{
    checkActive();
    m_stale = false;
    CheckBrowseMode();
    reload(keyFieldNames());
}

// Only sets a flag. The re-read happens the next time something reads through EnsureFresh, so
// marking the dataset several times costs one read.
void Dataset::MarkStale()
{
    if (Active())
        m_stale = true;
}

// The flag is cleared before Refresh, because Refresh calls methods that call EnsureFresh again
// and would otherwise loop.
void Dataset::EnsureFresh() const
{
    if (!m_stale)
        return;
    m_stale = false;
    // Only a browsing dataset is marked; one put in edit meanwhile read
    // its row when the edit began.
    if (m_state == DatasetState::Browse)
        const_cast<Dataset *>(this)->Refresh();
}

// True when any observer shows rows.
bool Dataset::Shown() const
{
    return std::any_of(m_observers.begin(), m_observers.end(),
                       [](const DatasetObserver *observer) { return observer->showsRows(); });
}

// The key values of the current row are taken before the rows are freed. After the re-read the row
// is sought by those values; if it is gone, the old position is kept within range. Example: cursor
// 5 and only 3 rows afterwards gives cursor 2.
void Dataset::reload(const QStringList &keyFields)
{
    QVariantList key;
    Row *current = currentRow();
    if (current)
        for (const QString &name : keyFields)
            key << FieldByName(name).valueOf(*current);
    int position = m_cursor;
    m_original.reset();
    m_modified = false;
    m_rows.clear();
    m_view.clear();
    resetFetching();
    m_cursor = -1;
    m_state = DatasetState::Browse;
    try {
        openData();
        if (ordered())
            fetchAllRows();
    } catch (...) {
        // The dataset stays in Browse with no rows, and Reset is sent so observers drop any
        // pointers to the rows just freed.
        m_rows.clear();
        m_view.clear();
        resetFetching();
        m_eof = m_bof = true;
        notify(DatasetChange::Reset);
        failed(std::current_exception());
    }
    rebuildView();
    // Read again only as far as the row that was current.
    ensureRows(std::max(position + 1, 1));
    // Without key fields, or without a current row to take values from, the old position is used.
    int found = key.isEmpty() || keyFields.isEmpty() ? -1 : findRow(keyFields, key, {});
    if (found >= 0)
        m_cursor = found;
    else
        m_cursor = m_view.empty() ? -1 : std::clamp(position, 0, int(m_view.size()) - 1);
    // bof holds on the first row and on an empty view.
    m_bof = m_cursor <= 0;
    m_eof = m_view.empty();
    notify(DatasetChange::Reset);
}

// Binds the result's columns to fields by upper-case name. Data fields made earlier or declared
// keep their Field objects, and other fields follow the data fields in their former order. At the
// end m_index is renumbered to match m_fieldList.
void Dataset::setLayout(RecordLayout layout, const std::vector<QString> &names, const std::vector<FieldType> &types,
                        const std::vector<int> &sizes)
{
    m_layout = std::move(layout);
    std::vector<Field *> list;
    for (auto &[key, field] : m_fields)
        if (field->m_kind == FieldKind::Data)
            field->m_bound = false;
    for (size_t i = 0; i < names.size(); ++i) {
        QString name = names[i];
        QString key = name.toUpper();
        // A repeated column name gets a suffix: a second "ID" becomes "ID_1", or "ID_2" if "ID_1"
        // is already bound.
        for (int n = 1;; ++n) {
            const auto taken = m_fields.find(key);
            if (taken == m_fields.end() || !taken->second->m_bound)
                break;
            name = names[i] + u'_' + QString::number(n);
            key = name.toUpper();
        }
        auto &slot = m_fields[key];
        // A data field already in the slot, declared or from a former layout, is reused, so
        // references held to it stay valid.
        if (!slot || slot->m_kind != FieldKind::Data)
            slot.reset(new Field(this, name, FieldKind::Data));
        Field *field = slot.get();
        field->m_column = int(i);
        field->m_type = types[i];
        field->m_size = sizes[i];
        // A declared size only narrows: declared 20 with a column of 50 gives 20, with a column
        // size of 0 also 20; declared 60 with a column of 50 gives 50.
        if (field->m_declaredSize > 0 && (field->m_size == 0 || field->m_declaredSize < field->m_size))
            field->m_size = field->m_declaredSize;
        field->m_bound = true;
        list.push_back(field);
    }
    // A declared field that the result does not bring makes the whole layout fail.
    for (auto &[key, field] : m_fields)
        if (field->m_kind == FieldKind::Data && field->m_declared && !field->m_bound)
            throw Exception(QStringLiteral("%1: o campo declarado %2 não existe no resultado do comando.")
                                .arg(m_name, field->m_name));
    for (Field *field : m_fieldList)
        if (field->m_kind != FieldKind::Data)
            list.push_back(field);
    m_fieldList = std::move(list);
    for (size_t i = 0; i < m_fieldList.size(); ++i)
        m_fieldList[i]->m_index = int(i);
}

std::unique_ptr<Row> Dataset::makeRow()
{
    // Row ids only grow within a dataset, so bookmarks can tell rows apart by id.
    auto row = std::make_unique<Row>(m_layout, m_nextRowId++);
    row->calc.resize(m_calcSlots);
    return row;
}

void Dataset::appendFetchedRow(std::unique_ptr<Row> row)
{
    ++m_fetchedFromDb;
    // Fetched rows get a fresh id here as well, so rows read again by reload never share an id
    // with the rows they replace.
    row->id = m_nextRowId++;
    row->calc.resize(m_calcSlots);
    m_rows.push_back(std::move(row));
}

Row *Dataset::currentRow() const
{
    // Null when the cursor is -1 or beyond the view.
    return m_cursor >= 0 && m_cursor < int(m_view.size()) ? m_view[m_cursor] : nullptr;
}

const Row *Dataset::rowForRead() const
{
    // While OnCalcFields runs, reads see the row being calculated, not the row at the cursor.
    if (m_calcRow)
        return m_calcRow;
    EnsureFresh();
    return currentRow();
}

// --- fields ----------------------------------------------------------------

Field *Dataset::FindField(const QString &name) const
{
    // Names are mostly given as the columns are named: found without a copy.
    auto it = m_fields.find(name);
    // A second search with the name trimmed and in upper case, which is how keys are stored.
    if (it == m_fields.end())
        it = m_fields.find(name.trimmed().toUpper());
    if (it == m_fields.end())
        return nullptr;
    Field *field = it->second.get();
    // A data field that is neither bound nor declared is left over from a former layout and stays
    // hidden.
    if (field->m_kind == FieldKind::Data && !field->m_bound && !field->m_declared)
        return nullptr;
    return field;
}

// The same name declared twice gives the same field. setLayout then requires that the result
// brings it; a name already held by a calculated or lookup field throws.
Field &Dataset::DeclareField(const QString &name)
{
    auto &slot = m_fields[name.trimmed().toUpper()];
    if (slot && slot->m_kind != FieldKind::Data)
        throw Exception(QStringLiteral("O campo %1 já existe em %2.").arg(name, m_name));
    if (!slot)
        slot.reset(new Field(this, name.trimmed(), FieldKind::Data));
    slot->m_declared = true;
    return *slot;
}

Field &Dataset::FieldByName(const QString &name) const
{
    Field *field = FindField(name);
    if (!field)
        throw Exception(QStringLiteral("Campo %1 não encontrado em %2.").arg(name, m_name));
    return *field;
}

Field &Dataset::AddCalculatedField(const QString &name, FieldType type, int size)
{
    // Each calculated field gets the next calc slot. Rows already held grow by one slot and lose
    // their cached values, so the next read computes them again.
    auto &slot = m_fields[name.toUpper()];
    if (slot)
        throw Exception(QStringLiteral("O campo %1 já existe em %2.").arg(name, m_name));
    slot.reset(new Field(this, name, FieldKind::Calculated));
    slot->m_type = type;
    slot->m_size = size;
    slot->m_calcSlot = m_calcSlots++;
    slot->m_index = int(m_fieldList.size());
    m_fieldList.push_back(slot.get());
    for (auto &row : m_rows) {
        row->calc.resize(m_calcSlots);
        row->calcValid = false;
    }
    return *slot;
}

Field &Dataset::AddLookupField(const QString &name, const QString &keyFields, Dataset &lookupDataset,
                               const QString &lookupKeyFields, const QString &resultField, int size)
{
    // Lookup fields are read-only. Type and size come from the result field if the lookup dataset
    // already has it, and a size of 0 means that field's size.
    auto &slot = m_fields[name.toUpper()];
    if (slot)
        throw Exception(QStringLiteral("O campo %1 já existe em %2.").arg(name, m_name));
    slot.reset(new Field(this, name, FieldKind::Lookup));
    slot->m_size = size;
    slot->m_readOnly = true;
    slot->m_keyFields = keyFields;
    slot->m_lookupDataset = &lookupDataset;
    slot->m_lookupKeys = lookupKeyFields;
    slot->m_lookupResult = resultField;
    if (Field *result = lookupDataset.FindField(resultField)) {
        slot->m_type = result->DataType();
        if (size == 0)
            slot->m_size = result->Size();
    }
    slot->m_index = int(m_fieldList.size());
    m_fieldList.push_back(slot.get());
    return *slot;
}

void Dataset::setFieldValue(Field &field, const QVariant &value, bool quietWhenSame)
{
    // Inside OnCalcFields a calculated field's value goes into the row being calculated, converted
    // to its declared type, with no checks and no notification.
    if (field.m_kind == FieldKind::Calculated && m_state == DatasetState::CalcFields) {
        const_cast<Row *>(m_calcRow)->calc[field.m_calcSlot] = convertForType(field.m_type, field.m_size, value);
        return;
    }
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        throw Exception(QStringLiteral("%1 não está em edição: não é possível alterar o campo %2.")
                            .arg(m_name, field.FieldName()));
    if (field.m_readOnly || field.m_kind != FieldKind::Data)
        throw Exception(QStringLiteral("O campo %1 não pode ser alterado.").arg(field.FieldName()));
    Row *row = currentRow();
    const ColumnLayout &column = field.column();
    QVariant stored = value;
    // Text for a data field with a declared size is cut to the field's size before writing; blob
    // columns are left alone.
    if (field.m_declaredSize > 0 && field.m_size > 0 && column.blobSlot < 0 && stored.isValid() && !stored.isNull()
        && (field.m_type == FieldType::String || field.m_type == FieldType::FixedChar))
        stored = RecordCodec::variantToText(stored).left(field.m_size);
    // When the bytes the column would store equal those it holds, no observer or OnChange is told.
    // The row still counts as modified outside the new-record phase, and its calculated values are
    // dropped.
    if (quietWhenSame && !field.OnValidate && column.blobSlot < 0) {
        // The value as the column would store it, beside the one it holds.
        Row written;
        written.data = row->data;
        RecordCodec::write(column, written, stored);
        if (RecordCodec::sameValue(column, written, *row)) {
            row->calcValid = false;
            if (!m_newRecordPhase)
                m_modified = true;
            return;
        }
    }
    // OnValidate sees the new value already in the row. If it throws, data and blobs are put back
    // and the exception goes on to the caller.
    if (field.OnValidate) {
        Row before = *row;
        RecordCodec::write(column, *row, stored);
        try {
            field.OnValidate(field);
        } catch (...) {
            row->data = std::move(before.data);
            row->blobs = std::move(before.blobs);
            throw;
        }
    } else {
        RecordCodec::write(column, *row, stored);
    }
    row->calcValid = false;
    if (!m_newRecordPhase)
        m_modified = true;
    {
        // m_changedField names this field while observers hear of the change. The destructor
        // restores the outer value even if an observer throws, so a change made inside the
        // notification reports its own field and then the outer one returns.
        const Field *outer = m_changedField;
        m_changedField = &field;
        struct Restore {
            const Field *&slot;
            const Field *value;
            ~Restore() { slot = value; }
        } restore{m_changedField, outer};
        notify(DatasetChange::RowChanged, m_cursor);
    }
    // OnChange runs after every observer has seen the new value.
    if (field.OnChange)
        field.OnChange(field);
}

void Dataset::computeCalculated(const Row &row) const
{
    // Values are cached per row until calcValid is cleared by a write, a post, a cancel or a new
    // calculated field.
    if (row.calcValid || m_calcSlots == 0)
        return;
    Row &target = const_cast<Row &>(row);
    // The row is marked valid before OnCalcFields runs, so reading a calculated field inside the
    // handler does not start the calculation again.
    target.calcValid = true;
    target.calc.assign(m_calcSlots, QVariant());
    if (!OnCalcFields)
        return;
    auto *self = const_cast<Dataset *>(this);
    // The former row and state are saved and restored by Restore's destructor, even when the
    // handler throws, so one row's calculation can run inside another's.
    const Row *savedRow = m_calcRow;
    DatasetState savedState = m_state;
    m_calcRow = &row;
    self->m_state = DatasetState::CalcFields;
    struct Restore {
        Dataset *self;
        const Row *row;
        DatasetState state;
        ~Restore()
        {
            self->m_calcRow = row;
            self->m_state = state;
        }
    } restore{self, savedRow, savedState};
    OnCalcFields(*self);
}

Dataset &Dataset::SetDefault(const QString &field, const QVariant &value)
{
    // The rule runs in the new-record phase of insertRow, so a default alone does not count as a
    // change by the user.
    AddNewRecordRule([field, value](Dataset &dataset) { dataset.FieldByName(field).SetValue(value); });
    return *this;
}

Dataset &Dataset::PostMasterFirst(Dataset &master)
{
    // Before a detail row is inserted, a master still in Insert is posted and put back into Edit,
    // so the master's row is stored before the detail's.
    AddBeforeInsertRule([&master](Dataset &) {
        if (master.State() != DatasetState::Insert)
            return;
        master.Post();
        master.Edit();
    });
    return *this;
}

// --- navigation --------------------------------------------------------------

int Dataset::RecNo() const
{
    EnsureFresh();
    // One-based; 0 when there is no current row.
    return m_cursor < 0 ? 0 : m_cursor + 1;
}

void Dataset::scrolled()
{
    // Observers hear of the move before AfterScroll runs.
    notify(DatasetChange::Scrolled, m_cursor);
    if (AfterScroll)
        AfterScroll(*this);
}

void Dataset::First()
{
    checkActive();
    EnsureFresh();
    // Like every move, this first posts or cancels the edit in progress.
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    m_cursor = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    scrolled();
}

void Dataset::Last()
{
    checkActive();
    EnsureFresh();
    CheckBrowseMode();
    // Reaching the last row means reading every row there is.
    ensureRows(INT_MAX);
    if (BeforeScroll)
        BeforeScroll(*this);
    m_cursor = int(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
    scrolled();
}

void Dataset::Next()
{
    checkActive();
    EnsureFresh();
    CheckBrowseMode();
    // Asks for one row past the current one: at cursor 4, six rows must exist. When there are
    // none, only eof is set and no scroll hooks fire.
    if (ensureRows(m_cursor + 2)) {
        if (BeforeScroll)
            BeforeScroll(*this);
        ++m_cursor;
        m_bof = m_eof = false;
        scrolled();
    } else {
        m_eof = true;
    }
}

void Dataset::Prior()
{
    checkActive();
    EnsureFresh();
    CheckBrowseMode();
    // On the first row only bof is set and no scroll hooks fire.
    if (m_cursor > 0) {
        if (BeforeScroll)
            BeforeScroll(*this);
        --m_cursor;
        m_bof = m_eof = false;
        scrolled();
    } else {
        m_bof = true;
    }
}

void Dataset::moveCursor(int row)
{
    // An index below 0 or past the end, even after reading further, is ignored without error.
    // State checks are left to the callers.
    if (row < 0 || !ensureRows(row + 1))
        return;
    if (BeforeScroll)
        BeforeScroll(*this);
    m_cursor = row;
    m_bof = m_eof = false;
    scrolled();
}

void Dataset::SetRecNo(int recNo)
{
    checkActive();
    EnsureFresh();
    CheckBrowseMode();
    // Takes a one-based number, so SetRecNo(1) moves to view index 0.
    moveCursor(recNo - 1);
}

void Dataset::moveTo(int row)
{
    EnsureFresh();
    // Moving to the current row returns early, so it does not post or cancel an edit in progress.
    if (row == m_cursor)
        return;
    checkActive();
    CheckBrowseMode();
    moveCursor(row);
}

// --- editing -----------------------------------------------------------------

void Dataset::CheckBrowseMode()
{
    // updateRecord lets observers put text still being edited into the row first. Then a modified
    // row is posted and an untouched one cancelled, so an insert where nothing was typed
    // disappears.
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert) {
        updateRecord();
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

void Dataset::PostOrDropUntouched()
{
    // Only an untouched insert is dropped; an edit is always posted.
    if (m_state == DatasetState::Insert) {
        updateRecord();
        if (!m_modified) {
            Cancel();
            return;
        }
    }
    Post();
}

void Dataset::Append()
{
    insertRow(true);
}

void Dataset::Insert()
{
    insertRow(false);
}

int Dataset::naturalIndex(const Row *row) const
{
    // A linear search; returns -1 when the row is not in m_rows.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].get() == row)
            return int(i);
    return -1;
}

void Dataset::insertRow(bool append)
{
    checkActive();
    EnsureFresh();
    if (!canModify())
        throw Exception(QStringLiteral("%1 é somente leitura.").arg(m_name));
    CheckBrowseMode();
    // A new row joins a result read whole: a later part read from the
    // database could otherwise bring the stored row a second time.
    ensureRows(INT_MAX);
    for (const Event &rule : m_beforeInsertRules)
        rule(*this);
    if (BeforeInsert)
        BeforeInsert(*this);
    // BeforeInsert may have posted a master and re-read this dataset: the
    // position is taken only now.
    auto row = makeRow();
    row->setAllNull(m_layout);
    Row *p = row.get();
    int previous = m_cursor;
    int position;
    // Append, or an empty view, puts the row at the end of both lists. Insert puts it before the
    // current row in the view and before that row in m_rows. Example: view [A,B,C] at cursor 1
    // becomes [A,new,B,C] with the cursor still 1.
    if (append || m_cursor < 0) {
        m_rows.push_back(std::move(row));
        position = int(m_view.size());
        m_view.push_back(p);
    } else {
        position = m_cursor;
        int natural = naturalIndex(m_view[position]);
        // When the current row is not found in storage, the new row goes to the end of m_rows.
        m_rows.insert(m_rows.begin() + (natural < 0 ? int(m_rows.size()) : natural), std::move(row));
        m_view.insert(m_view.begin() + position, p);
    }
    // Cancel returns the cursor to the position held before the insert.
    m_insertPosition = previous;
    m_cursor = position;
    m_bof = m_eof = false;
    m_original.reset();
    m_modified = false;
    m_state = DatasetState::Insert;
    notify(DatasetChange::RowInserted, position);
    notify(DatasetChange::StateChanged, position);
    // The linking values, ids and defaults alone are no change of the user's.
    m_newRecordPhase = true;
    try {
        initNewRow();
        for (const Event &rule : m_newRecordRules)
            rule(*this);
        if (OnNewRecord)
            OnNewRecord(*this);
    } catch (...) {
        m_newRecordPhase = false;
        Cancel();
        throw;
    }
    m_newRecordPhase = false;
    // The new row starts unmodified whatever the handlers did, so CheckBrowseMode drops it if the
    // user changes nothing.
    m_modified = false;
    if (AfterInsert)
        AfterInsert(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void Dataset::Edit()
{
    checkActive();
    // A second Edit while editing or inserting does nothing.
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return;
    EnsureFresh();
    // Editing an empty dataset starts an insert instead.
    if (m_view.empty()) {
        Insert();
        return;
    }
    if (!canModify())
        throw Exception(QStringLiteral("%1 é somente leitura.").arg(m_name));
    if (BeforeEdit)
        BeforeEdit(*this);
    // The copy serves Cancel and is passed to storeUpdate as the row's values before the edit.
    m_original = std::make_unique<Row>(*currentRow());
    m_modified = false;
    setState(DatasetState::Edit);
    if (AfterEdit)
        AfterEdit(*this);
}

void Dataset::restoreOriginal()
{
    Row *row = currentRow();
    if (row && m_original) {
        // Only data and blobs are copied back; the row keeps its id, and its calculated values are
        // recomputed on the next read.
        row->data = m_original->data;
        row->blobs = m_original->blobs;
        row->calcValid = false;
    }
}

void Dataset::Post()
{
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        return;
    // Observers put pending edit text into the row before BeforePost sees it.
    updateRecord();
    if (BeforePost)
        BeforePost(*this);
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        return; // BeforePost cancelled or posted it itself
    for (const Event &rule : m_beforePostRules)
        rule(*this);
    Row *row = currentRow();
    // A required, writable data field that is still null stops the post before anything is stored.
    // The state stays Edit or Insert so the user can fill it.
    for (Field *field : m_fieldList)
        if (field->m_kind == FieldKind::Data && field->m_required && !field->m_readOnly
            && RecordCodec::isNull(field->column(), *row))
            throw Exception(QStringLiteral("O campo %1 precisa ser preenchido.").arg(field->DisplayLabel()));
    try {
        // When storing fails, failed passes the error on before any state changes, so the row
        // stays in Edit or Insert with its changes.
        if (m_state == DatasetState::Insert)
            storeInsert(*row);
        else
            storeUpdate(*row, *m_original);
    } catch (...) {
        failed(std::current_exception());
    }
    m_original.reset();
    m_modified = false;
    row->calcValid = false;
    m_state = DatasetState::Browse;
    // placeInView may move the cursor, so the notifications below carry its new value.
    placeInView(row);
    notify(DatasetChange::StateChanged, m_cursor);
    notify(DatasetChange::RowChanged, m_cursor);
    if (AfterPost)
        AfterPost(*this);
}

void Dataset::placeInView(Row *row)
{
    // A posted row that no longer matches the active filter leaves the view but stays in m_rows.
    // Example: cursor 4 in a view of 5 rows gives cursor 3 and eof; cursor 2 gives cursor 2 with
    // eof false.
    bool visible = !m_filtered || !m_filter || rowMatchesFilter(*row);
    if (!visible) {
        int position = m_cursor;
        m_view.erase(m_view.begin() + position);
        m_cursor = m_view.empty() ? -1 : std::min(position, int(m_view.size()) - 1);
        m_eof = m_view.empty() || position >= int(m_view.size());
        m_bof = m_view.empty();
        notify(DatasetChange::RowRemoved, position);
        return;
    }
    // In a sorted view the row is taken out and put back at its sorted place. upper_bound places
    // it after rows with equal keys.
    if (ordered()) {
        m_view.erase(m_view.begin() + m_cursor);
        auto at = std::upper_bound(m_view.begin(), m_view.end(), row,
                                   [this](const Row *a, const Row *b) { return before(a, b); });
        m_cursor = int(at - m_view.begin());
        m_view.insert(at, row);
        notify(DatasetChange::Reset);
    }
}

void Dataset::Cancel()
{
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    // A cancelled insert removes the row from view and storage and returns to the position held
    // before the insert, kept within the shorter view.
    if (m_state == DatasetState::Insert) {
        int position = m_cursor;
        Row *row = currentRow();
        m_view.erase(m_view.begin() + position);
        removeFromStorage(row);
        m_cursor = m_view.empty() ? -1 : std::clamp(m_insertPosition, 0, int(m_view.size()) - 1);
        // Both flags are true only when no rows remain.
        m_eof = m_bof = m_view.empty();
        m_state = DatasetState::Browse;
        notify(DatasetChange::RowRemoved, position);
    } else {
        // A cancelled edit copies the original values back into the row.
        restoreOriginal();
        m_state = DatasetState::Browse;
        notify(DatasetChange::RowChanged, m_cursor);
    }
    m_original.reset();
    m_modified = false;
    notify(DatasetChange::StateChanged, m_cursor);
    if (AfterCancel)
        AfterCancel(*this);
}

void Dataset::removeFromStorage(Row *row)
{
    int natural = naturalIndex(row);
    if (natural >= 0)
        m_rows.erase(m_rows.begin() + natural);
}

void Dataset::Delete()
{
    checkActive();
    // Deleting the row being inserted just cancels it, without any delete hooks.
    if (m_state == DatasetState::Insert) {
        Cancel();
        return;
    }
    EnsureFresh();
    if (m_view.empty())
        throw Exception(QStringLiteral("%1 não tem registro para apagar.").arg(m_name));
    if (!canModify())
        throw Exception(QStringLiteral("%1 é somente leitura.").arg(m_name));
    for (const Event &rule : m_beforeDeleteRules)
        rule(*this);
    if (BeforeDelete)
        BeforeDelete(*this);
    // An open edit is undone first, so storeDelete sees the row as it was stored and not with
    // unsaved changes.
    if (m_state == DatasetState::Edit) {
        restoreOriginal();
        m_original.reset();
        m_modified = false;
        m_state = DatasetState::Browse;
    }
    Row *row = currentRow();
    try {
        // When storing fails, failed passes the error on and the row stays in the view.
        storeDelete(*row);
    } catch (...) {
        failed(std::current_exception());
    }
    int position = m_cursor;
    m_view.erase(m_view.begin() + position);
    removeFromStorage(row);
    // Counted so RecordCount can still set unread rows against those read.
    ++m_deletedFromDb;
    // Reads one more row if needed, so the cursor can stay at the same position when later rows
    // are still unread.
    ensureRows(position + 1);
    if (m_view.empty()) {
        m_cursor = -1;
        m_eof = m_bof = true;
    } else if (position >= int(m_view.size())) {
        m_cursor = int(m_view.size()) - 1;
        m_eof = true;
        m_bof = false;
    } else {
        m_cursor = position;
        m_eof = m_bof = false;
    }
    notify(DatasetChange::RowRemoved, position);
    notify(DatasetChange::StateChanged, m_cursor);
    if (AfterDelete)
        AfterDelete(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

// --- locate, lookup, bookmarks -------------------------------------------------

int Dataset::findRow(const QStringList &fields, const QVariantList &values, LocateOptions options) const
{
    // Each field needs exactly one value, in the same order.
    if (fields.size() != values.size())
        throw Exception(QStringLiteral("Locate em %1: %2 campos e %3 valores.")
                            .arg(m_name)
                            .arg(fields.size())
                            .arg(values.size()));
    std::vector<Field *> targets;
    for (const QString &name : fields)
        targets.push_back(&FieldByName(name));
    // A whole-number column sought by a whole number is compared in the
    // row's own bytes, as compare() would (a list may hold tens of thousands
    // of rows): no value built per row.
    std::vector<std::optional<qint64>> wholeNumbers;
    for (size_t i = 0; i < targets.size(); ++i) {
        const QVariant &wanted = values[int(i)];
        const bool wholeWanted = (wanted.typeId() == QMetaType::Int || wanted.typeId() == QMetaType::LongLong)
                                 && !wanted.isNull();
        const bool wholeColumn = targets[i]->Kind() == FieldKind::Data
                                 && (targets[i]->DataType() == FieldType::Integer
                                     || targets[i]->DataType() == FieldType::LargeInt);
        wholeNumbers.push_back(wholeWanted && wholeColumn ? std::optional<qint64>(wanted.toLongLong())
                                                          : std::nullopt);
    }
    const bool caseInsensitive = options.testFlag(LocateOption::CaseInsensitive);
    const bool partial = options.testFlag(LocateOption::PartialKey);
    // Batches are read on demand, and the search stops at the first match. The result is an index
    // into the view, or -1.
    for (size_t r = 0; ensureRows(int(r) + 1); ++r) {
        const Row &row = *m_view[r];
        bool all = true;
        for (size_t i = 0; i < targets.size() && all; ++i) {
            if (wholeNumbers[i]) {
                const ColumnLayout &column = targets[i]->column();
                // A null column never matches a wanted whole number.
                all = !RecordCodec::isNull(column, row) && RecordCodec::asInt64(column, row) == *wholeNumbers[i];
                continue;
            }
            const QVariant &wanted = values[int(i)];
            QVariant actual = targets[i]->valueOf(row);
            bool wantedNull = !wanted.isValid() || wanted.isNull();
            bool actualNull = !actual.isValid() || actual.isNull();
            // A null value matches only a null value.
            if (wantedNull || actualNull) {
                all = wantedNull && actualNull;
            } else if (partial && actual.typeId() == QMetaType::QString) {
                all = actual.toString().startsWith(RecordCodec::variantToText(wanted),
                                                   caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
            } else {
                auto order = FilterExpression::compare(actual, wanted, caseInsensitive);
                // Values that compare gives no order for count as no match.
                all = order && *order == 0;
            }
        }
        if (all)
            return int(r);
    }
    return -1;
}

bool Dataset::Locate(const QString &fields, const QVariantList &values, LocateOptions options)
{
    checkActive();
    EnsureFresh();
    CheckBrowseMode();
    int found = findRow(splitFields(fields), values, options);
    if (found < 0)
        return false;
    // Finding the current row only clears bof and eof; no scroll hooks fire.
    if (found != m_cursor)
        moveCursor(found);
    else
        m_bof = m_eof = false;
    return true;
}

bool Dataset::Locate(const QString &fields, const QVariant &value, LocateOptions options)
{
    return Locate(fields, QVariantList{value}, options);
}

QVariant Dataset::Lookup(const QString &keyFields, const QVariantList &values, const QString &resultField) const
{
    // A closed dataset answers null. The cursor never moves, since the match is read straight from
    // the view.
    if (!Active())
        return QVariant();
    EnsureFresh();
    int found = findRow(splitFields(keyFields), values, {});
    return found < 0 ? QVariant() : FieldByName(resultField).valueOf(*m_view[found]);
}

QVariant Dataset::LookupKey(const QString &keyField, const QVariant &value, const QString &resultField) const
{
    if (!Active())
        return QVariant();
    EnsureFresh();
    const Field &key = FieldByName(keyField);
    const Field &result = FieldByName(resultField);
    // Rows already in the view are searched first, without reading more.
    for (const Row *row : m_view)
        if (FilterExpression::compare(key.valueOf(*row), value, false) == 0)
            return result.valueOf(*row);
    // With every row read, a miss there is final.
    if (m_allFetched)
        return QVariant();
    // Without an active filter, and when both fields are data fields, lookupUnread is tried for
    // rows not yet read. When it gives no answer, Lookup reads batches until it finds the row or
    // reaches the end.
    if (!(m_filtered && m_filter) && key.Kind() == FieldKind::Data && result.Kind() == FieldKind::Data)
        if (std::optional<QVariant> found = lookupUnread(key, value, result))
            return *found;
    return Lookup(keyField, {value}, resultField);
}

Bookmark Dataset::GetBookmark() const
{
    EnsureFresh();
    // A bookmark holds the row's id for an exact match, and its key values for after a reload,
    // where rows read again get new ids.
    Bookmark bookmark;
    Row *row = currentRow();
    if (!row)
        return bookmark;
    bookmark.rowId = row->id;
    for (const QString &name : keyFieldNames())
        bookmark.key << FieldByName(name).valueOf(*row);
    return bookmark;
}

bool Dataset::BookmarkValid(const Bookmark &bookmark) const
{
    if (!bookmark.isValid())
        return false;
    // Valid if a row in the view has the id, or a row, read on demand, has the key values.
    return std::any_of(m_view.begin(), m_view.end(), [&](const Row *row) { return row->id == bookmark.rowId; })
        || (!bookmark.key.isEmpty() && findRow(keyFieldNames(), bookmark.key, {}) >= 0);
}

bool Dataset::GotoBookmark(const Bookmark &bookmark)
{
    checkActive();
    if (!bookmark.isValid())
        return false;
    EnsureFresh();
    CheckBrowseMode();
    // The id is looked for among rows already in the view. Only then is the key sought, which may
    // read further batches.
    for (size_t i = 0; i < m_view.size(); ++i)
        if (m_view[i]->id == bookmark.rowId) {
            if (int(i) != m_cursor)
                moveCursor(int(i));
            m_bof = m_eof = false;
            return true;
        }
    if (bookmark.key.isEmpty())
        return false;
    int found = findRow(keyFieldNames(), bookmark.key, {});
    if (found < 0)
        return false;
    moveCursor(found);
    return true;
}

// --- filters and views -----------------------------------------------------------

bool Dataset::rowMatchesFilter(const Row &row) const
{
    // Field names in the filter are found through FieldByName, so an unknown name throws while
    // filtering.
    return m_filter->matches([&](const QString &name) { return FieldByName(name).valueOf(row); });
}

void Dataset::rebuildView()
{
    m_view.clear();
    m_view.reserve(m_rows.size());
    const bool filtering = m_filtered && m_filter;
    for (auto &row : m_rows)
        if (!filtering || rowMatchesFilter(*row))
            m_view.push_back(row.get());
    if (ordered())
        std::stable_sort(m_view.begin(), m_view.end(), [this](const Row *a, const Row *b) { return before(a, b); });
}

bool Dataset::before(const Row *a, const Row *b) const
{
    // Without a sort field, the comparator in m_order decides.
    if (m_sortField.isEmpty())
        return m_order(*a, *b);
    const Field &field = FieldByName(m_sortField);
    // Descending swaps the operands, so nulls come first ascending and last descending: [3, null,
    // 1] becomes [null, 1, 3] or [3, 1, null]. Text compares without regard to case.
    QVariant x = field.valueOf(m_sortDescending ? *b : *a);
    QVariant y = field.valueOf(m_sortDescending ? *a : *b);
    const bool xNull = !x.isValid() || x.isNull();
    const bool yNull = !y.isValid() || y.isNull();
    if (xNull || yNull)
        return xNull && !yNull;
    auto order = FilterExpression::compare(x, y, true);
    return order && *order < 0;
}

void Dataset::SetSortField(const QString &field, bool descending)
{
    if (!field.isEmpty())
        FieldByName(field); // an unknown name fails here, not while sorting
    if (Active())
        CheckBrowseMode();
    // The bookmark is taken before the order changes, so the same row stays current; it is matched
    // by id only, and without a match the cursor falls back to the first row.
    Bookmark current = GetBookmark();
    m_sortField = field;
    m_sortDescending = descending;
    if (!Active())
        return;
    // Sorting needs every row.
    fetchAllRows();
    rebuildView();
    m_cursor = m_view.empty() ? -1 : 0;
    if (current.isValid())
        for (size_t i = 0; i < m_view.size(); ++i)
            if (m_view[i]->id == current.rowId)
                m_cursor = int(i);
    m_bof = m_cursor <= 0;
    m_eof = m_view.empty();
    notify(DatasetChange::Reset);
}

void Dataset::SetFilter(const QString &expression)
{
    // The expression is parsed before anything changes, so a failure there leaves the old filter
    // in place. An empty or blank text removes the filter.
    std::unique_ptr<FilterExpression> parsed;
    if (!expression.trimmed().isEmpty())
        parsed = std::make_unique<FilterExpression>(expression);
    if (Active())
        CheckBrowseMode();
    m_filterText = expression;
    m_filter = std::move(parsed);
    // A new filter changes the view only while filtering is on, and then the cursor goes to the
    // first matching row.
    if (Active() && m_filtered) {
        rebuildView();
        ensureRows(1);
        First();
        notify(DatasetChange::Reset);
    }
}

void Dataset::SetFiltered(bool filtered)
{
    // Setting the same value again does nothing.
    if (filtered == m_filtered)
        return;
    if (Active())
        CheckBrowseMode();
    m_filtered = filtered;
    if (Active()) {
        rebuildView();
        ensureRows(1);
        First();
        notify(DatasetChange::Reset);
    }
}

// --- observers -----------------------------------------------------------------

void Dataset::addObserver(DatasetObserver *observer)
{
    // What a new observer shows is read now.
    EnsureFresh();
    // An observer added twice is kept once.
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void Dataset::removeObserver(DatasetObserver *observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void Dataset::notify(DatasetChange change, int row)
{
    // While notifications are held, only the fact that one was missed is kept; EnableControls then
    // sends a single Reset.
    if (m_disableCount > 0) {
        m_pendingNotify = true;
        return;
    }
    // A copy is walked because an observer may remove itself or others; only those still
    // registered are told.
    auto observers = m_observers;
    for (DatasetObserver *observer : observers)
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            observer->datasetChanged(*this, change, row);
}

void Dataset::updateRecord()
{
    // Unlike notify, this is sent even while notifications are held, so observers can put pending
    // edits into the row before it is posted or dropped.
    auto observers = m_observers;
    for (DatasetObserver *observer : observers)
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            observer->datasetChanged(*this, DatasetChange::UpdateRecord, m_cursor);
}

void Dataset::EnableControls()
{
    // Calls beyond those that held notifications are ignored at zero.
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0 && m_pendingNotify) {
        m_pendingNotify = false;
        notify(DatasetChange::Reset);
    }
}

const Row *Dataset::visibleRow(int row) const
{
    EnsureFresh();
    // Reads batches up to the row asked for; an index past the end gives null.
    return row >= 0 && ensureRows(row + 1) ? m_view[row] : nullptr;
}

QVariant Dataset::valueAt(int row, int fieldIndex) const
{
    const Row *r = visibleRow(row);
    return r ? m_fieldList[fieldIndex]->valueOf(*r) : QVariant();
}

double Dataset::numberAt(int row, int fieldIndex) const
{
    const Row *r = visibleRow(row);
    if (!r)
        return 0;
    const Field *field = m_fieldList[fieldIndex];
    // Numeric data columns are read straight from the row's bytes, without building a QVariant.
    if (field->m_kind == FieldKind::Data && RecordCodec::holdsNumber(field->column()))
        return RecordCodec::asDouble(field->column(), *r);
    return field->valueOf(*r).toDouble();
}

QString Dataset::textAt(int row, int fieldIndex) const
{
    const Row *r = visibleRow(row);
    return r ? m_fieldList[fieldIndex]->textOf(*r) : QString();
}

QString Dataset::displayTextAt(int row, int fieldIndex) const
{
    const Row *r = visibleRow(row);
    return r ? m_fieldList[fieldIndex]->displayTextOf(*r) : QString();
}

QString Dataset::editTextAt(int row, int fieldIndex) const
{
    const Row *r = visibleRow(row);
    return r ? m_fieldList[fieldIndex]->editTextOf(*r) : QString();
}

// --- reading on demand ----------------------------------------------------------

void Dataset::resetFetching()
{
    // Marks everything as read with all counters at zero. An m_unreadAtCount of -1 means the rows
    // have not been counted yet.
    m_allFetched = true;
    m_fetchedFromDb = 0;
    m_deletedFromDb = 0;
    m_unreadAtCount = -1;
    m_fetchedAtCount = 0;
}

void Dataset::fetchAllRows()
{
    // Reads in the largest batches until the result ends. On failure it stops and passes the error
    // on.
    while (!m_allFetched) {
        bool more = false;
        try {
            more = fetchRows(64 * FetchBatch);
        } catch (...) {
            m_allFetched = true;
            failed(std::current_exception());
        }
        m_allFetched = !more;
    }
}

void Dataset::fetchBatch()
{
    if (m_allFetched)
        return;
    const size_t before = m_rows.size();
    bool more = false;
    try {
        // Each part as large as what was read before, within bounds: a long
        // scroll or search reads in few parts, a short one reads little.
        more = fetchRows(std::clamp(m_fetchedFromDb, FetchBatch, 64 * FetchBatch));
    } catch (...) {
        m_allFetched = true;
        failed(std::current_exception());
    }
    m_allFetched = !more;
    const int firstNew = int(m_view.size());
    const bool filtering = m_filtered && m_filter;
    // New rows join the view in read order, and only those matching an active filter. A sorted
    // dataset reads every row when opened or sorted.
    for (size_t i = before; i < m_rows.size(); ++i)
        if (!filtering || rowMatchesFilter(*m_rows[i]))
            m_view.push_back(m_rows[i].get());
    if (int(m_view.size()) > firstNew)
        notify(DatasetChange::RowsFetched, firstNew);
}

bool Dataset::ensureRows(int rows) const
{
    // Const callers may still read further rows, through const_cast, since reading on demand does
    // not change what the dataset holds.
    auto *self = const_cast<Dataset *>(this);
    while (int(m_view.size()) < rows && !m_allFetched)
        self->fetchBatch();
    // True when the view holds at least that many rows after reading as far as the result goes.
    return int(m_view.size()) >= rows;
}

void Dataset::FetchMore()
{
    EnsureFresh();
    // Reads one batch, if any rows are left.
    if (Active())
        fetchBatch();
}

bool Dataset::IsEmpty() const
{
    EnsureFresh();
    // Reads the first row if needed.
    return !ensureRows(1);
}

int Dataset::RecordCount() const
{
    EnsureFresh();
    if (m_allFetched)
        return int(m_view.size());
    // With a filter, a count of stored rows says nothing about how many match, so every row is
    // read.
    if (m_filtered && m_filter) {
        ensureRows(INT_MAX);
        return int(m_view.size());
    }
    if (m_unreadAtCount < 0) {
        const int total = countRows();
        // A negative count means none is available, and every row is read instead.
        if (total < 0) {
            ensureRows(INT_MAX);
            return int(m_view.size());
        }
        // Example: a count of 1000 with 100 rows read and 2 deleted leaves 902 unread. The view
        // holds 98, so the answer is 1000; after 50 more reads, 148 + 852 is still 1000.
        m_unreadAtCount = std::max(0, total - (m_fetchedFromDb - m_deletedFromDb));
        m_fetchedAtCount = m_fetchedFromDb;
    }
    return int(m_view.size()) + std::max(0, m_unreadAtCount - (m_fetchedFromDb - m_fetchedAtCount));
}
