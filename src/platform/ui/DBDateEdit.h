#pragma once

#include "platform/ui/DBEdit.h"

#include <optional>

class QCalendarWidget;
class TDateTime;

// A date editor that can be empty (`edtDataInicial`): typed as
// "dd/mm/yyyy" into a masked edit (a two-digit year is accepted), or picked
// from a calendar that the button at its right (or Alt+Down) opens. An empty
// editor stores NULL; a text that is no date is refused when the value is
// written, with the conversion's message.
class DBDateEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget *parent = nullptr);

    // The date shown; nullopt when empty (or not a date).
    std::optional<TDateTime> Date() const;
    void SetDate(std::optional<TDateTime> date);
    bool IsEmpty() const;

    // Opens the calendar under the editor.
    void ShowCalendar();

protected:
    QString FieldText(const Field &field) const override;
    void StoreText(Field &field, const QString &value) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void calendarChosen(const QDate &date);

    QCalendarWidget *m_calendar = nullptr;
};
