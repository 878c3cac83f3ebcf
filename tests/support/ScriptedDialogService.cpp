/*
 * Answers a test's dialogs from a queue of scripted answers and records every text shown. Each
 * dialog method first records its text, then takes the front answer only if it is of the dialog's
 * sort. ScopedScriptedDialogs installs a fresh service and restores the previous one when it ends.
 */
#include "support/ScriptedDialogService.h"

#include <gtest/gtest.h>

ScriptedDialogService::~ScriptedDialogService()
{
    // Runs when the service is destroyed, for example when the scoped installer puts the previous
    // service back, so answers scripted but never used fail the test.
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted dialog answer(s) never used";
}

ScriptedDialogService &ScriptedDialogService::Answer(Button button)
{
    // Returning the service lets answers be chained in the order the dialogs will appear.
    m_answers.push_back(ButtonAnswer{button});
    return *this;
}

ScriptedDialogService &ScriptedDialogService::AnswerInput(std::optional<QString> text)
{
    m_answers.push_back(InputAnswer{std::move(text)});
    return *this;
}

ScriptedDialogService &ScriptedDialogService::AnswerPassword(std::optional<QString> text)
{
    m_answers.push_back(PasswordAnswer{std::move(text)});
    return *this;
}

ScriptedDialogService &ScriptedDialogService::AnswerPath(const QString &path)
{
    m_answers.push_back(PathAnswer{path});
    return *this;
}

QStringList ScriptedDialogService::texts() const
{
    QStringList all;
    for (const Shown &s : m_shown)
        all << s.text;
    return all;
}

QString ScriptedDialogService::lastText() const
{
    return m_shown.empty() ? QString() : m_shown.back().text;
}

template <typename T> std::optional<T> ScriptedDialogService::next(const QString &what)
{
    if (m_answers.empty()) {
        ADD_FAILURE() << "Unexpected dialog: " << what.toStdString();
        return std::nullopt;
    }
    // A mismatched answer is not popped, so it stays at the front until a dialog of its own sort
    // takes it.
    if (!std::holds_alternative<T>(m_answers.front())) {
        ADD_FAILURE() << "Dialog of another sort than scripted: " << what.toStdString();
        return std::nullopt;
    }
    T answer = std::get<T>(m_answers.front());
    m_answers.pop_front();
    return answer;
}

DialogService::Button ScriptedDialogService::Message(Kind kind, const QString &text, Buttons buttons,
                                                     const QString &)
{
    // The text is recorded before an answer is looked for, so lastText shows it even when the
    // dialog was not scripted.
    m_shown.push_back({kind, text, buttons});
    auto answer = next<ButtonAnswer>(text);
    if (!answer)
        return (buttons & Cancel) ? Cancel : (buttons & No) ? No : Ok;
    // A box with no buttons listed accepts only Ok.
    EXPECT_TRUE((buttons == 0 && answer->button == Ok) || (buttons & answer->button))
        << "Scripted answer is not a button of the box: " << text.toStdString();
    return answer->button;
}

template <typename T>
std::optional<QString> ScriptedDialogService::textAnswer(const QString &caption, const QString &prompt)
{
    // Input and password prompts are recorded as plain messages with no buttons.
    m_shown.push_back({Kind::Plain, prompt, 0});
    auto answer = next<T>(caption + QStringLiteral(": ") + prompt);
    return answer ? answer->text : std::nullopt;
}

std::optional<QString> ScriptedDialogService::InputQuery(const QString &caption, const QString &prompt,
                                                         const QString &)
{
    return textAnswer<InputAnswer>(caption, prompt);
}

std::optional<QString> ScriptedDialogService::PasswordQuery(const QString &caption, const QString &prompt)
{
    return textAnswer<PasswordAnswer>(caption, prompt);
}

QString ScriptedDialogService::pathAnswer(const QString &what)
{
    m_shown.push_back({Kind::Plain, what, 0});
    auto answer = next<PathAnswer>(what);
    // An unscripted file or folder dialog returns an empty path, which means cancelled.
    return answer ? answer->path : QString();
}

QString ScriptedDialogService::OpenFileName(const QString &caption, const QString &, const QString &,
                                            const QString &)
{
    return pathAnswer(caption);
}

QString ScriptedDialogService::SaveFileName(const QString &caption, const QString &, const QString &,
                                            const QString &, const QString &)
{
    return pathAnswer(caption);
}

QString ScriptedDialogService::SelectFolder(const QString &caption, const QString &)
{
    return pathAnswer(caption);
}

ScopedScriptedDialogs::ScopedScriptedDialogs()
{
    auto service = std::make_unique<ScriptedDialogService>();
    // The raw pointer is taken before ownership moves into SetDialogService.
    m_service = service.get();
    m_previous = SetDialogService(std::move(service));
}

ScopedScriptedDialogs::~ScopedScriptedDialogs()
{
    // The scripted service handed back here is destroyed, which runs its check for leftover
    // answers.
    SetDialogService(std::move(m_previous));
}
