/*
 * Shows the dialog service's dialogs with Qt's modal widgets, each parented by activeParent and
 * titled with the application name when no caption is given. Message converts the service's button
 * flags to Qt's standard buttons and back through buttonMap. SetBusy keeps a nesting depth so only
 * the outermost call shows the wait cursor. Message reads that depth to put the arrow over its
 * box, and ResetBusy drops every level at once.
 */
#include "platform/ui/QtDialogService.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

// The topmost modal widget comes first, so a box raised from inside a dialog sits over that
// dialog. With no active window the result is null and the dialog has no parent.
QWidget *activeParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox::Icon iconOf(DialogService::Kind kind)
{
    switch (kind) {
    case DialogService::Kind::Information: return QMessageBox::Information;
    case DialogService::Kind::Warning: return QMessageBox::Warning;
    case DialogService::Kind::Error: return QMessageBox::Critical;
    case DialogService::Kind::Confirmation: return QMessageBox::Question;
    case DialogService::Kind::Plain: break;
    }
    return QMessageBox::NoIcon;
}

// Our buttons against Qt's, in the order they appear on the box.
const std::pair<DialogService::Button, QMessageBox::StandardButton> buttonMap[] = {
    {DialogService::Yes, QMessageBox::Yes},
    {DialogService::No, QMessageBox::No},
    {DialogService::Ok, QMessageBox::Ok},
    {DialogService::Cancel, QMessageBox::Cancel},
    {DialogService::Abort, QMessageBox::Abort},
    {DialogService::Retry, QMessageBox::Retry},
    {DialogService::Ignore, QMessageBox::Ignore},
};

QString captionOr(const QString &caption)
{
    return caption.isEmpty() ? QApplication::applicationName() : caption;
}

// Shared by InputQuery and PasswordQuery. It returns nullopt when the dialog is cancelled, and
// otherwise the text as edited, which may be empty.
std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &defaultValue,
                               QLineEdit::EchoMode echo)
{
    QInputDialog dialog(activeParent());
    dialog.setWindowTitle(captionOr(caption));
    dialog.setLabelText(QtDialogService::DisplayText(prompt));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(echo);
    dialog.setTextValue(defaultValue);
    // The password character of the program's masked edits.
    if (echo == QLineEdit::Password)
        dialog.setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

} // namespace

// Pairs are replaced first, so "a\r\nb" gives "a\nb" and not "a\n\nb". The second pass then turns
// each remaining lone "\r" into a break.
QString QtDialogService::DisplayText(const QString &text)
{
    QString display = text;
    display.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    display.replace(u'\r', u'\n');
    return display;
}

DialogService::Button QtDialogService::Message(Kind kind, const QString &text, Buttons buttons,
                                               const QString &caption)
{
    QMessageBox box(iconOf(kind), captionOr(caption), DisplayText(text), QMessageBox::NoButton,
                    activeParent());
    for (const auto &[ours, theirs] : buttonMap) {
        if (buttons & ours)
            box.addButton(theirs);
    }
    // An empty flag set would leave nothing to press, so the box gets a lone OK.
    if (buttons == 0)
        box.addButton(QMessageBox::Ok);
    // The box opens over the hourglass with the normal arrow.
    const bool busy = m_busyDepth > 0;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    // clickedButton is null when the box closes without a button being pressed, and then no entry
    // matches.
    QAbstractButton *clicked = box.clickedButton();
    for (const auto &[ours, theirs] : buttonMap) {
        if (clicked && box.standardButton(clicked) == theirs)
            return ours;
    }
    // The fallback order is Cancel, then No, then Ok. For example, offering Yes|No with no
    // recognised click answers No.
    return (buttons & Cancel) ? Cancel : (buttons & No) ? No : Ok;
}

std::optional<QString> QtDialogService::InputQuery(const QString &caption, const QString &prompt,
                                                   const QString &defaultValue)
{
    return askText(caption, prompt, defaultValue, QLineEdit::Normal);
}

std::optional<QString> QtDialogService::PasswordQuery(const QString &caption, const QString &prompt)
{
    return askText(caption, prompt, QString(), QLineEdit::Password);
}

// An empty string means the dialog was cancelled. A name typed without a suffix gets
// defaultExtension appended.
QString QtDialogService::OpenFileName(const QString &caption, const QString &filter,
                                      const QString &defaultExtension, const QString &startFolder)
{
    QFileDialog dialog(activeParent(), caption, startFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultExtension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString QtDialogService::SaveFileName(const QString &caption, const QString &filter,
                                      const QString &defaultExtension, const QString &startFolder,
                                      const QString &suggestedName)
{
    QFileDialog dialog(activeParent(), caption, startFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultExtension);
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString QtDialogService::SelectFolder(const QString &caption, const QString &startFolder)
{
    return QFileDialog::getExistingDirectory(activeParent(), caption, startFolder);
}

void QtDialogService::Beep()
{
    QApplication::beep();
}

// Calls nest. The sequence true, true, false moves the depth 0→1 (wait cursor pushed), then 1→2,
// then 2→1, and the cursor stays until the depth is back at 0. A false at depth 0 is ignored, so
// pops never outnumber pushes.
void QtDialogService::SetBusy(bool busy)
{
    if (busy) {
        if (m_busyDepth++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busyDepth > 0 && --m_busyDepth == 0) {
        QApplication::restoreOverrideCursor();
    }
}

// A single pop matches the single push made when the depth first left 0.
void QtDialogService::ResetBusy()
{
    if (m_busyDepth > 0) {
        m_busyDepth = 0;
        QApplication::restoreOverrideCursor();
    }
}
