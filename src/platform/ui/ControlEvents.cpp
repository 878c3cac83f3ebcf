/*
 * Attaches one ControlEvents object to a widget as its child named "__events" and turns the
 * widget's key presses into OnKeyDown and OnKeyPress calls; Of creates it on first use and Find
 * looks it up by that name. Also wires click handlers to buttons and keeps a control's Tag as a
 * dynamic property.
 */
#include "platform/ui/ControlEvents.h"

#include "platform/ui/EventErrors.h"
#include "platform/ui/FocusTracker.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace {
const char *const tagProperty = "Tag";
}

ControlEvents::ControlEvents(QWidget *widget)
    : QObject(widget)
{
    setObjectName(QStringLiteral("__events"));
    widget->installEventFilter(this);
    FocusTracker::Install();
}

ControlEvents &ControlEvents::Of(QWidget *widget)
{
    if (ControlEvents *events = Find(widget))
        return *events;
    // The new object is parented to the widget and dies with it; Find stops Of from creating a
    // second one.
    return *new ControlEvents(widget);
}

ControlEvents *ControlEvents::Find(const QWidget *widget)
{
    return widget ? widget->findChild<ControlEvents *>(QStringLiteral("__events"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QChar ControlEvents::KeyPress(QChar key)
{
    if (OnKeyPress)
        RunEvent([&] { OnKeyPress(key); });
    return key;
}

bool ControlEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || m_replaying)
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    if (OnKeyDown) {
        int key = keyEvent->key();
        // The key is passed by reference, so a handler that sets it to 0 swallows the event.
        RunEvent([&] { OnKeyDown(key, keyEvent->modifiers()); });
        if (key == 0)
            return true;
    }
    // Keys without text, such as arrows or function keys, never reach OnKeyPress.
    if (!OnKeyPress || keyEvent->text().isEmpty())
        return false;
    QChar typed = keyEvent->text().at(0);
    QChar key = KeyPress(typed);
    // A null character swallows the key; an unchanged one lets the control handle the original
    // event.
    if (key.isNull())
        return true;
    if (key == typed)
        return false;
    // The handler changed the character: the control receives the new one.
    QKeyEvent replaced(QEvent::KeyPress, Qt::Key_unknown, keyEvent->modifiers(), QString(key));
    // While the replacement event passes back through this filter, m_replaying keeps it from being
    // handled a second time.
    m_replaying = true;
    QCoreApplication::sendEvent(watched, &replaced);
    m_replaying = false;
    return true;
}

void OnClick(QAbstractButton *button, std::function<void()> handler)
{
    // The button is the connection's context, so the handler goes away with it.
    QObject::connect(button, &QAbstractButton::clicked, button, [handler = std::move(handler)] { RunEvent(handler); });
}

void SetTag(QWidget *widget, int tag)
{
    widget->setProperty(tagProperty, tag);
}

int Tag(const QWidget *widget)
{
    // A null widget or one with no Tag gives 0.
    return widget ? widget->property(tagProperty).toInt() : 0;
}
