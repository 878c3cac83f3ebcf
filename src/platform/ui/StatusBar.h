#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class QLabel;

// The status bar of a window (`stbStatus`): one simple panel, or panels
// numbered from 0, each with a width in pixels (a panel of width 0 shares
// what the others leave).
class StatusBar : public QFrame {
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);

    // One panel over the whole bar.
    void SetSimplePanel(bool simple);
    bool SimplePanel() const { return m_simple; }
    void SetSimpleText(const QString &text);
    QString SimpleText() const;

    void SetPanelCount(int count);
    int PanelCount() const { return int(m_panels.size()); }
    void SetPanelWidth(int index, int width);
    void SetPanelText(int index, const QString &text);
    QString PanelText(int index) const;
    // The label of a panel (panels are named "panel0", "panel1"...).
    QLabel *Panel(int index) const;

private:
    QLabel *newPanel(const QString &name);
    void relayout();

    bool m_simple = false;
    QLabel *m_simpleLabel;
    QList<QLabel *> m_panels;
    QList<int> m_widths;
};
