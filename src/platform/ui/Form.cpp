/*
 * Runs Form's Delphi-like handlers from QDialog's events, each inside RunEvent so no exception
 * crosses Qt's dispatch. done asks FormCloseQuery before any close. changeEvent tells a return
 * from a dialog of the dialog service apart from a real activation. The key and focus overrides
 * drop QDialog's own Enter and Esc handling and send Tab through reading order.
 */
#include "platform/ui/Form.h"

#include "platform/ui/EventErrors.h"
#include "platform/ui/ReadingOrder.h"
#include "platform/ui/WindowKeys.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

// The boxes of the dialog service: the window under them was never left.
bool isServiceDialog(const QWidget *window)
{
    return qobject_cast<const QMessageBox *>(window) || qobject_cast<const QInputDialog *>(window)
        || qobject_cast<const QFileDialog *>(window);
}

} // namespace

Form::Form(QWidget *parent)
    : QDialog(parent), m_keys(new WindowKeys(this))
{
    // FormKeyDown gets the key by reference, so a window can change or clear it.
    m_keys->OnKeyDown = [this](int &key, Qt::KeyboardModifiers modifiers) { FormKeyDown(key, modifiers); };
}

Form::~Form() = default;

int Form::ShowModal()
{
    return exec();
}

void Form::SetFreeOnClose(bool free)
{
    setAttribute(Qt::WA_DeleteOnClose, free);
}

void Form::done(int result)
{
    bool canClose = true;
    // A FormCloseQuery that throws refuses the close, just as canClose set to false does.
    if (!RunEvent([&] { FormCloseQuery(canClose); }) || !canClose)
        return;
    RunEvent([this] { FormClose(); });
    QDialog::done(result);
}

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimizing, so
    // FormShow runs only for shows made by the program.
    if (!event->spontaneous())
        RunEvent([this] { FormShow(); });
}

void Form::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        // Recorded when the activation is lost: which window took it decides whether the next
        // activation runs FormActivate.
        m_backFromDialog = isServiceDialog(QApplication::activeWindow());
        return;
    }
    // std::exchange clears the flag in the same test, so only one reactivation is skipped.
    if (std::exchange(m_backFromDialog, false))
        return;
    RunEvent([this] { FormActivate(); });
}

void Form::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ignoring the key passes it to the parent instead of QDialog, whose handling would reject
        // on Esc or press a default button on Enter.
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool Form::focusNextPrevChild(bool next)
{
    // The first focus of a window just shown stays Qt's.
    QWidget *from = focusWidget();
    // With no focused control inside the window yet, Qt picks the first one.
    if (!from || !isAncestorOf(from))
        return QDialog::focusNextPrevChild(next);
    QWidget *to = NextInReadingOrder(from, next, false);
    if (!to)
        return QDialog::focusNextPrevChild(next);
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
