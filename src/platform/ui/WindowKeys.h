#pragma once

#include <QObject>

#include <functional>

class QWidget;

// The keys a window takes before its controls (Delphi's key preview):
// OnKeyDown gets every key pressed in the window first and may set it to 0
// to swallow it (the control still hears the character through its
// ControlEvents' OnKeyPress, as it would have). Then, with EnterMovesFocus
// and EscCloses, the window's usual keys (see HandleWindowKeys).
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

// Moves the focus to the next (or previous) box of the window in reading
// order, as Enter does (see NextInReadingOrder: buttons and read-only boxes
// are passed by while a box follows); false when there is none.
bool SelectNextControl(QWidget *from, bool forward = true);

// The usual keys of the program's windows, for a key pressed in `control`:
// nothing where Enter has a meaning of its own (KeepsEnter); otherwise, when
// asked, Enter moves to the next control and Esc closes the window, and
// either is swallowed (key set to 0).
void HandleWindowKeys(QWidget *control, int &key, bool enterMovesFocus, bool escCloses);
