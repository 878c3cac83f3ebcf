/*
 * Paints and edits DBGrid cells. createEditor opens a frameless line editor and records it and its
 * cell, so CommitOpenEditor can write the text later. setModelData stores edited text through
 * RunEvent and records whether the store was refused. eventFilter reads that flag after emitting
 * commitData on Enter: a refused value keeps the editor open, otherwise it closes and the grid
 * moves on. initStyleOption takes each cell's text, check state and colours from the grid.
 */
#include "platform/ui/DBGridDelegate.h"

#include "platform/db/DatasetModel.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/EventErrors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

DBGridDelegate::DBGridDelegate(DBGrid *grid)
    : QStyledItemDelegate(grid), m_grid(grid)
{
}

QWidget *DBGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    auto *model = qobject_cast<const DatasetModel *>(index.model());
    // The editor's length limit comes from the field's Size when positive, and its alignment
    // follows the model's alignment role, so numbers are typed right-aligned as shown.
    if (Field *field = model ? model->fieldAt(index.column()) : nullptr) {
        if (field->Size() > 0)
            editor->setMaxLength(field->Size());
        if (index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight)
            editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // These are kept so CommitOpenEditor can write the text while Qt's own commit path is not
    // running.
    m_open = editor;
    m_openIndex = index;
    return editor;
}

void DBGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(index.data(DatasetModel::EditTextRole).toString());
}

void DBGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    // An editor the user did not change writes nothing, so opening and leaving a cell leaves the
    // field as it was.
    if (!line || !line->isModified())
        return;
    auto *datasetModel = qobject_cast<DatasetModel *>(model);
    Field *field = datasetModel ? datasetModel->fieldAt(index.column()) : nullptr;
    QString text = line->text();
    bool stored = false;
    // A commit counts as refused when RunEvent reports a failure or, on a field column, setData
    // returns false; empty text on a field column is stored as a null value.
    m_refused = !RunEvent([&] {
        stored = model->setData(index, field && text.isEmpty() ? QVariant() : QVariant(text), Qt::EditRole);
    }) || (field && !stored);
    // A refused text stays to be corrected.
    line->setModified(m_refused);
}

void DBGridDelegate::CommitOpenEditor()
{
    // The pointer clears when the editor is destroyed, and the persistent index turns invalid if
    // its row goes away.
    if (m_open && m_openIndex.isValid())
        setModelData(m_open, const_cast<QAbstractItemModel *>(m_openIndex.model()), m_openIndex);
}

void DBGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The grid's text replaces the model's, so pick lists and lookups show captions; check columns
    // clear it below.
    option->text = m_grid->CellText(index);
    // A name shown for a numeric key reads as text.
    if (m_grid->IsLookupColumn(index.column()))
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (m_grid->IsCheckColumn(index.column())) {
        option->text.clear();
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = m_grid->IsChecked(index) ? Qt::Checked : Qt::Unchecked;
        option->displayAlignment = Qt::AlignCenter;
    }
    DBGrid::CellColors colors;
    // Colours start invalid, so only what the painting hook sets overrides the style.
    m_grid->CellColorsOf(index, colors);
    if (colors.background.isValid())
        option->backgroundBrush = colors.background;
    if (colors.text.isValid()) {
        option->palette.setColor(QPalette::Text, colors.text);
        // HighlightedText is set too, so a selected cell keeps the hook's text colour.
        option->palette.setColor(QPalette::HighlightedText, colors.text);
    }
    if (colors.bold)
        option->font.setBold(true);
}

bool DBGridDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The flag is reset first because the commit runs setModelData, which sets it again.
            m_refused = false;
            Q_EMIT commitData(editor);
            if (m_refused) {
                if (auto *line = qobject_cast<QLineEdit *>(editor))
                    line->selectAll();
                return true;
            }
            // The editor closes before the move, so the next cell can open its own.
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            m_grid->MoveToNextCell();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
