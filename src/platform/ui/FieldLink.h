#pragma once

#include "platform/ui/DataSource.h"
#include "platform/ui/FocusTracker.h"

#include <QString>
#include <QVariant>

#include <functional>

class Field;
class QKeyEvent;

// Whether a key typed into a text control changes its text (a character,
// Backspace, Delete, paste, cut, undo): data controls must put their dataset
// into edit first.
bool KeyChangesText(QKeyEvent *event);

// Writes a control's text into a field: an empty text makes it NULL.
void SetFieldText(Field &field, const QString &text);

// A control's binding to one field of a data source's dataset. The control
// supplies two functions: OnLoad shows the field's current value, OnStore
// writes what the user typed into the field. The binding calls OnLoad
// whenever the row or the field's value changes (not while the user's own
// change is pending, unless the field itself changed), and OnStore before a
// post or when the focus leaves the control.
//
// Before the user changes the control it calls BeginChange, which puts the
// dataset into edit (when the data source allows) and refuses when the field
// cannot be changed; after the change, SetModified.
class FieldLink : public DataLink {
public:
    void SetFieldName(const QString &name);
    const QString &FieldName() const { return m_fieldName; }
    // The bound field; null without data source, open dataset or field name.
    Field *GetField() const;

    std::function<void()> OnLoad;
    std::function<void()> OnStore;
    // Editing began or ended (read-only looks may change).
    std::function<void()> OnEditingChanged;

    // Whether the field can take a value now or after an automatic Edit.
    bool CanModify() const;
    bool BeginChange();
    void SetModified();
    bool Modified() const { return m_modified; }
    // Drops the pending change and shows the field again.
    void Reset();
    // Writes the pending change into the field (OnStore); throws what the
    // field refuses, keeping the change pending.
    void UpdateRecord();
    // A choice of the user in a list-like control (a check box, a radio
    // button, an item of a list): puts the dataset into edit and stores it
    // at once. False when refused (the control shows the field again) or
    // when the field refused the value (reported).
    bool StoreChoice();

    // The field's value, NULL as an invalid QVariant; and its text.
    QVariant Value() const;
    QString Text() const;
    bool IsNull() const;

protected:
    void dataEvent(DataEvent event) override;
    // Its own field, or any when it shows a calculated or lookup field.
    bool watchesField(const Field &field) const override;

private:
    void load();

    QString m_fieldName;
    mutable Field *m_field = nullptr;
    mutable const Dataset *m_fieldOf = nullptr; // the dataset m_field was found in
    QVariant m_shown;
    bool m_modified = false;
};

// The binding part of every data-aware control: the Delphi-like
// SetDataSource / SetDataField pair and the write-on-exit.
class DataControl : public FocusParticipant {
public:
    void SetDataSource(DataSource *source) { m_link.SetDataSource(source); }
    DataSource *GetDataSource() const { return m_link.GetDataSource(); }
    void SetDataField(const QString &name) { m_link.SetFieldName(name); }
    const QString &DataField() const { return m_link.FieldName(); }
    Field *GetField() const { return m_link.GetField(); }
    FieldLink &Link() { return m_link; }
    const FieldLink &Link() const { return m_link; }
    // Bound to a field (otherwise the control stands alone).
    bool IsBound() const { return GetDataSource() && !DataField().isEmpty(); }
    // Binds in one call.
    void Bind(DataSource *source, const QString &field)
    {
        SetDataField(field);
        SetDataSource(source);
    }

protected:
    DataControl();
    void FocusLeaving() override { m_link.UpdateRecord(); }

    FieldLink m_link;
};
