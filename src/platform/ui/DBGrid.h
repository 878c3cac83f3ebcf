#pragma once

#include "platform/ui/DataSource.h"

#include <QColor>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <vector>

class DatasetModel;
class DBComboBox;
class DBLookupCombo;
class DataControl;
class DBGridDelegate;
class Field;

// A grid over a data source's dataset (`grdLista`, `grdItens`). Columns are
// defined at run time: field, width in characters, title, read-only. The
// grid's current row is the dataset's current row; leaving a changed row
// posts it.
//
// Editing: typing, F2 or a double click edits the current cell (the dataset
// goes into edit at once); a column may have an embedded editor instead of
// the plain one: a control of the window bound to the dataset (a lookup
// combo of products on the code column) shown over the cell, whose own
// enter and exit events run as the window gave them, or a check box storing
// one of two values ("S"/"N"). Enter moves to the next cell, and past the
// last cell of the last row appends a row unless AllowInsert is off; Esc
// drops the row's changes. The first row (and the next) also starts with
// Insert, Down on the last row, Enter or typing in an empty grid, and a
// double click below the rows. A read-only grid searches its search field as
// the user types.
//
// A data source of its own (SetDataSet) or the window's; title clicks may
// sort the rows (SetTitleSort).
//
// Events: OnColEnter / OnColExit when the current column changes (the
// dataset still on the row), OnDblClick, OnTitleButtonClick with the
// column's field, and OnCalcCellColors to paint a row's cells (marked rows
// in aqua, bold rows); enter and exit of the grid itself are ControlEvents'.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    struct Column {
        QString field;
        int width = 10;  // characters
        QString title;
        bool readOnly = false;
    };
    struct CellColors {
        QColor background;  // invalid: the grid's own
        QColor text;
        bool bold = false;
    };

    explicit DBGrid(QWidget *parent = nullptr);
    ~DBGrid() override;

    void SetDataSource(DataSource *source);
    DataSource *GetDataSource() const { return m_link.GetDataSource(); }
    // Shows a dataset through a data source of the grid's own (a detail
    // grid of a window whose controls are bound elsewhere).
    void SetDataSet(Dataset *dataset);
    Dataset *DataSet() const { return m_link.DataSet(); }

    void AddColumn(const QString &field, int width, const QString &title, bool readOnly = false);
    void SetColumns(const std::vector<Column> &columns);
    void ClearColumns();
    const std::vector<Column> &Columns() const { return m_columns; }
    void SetColumnTitle(int column, const QString &title);
    // The field of the current column (while OnColExit runs, of the column
    // being left); empty when none.
    QString SelectedField() const;
    int ColumnOf(const QString &field) const;
    // Makes the column of the field current.
    void SetSelectedField(const QString &field);

    // A control of the window that edits the field's column inside the grid.
    void SetCustomEditor(const QString &field, QWidget *editor);
    // The field's column shows a check box: ticked for `checked`, storing
    // `checked` or `unchecked` when clicked (or toggled with the space bar).
    void SetCheckBoxEditor(const QString &field, const QString &checked, const QString &unchecked);
    // The field's column holds one of a fixed list of values and shows each
    // by its caption ("Ativo" for "A"; a value out of the list as it is);
    // editing it opens a list-only combo of the captions. Gives the combo
    // (named "cmb" + the field name).
    DBComboBox *SetPickList(const QString &field, const QStringList &captions, const QStringList &values);
    // The field's column holds a key of another dataset (ID_CLASSE) and
    // shows that row's `displayField`; editing it opens a lookup combo of
    // the list (named "cmb" + the field name).
    DBLookupCombo *SetLookupList(const QString &field, Dataset *list, const QString &keyField,
                                 const QString &displayField);
    // The text a cell shows (a pick list's caption, a lookup's shown value,
    // a check column's none).
    QString CellText(const QModelIndex &index) const;

    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return m_readOnly; }
    void SetRowSelect(bool rowSelect);
    void SetAllowInsert(bool allow) { m_allowInsert = allow; }
    bool AllowInsert() const { return m_allowInsert; }
    void SetSearchField(const QString &field) { m_searchField = field; }
    // A click on a column's title orders the rows by its field, a second
    // click on the same title the other way round (the title shows which).
    void SetTitleSort(bool on);
    bool TitleSort() const { return m_titleSort; }

    std::function<void()> OnColEnter;
    std::function<void()> OnColExit;
    std::function<void()> OnDblClick;
    std::function<void(const QString &field)> OnTitleButtonClick;
    std::function<void(int row, const QString &field, CellColors &colors)> OnCalcCellColors;

    // A value of any row (0-based), as the row painting hook needs.
    QVariant RowValue(int row, const QString &field) const;
    // Moves to the next cell as Enter does.
    void MoveToNextCell();
    // Takes the focus on the current row's first editable cell (a new row
    // ready for typing).
    void FocusFirstEditableCell();
    // The embedded editor showing now, if any.
    QWidget *ActiveEditor() const { return m_activeEditor; }

    // For the delegate.
    bool IsCheckColumn(int column) const;
    // A column showing another dataset's value for its key (a name for an id).
    bool IsLookupColumn(int column) const;
    bool IsChecked(const QModelIndex &index) const;
    void ToggleCheck(const QModelIndex &index);
    void CellColorsOf(const QModelIndex &index, CellColors &colors) const;

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyboardSearch(const QString &search) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct CheckColumn {
        QString field;
        QString checked;
        QString unchecked;
    };
    struct EmbeddedEditor {
        QString field;
        QPointer<QWidget> widget;
    };
    // A column showing another text than its value: a fixed list's
    // captions or a lookup dataset's display field.
    struct MappedColumn {
        QString field;
        QStringList captions;
        QStringList values;
        Dataset *list = nullptr;
        QString keyField;
        QString displayField;
        DataControl *control;
    };
    const MappedColumn *mappedColumn(int column) const;

    void datasetReplaced();
    void sortByTitle(int column);
    void applyColumns();
    void syncCurrentRow(int row);
    bool columnReadOnly(int column) const;
    QWidget *customEditorFor(int column) const;
    bool showEditor(QWidget *editor, const QModelIndex &index, QEvent *event);
    void hideEditor();
    bool beginRowEdit(int row);
    // A new row at the end, its first editable cell current, when the grid
    // may add one (editable, enabled, AllowInsert, its dataset open).
    bool canAppend() const;
    bool appendRow();
    int firstEditableColumn() const;
    bool onLastRowOrNone() const;
    bool onUntouchedNewRow() const;
    void commitOpenEditor();

    DataLink m_link;
    Dataset *m_modelDataset = nullptr;
    DatasetModel *m_model = nullptr;
    DBGridDelegate *m_delegate;
    std::vector<Column> m_columns;
    std::vector<CheckColumn> m_checkColumns;
    std::vector<EmbeddedEditor> m_editors;
    std::vector<MappedColumn> m_mapped;
    QPointer<QWidget> m_activeEditor;
    bool m_readOnly = false;
    bool m_titleSort = false;
    DataSource *m_ownSource = nullptr;
    bool m_allowInsert = true;
    bool m_syncing = false;
    bool m_forwardingEscape = false;
    int m_leavingColumn = -1;  // the column being left, while OnColExit runs
    QString m_searchField;
    QString m_search;
    qint64 m_lastSearchKey = 0;
};
