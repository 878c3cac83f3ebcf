/*
 * Draws one pixmap, scaled to fit and centred, over a white filled background; setPixmap stores
 * the pixmap and schedules a repaint.
 */
#include "app/ImagemFundo.h"

#include <QPainter>

ImagemFundo::ImagemFundo(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
}

void ImagemFundo::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    update();
}

QRect ImagemFundo::areaImagem() const
{
    if (m_pixmap.isNull())
        return QRect();
    QSize tamanho = m_pixmap.size();
    // For example, a 400×200 logo in a 300×300 widget becomes 300×150, leaving equal white bands
    // above and below.
    tamanho.scale(size(), Qt::KeepAspectRatio);
    QRect area(QPoint(), tamanho);
    area.moveCenter(rect().center());
    return area;
}

void ImagemFundo::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull())
        return;
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.drawPixmap(areaImagem(), m_pixmap);
}
