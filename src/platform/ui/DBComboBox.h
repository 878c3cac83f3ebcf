#pragma once

#include "platform/ui/FieldLink.h"

#include <QComboBox>
#include <QStringList>

#include <functional>

// A combo box over a fixed list (`cmbSituacao`, `edtTabela`), bound to a
// field or standing alone. Each item shows a caption and stores its value
// ("Ativo" / "A"); the list can be rebuilt at any time (the price tables
// named in the settings). A choice from the list is stored at once. When
// editable, any typed text is the value (stored when the focus leaves); a
// list-only combo shows nothing for a value not in its list.
class DBComboBox : public QComboBox, public DataControl {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget *parent = nullptr);

    void AddItem(const QString &caption, const QString &value);
    void AddItem(const QString &caption) { AddItem(caption, caption); }
    void SetItems(const QStringList &captions, const QStringList &values = {});
    void ClearItems();
    int ItemCount() const { return count(); }

    // The value of the chosen item, or the typed text when editable.
    QString Value() const;
    // Chooses the item holding the value (or types it when editable).
    void SetValue(const QString &value);

    // The user chose an item or changed the text.
    std::function<void()> OnChange;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void load();
    void store();
    void chosen(int index);

    bool m_loading = false;
};
