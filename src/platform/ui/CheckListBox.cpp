/*
 * A QListWidget whose items each carry a check box, filled and read by row index.
 */
#include "platform/ui/CheckListBox.h"

CheckListBox::CheckListBox(QWidget *parent)
    : QListWidget(parent)
{
    // Sorting stays off so row i is always the i-th item added.
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void CheckListBox::AddItem(const QString &text, bool checked)
{
    auto *item = new QListWidgetItem(text, this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CheckListBox::SetItems(const QStringList &texts)
{
    // Replaces the whole list; every new item starts unchecked.
    clear();
    for (const QString &text : texts)
        AddItem(text);
}

QString CheckListBox::ItemText(int index) const
{
    // An out-of-range index reads as empty text and unchecked, and SetChecked ignores it.
    QListWidgetItem *it = item(index);
    return it ? it->text() : QString();
}

bool CheckListBox::Checked(int index) const
{
    QListWidgetItem *it = item(index);
    return it && it->checkState() == Qt::Checked;
}

void CheckListBox::SetChecked(int index, bool checked)
{
    if (QListWidgetItem *it = item(index))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}
