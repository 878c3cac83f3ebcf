#pragma once

#include <QDialog>

class WindowKeys;

// A window of the program with the lifecycle its handlers are written
// against: FormShow each time it is shown, FormActivate when it becomes the
// active window (again after another of the program's windows, not after a
// message box or file dialog of the dialog service), FormCloseQuery before
// any close (Esc, the title bar, accept or reject: a window that refuses
// stays open), FormClose when it closes, and FormKeyDown for every key
// pressed in it before its controls. Enter and Esc have no meaning of their
// own here (no default button, no reject on Esc): a window gives them one.
//
// A window freed on close (SetFreeOnClose) is deleted when it closes, also
// after ShowModal returns.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // The component name of the window ("cadClientes").
    QString Name() const { return objectName(); }
    // Shows the window modally; its result code.
    int ShowModal();
    void SetFreeOnClose(bool free);

    // Public so that openers and tests can run them as the framework does.
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void FormCloseQuery(bool &canClose) {}
    virtual void FormClose() {}
    virtual void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) {}

    WindowKeys &Keys() const { return *m_keys; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Tab and Shift+Tab go through the controls in reading order.
    bool focusNextPrevChild(bool next) override;

private:
    WindowKeys *m_keys;
    bool m_backFromDialog = false;
};
