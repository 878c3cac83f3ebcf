/*
 * Edits a date as masked text, storing NULL for blank text and otherwise handing the trimmed text
 * to StrToDate. Date reads the masked value without throwing, giving nullopt for blank or
 * unparseable text. A trailing action and Alt+Down open a popup calendar created on first use.
 * Picking a day hides it, begins a change on a bound link, shows the date and marks the link
 * modified, so the date reaches the field the same way typed text does.
 */
#include "platform/ui/DBDateEdit.h"

#include "platform/base/DateTime.h"
#include "platform/base/DateTimeFormatting.h"
#include "platform/base/DateTimeParsing.h"
#include "platform/db/Field.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>

DBDateEdit::DBDateEdit(QWidget *parent)
    : DBEdit(parent)
{
    // SetEditMask re-shows the current value under the new mask, so the mask is set before
    // anything is shown.
    SetEditMask(QStringLiteral("99/99/9999;1;_"));
    QAction *open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setToolTip(QStringLiteral("Calendário"));
    connect(open, &QAction::triggered, this, &DBDateEdit::ShowCalendar);
}

QString DBDateEdit::FieldText(const Field &field) const
{
    if (field.IsNull())
        return QString();
    // The field's date-time is shown as a date only.
    return DateToStr(TDateTime::fromQDateTime(field.AsDateTime()));
}

void DBDateEdit::StoreText(Field &field, const QString &value)
{
    if (value.trimmed().isEmpty()) {
        field.Clear();
        return;
    }
    field.SetAsDateTime(StrToDate(value.trimmed()).toQDateTime());
}

std::optional<TDateTime> DBDateEdit::Date() const
{
    // MaskedValue drops the mask's blanks, so an untouched mask reads as empty and gives nullopt
    // without a parse attempt.
    QString value = MaskedValue().trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return TryStrToDate(value);
}

void DBDateEdit::SetDate(std::optional<TDateTime> date)
{
    // Going through showValue keeps an empty, unfocused edit free of mask literals.
    showValue(date ? DateToStr(*date) : QString());
}

bool DBDateEdit::IsEmpty() const
{
    return MaskedValue().trimmed().isEmpty();
}

void DBDateEdit::keyPressEvent(QKeyEvent *event)
{
    // Alt+Down is consumed here and never reaches the base edit, so it neither begins a change nor
    // moves the cursor.
    if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        ShowCalendar();
        return;
    }
    DBEdit::keyPressEvent(event);
}

void DBDateEdit::ShowCalendar()
{
    // A read-only or disabled editor opens no calendar.
    if (isReadOnly() || !isEnabled())
        return;
    // The calendar is created once and parented to the edit, so it lives as long as the edit does.
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setObjectName(objectName() + QStringLiteral("Calendario"));
        connect(m_calendar, &QCalendarWidget::clicked, this, &DBDateEdit::calendarChosen);
        // Both a click and an activation pick the date.
        connect(m_calendar, &QCalendarWidget::activated, this, &DBDateEdit::calendarChosen);
    }
    std::optional<TDateTime> current = Date();
    // Without a valid date shown, the calendar starts at ::Date(), qualified so that the member
    // Date is not called.
    m_calendar->setSelectedDate(current ? current->toQDate() : ::Date().toQDate());
    // As a top-level popup it is placed in global coordinates, just below the edit.
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus();
}

void DBDateEdit::calendarChosen(const QDate &date)
{
    if (m_calendar)
        m_calendar->hide();
    // A bound edit whose change cannot begin keeps its date unchanged.
    if (IsBound() && !Link().BeginChange())
        return;
    SetDate(TDateTime::fromQDate(date));
    // Marking the link modified makes the date count as pending input, so it is stored like typed
    // text.
    if (IsBound())
        Link().SetModified();
    // PopupFocusReason makes the base focus handler skip its cursor placement when the focus
    // returns from the calendar.
    setFocus(Qt::PopupFocusReason);
}
