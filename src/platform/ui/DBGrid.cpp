/*
 * A table view over a dataset. datasetReplaced builds a DatasetModel for the link's dataset, and
 * applyColumns gives it the configured fields, titles and widths. The current cell and the
 * dataset's current row follow each other: the model's row changes call syncCurrentRow, and
 * currentChanged moves the dataset, with m_syncing stopping the echo. Editing first puts the row
 * into edit through beginRowEdit, then uses a checkbox toggle, a per-field widget placed over the
 * cell, or the delegate. Enter, Down, Insert, typing and double clicks can append rows, and user
 * handlers run through RunEvent.
 */
#include "platform/ui/DBGrid.h"

#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBGridDelegate.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/IncrementalSearch.h"

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

DBGrid::DBGrid(QWidget *parent)
    : QTableView(parent), m_delegate(new DBGridDelegate(this))
{
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setAlternatingRowColors(true);
    setShowGrid(true);
    // Selected-click and current-changed triggers are left out here and are also refused in edit,
    // so merely moving never opens an editor.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(true);
    verticalHeader()->hide();
    // Row height is the font height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Clicks on sections past the configured columns are ignored.
        if (column < 0 || column >= int(m_columns.size()))
            return;
        // The sort runs before OnTitleButtonClick, so the handler sees the new order.
        if (m_titleSort)
            sortByTitle(column);
        if (OnTitleButtonClick)
            RunEvent([&] { OnTitleButtonClick(m_columns[column].field); });
    });
    // An embedded editor closes when the focus goes elsewhere in the window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The editor closes only when the focus moves to another widget of the same window that is
        // outside it; focus going to another window, such as a popup list, keeps it open.
        if (m_activeEditor && now && now != m_activeEditor && !m_activeEditor->isAncestorOf(now)
            && now->window() == window())
            hideEditor();
    });
    m_link.OnDataEvent = [this](DataEvent event) {
        // The model is rebuilt only when the link's dataset differs from the one it was built on;
        // UpdateRecord commits the delegate's open editor so its text reaches the field.
        if (event == DataEvent::ActiveChanged && m_link.DataSet() != m_modelDataset)
            datasetReplaced();
        else if (event == DataEvent::UpdateRecord)
            commitOpenEditor();
        // The row was posted or its changes dropped ("Cancelar", Esc): an
        // embedded editor has nothing left to edit.
        else if (event == DataEvent::StateChanged && !m_link.Editing())
            hideEditor();
    };
}

DBGrid::~DBGrid() = default;

void DBGrid::SetDataSource(DataSource *source)
{
    m_link.SetDataSource(source);
    // Pick-list and lookup combos follow the grid to the same source.
    for (const MappedColumn &mapped : m_mapped)
        mapped.control->SetDataSource(source);
    datasetReplaced();
}

void DBGrid::SetDataSet(Dataset *dataset)
{
    // The own DataSource is created once; later calls only change its dataset, and the link is
    // switched to it just once.
    if (!m_ownSource)
        m_ownSource = new DataSource(this);
    m_ownSource->SetDataSet(dataset);
    if (GetDataSource() != m_ownSource)
        SetDataSource(m_ownSource);
}

void DBGrid::SetTitleSort(bool on)
{
    m_titleSort = on;
    horizontalHeader()->setSortIndicatorShown(on);
}

void DBGrid::sortByTitle(int column)
{
    Dataset *dataset = DataSet();
    if (!dataset || !dataset->Active())
        return;
    const QString &field = m_columns[column].field;
    // A click on the field already sorted ascending sorts it descending; any other click,
    // including one on a field already sorted descending, sorts ascending.
    const bool descending = dataset->SortField().compare(field, Qt::CaseInsensitive) == 0 && !dataset->SortDescending();
    RunEvent([&] {
        dataset->SetSortField(field, descending);
        horizontalHeader()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
}

void DBGrid::datasetReplaced()
{
    // The editor is hidden and the new model installed before the old one is deleted, so the view
    // never holds a deleted model.
    hideEditor();
    m_modelDataset = m_link.DataSet();
    auto *model = new DatasetModel(m_modelDataset, this);
    setModel(model);
    delete m_model;
    m_model = model;
    connect(model, &DatasetModel::currentRowChanged, this, &DBGrid::syncCurrentRow);
    applyColumns();
}

void DBGrid::applyColumns()
{
    if (!m_model)
        return;
    QStringList fields, titles;
    for (const Column &column : m_columns) {
        fields << column.field;
        titles << column.title;
    }
    m_model->setColumns(fields, titles);
    // The width counts characters of the width of '0', plus 10 pixels, but is at least the title
    // plus 12 pixels: width 10 with a 7-pixel '0' gives 80 pixels, unless a 100-pixel title makes
    // it 112; a width below 1 counts as 1.
    const int charWidth = fontMetrics().horizontalAdvance(u'0');
    const QFontMetrics titulo = horizontalHeader()->fontMetrics();
    // A column is never narrower than its title.
    for (int i = 0; i < int(m_columns.size()); ++i)
        horizontalHeader()->resizeSection(i, std::max(std::max(1, m_columns[i].width) * charWidth + 10,
                                                      titulo.horizontalAdvance(m_columns[i].title) + 12));
    // The dataset's current row is selected again after the columns change.
    syncCurrentRow(m_model->currentRow());
}

void DBGrid::AddColumn(const QString &field, int width, const QString &title, bool readOnly)
{
    m_columns.push_back({field, width, title, readOnly});
    applyColumns();
}

void DBGrid::SetColumns(const std::vector<Column> &columns)
{
    m_columns = columns;
    applyColumns();
}

void DBGrid::ClearColumns()
{
    m_columns.clear();
    applyColumns();
}

void DBGrid::SetColumnTitle(int column, const QString &title)
{
    if (column >= 0 && column < int(m_columns.size())) {
        m_columns[column].title = title;
        applyColumns();
    }
}

int DBGrid::ColumnOf(const QString &field) const
{
    for (int i = 0; i < int(m_columns.size()); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString DBGrid::SelectedField() const
{
    // During OnColExit, m_leavingColumn holds the previous column, so SelectedField reports the
    // column being left.
    int column = m_leavingColumn >= 0 ? m_leavingColumn : currentIndex().column();
    return column >= 0 && column < int(m_columns.size()) ? m_columns[column].field : QString();
}

void DBGrid::SetSelectedField(const QString &field)
{
    int column = ColumnOf(field);
    // Row 0 is used when the model has no current row.
    if (column >= 0 && m_model)
        setCurrentIndex(m_model->index(std::max(m_model->currentRow(), 0), column));
}

void DBGrid::SetCustomEditor(const QString &field, QWidget *editor)
{
    // The editor lives hidden on the viewport until showEditor; the filter lets the grid take its
    // Enter, Tab and Esc.
    editor->setParent(viewport());
    editor->hide();
    editor->installEventFilter(this);
    m_editors.push_back({field, editor});
}

void DBGrid::SetCheckBoxEditor(const QString &field, const QString &checked, const QString &unchecked)
{
    m_checkColumns.push_back({field, checked, unchecked});
    viewport()->update();
}

DBComboBox *DBGrid::SetPickList(const QString &field, const QStringList &captions, const QStringList &values)
{
    auto *combo = new DBComboBox(this);
    combo->setObjectName(QStringLiteral("cmb") + field);
    combo->SetItems(captions, values);
    combo->Bind(GetDataSource(), field);
    SetCustomEditor(field, combo);
    // The captions and values kept here let CellText show a caption in place of the stored value.
    m_mapped.push_back({field, captions, values, nullptr, QString(), QString(), combo});
    viewport()->update();
    return combo;
}

DBLookupCombo *DBGrid::SetLookupList(const QString &field, Dataset *list, const QString &keyField,
                                     const QString &displayField)
{
    auto *combo = new DBLookupCombo(this);
    combo->setObjectName(QStringLiteral("cmb") + field);
    combo->SetLookup(list, keyField, displayField);
    combo->Bind(GetDataSource(), field);
    SetCustomEditor(field, combo);
    m_mapped.push_back({field, {}, {}, list, keyField, displayField, combo});
    viewport()->update();
    return combo;
}

const DBGrid::MappedColumn *DBGrid::mappedColumn(int column) const
{
    if (column < 0 || column >= int(m_columns.size()))
        return nullptr;
    for (const MappedColumn &mapped : m_mapped)
        if (mapped.field.compare(m_columns[column].field, Qt::CaseInsensitive) == 0)
            return &mapped;
    return nullptr;
}

QString DBGrid::CellText(const QModelIndex &index) const
{
    // A check column has no cell text.
    if (IsCheckColumn(index.column()))
        return QString();
    const QString text = index.data(Qt::DisplayRole).toString();
    const MappedColumn *mapped = mappedColumn(index.column());
    if (!mapped || text.isEmpty())
        return text;
    // A lookup column translates the row's raw key through the list; an inactive list leaves the
    // text shown as stored.
    if (mapped->list) {
        if (!mapped->list->Active())
            return text;
        const QVariant key = RowValue(index.row(), mapped->field);
        return mapped->list->Lookup(mapped->keyField, {key}, mapped->displayField).toString();
    }
    // A value found at position 1 of values shows the caption at position 1; a value not in the
    // list shows as it is.
    const qsizetype at = mapped->values.indexOf(text);
    return at >= 0 ? mapped->captions.value(at) : text;
}

void DBGrid::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // Read-only removes every trigger, and edit refuses too.
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::DoubleClicked);
}

void DBGrid::SetRowSelect(bool rowSelect)
{
    setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

QVariant DBGrid::RowValue(int row, const QString &field) const
{
    Dataset *dataset = DataSet();
    Field *f = dataset && dataset->Active() ? dataset->FindField(field) : nullptr;
    // An inactive dataset or an unknown field gives an invalid QVariant.
    return f ? dataset->valueAt(row, f->Index()) : QVariant();
}

bool DBGrid::IsLookupColumn(int column) const
{
    const MappedColumn *mapped = mappedColumn(column);
    return mapped && mapped->list;
}

bool DBGrid::IsCheckColumn(int column) const
{
    if (column < 0 || column >= int(m_columns.size()))
        return false;
    for (const CheckColumn &check : m_checkColumns)
        if (check.field.compare(m_columns[column].field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool DBGrid::IsChecked(const QModelIndex &index) const
{
    for (const CheckColumn &check : m_checkColumns)
        if (check.field.compare(m_columns[index.column()].field, Qt::CaseInsensitive) == 0)
            return index.data(Qt::DisplayRole).toString() == check.checked;
    return false;
}

void DBGrid::ToggleCheck(const QModelIndex &index)
{
    if (m_readOnly || columnReadOnly(index.column()))
        return;
    for (const CheckColumn &check : m_checkColumns) {
        if (check.field.compare(m_columns[index.column()].field, Qt::CaseInsensitive) != 0)
            continue;
        bool wasChecked = IsChecked(index);
        RunEvent([&] {
            // The row is made current and put into edit first; if beginRowEdit refuses, the value
            // is left as it was.
            if (!beginRowEdit(index.row()))
                return;
            DataSet()->FieldByName(check.field).SetAsString(wasChecked ? check.unchecked : check.checked);
        });
        return;
    }
}

void DBGrid::CellColorsOf(const QModelIndex &index, CellColors &colors) const
{
    // colors is passed by reference so the handler can change it; columns past the configured ones
    // get no call.
    if (OnCalcCellColors && index.column() < int(m_columns.size()))
        RunEvent([&] { OnCalcCellColors(index.row(), m_columns[index.column()].field, colors); });
}

bool DBGrid::columnReadOnly(int column) const
{
    // Columns out of range count as read-only, so they are never edited.
    if (column < 0 || column >= int(m_columns.size()))
        return true;
    return m_columns[column].readOnly;
}

QWidget *DBGrid::customEditorFor(int column) const
{
    if (column < 0 || column >= int(m_columns.size()))
        return nullptr;
    // The first registered widget for a field wins; null widgets are skipped.
    for (const EmbeddedEditor &editor : m_editors)
        if (editor.widget && editor.field.compare(m_columns[column].field, Qt::CaseInsensitive) == 0)
            return editor.widget;
    return nullptr;
}

void DBGrid::syncCurrentRow(int row)
{
    if (!m_model || m_syncing)
        return;
    QModelIndex current = currentIndex();
    // A negative row or one already current leaves the view alone; otherwise the column is kept,
    // or 0 when there is none.
    if (row < 0 || (current.isValid() && current.row() == row))
        return;
    // m_syncing makes currentChanged skip moving the dataset, which would otherwise echo the move
    // back.
    m_syncing = true;
    setCurrentIndex(m_model->index(row, std::max(current.column(), 0)));
    m_syncing = false;
}

bool DBGrid::beginRowEdit(int row)
{
    Dataset *dataset = DataSet();
    if (!dataset || !dataset->Active())
        return false;
    // RecNo is 1-based and view rows are 0-based: view row 4 is RecNo 5.
    if (dataset->RecNo() - 1 != row)
        dataset->moveTo(row);
    if (dataset->State() == DatasetState::Browse) {
        // A browsing row enters Edit only when the source allows AutoEdit.
        if (!GetDataSource()->AutoEdit)
            return false;
        dataset->Edit();
    }
    // A row already being inserted counts as editable too.
    return dataset->State() == DatasetState::Edit || dataset->State() == DatasetState::Insert;
}

bool DBGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!index.isValid() || m_readOnly || columnReadOnly(index.column()))
        return false;
    if (IsCheckColumn(index.column())) {
        // A click or the space bar toggles the box; nothing else edits it.
        bool toggle = event
                   && ((event->type() == QEvent::MouseButtonRelease
                        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                       || (event->type() == QEvent::KeyPress
                           && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space));
        if (toggle)
            ToggleCheck(index);
        return toggle;
    }
    // Selected-click and current-changed triggers never open an editor.
    if (trigger == QAbstractItemView::SelectedClicked || trigger == QAbstractItemView::CurrentChanged)
        return false;
    QWidget *custom = customEditorFor(index.column());
    // Plain cells need ItemIsEditable from the model; columns with their own widget do not.
    if (!custom && !(m_model->flags(index) & Qt::ItemIsEditable))
        return false;
    // AllEditTriggers, used by programmatic edits, skips the trigger check.
    if (trigger != QAbstractItemView::AllEditTriggers && !(editTriggers() & trigger))
        return false;
    bool editing = false;
    // A failure inside RunEvent leaves editing false, so nothing opens.
    RunEvent([&] { editing = beginRowEdit(index.row()); });
    if (!editing)
        return false;
    if (custom)
        return showEditor(custom, index, event);
    return QTableView::edit(index, trigger, event);
}

bool DBGrid::showEditor(QWidget *editor, const QModelIndex &index, QEvent *event)
{
    m_activeEditor = editor;
    editor->setGeometry(visualRect(index));
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
    // What the user types replaces the cell, as in a plain cell.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->selectAll();
    else if (auto *inner = editor->findChild<QLineEdit *>())
        inner->selectAll();
    // The key that started the edit is the editor's first key.
    if (event && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A printable key that opened the editor is replayed as a copy, to the focused child of
        // the editor if there is one, so the first character is not lost.
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QWidget *target = editor->focusProxy() ? editor->focusProxy() : editor;
            if (QWidget *focus = QApplication::focusWidget(); focus && editor->isAncestorOf(focus))
                target = focus;
            QApplication::sendEvent(target, &copy);
        }
    }
    return true;
}

void DBGrid::hideEditor()
{
    // m_active editor is cleared first, so the focusChanged handler fired by setFocus does not
    // enter hideEditor again; the QPointer notices if the editor is destroyed meanwhile.
    QPointer<QWidget> editor = m_activeEditor;
    m_activeEditor = nullptr;
    if (!editor)
        return;
    // The grid takes the focus first, so that the editor's exit runs and the
    // focus does not wander off to the window's next control.
    if (editor->isAncestorOf(QApplication::focusWidget()) || editor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    if (editor)
        editor->hide();
}

void DBGrid::commitOpenEditor()
{
    m_delegate->CommitOpenEditor();
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The editor closes before the cell changes.
    hideEditor();
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid())
        return;
    // OnColExit runs before the dataset moves, and OnColEnter only after the move succeeds.
    bool columnChanged = previous.isValid() && previous.column() != current.column();
    if (columnChanged) {
        m_leavingColumn = previous.column();
        RunEvent(OnColExit);
        m_leavingColumn = -1;
    }
    Dataset *dataset = DataSet();
    if (dataset && dataset->Active() && dataset->RecNo() - 1 != current.row()) {
        if (!RunEvent([&] { dataset->moveTo(current.row()); })) {
            // The row could not be left (its post failed): stay on it.
            syncCurrentRow(dataset->RecNo() - 1);
            return;
        }
    }
    if (columnChanged)
        RunEvent(OnColEnter);
}

void DBGrid::MoveToNextCell()
{
    if (!m_model)
        return;
    QModelIndex current = currentIndex();
    int columns = m_model->columnCount();
    int rows = m_model->rowCount();
    if (!current.isValid() || columns == 0)
        return;
    // The move goes right, then wraps to column 0 of the next row; with 3 columns and 5 rows,
    // (1,2) goes to (2,0) and (4,2) appends a row.
    if (current.column() + 1 < columns) {
        setCurrentIndex(m_model->index(current.row(), current.column() + 1));
        return;
    }
    if (current.row() + 1 < rows) {
        setCurrentIndex(m_model->index(current.row() + 1, 0));
        return;
    }
    appendRow();
}

void DBGrid::FocusFirstEditableCell()
{
    setFocus(Qt::OtherFocusReason);
    Dataset *dataset = DataSet();
    if (!m_model || !dataset || !dataset->Active() || dataset->RecNo() < 1)
        return;
    // The dataset is already on the row, so m_syncing keeps currentChanged from moving it or
    // firing column events.
    m_syncing = true;
    setCurrentIndex(m_model->index(dataset->RecNo() - 1, firstEditableColumn()));
    m_syncing = false;
}

bool DBGrid::canAppend() const
{
    Dataset *dataset = DataSet();
    return m_model && m_allowInsert && !m_readOnly && isEnabled() && dataset && dataset->Active();
}

bool DBGrid::appendRow()
{
    if (!canAppend())
        return false;
    bool appended = false;
    RunEvent([&] {
        Dataset *dataset = DataSet();
        // OnColExit runs before Append and OnColEnter after the new cell is current; a failure in
        // Append leaves appended false.
        RunEvent(OnColExit);
        dataset->Append();
        m_syncing = true;
        setCurrentIndex(m_model->index(dataset->RecNo() - 1, firstEditableColumn()));
        m_syncing = false;
        RunEvent(OnColEnter);
        appended = true;
    });
    return appended;
}

int DBGrid::firstEditableColumn() const
{
    for (int column = 0; column < int(m_columns.size()); ++column)
        if (!columnReadOnly(column))
            return column;
    // Column 0 is the fallback when every column is read-only.
    return 0;
}

bool DBGrid::onLastRowOrNone() const
{
    const int rows = m_model ? m_model->rowCount() : 0;
    // No current cell counts as being on the last row.
    return rows == 0 || !currentIndex().isValid() || currentIndex().row() == rows - 1;
}

bool DBGrid::onUntouchedNewRow() const
{
    Dataset *dataset = DataSet();
    // A new row that is still unmodified means Insert and Down add no second empty row.
    return dataset && dataset->State() == DatasetState::Insert && !dataset->Modified();
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    const bool empty = !m_model || m_model->rowCount() == 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In a read-only grid, Enter is left to QTableView.
        if (!m_readOnly) {
            // An empty grid starts its first row.
            if (empty)
                appendRow();
            else
                MoveToNextCell();
            return;
        }
        break;
    case Qt::Key_Insert:
        if (canAppend() && !onUntouchedNewRow()) {
            appendRow();
            return;
        }
        break;
    case Qt::Key_Down:
        // Past the last row: a new one, unless the last is new and untouched.
        if (canAppend() && onLastRowOrNone() && !onUntouchedNewRow()) {
            appendRow();
            return;
        }
        break;
    case Qt::Key_Escape:
        // Esc while the row is being edited cancels its changes; otherwise it goes to QTableView.
        if (Dataset *dataset = DataSet(); dataset && m_link.Editing()) {
            RunEvent([dataset] { dataset->Cancel(); });
            return;
        }
        break;
    default:
        // Typing into an empty grid starts its first row with what is typed.
        if (empty && !event->text().isEmpty() && event->text().at(0).isPrint())
            appendRow();
        break;
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click below the rows starts a new one.
    if (!indexAt(event->position().toPoint()).isValid() && !onUntouchedNewRow() && appendRow())
        return;
    QTableView::mouseDoubleClickEvent(event);
    // OnDblClick runs after the base handling, so after any edit that the double click opened.
    RunEvent(OnDblClick);
}

void DBGrid::keyboardSearch(const QString &search)
{
    Dataset *dataset = DataSet();
    if (m_searchField.isEmpty() || !dataset) {
        QTableView::keyboardSearch(search);
        return;
    }
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Keys within the keyboard input interval add up: "a" then "b" searches "ab", and a longer
    // pause starts over.
    if (now - m_lastSearchKey > QApplication::keyboardInputInterval())
        m_search.clear();
    m_lastSearchKey = now;
    m_search += search;
    RunEvent([&] { IncrementalLocate(*dataset, m_searchField, m_search); });
}

bool DBGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only the active editor's events are handled here; all other watched objects pass through.
    if (watched != m_activeEditor)
        return QTableView::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            // Enter and Tab close the editor and move to the next cell, and the key is consumed.
            hideEditor();
            MoveToNextCell();
            return true;
        case Qt::Key_Escape:
            // The re-sent Esc passes this filter, so the editor's own handler drops what was typed
            // before the editor closes; the flag stops endless re-sending.
            if (m_forwardingEscape)
                return false;
            // The editor drops what was typed first (its own Esc), then closes.
            m_forwardingEscape = true;
            QApplication::sendEvent(watched, event);
            m_forwardingEscape = false;
            hideEditor();
            return true;
        default:
            break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void DBGrid::scrollContentsBy(int dx, int dy)
{
    // The embedded widget does not scroll with the cells, so it is closed.
    hideEditor();
    QTableView::scrollContentsBy(dx, dy);
}
