/*
 * A row of push buttons, one per Button value, each kept in m_buttons with its widget and an
 * optional window handler. A click runs the handler, the dataset action and AfterAction inside
 * RunEvent, then re-enables the buttons. UpdateButtons also runs on every data source event except
 * UpdateRecord and FieldChanged. Actions reach the linked dataset only while it is open.
 */
#include "platform/ui/DBNavigator.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

DBNavigator::DBNavigator(QWidget *parent)
    : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    m_link.OnDataEvent = [this](DataEvent event) {
        if (event != DataEvent::UpdateRecord && event != DataEvent::FieldChanged)
            UpdateButtons();
    };
}

DBNavigator::~DBNavigator() = default;

QPushButton *DBNavigator::AddButton(Button button, const QString &objectName, const QString &caption)
{
    auto *push = new QPushButton(caption, this);
    push->setObjectName(objectName);
    // Not auto-default, so Enter in the window does not press it. Tab-only focus, so a mouse click
    // leaves the focus where it was, which Click relies on to tell whether it moved.
    push->setAutoDefault(false);
    push->setFocusPolicy(Qt::TabFocus);
    m_layout->addWidget(push);
    // operator[] creates the entry or overwrites its widget, keeping any handler set earlier
    // through SetHandler.
    m_buttons[button].button = push;
    connect(push, &QPushButton::clicked, this, [this, button] { Click(button); });
    UpdateButtons();
    return push;
}

QPushButton *DBNavigator::GetButton(Button button) const
{
    auto it = m_buttons.find(button);
    return it == m_buttons.end() ? nullptr : it->second.button;
}

void DBNavigator::SetDataSource(DataSource *source)
{
    m_link.SetDataSource(source);
    UpdateButtons();
}

void DBNavigator::SetHandler(Button button, std::function<void()> handler)
{
    m_buttons[button].handler = std::move(handler);
}

void DBNavigator::Click(Button button)
{
    auto it = m_buttons.find(button);
    // The handler is copied, so a SetHandler call made while it runs does not replace the function
    // being executed.
    std::function<void()> handler = it == m_buttons.end() ? nullptr : it->second.handler;
    // The focus is recorded before anything runs so AfterAction and the Insert case can compare
    // against it. QPointer turns null if that widget is destroyed meanwhile.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    RunEvent([&] {
        if (handler)
            handler();
        DoAction(button);
        if (AfterAction)
            AfterAction(button, QApplication::focusWidget() != focus.data());
        // After Insert, the grid takes the focus only when neither the handler nor the dataset's
        // events moved it.
        if (button == Insert && QApplication::focusWidget() == focus.data())
            focusNewRow();
    });
    UpdateButtons();
}

void DBNavigator::focusNewRow()
{
    Dataset *dataset = m_link.DataSet();
    if (!dataset)
        return;
    // The first grid over the same dataset that is visible, enabled and writable wins. With none,
    // the focus stays put.
    for (DBGrid *grid : window()->findChildren<DBGrid *>())
        if (grid->DataSet() == dataset && grid->isVisible() && grid->isEnabled() && !grid->ReadOnly()) {
            grid->FocusFirstEditableCell();
            return;
        }
}

void DBNavigator::DoAction(Button button)
{
    Dataset *dataset = m_link.DataSet();
    if (!dataset || !dataset->Active())
        return;
    switch (button) {
    case First: dataset->First(); break;
    case Prior: dataset->Prior(); break;
    case Next: dataset->Next(); break;
    case Last: dataset->Last(); break;
    case Insert: dataset->Append(); break;
    case Edit: dataset->Edit(); break;
    case Post: dataset->PostOrDropUntouched(); break;
    case Cancel: dataset->Cancel(); break;
    case Delete:
        // Delete on an empty dataset does nothing, and no question is asked.
        if (dataset->IsEmpty())
            return;
        if (ConfirmDelete && !Dialogs().Question(DeleteQuestion))
            return;
        dataset->Delete();
        break;
    case Refresh: dataset->Refresh(); break;
    }
}

void DBNavigator::UpdateButtons()
{
    Dataset *dataset = m_link.DataSet();
    bool active = dataset && dataset->Active();
    bool editing = m_link.Editing();
    // Example: row 1 of 3 disables First and Prior and enables Next and Last; row 3 of 3 does the
    // reverse. A closed dataset gives row = rows = 0, so every move stays disabled.
    int row = active ? dataset->RecNo() : 0;
    int rows = active ? dataset->RecordCount() : 0;
    auto enable = [this](Button button, bool on) {
        if (QPushButton *push = GetButton(button))
            push->setEnabled(on);
    };
    enable(First, active && row > 1);
    enable(Prior, active && row > 1);
    enable(Next, active && row < rows);
    enable(Last, active && row < rows);
    enable(Insert, active);
    enable(Edit, active && !editing && rows > 0);
    enable(Post, active && editing);
    enable(Cancel, active && editing);
    enable(Delete, active && rows > 0);
    enable(Refresh, active);
}
