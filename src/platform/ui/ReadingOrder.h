#pragma once

#include <QList>

class QWidget;

// The order in which a window's controls read: inside each container, its
// controls line by line from the top, left to right on a line; a container
// (a group, a page, a panel) is read whole where it stands, before what
// follows it. Enter and Tab follow it, whatever order the controls were
// made in.

// The controls of `window` that take the focus by Tab (shown and enabled;
// page tabs left out), in reading order.
QList<QWidget *> ControlsInReadingOrder(QWidget *window);

// Whether Enter stops on a control: a box to type in or to choose from (a
// read-only box or a push button is passed by).
bool TakesTyping(const QWidget *control);

// The control after `from` (before it when not `forward`) in its window's
// reading order, going round at the end; `typingOnly` passes by what takes
// no typing. Null when there is none.
QWidget *NextInReadingOrder(QWidget *from, bool forward, bool typingOnly);
