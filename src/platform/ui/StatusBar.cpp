/*
 * Lays out a horizontal row of sunken labels: either one stretching simple label or numbered
 * panels. SetPanelCount keeps m_panels and m_widths the same length, adding or deleting labels at
 * the end. Each change of mode, count or width rebuilds the layout through relayout, while a text
 * change only touches its label. Panels with a positive width are fixed to it, and those with
 * width 0 share the space left over with stretch 1.
 */
#include "platform/ui/StatusBar.h"

#include <QHBoxLayout>
#include <QLabel>

StatusBar::StatusBar(QWidget *parent)
    : QFrame(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    m_simpleLabel = newPanel(QStringLiteral("simplePanel"));
    m_simpleLabel->hide();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QLabel *StatusBar::newPanel(const QString &name)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(2);
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

void StatusBar::SetSimplePanel(bool simple)
{
    m_simple = simple;
    relayout();
}

void StatusBar::SetSimpleText(const QString &text)
{
    m_simpleLabel->setText(text);
}

QString StatusBar::SimpleText() const
{
    return m_simpleLabel->text();
}

void StatusBar::SetPanelCount(int count)
{
    // Shrinking deletes from the end, so lower indices keep their texts and widths. Growing adds
    // width-0 panels named by index; going from 2 to 4 adds "panel2" and "panel3".
    while (m_panels.size() > count) {
        delete m_panels.takeLast();
        m_widths.removeLast();
    }
    while (m_panels.size() < count) {
        m_panels << newPanel(QStringLiteral("panel%1").arg(m_panels.size()));
        m_widths << 0;
    }
    relayout();
}

void StatusBar::SetPanelWidth(int index, int width)
{
    if (index >= 0 && index < m_widths.size()) {
        m_widths[index] = width;
        relayout();
    }
}

void StatusBar::SetPanelText(int index, const QString &text)
{
    if (QLabel *panel = Panel(index))
        panel->setText(text);
}

QString StatusBar::PanelText(int index) const
{
    QLabel *panel = Panel(index);
    return panel ? panel->text() : QString();
}

QLabel *StatusBar::Panel(int index) const
{
    return index >= 0 && index < m_panels.size() ? m_panels[index] : nullptr;
}

void StatusBar::relayout()
{
    // Deleting the layout items leaves the labels alive as children of the bar, so they are added
    // back below in index order.
    auto *box = static_cast<QHBoxLayout *>(layout());
    while (box->count() > 0)
        delete box->takeAt(0);
    m_simpleLabel->setVisible(m_simple);
    if (m_simple) {
        box->addWidget(m_simpleLabel, 1);
    }
    for (int i = 0; i < m_panels.size(); ++i) {
        QLabel *panel = m_panels[i];
        panel->setVisible(!m_simple);
        if (m_simple)
            continue;
        // A panel that goes back to width 0 must undo setFixedWidth's minimum and maximum, hence
        // the explicit reset in the other branch.
        if (m_widths[i] > 0) {
            panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            panel->setFixedWidth(m_widths[i]);
            box->addWidget(panel, 0);
        } else {
            // A long text is cut rather than widening the window.
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            panel->setMinimumWidth(0);
            panel->setMaximumWidth(QWIDGETSIZE_MAX);
            box->addWidget(panel, 1);
        }
    }
}
