#pragma once

#include <QObject>

#include <functional>

class QWidget;

// The keys a window takes before its controls (Delphi's key preview):
// OnKeyDown gets every key pressed in the window first and may set it to 0
// to swallow it. With EnterMovesFocus, Enter moves the focus to the next
// control in tab order and is swallowed, except where Enter has a meaning
// of its own (see KeepsEnter); with EscCloses, Esc closes the window.
class WindowKeys : public QObject {
    Q_OBJECT
public:
    explicit WindowKeys(QWidget *window);
    ~WindowKeys() override;

    bool EnterMovesFocus = false;
    bool EscCloses = false;
    std::function<void(int &key, Qt::KeyboardModifiers modifiers)> OnKeyDown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};

// Controls that keep the Enter key: grids (and the editors inside them),
// multi-line texts and rich texts, and any control whose Tag is 1 (or
// inside one).
bool KeepsEnter(const QWidget *control);

// Moves the focus to the next (or previous) control of the window that
// takes the focus by Tab, as Enter does; false when there is none.
bool SelectNextControl(QWidget *from, bool forward = true);
