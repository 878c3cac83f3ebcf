#include "platform/ui/ReadingOrder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace {

bool isCandidate(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !qobject_cast<const QTabBar *>(w);
}

// Controls whose inner widgets are their own business (a grid's cell
// editors, a combo's or a spin box's text).
bool readsInside(const QWidget *w)
{
    return !qobject_cast<const QAbstractItemView *>(w) && !qobject_cast<const QComboBox *>(w)
        && !qobject_cast<const QAbstractSpinBox *>(w);
}

// The children of one container, line by line: a child belongs to the line
// above when it starts before the shortest control of that line is half
// way down (controls of one layout row differ by a pixel or two; a tall box
// beside several rows is read on its first row).
QList<QWidget *> childrenInReadingOrder(const QWidget *parent)
{
    QList<QWidget *> children;
    for (QObject *object : parent->children())
        if (auto *w = qobject_cast<QWidget *>(object); w && !w->isWindow() && !w->isHidden())
            children << w;
    std::stable_sort(children.begin(), children.end(), [](const QWidget *a, const QWidget *b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    QList<QWidget *> ordered;
    for (qsizetype first = 0; first < children.size();) {
        const int top = children[first]->y();
        int shortest = std::max(1, children[first]->height());
        qsizetype end = first + 1;
        while (end < children.size() && children[end]->y() < top + std::max(1, shortest / 2)) {
            shortest = std::min(shortest, std::max(1, children[end]->height()));
            ++end;
        }
        QList<QWidget *> line = children.mid(first, end - first);
        std::stable_sort(line.begin(), line.end(), [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
        ordered << line;
        first = end;
    }
    return ordered;
}

void collect(const QWidget *container, QList<QWidget *> &controls)
{
    for (QWidget *child : childrenInReadingOrder(container)) {
        if (isCandidate(child) && child->isVisible() && child->isEnabled())
            controls << child;
        if (readsInside(child))
            collect(child, controls);
    }
}

// Where `from` stands in `controls`: itself, or the control it is part of.
qsizetype positionOf(const QList<QWidget *> &controls, const QWidget *from)
{
    for (const QWidget *w = from; w && !w->isWindow(); w = w->parentWidget())
        if (const qsizetype at = controls.indexOf(const_cast<QWidget *>(w)); at >= 0)
            return at;
    return -1;
}

} // namespace

QList<QWidget *> ControlsInReadingOrder(QWidget *window)
{
    QList<QWidget *> controls;
    if (window)
        collect(window, controls);
    return controls;
}

bool TakesTyping(const QWidget *control)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->isCheckable();
    if (auto *line = qobject_cast<const QLineEdit *>(control))
        return !line->isReadOnly();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(control))
        return !spin->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return !plain->isReadOnly();
    if (auto *rich = qobject_cast<const QTextEdit *>(control))
        return !rich->isReadOnly();
    return true;
}

QWidget *NextInReadingOrder(QWidget *from, bool forward, bool typingOnly)
{
    if (!from)
        return nullptr;
    const QList<QWidget *> controls = ControlsInReadingOrder(from->window());
    const qsizetype count = controls.size();
    if (count == 0)
        return nullptr;
    const qsizetype at = positionOf(controls, from);
    const qsizetype step = forward ? 1 : -1;
    auto walk = [&](qsizetype start, qsizetype steps, bool typing) -> QWidget * {
        for (qsizetype i = 1; i <= steps; ++i) {
            QWidget *candidate = controls[((start + step * i) % count + count) % count];
            if (candidate != from && (!typing || TakesTyping(candidate)))
                return candidate;
        }
        return nullptr;
    };
    if (at < 0)
        return walk(forward ? -1 : count, count, typingOnly);
    if (!typingOnly)
        return walk(at, count, false);
    // Enter: the next box to type in; past the last one, what follows it (a
    // dialog's OK), and only then round to the first box.
    const qsizetype untilEnd = forward ? count - 1 - at : at;
    if (QWidget *box = walk(at, untilEnd, true))
        return box;
    if (QWidget *next = walk(at, untilEnd, false))
        return next;
    return walk(at, count, true);
}
