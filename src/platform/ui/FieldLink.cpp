/*
 * Binds a data control to one field. The link finds the field once per opened dataset, reloads the
 * control through OnLoad on dataset events, and writes the user's pending change through OnStore.
 * A change goes BeginChange (CanModify, then the dataset's Edit inside RunEvent), then
 * SetModified, then UpdateRecord, which stores and reloads. Reset and any change of row, open
 * state or edit state drop the pending flag. m_shown holds the value last loaded, so FieldChanged
 * reloads only when the field's value really differs.
 */
#include "platform/ui/FieldLink.h"

#include "platform/base/Exception.h"
#include "platform/db/Dataset.h"
#include "platform/ui/EventErrors.h"

#include <QKeyEvent>
#include <QKeySequence>

void SetFieldText(Field &field, const QString &text)
{
    field.SetText(text);
}

bool KeyChangesText(QKeyEvent *event)
{
    // These shortcuts are matched first because most of them carry Control, which the modifier
    // test at the end would refuse.
    if (event == QKeySequence::Paste || event == QKeySequence::Cut || event == QKeySequence::Undo
        || event == QKeySequence::Redo || event == QKeySequence::DeleteEndOfWord
        || event == QKeySequence::DeleteStartOfWord || event == QKeySequence::DeleteEndOfLine)
        return true;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        break;
    }
    // A printable character typed with Control or Alt held is taken as a shortcut, not as text.
    return !event->text().isEmpty() && event->text().at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

void FieldLink::SetFieldName(const QString &name)
{
    m_fieldName = name;
    // Clearing the cached dataset makes GetField look up the new name.
    m_fieldOf = nullptr;
    m_modified = false;
    load();
}

Field *FieldLink::GetField() const
{
    Dataset *dataset = DataSet();
    if (!dataset || !dataset->Active() || m_fieldName.isEmpty())
        return nullptr;
    // Found once per opening of the dataset (ActiveChanged forgets it): the
    // controls ask at every change of the row.
    if (m_fieldOf != dataset) {
        m_field = dataset->FindField(m_fieldName);
        m_fieldOf = dataset;
    }
    return m_field;
}

QVariant FieldLink::Value() const
{
    Field *field = GetField();
    return field && !field->IsNull() ? field->Value() : QVariant();
}

QString FieldLink::Text() const
{
    Field *field = GetField();
    return field ? field->AsString() : QString();
}

bool FieldLink::IsNull() const
{
    Field *field = GetField();
    return !field || field->IsNull();
}

bool FieldLink::CanModify() const
{
    Field *field = GetField();
    // Calculated and lookup fields never take a value from a control.
    if (!field || field->ReadOnly() || field->Kind() != FieldKind::Data)
        return false;
    return Editing() || (GetDataSource() && GetDataSource()->AutoEdit);
}

bool FieldLink::BeginChange()
{
    if (!CanModify())
        return false;
    bool editing = false;
    // A refusal of the dataset (read-only, BeforeEdit aborting) refuses the key.
    RunEvent([&] { editing = Edit(); });
    // Stays false when Edit throws, since RunEvent reports the exception before the lambda
    // assigns.
    return editing;
}

void FieldLink::SetModified()
{
    m_modified = true;
}

void FieldLink::Reset()
{
    m_modified = false;
    load();
}

void FieldLink::UpdateRecord()
{
    if (!m_modified)
        return;
    // With no field or no edit state the change has nowhere to go, so it is dropped instead of
    // staying pending.
    if (!GetField() || !Editing()) {
        m_modified = false;
        return;
    }
    if (OnStore)
        OnStore();
    // The field's own text from now on ("12,5" typed shows as the field shows it).
    m_modified = false;
    load();
}

bool FieldLink::StoreChoice()
{
    if (!BeginChange()) {
        Reset();
        return false;
    }
    SetModified();
    // RunEvent reports what OnStore throws and returns false, leaving the change pending.
    return RunEvent([this] { UpdateRecord(); });
}

void FieldLink::load()
{
    m_shown = Value();
    if (OnLoad)
        OnLoad();
}

bool FieldLink::watchesField(const Field &field) const
{
    if (m_fieldName.compare(field.FieldName(), Qt::CaseInsensitive) == 0)
        return true;
    const Field *own = GetField();
    // Without its own field, or when it shows a calculated or lookup field, any field's change may
    // alter what it shows.
    return !own || own->Kind() != FieldKind::Data;
}

void FieldLink::dataEvent(DataEvent event)
{
    switch (event) {
    case DataEvent::ActiveChanged:
        m_fieldOf = nullptr;
        m_modified = false;
        load();
        break;
    case DataEvent::RecordChanged:
        m_modified = false;
        load();
        break;
    case DataEvent::FieldChanged: {
        QVariant now = Value();
        // Both tests are made, so a change to or from NULL reloads even when the two QVariants
        // compare equal.
        if (now != m_shown || now.isNull() != m_shown.isNull()) {
            m_modified = false;
            load();
        }
        break;
    }
    case DataEvent::StateChanged:
        // Leaving edit (a post or a cancel) discards the pending change and shows the stored
        // value.
        if (!Editing()) {
            m_modified = false;
            load();
        }
        if (OnEditingChanged)
            OnEditingChanged();
        break;
    case DataEvent::UpdateRecord:
        UpdateRecord();
        break;
    }
    DataLink::dataEvent(event);
}

DataControl::DataControl()
{
    // Each data control makes sure the tracker exists, because the tracker is what calls
    // FocusLeaving and so writes on exit.
    FocusTracker::Install();
}
