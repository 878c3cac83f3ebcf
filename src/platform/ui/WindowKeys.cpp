/*
 * Gives a window the first look at keys pressed in its controls. An application-wide event filter
 * runs OnKeyDown, then applies Enter-to-next-control and Esc-to-close unless the focused control
 * keeps Enter. A key left at 0 is consumed, and its character is passed on through the control's
 * ControlEvents instead. SelectNextControl moves the focus along the reading order, stopping on
 * controls that take typing.
 */
#include "platform/ui/WindowKeys.h"

#include "platform/ui/ControlEvents.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/ReadingOrder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

// Checks the control and each ancestor below the window, so an editor inside a grid keeps Enter as
// well.
bool KeepsEnter(const QWidget *control)
{
    for (const QWidget *w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QPlainTextEdit *>(w)
            || qobject_cast<const QTextEdit *>(w) || Tag(w) == 1)
            return true;
    }
    return false;
}

bool SelectNextControl(QWidget *from, bool forward)
{
    QWidget *next = NextInReadingOrder(from, forward, true);
    if (!next)
        return false;
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

WindowKeys::WindowKeys(QWidget *window)
    : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

WindowKeys::~WindowKeys()
{
    qApp->removeEventFilter(this);
}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Only the first delivery, to the control with the focus, of a key of this window.
    if (!widget || widget != QApplication::focusWidget() || widget->window() != m_window)
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    int key = keyEvent->key();
    QString text = keyEvent->text();
    // QPointer becomes null if OnKeyDown or the window keys destroy the control, for example by
    // closing the window.
    QPointer<QWidget> control = widget;
    if (OnKeyDown)
        RunEvent([&] { OnKeyDown(key, keyEvent->modifiers()); });
    // HandleWindowKeys may set key to 0, so the test is repeated. An untouched key goes on to the
    // control, while a swallowed one stops here and returning true eats the press.
    if (key != 0)
        HandleWindowKeys(widget, key, EnterMovesFocus, EscCloses);
    if (key != 0)
        return false;
    // The control still gets its character, as it would have.
    if (control && !text.isEmpty())
        if (ControlEvents *events = ControlEvents::Find(control))
            events->KeyPress(text.at(0));
    return true;
}

void HandleWindowKeys(QWidget *control, int &key, bool enterMovesFocus, bool escCloses)
{
    // A control that keeps Enter also gets no Esc handling here.
    if (!control || KeepsEnter(control))
        return;
    if (enterMovesFocus && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        key = 0;
        SelectNextControl(control);
    } else if (escCloses && key == Qt::Key_Escape) {
        key = 0;
        control->window()->close();
    }
}
