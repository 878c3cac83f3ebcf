#pragma once

#include <QWidget>

struct ReportPage;

// The sheet of one page drawn at a zoom, with a margin around it (the
// preview's scrolled content).
class ReportPageView : public QWidget {
    Q_OBJECT

public:
    explicit ReportPageView(QWidget *parent = nullptr);

    // The page is not owned and must stay alive while shown; null shows none.
    void showPage(const ReportPage *page, double zoom, int margin);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ReportPage *m_page = nullptr;
    double m_zoom = 1;
    int m_margin = 0;
};
