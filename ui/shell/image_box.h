#pragma once

#include <QLabel>
#include <QPixmap>

namespace vantrel {

// The system's standard icon size in pixels (32 on standard displays).
int StandardIconSize();

// An icon picture: it draws its image and, like an icon, reports the
// standard icon size whatever the image itself holds.
class IconPicture {
public:
    explicit IconPicture(QPixmap pixmap) : m_pixmap(std::move(pixmap)) {}
    const QPixmap &Pixmap() const { return m_pixmap; }
    int Width() const { return StandardIconSize(); }
    int Height() const { return StandardIconSize(); }

private:
    QPixmap m_pixmap;
};

// An image on a form: draws its picture at the top left, unscaled, clipped
// to its own size.
class ImageBox : public QLabel {
public:
    ImageBox(IconPicture picture, QWidget *parent);
    const IconPicture &Picture() const { return m_picture; }

private:
    IconPicture m_picture;
};

}  // namespace vantrel
