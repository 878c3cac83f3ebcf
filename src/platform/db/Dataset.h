#pragma once

#include "platform/db/DatasetObserver.h"
#include "platform/db/Field.h"
#include "platform/db/Record.h"

#include <QFlags>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class FilterExpression;

enum class DatasetState { Inactive, Browse, Edit, Insert, CalcFields };

enum class LocateOption { CaseInsensitive = 1, PartialKey = 2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

// A saved position: the row itself, or, after the rows were read again, the
// row with the same key.
struct Bookmark {
    std::uint64_t rowId = 0;
    QVariantList key;
    bool isValid() const { return rowId != 0; }
};

// The dataset family's common part: rows in memory, a cursor, editing with
// its states and events, calculated and lookup fields, client-side filters,
// locate and bookmarks. Query reads and writes a Firebird table; MemTable
// keeps its rows in memory only.
//
// Every event may throw: an exception (EAbort from Abort() included) leaves
// the dataset as it was before the action, and travels to the caller:
// refused in BeforePost the row stays in edit or insert with what was typed;
// refused in BeforeInsert there is no new row; refused in BeforeDelete the
// row stays.
class Dataset {
public:
    using Event = std::function<void(Dataset &)>;

    Dataset();
    virtual ~Dataset();
    Dataset(const Dataset &) = delete;
    Dataset &operator=(const Dataset &) = delete;

    // Name for messages and logs ("tblVendas").
    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }

    void Open();
    void Close();
    bool Active() const { return m_state != DatasetState::Inactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    // Reads the rows again, keeping the current row (by key where there is one).
    virtual void Refresh();
    // Out of date: what others committed may have changed the rows. A
    // browsing dataset so marked reads its rows again (Refresh) the next
    // time anything reads it: a move, a field's value, a search, a count,
    // an edit, a new observer. Nothing reads the old rows.
    void MarkStale();
    bool Stale() const { return m_stale; }
    // Refreshes now when marked out of date.
    void EnsureFresh() const;
    // Whether an observer shows the rows to the user (DatasetObserver::showsRows).
    bool Shown() const;
    DatasetState State() const { return m_state; }
    bool Modified() const { return m_modified; }

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    // 1-based position among the visible rows; 0 when there is none.
    int RecNo() const;
    void SetRecNo(int recNo);
    // Rows are read from the database a part at a time, as the cursor, a
    // grid or a search needs them (Query); every call here behaves as if
    // all were read. RecordCount asks the database for the rows not read
    // yet instead of reading them (all of them when a filter is on).
    int RecordCount() const;
    bool IsEmpty() const;
    // The visible rows read so far, whether the result has more, and reading
    // the next part (grids use them to read as the user scrolls).
    int FetchedCount() const { return int(m_view.size()); }
    bool AllFetched() const { return m_allFetched; }
    void FetchMore();
    // Rows read at open; each later part as many as were read before, up
    // to 64 times this.
    static constexpr int FetchBatch = 200;

    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts a pending change (or cancels an untouched insert).
    void CheckBrowseMode();
    // The user's "Confirmar": posts the row in edit or insert, except a new
    // row nobody typed in (ids and defaults alone), which is dropped.
    void PostOrDropUntouched();

    // A persistent field: declared before the dataset opens (a data module's
    // constructor), bound to its column at every open. Opening a statement
    // that lacks the column fails with a message naming dataset and field.
    Field &DeclareField(const QString &name);

    Field &FieldByName(const QString &name) const;
    Field *FindField(const QString &name) const;
    const std::vector<Field *> &Fields() const { return m_fieldList; }
    int FieldCount() const { return int(m_fieldList.size()); }

    // A field whose value OnCalcFields computes for every row.
    Field &AddCalculatedField(const QString &name, FieldType type, int size = 0);
    // A read-only field showing `resultField` of the row of `lookupDataset`
    // whose `lookupKeyFields` equal this dataset's `keyFields`
    // ("ID_GRUPO" or "ID_A;ID_B").
    Field &AddLookupField(const QString &name, const QString &keyFields, Dataset &lookupDataset,
                          const QString &lookupKeyFields, const QString &resultField, int size = 0);

    // Moves to the first visible row whose fields ("A" or "A;B") equal the
    // values; PartialKey compares text by its beginning, CaseInsensitive
    // ignores case. False (and no move) when none matches.
    bool Locate(const QString &fields, const QVariantList &values, LocateOptions options = {});
    bool Locate(const QString &fields, const QVariant &value, LocateOptions options = {});
    // The value of `resultField` in the row matching the key, without moving.
    QVariant Lookup(const QString &keyFields, const QVariantList &values, const QString &resultField) const;
    // The same for one key field, reading no more rows: among the rows read
    // so far, else the database is asked for that row alone (a Query
    // without filter), so a long list is not read to show one of its rows.
    QVariant LookupKey(const QString &keyField, const QVariant &value, const QString &resultField) const;

    Bookmark GetBookmark() const;
    bool GotoBookmark(const Bookmark &bookmark);
    bool BookmarkValid(const Bookmark &bookmark) const;

    // While disabled (calls nest), grids and detail datasets are not told
    // about moves and changes; enabling again tells them once.
    void DisableControls() { ++m_disableCount; }
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // Shows the rows ordered by a field (a grid's title click), ascending or
    // descending, NULL first; an empty name gives back the statement's order.
    // New and changed rows take their place when posted.
    void SetSortField(const QString &field, bool descending = false);
    const QString &SortField() const { return m_sortField; }
    bool SortDescending() const { return m_sortDescending; }

    // Client-side filter in the expression form of the program:
    // =, <>, <, >, <=, >=, AND, OR, NOT, parentheses, LIKE with %, IS [NOT]
    // NULL, 'quoted' literals and numbers. Applies while Filtered is on.
    void SetFilter(const QString &expression);
    const QString &Filter() const { return m_filterText; }
    void SetFiltered(bool filtered);
    bool Filtered() const { return m_filtered; }

    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    Event BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Event BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    Event OnCalcFields;
    // Fills the defaults of a new row, after the detail link values and the
    // new-record rules and before AfterInsert. What it assigns is no change
    // of the user's: a new row nobody touched is dropped when the user
    // leaves it, while Post() still stores it. An exception drops the row.
    Event OnNewRecord;

    // Rules that many datasets share, declared once on each (the data
    // modules' helpers build them on these). They run around the dataset's
    // own events, in the order declared:
    //   before-insert rules before BeforeInsert (a master posted first);
    //   new-record rules right before OnNewRecord, and like it no change of
    //     the user's (ids, defaults);
    //   before-post rules right after BeforePost (codes, stamps);
    //   before-delete rules right before BeforeDelete (a row still in use).
    void AddBeforeInsertRule(Event rule) { m_beforeInsertRules.push_back(std::move(rule)); }
    void AddNewRecordRule(Event rule) { m_newRecordRules.push_back(std::move(rule)); }
    void AddBeforePostRule(Event rule) { m_beforePostRules.push_back(std::move(rule)); }
    void AddBeforeDeleteRule(Event rule) { m_beforeDeleteRules.push_back(std::move(rule)); }
    // A new row's value of a field.
    Dataset &SetDefault(const QString &field, const QVariant &value);
    // Inserting here while `master` is being inserted posts the master and
    // puts it back in edit first, so the new row can take its key.
    Dataset &PostMasterFirst(Dataset &master);

    // While observers hear of a RowChanged that a field's assignment made:
    // that field (null for other changes of the row).
    const Field *ChangedField() const { return m_changedField; }

    void addObserver(DatasetObserver *observer);
    void removeObserver(DatasetObserver *observer);

    // Values of any visible row, for grids.
    QVariant valueAt(int row, int fieldIndex) const;
    // valueAt(row, fieldIndex).toDouble(), read straight from a column that
    // stores a number (what a document's totals walk over).
    double numberAt(int row, int fieldIndex) const;
    QString textAt(int row, int fieldIndex) const;
    // The field's display and edit forms (its formats) of any visible row.
    QString displayTextAt(int row, int fieldIndex) const;
    QString editTextAt(int row, int fieldIndex) const;
    // Moves the cursor to a visible row (0-based), as a grid click does.
    void moveTo(int row);

protected:
    // Subclass hooks.
    // Builds the layout (setLayout) and reads the rows (appendFetchedRow).
    virtual void openData() = 0;
    virtual void closeData() {}
    // Stores a new or changed row; may update the row with what was stored.
    // A failure throws and leaves the row as it was.
    virtual void storeInsert(Row &row) = 0;
    virtual void storeUpdate(Row &row, const Row &original) = 0;
    virtual void storeDelete(Row &row) = 0;
    // Reads up to `count` more rows (appendFetchedRow) of a result that
    // openData left open with setMoreRows(true); false once it ended.
    virtual bool fetchRows(int count)
    {
        (void)count;
        return false;
    }
    // The rows of the result in the database now, for RecordCount while
    // some are not read; -1 when unknown (RecordCount then reads them).
    virtual int countRows() const { return -1; }
    // `resultField` of the result's row whose `keyField` is `value`, asked
    // of the database without reading the result; nullopt when unknown
    // (LookupKey then reads the rows).
    virtual std::optional<QVariant> lookupUnread(const Field &keyField, const QVariant &value,
                                                 const Field &resultField) const
    {
        (void)keyField;
        (void)value;
        (void)resultField;
        return std::nullopt;
    }
    // Called by openData when rows remain to be read.
    void setMoreRows(bool more) { m_allFetched = !more; }
    // Reads until the view has `rows` rows or the result ended; whether it has.
    bool ensureRows(int rows) const;
    // Reads every row still in the result (into the rows, not the view).
    void fetchAllRows();
    // Fills a new row after BeforeInsert (detail link fields).
    virtual void initNewRow() {}
    // Whether rows may be inserted, changed and deleted.
    virtual bool canModify() const { return true; }
    // Names of the fields that identify a row, for refresh and bookmarks.
    virtual QStringList keyFieldNames() const { return {}; }
    // Turns an exception of the storage into what the caller receives
    // (the database error handler); rethrows by default.
    [[noreturn]] virtual void failed(std::exception_ptr error);

    // For subclasses building their rows.
    void setLayout(RecordLayout layout, const std::vector<QString> &names, const std::vector<FieldType> &types,
                   const std::vector<int> &sizes);
    const RecordLayout &layout() const { return m_layout; }
    void appendFetchedRow(std::unique_ptr<Row> row);
    std::unique_ptr<Row> makeRow();
    Row *currentRow() const;
    int cursor() const { return m_cursor; }
    // Moves to a visible row with the scroll events (no browse check).
    void moveCursor(int row);
    Field *fieldAt(int index) const { return m_fieldList[index]; }
    std::vector<std::unique_ptr<Row>> &rows() { return m_rows; }
    // Re-reads the rows while open (refresh, detail resync): no open events.
    void reload(const QStringList &keyFields);
    void rebuildView();
    void notify(DatasetChange change, int row = -1);
    // Asks the bound controls for what is typed in them; also while the
    // controls are disabled, so nothing typed is lost.
    void updateRecord();
    void scrolled();
    // The comparator of ordered views (MemTable's index); empty: natural order.
    std::function<bool(const Row &, const Row &)> m_order;

private:
    friend class Field;
    friend class Query;
    friend class MemTable;

    const Row *rowForRead() const;
    void setFieldValue(Field &field, const QVariant &value, bool quietWhenSame = false);
    void computeCalculated(const Row &row) const;
    void insertRow(bool append);
    bool rowMatchesFilter(const Row &row) const;
    int findRow(const QStringList &fields, const QVariantList &values, LocateOptions options) const;
    void checkActive() const;
    void setState(DatasetState state);
    void restoreOriginal();
    int naturalIndex(const Row *row) const;
    void removeFromStorage(Row *row);
    void placeInView(Row *row);

    QString m_name;
    DatasetState m_state = DatasetState::Inactive;
    RecordLayout m_layout;
    std::map<QString, std::unique_ptr<Field>> m_fields; // by upper-case name
    std::vector<Field *> m_fieldList;
    int m_calcSlots = 0;

    std::vector<std::unique_ptr<Row>> m_rows; // natural order
    std::vector<Row *> m_view;                // visible rows, in order
    int m_cursor = -1;
    bool m_eof = true;
    bool m_bof = true;
    std::uint64_t m_nextRowId = 1;

    std::unique_ptr<Row> m_original; // copy of the row before edit
    bool m_modified = false;
    int m_insertPosition = -1;       // where the row stood before an insert (cancel)
    mutable const Row *m_calcRow = nullptr;
    mutable DatasetState m_stateBeforeCalc = DatasetState::Inactive;

    mutable bool m_stale = false;
    const Field *m_changedField = nullptr;

    int m_disableCount = 0;
    bool m_pendingNotify = false;
    std::vector<DatasetObserver *> m_observers;

    QString m_filterText;
    bool m_filtered = false;
    std::unique_ptr<FilterExpression> m_filter;

    std::vector<Event> m_beforeInsertRules;
    std::vector<Event> m_newRecordRules;
    std::vector<Event> m_beforePostRules;
    std::vector<Event> m_beforeDeleteRules;
    bool m_newRecordPhase = false; // assignments are no change of the user's

    QString m_sortField;
    bool m_sortDescending = false;
    bool ordered() const { return bool(m_order) || !m_sortField.isEmpty(); }

    // Reading on demand.
    bool m_allFetched = true;
    int m_fetchedFromDb = 0;   // rows the result gave since open
    int m_deletedFromDb = 0;   // of them, deleted since
    mutable int m_unreadAtCount = -1; // rows not read when counted; -1 not counted
    mutable int m_fetchedAtCount = 0;
    void resetFetching();
    // Reads one more part, adding its visible rows to the view.
    void fetchBatch();
    // A visible row (0-based), read when needed; null past the end.
    const Row *visibleRow(int row) const;
    bool before(const Row *a, const Row *b) const;
};
