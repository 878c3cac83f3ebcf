#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Every message box, question, input box and file dialog of the program goes
// through this service, so that windows and data modules never call Qt's
// dialogs directly and tests can script the answers. A "\r" in a message
// text is a line break.
class DialogService {
public:
    enum class Kind { Plain, Information, Warning, Error, Confirmation };
    enum Button : unsigned {
        Ok = 1 << 0,
        Cancel = 1 << 1,
        Yes = 1 << 2,
        No = 1 << 3,
        Abort = 1 << 4,
        Retry = 1 << 5,
        Ignore = 1 << 6,
    };
    using Buttons = unsigned;

    virtual ~DialogService() = default;

    // Shows a message box with the given buttons; returns the button chosen
    // (Cancel, or No when there is no Cancel, when the box is closed).
    virtual Button Message(Kind kind, const QString &text, Buttons buttons,
                           const QString &caption = QString()) = 0;
    // Asks for a line of text; nullopt when the user cancels.
    virtual std::optional<QString> InputQuery(const QString &caption, const QString &prompt,
                                              const QString &defaultValue) = 0;
    // Asks for a password in a masked edit; nullopt when the user cancels.
    virtual std::optional<QString> PasswordQuery(const QString &caption, const QString &prompt) = 0;
    // File and folder pickers; an empty text when the user cancels. The
    // filter uses Qt's form: "Arquivos PDF (*.pdf);;Todos os arquivos (*)".
    virtual QString OpenFileName(const QString &caption, const QString &filter,
                                 const QString &defaultExtension, const QString &startFolder) = 0;
    virtual QString SaveFileName(const QString &caption, const QString &filter,
                                 const QString &defaultExtension, const QString &startFolder,
                                 const QString &suggestedName = QString()) = 0;
    virtual QString SelectFolder(const QString &caption, const QString &startFolder) = 0;
    virtual void Beep() = 0;
    // The hourglass cursor; calls nest (see WaitCursor).
    virtual void SetBusy(bool busy) = 0;
    // The normal cursor at once, whatever the nesting (a window that opens
    // under its opener's hourglass shows the arrow); the scopes still open
    // end without effect.
    virtual void ResetBusy() = 0;

    // Shortcuts for the usual boxes.
    void ShowMessage(const QString &text) { Message(Kind::Plain, text, Ok); }
    void Information(const QString &text) { Message(Kind::Information, text, Ok); }
    void Warning(const QString &text) { Message(Kind::Warning, text, Ok); }
    void Error(const QString &text) { Message(Kind::Error, text, Ok); }
    // A Yes/No question; true on Yes.
    bool Question(const QString &text, Kind kind = Kind::Confirmation)
    {
        return Message(kind, text, Yes | No) == Yes;
    }
};

// The program's dialog service: the Qt one unless a test installed another.
DialogService &Dialogs();
// Replaces the service (tests install a scripted one); returns the old one.
std::unique_ptr<DialogService> SetDialogService(std::unique_ptr<DialogService> service);

// Shows the hourglass for the life of the object.
class WaitCursor {
public:
    WaitCursor() { Dialogs().SetBusy(true); }
    ~WaitCursor() { Dialogs().SetBusy(false); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};
