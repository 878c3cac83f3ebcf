#pragma once

#include "platform/ui/DialogService.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <variant>
#include <vector>

// A dialog service for tests: every dialog takes the next scripted answer,
// in order; each text shown is recorded; a dialog nobody scripted, or one of
// another sort than the next answer, fails the test. Answers left over when
// the service goes away fail the test too.
class ScriptedDialogService : public DialogService {
public:
    struct Shown {
        Kind kind;
        QString text;
        Buttons buttons;
    };

    ~ScriptedDialogService() override;

    // The next message box is answered with this button.
    ScriptedDialogService &Answer(Button button);
    // The next input box is answered with this text (nullopt: cancelled).
    ScriptedDialogService &AnswerInput(std::optional<QString> text);
    // The next password box is answered with this text (nullopt: cancelled).
    ScriptedDialogService &AnswerPassword(std::optional<QString> text);
    // The next file or folder dialog returns this path (empty: cancelled).
    ScriptedDialogService &AnswerPath(const QString &path);

    const std::vector<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    QString lastText() const;
    int beeps() const { return m_beeps; }
    int busyDepth() const { return m_busyDepth; }
    bool allAnswered() const { return m_answers.empty(); }

    Button Message(Kind kind, const QString &text, Buttons buttons, const QString &caption) override;
    std::optional<QString> InputQuery(const QString &caption, const QString &prompt,
                                      const QString &defaultValue) override;
    std::optional<QString> PasswordQuery(const QString &caption, const QString &prompt) override;
    QString OpenFileName(const QString &caption, const QString &filter, const QString &defaultExtension,
                         const QString &startFolder) override;
    QString SaveFileName(const QString &caption, const QString &filter, const QString &defaultExtension,
                         const QString &startFolder, const QString &suggestedName) override;
    QString SelectFolder(const QString &caption, const QString &startFolder) override;
    void Beep() override { ++m_beeps; }
    void SetBusy(bool busy) override { m_busyDepth = busy ? m_busyDepth + 1 : std::max(0, m_busyDepth - 1); }
    void ResetBusy() override { m_busyDepth = 0; }

private:
    struct ButtonAnswer { Button button; };
    struct InputAnswer { std::optional<QString> text; };
    struct PasswordAnswer { std::optional<QString> text; };
    struct PathAnswer { QString path; };
    using Scripted = std::variant<ButtonAnswer, InputAnswer, PasswordAnswer, PathAnswer>;

    template <typename T> std::optional<T> next(const QString &what);
    template <typename T> std::optional<QString> textAnswer(const QString &caption, const QString &prompt);
    QString pathAnswer(const QString &what);

    std::deque<Scripted> m_answers;
    std::vector<Shown> m_shown;
    int m_beeps = 0;
    int m_busyDepth = 0;
};

// Installs a scripted service for the life of the object and puts the
// previous one back afterwards.
class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs();
    ScriptedDialogService *operator->() { return m_service; }
    ScriptedDialogService &operator*() { return *m_service; }

private:
    ScriptedDialogService *m_service;
    std::unique_ptr<DialogService> m_previous;
};
