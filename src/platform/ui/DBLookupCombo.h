#pragma once

#include "platform/ui/FieldLink.h"

#include <QComboBox>
#include <QVariant>

#include <functional>

class Dataset;
class DatasetModel;

// A combo bound to an id (`edtCliente`, ID_CLIENTE) that lists the rows of
// another dataset (the clients) by one of its fields (TX_NOME), or a text
// field listing the values of a code table (TX_CIDADE by PLK_CIDADES.TX_NOME).
// The list follows the list dataset (its filter included: a window may set
// one when the combo is entered); the combo reads no more of it than it
// shows, the key's row or what the user asks for (typing, the drop-down).
// Typing completes from the list (the first row whose text begins with what
// was typed, in the list's order, the rest selected); when the
// focus leaves, the typed text selects the row whose shown value it equals
// (without regard to case); an empty text stores NULL. A text the list lacks
// goes to OnNotInList: a window that adds it to its code table (and reads
// the table again) sets `accept`, and the new row is chosen; otherwise the
// combo goes back to the field's value with a beep. A choice moves the list
// dataset to the chosen row.
class DBLookupCombo : public QComboBox, public DataControl {
    Q_OBJECT
public:
    explicit DBLookupCombo(QWidget *parent = nullptr);
    ~DBLookupCombo() override;

    void SetLookup(Dataset *list, const QString &keyField, const QString &displayField);
    Dataset *LookupDataSet() const { return m_list; }
    const QString &LookupField() const { return m_keyField; }
    const QString &LookupDisplay() const { return m_displayField; }

    // The chosen key (NULL as an invalid QVariant), for a combo without field too.
    QVariant KeyValue() const { return m_key; }
    void SetKeyValue(const QVariant &key);

    std::function<void(const QString &text, bool &accept)> OnNotInList;
    // The user chose a row (after it was stored).
    std::function<void()> OnChange;

    // Resolves what is typed into a key now (also done when the focus
    // leaves); false when the text was dropped and the old key is back.
    bool ResolveText();

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void FocusLeaving() override;

private:
    // Reads the list again when it is out of date, keeping the text typed.
    void refreshList() const;
    bool hasRow(int row) const;
    // The key's row among the rows of the list read so far (-1: none).
    int rowOfKey(const QVariant &key) const;
    int rowOfText(const QString &text) const;
    QVariant keyAt(int row) const;
    void showKey();
    void load();
    void store();
    void chosen(int row);
    void locateList();
    void completeTyped(const QString &text);

    Dataset *m_list = nullptr;
    DatasetModel *m_model = nullptr;
    QString m_keyField;
    QString m_displayField;
    QVariant m_key;
    bool m_loading = false;
    bool m_typing = false;
    QString m_typed; // the text as the user last left it, to tell typing from deleting
};
