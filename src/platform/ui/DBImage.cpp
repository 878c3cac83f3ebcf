/*
 * Shows a blob field's bytes as a picture scaled to the label. The link calls load to reread the
 * field and OnStore to write m_pending. storeBytes fills m_pending only around StoreChoice.
 */
#include "platform/ui/DBImage.h"

#include "platform/db/Field.h"

#include <QFile>

DBImage::DBImage(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setMinimumSize(32, 32);
    setFrameShape(QFrame::StyledPanel);
    m_link.OnLoad = [this] { load(); };
    // m_pending holds data only during storeBytes and is cleared afterwards.
    m_link.OnStore = [this] { GetField()->SetAsBytes(m_pending); };
}

void DBImage::load()
{
    Field *field = GetField();
    m_picture = QPixmap();
    if (field && !field->IsNull())
        m_picture.loadFromData(field->AsBytes());
    showPicture();
}

void DBImage::showPicture()
{
    if (m_picture.isNull())
        setPixmap(QPixmap());
    else
        setPixmap(m_picture.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DBImage::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // The scaled copy is rebuilt from the full-size m_picture, so repeated resizes do not blur it.
    showPicture();
}

bool DBImage::storeBytes(const QByteArray &bytes)
{
    m_pending = bytes;
    const bool stored = m_link.StoreChoice();
    m_pending.clear();
    return stored;
}

bool DBImage::LoadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // A file that is not an image is rejected before any store, leaving the field unchanged.
    if (QPixmap().loadFromData(bytes) == false)
        return false;
    return storeBytes(bytes);
}

void DBImage::Clear()
{
    storeBytes(QByteArray());
}
