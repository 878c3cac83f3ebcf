#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Helpers of the window tests: real windows, headless, driven by key events.

// Shows a window and makes it the active one, so that focus moves as a
// user's would.
inline void ShowActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Types text as a user does, one key event per character (accented letters
// included), each to the control that has the focus then (to `widget` when
// the focus is nowhere).
inline void TypeText(QWidget *widget, const QString &text)
{
    for (QChar ch : text) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

inline void TypeText(const QString &text)
{
    TypeText(nullptr, text);
}

// A key pressed in the control with the focus; in the active window while
// none has it yet (a dialog just shown on a busy machine).
inline void PressKey(Qt::Key key)
{
    QWidget *alvo = QApplication::focusWidget();
    if (!alvo)
        alvo = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    QTest::keyClick(alvo, key);
}

// Runs the deferred deletes of windows freed on close.
inline void FreeClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
