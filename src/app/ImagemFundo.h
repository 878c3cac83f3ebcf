#pragma once

#include <QPixmap>
#include <QWidget>

// A picture centred on a white background, scaled to the widget with its
// proportions kept (the main window's logo).
class ImagemFundo : public QWidget {
    Q_OBJECT

public:
    explicit ImagemFundo(QWidget *parent = nullptr);

    // An empty pixmap leaves the background empty.
    void setPixmap(const QPixmap &pixmap);
    const QPixmap &pixmap() const { return m_pixmap; }
    // Where the picture is drawn (empty when there is none).
    QRect areaImagem() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
};
