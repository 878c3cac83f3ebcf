#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class DBGrid;

// How a DBGrid paints and edits its cells: the row colours of the grid's
// painting hook, check boxes in check-box columns, and a plain line editor
// that Enter commits (moving to the next cell) and Esc drops. A value the
// field refuses (its message shown) keeps the editor open on the cell.
class DBGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DBGridDelegate(DBGrid *grid);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The line editor open now, if any.
    QWidget *OpenEditor() const { return m_open; }
    // Writes the open editor's text into its cell.
    void CommitOpenEditor();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    DBGrid *m_grid;
    mutable QPointer<QWidget> m_open;
    mutable QPersistentModelIndex m_openIndex;
    mutable bool m_refused = false; // the last commit was refused
};
