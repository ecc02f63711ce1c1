/*
 * Shows an icon's pixmap in a label and takes the standard icon size from the application's
 * current style.
 */
#include "image_box.h"

#include <QApplication>
#include <QStyle>

namespace vantrel {

int StandardIconSize()
{
    return QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
}

ImageBox::ImageBox(IconPicture picture, QWidget *parent) : QLabel(parent), m_picture(std::move(picture))
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setPixmap(m_picture.Pixmap());
}

}  // namespace vantrel
