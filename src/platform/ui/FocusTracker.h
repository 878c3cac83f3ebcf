#pragma once

#include <QObject>
#include <QPointer>

#include <exception>
#include <map>

class QWidget;

// A control that acts when the focus enters or leaves it: data controls
// write what was typed into their field when the focus leaves. An exception
// from FocusLeaving keeps the focus in the control.
class FocusParticipant {
public:
    virtual ~FocusParticipant() = default;
    virtual void FocusEntered() {}
    virtual void FocusLeaving() {}
};

// Puts the focus back on a control whose value was refused, with its text
// selected, so that what the user types next replaces it.
void FocusRefused(QWidget *control);

// Enter and exit events inside each window, as the focus moves from control
// to control: leaving a control exits it and every container of it that the
// new control is not in (a page, a grid, a group), innermost first; then the
// new control's containers and the control itself are entered, outermost
// first. Focus going to another window (a message box) or to a drop-down
// list exits nothing, and coming back enters nothing.
//
// A handler that moves the focus wins: the rest of the old move is dropped
// (an exit check putting the focus back in its control leaves it entered,
// with no new enter event). A handler that fails, a silent Abort()
// included, keeps the focus in the control being left; the error goes to the
// handler of unexpected errors.
//
// One tracker serves the whole program; controls install it.
class FocusTracker : public QObject {
    Q_OBJECT
public:
    static void Install();
    // The control last entered in a window (Delphi's ActiveControl).
    static QWidget *ActiveControl(const QWidget *window);

private:
    FocusTracker();
    struct WindowState {
        QPointer<QWidget> entered;
        QPointer<QWidget> target;
        bool busy = false;
    };
    void focusChanged(QWidget *old, QWidget *now);
    // One move from the entered control towards the target; false when a
    // handler failed (the error is left in `failure`).
    void step(QWidget *window, WindowState &state, std::exception_ptr &failure);

    std::map<const QWidget *, WindowState> m_windows;
};
