#pragma once

#include "platform/ui/DialogService.h"

// The dialog service of the running program: Qt's message boxes and
// file dialogs, parented to the active window.
class QtDialogService : public DialogService {
public:
    Button Message(Kind kind, const QString &text, Buttons buttons, const QString &caption) override;
    std::optional<QString> InputQuery(const QString &caption, const QString &prompt,
                                      const QString &defaultValue) override;
    std::optional<QString> PasswordQuery(const QString &caption, const QString &prompt) override;
    QString OpenFileName(const QString &caption, const QString &filter, const QString &defaultExtension,
                         const QString &startFolder) override;
    QString SaveFileName(const QString &caption, const QString &filter, const QString &defaultExtension,
                         const QString &startFolder, const QString &suggestedName) override;
    QString SelectFolder(const QString &caption, const QString &startFolder) override;
    void Beep() override;
    void SetBusy(bool busy) override;
    void ResetBusy() override;

    // "\r\n" and a lone "\r" become line breaks.
    static QString DisplayText(const QString &text);

private:
    int m_busyDepth = 0;
};
