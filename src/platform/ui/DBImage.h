#pragma once

#include "platform/ui/FieldLink.h"

#include <QLabel>

// A picture bound to a blob field (`imgFoto`, the company logo): shows the
// image the field holds (PNG, JPEG, BMP), scaled to fit; a field without
// one, or bytes that are no image, show nothing. LoadFromFile and Clear put
// the dataset into edit and store at once.
class DBImage : public QLabel, public DataControl {
    Q_OBJECT
public:
    explicit DBImage(QWidget *parent = nullptr);

    // The picture of a file into the field; false when the file is no
    // image (nothing changes) or the dataset refuses the change.
    bool LoadFromFile(const QString &path);
    void Clear();
    // Whether an image is shown.
    bool HasPicture() const { return !m_picture.isNull(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    void showPicture();
    bool storeBytes(const QByteArray &bytes);

    QPixmap m_picture;
    QByteArray m_pending;
};
