#include "platform/ui/DBLookupCombo.h"

#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool sameKey(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || a.isNull() || !b.isValid() || b.isNull())
        return (!a.isValid() || a.isNull()) == (!b.isValid() || b.isNull());
    return a.toString() == b.toString();
}

} // namespace

DBLookupCombo::DBLookupCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Qt's completer would read the whole list as soon as it has it: the
    // combo completes what is typed itself, reading as far as the match.
    setCompleter(nullptr);
    m_link.OnLoad = [this] { load(); };
    m_link.OnStore = [this] { store(); };
    connect(this, &QComboBox::activated, this, &DBLookupCombo::chosen);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        m_typing = true;
        if (IsBound())
            m_link.SetModified();
        completeTyped(text);
    });
}

DBLookupCombo::~DBLookupCombo() = default;

void DBLookupCombo::SetLookup(Dataset *list, const QString &keyField, const QString &displayField)
{
    m_list = list;
    m_keyField = keyField;
    m_displayField = displayField;
    auto *model = new DatasetModel(list, this);
    // Its rows show only in the drop-down, which reads them when it opens.
    model->setShowsRows(false);
    model->setColumns({displayField});
    m_loading = true;
    setModel(model);
    setModelColumn(0);
    delete m_model;
    m_model = model;
    m_loading = false;
    m_typed.clear();
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        // The list was read again or filtered: show the key again, or keep what is being typed.
        if (m_typing)
            return;
        showKey();
    });
    showKey();
}

QVariant DBLookupCombo::keyAt(int row) const
{
    Field *key = m_list && m_list->Active() ? m_list->FindField(m_keyField) : nullptr;
    return key ? m_list->valueAt(row, key->Index()) : QVariant();
}

void DBLookupCombo::refreshList() const
{
    if (!m_list->Stale())
        return;
    // The combo clears its text when its list is read again: what the user
    // is typing stays.
    QLineEdit *edit = lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    m_list->EnsureFresh();
    if (edit->text() != text) {
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }
}

bool DBLookupCombo::hasRow(int row) const
{
    if (row == 0)
        refreshList(); // a search starts on what the list holds now
    // Reads the list's next part only when the row is past what was read.
    while (row >= m_list->FetchedCount() && !m_list->AllFetched())
        m_list->FetchMore();
    return row < m_list->FetchedCount();
}

int DBLookupCombo::rowOfKey(const QVariant &key) const
{
    if (!key.isValid() || key.isNull() || !m_list || !m_list->Active())
        return -1;
    m_list->EnsureFresh();
    for (int row = 0; row < m_list->FetchedCount(); ++row)
        if (sameKey(keyAt(row), key))
            return row;
    return -1;
}

int DBLookupCombo::rowOfText(const QString &text) const
{
    Field *display = m_list && m_list->Active() ? m_list->FindField(m_displayField) : nullptr;
    if (!display)
        return -1;
    for (int row = 0; hasRow(row); ++row)
        if (m_list->textAt(row, display->Index()).trimmed().compare(text, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

void DBLookupCombo::completeTyped(const QString &text)
{
    QLineEdit *edit = lineEdit();
    // As Qt's inline completion: only what was typed at the end of a text
    // that grew; deleting completes nothing.
    const bool grew = text.size() > m_typed.size() && edit->cursorPosition() == text.size();
    m_typed = text;
    if (!grew || text.isEmpty() || !m_list || !m_list->Active())
        return;
    Field *display = m_list->FindField(m_displayField);
    if (!display)
        return;
    for (int row = 0; hasRow(row); ++row) {
        const QString shown = m_list->textAt(row, display->Index());
        if (shown.size() > text.size() && shown.startsWith(text, Qt::CaseInsensitive)) {
            edit->setText(text + shown.mid(text.size()));
            edit->setSelection(text.size(), shown.size() - text.size());
            return;
        }
        if (shown.compare(text, Qt::CaseInsensitive) == 0)
            return;
    }
}

void DBLookupCombo::showPopup()
{
    // The drop-down shows what the list holds now.
    if (m_list)
        m_list->EnsureFresh();
    QComboBox::showPopup();
}

void DBLookupCombo::showKey()
{
    m_loading = true;
    // The key's row among those read; a row not read yet is not read with
    // all before it: the database gives its text.
    int row = rowOfKey(m_key);
    setCurrentIndex(row);
    if (row < 0) {
        QString text;
        if (m_key.isValid() && !m_key.isNull() && m_list && m_list->Active() && m_keyField == m_displayField)
            text = m_key.toString();
        else if (m_key.isValid() && !m_key.isNull() && m_list && m_list->Active())
            text = m_list->LookupKey(m_keyField, m_key, m_displayField).toString();
        setEditText(text);
    }
    m_loading = false;
    m_typing = false;
    m_typed.clear();
}

void DBLookupCombo::SetKeyValue(const QVariant &key)
{
    m_key = key;
    showKey();
}

void DBLookupCombo::load()
{
    if (!IsBound())
        return;
    m_key = m_link.Value();
    showKey();
}

void DBLookupCombo::locateList()
{
    if (!m_list || !m_list->Active() || m_key.isNull() || !m_key.isValid())
        return;
    if (m_list->State() != DatasetState::Browse)
        return;
    Field *key = m_list->FindField(m_keyField);
    if (key && !sameKey(key->Value(), m_key))
        m_list->Locate(m_keyField, m_key);
}

bool DBLookupCombo::ResolveText()
{
    if (!m_typing)
        return true;
    QString text = currentText().trimmed();
    if (text.isEmpty()) {
        m_key = QVariant();
        m_typing = false;
        return true;
    }
    int row = rowOfText(text);
    if (row < 0 && OnNotInList) {
        bool accept = false;
        OnNotInList(text, accept);
        if (accept)
            row = rowOfText(text);
        if (accept && row < 0 && m_keyField == m_displayField) {
            m_key = text;
            m_typing = false;
            return true;
        }
    }
    if (row < 0) {
        // Not in the list and not added: back to the value it had.
        Dialogs().Beep();
        m_typing = false;
        if (IsBound())
            m_link.Reset();
        else
            showKey();
        return false;
    }
    m_key = keyAt(row);
    m_typing = false;
    locateList();
    return true;
}

void DBLookupCombo::store()
{
    if (!ResolveText())
        return;
    if (!m_key.isValid() || m_key.isNull())
        GetField()->Clear();
    else
        GetField()->SetValue(m_key);
}

void DBLookupCombo::chosen(int row)
{
    if (m_loading || row < 0)
        return;
    m_key = keyAt(row);
    m_typing = false;
    locateList();
    if (IsBound() && !m_link.StoreChoice())
        return;
    RunEvent(OnChange);
}

void DBLookupCombo::FocusLeaving()
{
    if (IsBound())
        m_link.UpdateRecord();
    else
        ResolveText();
}

void DBLookupCombo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_typing) {
        m_typing = false;
        if (IsBound())
            m_link.Reset();
        else
            showKey();
        return;
    }
    if (KeyChangesText(event) && IsBound() && !m_link.BeginChange())
        return;
    QComboBox::keyPressEvent(event);
}
