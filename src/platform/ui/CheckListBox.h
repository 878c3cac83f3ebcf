#pragma once

#include <QListWidget>
#include <QStringList>

// A list of items with a check box each (`lstClientes`): the items stay in
// the order they were added (item i of a list filled from a dataset is row
// i + 1), which is what TmstMaster::ListarMarcados relies on.
class CheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CheckListBox(QWidget *parent = nullptr);

    void AddItem(const QString &text, bool checked = false);
    void SetItems(const QStringList &texts);
    void ClearItems() { clear(); }
    int Count() const { return count(); }
    QString ItemText(int index) const;
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
};
