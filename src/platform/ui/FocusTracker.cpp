/*
 * Turns Qt's focusChanged into ordered leave and enter calls on controls and their containers, one
 * WindowState per top-level window. In that state, entered is the widget last entered, target is
 * where the focus now is, and busy marks a move in progress. focusChanged records the target and
 * repeats step until entered reaches it. step leaves the old chain innermost first, then enters
 * the new one outermost first, stopping as soon as a handler changes the target. A failing leave
 * restores the old focus, and the error goes to HandleEventException after the loop.
 */
#include "platform/ui/FocusTracker.h"

#include "platform/ui/ControlEvents.h"
#include "platform/ui/EventErrors.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

// Parented to qApp by the constructor, so it lives as long as the application.
FocusTracker *instance = nullptr;

// The widget and its containers up to (not including) the window, innermost first.
QList<QWidget *> containersOf(QWidget *widget, const QWidget *window)
{
    QList<QWidget *> chain;
    // A null widget gives an empty chain, so nothing is left when nothing was entered.
    for (QWidget *w = widget; w && w != window; w = w->parentWidget())
        chain << w;
    return chain;
}

bool isPopup(const QWidget *window)
{
    // A combo box's drop-down list or a tooltip takes the focus without the control under it being
    // left.
    return window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip;
}

void runLeaving(QWidget *widget)
{
    // The participant's own step runs before OnExit, so a data control has already stored its text
    // when OnExit runs.
    if (auto *participant = dynamic_cast<FocusParticipant *>(widget))
        participant->FocusLeaving();
    if (ControlEvents *events = ControlEvents::Find(widget); events && events->OnExit)
        events->OnExit();
}

void runEntered(QWidget *widget)
{
    if (auto *participant = dynamic_cast<FocusParticipant *>(widget))
        participant->FocusEntered();
    if (ControlEvents *events = ControlEvents::Find(widget); events && events->OnEnter)
        events->OnEnter();
}

} // namespace

FocusTracker::FocusTracker()
    : QObject(qApp)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusTracker::focusChanged);
}

void FocusTracker::Install()
{
    if (!instance && qApp)
        instance = new FocusTracker();
}

QWidget *FocusTracker::ActiveControl(const QWidget *window)
{
    if (!instance)
        return nullptr;
    auto it = instance->m_windows.find(window);
    return it == instance->m_windows.end() ? nullptr : it->second.entered.data();
}

void FocusTracker::focusChanged(QWidget *, QWidget *now)
{
    // Focus leaving the program gives null; nothing is exited, and coming back enters nothing.
    if (!now)
        return;
    QWidget *window = now->window();
    if (isPopup(window))
        return;
    auto [it, added] = m_windows.try_emplace(window);
    // The state is erased with its window, so the map never keeps a destroyed window's entry.
    if (added)
        connect(window, &QObject::destroyed, this, [this, window] { m_windows.erase(window); });
    WindowState &state = it->second;
    state.target = now;
    // A focus move made by a handler during a step only updates target; the running loop picks it
    // up.
    if (state.busy)
        return;
    state.busy = true;
    std::exception_ptr failure;
    // Bounded: handlers that keep moving the focus cannot loop for ever.
    for (int moves = 0; moves < 32 && state.target && state.entered != state.target && !failure; ++moves)
        step(window, state, failure);
    state.busy = false;
    // Reported after busy is cleared, so the error box's handling finds the window's state
    // settled.
    if (failure)
        HandleEventException(failure);
}

void FocusTracker::step(QWidget *window, WindowState &state, std::exception_ptr &failure)
{
    QPointer<QWidget> target = state.target;
    QPointer<QWidget> leaving = state.entered;
    QList<QWidget *> from = containersOf(leaving, window);
    QList<QWidget *> to = containersOf(target, window);
    // Removes the containers both chains share, from the window side. For example, from [edit1,
    // page1, pages] and to [edit2, page1, pages] become [edit1] and [edit2].
    while (!from.isEmpty() && !to.isEmpty() && from.last() == to.last()) {
        from.removeLast();
        to.removeLast();
    }
    for (QWidget *widget : from) {
        QPointer<QWidget> guard = widget;
        try {
            runLeaving(widget);
        } catch (...) {
            failure = std::current_exception();
            // The focus stays where it was: nothing was left.
            state.entered = leaving;
            state.target = leaving;
            // The setFocus inside re-enters focusChanged while busy, which only sets target to
            // leaving again, so the loop ends with entered equal to target.
            if (leaving)
                FocusRefused(leaving);
            return;
        }
        // After a widget is left, its parent counts as entered, so a later move resumes from the
        // container still entered; the window itself counts as none.
        state.entered = guard ? guard->parentWidget() : nullptr;
        if (state.entered == window)
            state.entered = nullptr;
        if (state.target != target) {
            // A handler moved the focus: back into the control it left means
            // the control was never left.
            if (widget == leaving.data() && state.target == leaving)
                state.entered = leaving;
            return;
        }
    }
    // The chain is innermost first, so walking it backwards enters the outermost container first.
    for (auto it = to.rbegin(); it != to.rend(); ++it) {
        // Set before the handler runs, so a failing enter leaves that widget counted as entered,
        // with the focus not put back.
        state.entered = *it;
        try {
            runEntered(*it);
        } catch (...) {
            failure = std::current_exception();
            return;
        }
        if (state.target != target)
            return;
    }
}

void FocusRefused(QWidget *control)
{
    if (!control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    // Selecting the text means the next key the user types replaces the refused value.
    if (auto *line = qobject_cast<QLineEdit *>(control))
        line->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        spin->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        plain->selectAll();
}
