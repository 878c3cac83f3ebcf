#pragma once

#include <QObject>

#include <functional>

class QAbstractButton;
class QChar;
class QWidget;

// The events a window handles on any of its controls, named as the window's
// handlers are (`edtClienteExit`, `edtProcurarKeyPress`):
//
//   ControlEvents::Of(edtTabela).OnExit = [this] { edtTabelaExit(); };
//
// OnEnter and OnExit follow the focus inside the window (see FocusTracker):
// a message box or a drop-down list does not count as leaving the control.
// OnKeyDown gets the key code and may set it to 0 to swallow the key;
// OnKeyPress gets the character typed (Enter is '\r') and may set it to a
// null QChar to swallow it, or change it. Handlers run through RunEvent: a
// silent Abort() just ends them.
class ControlEvents : public QObject {
    Q_OBJECT
public:
    // The events of a widget, created on first use (and owned by it).
    static ControlEvents &Of(QWidget *widget);
    // The events of a widget, or null when none was ever set.
    static ControlEvents *Find(const QWidget *widget);

    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    std::function<void(int &key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    std::function<void(QChar &key)> OnKeyPress;

    // Runs OnKeyPress for a character (also when the window's key handling
    // took the key event itself); returns the character left.
    QChar KeyPress(QChar key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ControlEvents(QWidget *widget);
    bool m_replaying = false;
};

// Runs the handler when the button is clicked (through RunEvent).
void OnClick(QAbstractButton *button, std::function<void()> handler);

// The Tag of a control: a number a window gives a control for its own use;
// a control with Tag 1 keeps the Enter key (see WindowKeys).
void SetTag(QWidget *widget, int tag);
int Tag(const QWidget *widget);
