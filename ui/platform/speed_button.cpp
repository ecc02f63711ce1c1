/*
 * Cuts an XPM strip into square pixmaps, turns their background colour transparent and puts the
 * resulting icon on a button that refuses focus.
 */
#include "speed_button.h"

#include <QImage>
#include <QPixmap>

namespace vantrel {

namespace {

QPixmap TransparentHalf(const QImage &picture, int left, int side)
{
    QImage half = picture.copy(left, 0, side, side).convertToFormat(QImage::Format_ARGB32);
    // Read from the whole picture, not the half, so both halves lose the same colour; picture and
    // half are both ARGB32, so pixels compare exactly.
    const QRgb background = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < half.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(half.scanLine(y));
        for (int x = 0; x < half.width(); ++x)
            if (line[x] == background)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(half);
}

}  // namespace

QIcon TwoImagePicture(const char *const xpm[])
{
    // Decoded straight from the data: reading it as a file would first make
    // Qt look through every image format plugin installed.
    const QImage picture = QImage(xpm).convertToFormat(QImage::Format_ARGB32);
    QIcon icon;
    // Data that cannot be decoded gives an empty icon.
    if (picture.isNull())
        return icon;
    const int side = picture.height();
    const QPixmap enabled = TransparentHalf(picture, 0, side);
    icon.addPixmap(enabled, QIcon::Normal);
    icon.addPixmap(enabled, QIcon::Active);
    icon.addPixmap(enabled, QIcon::Selected);
    // A 40 x 20 picture has side 20 and passes; one 39 wide gets no disabled pixmap of its own.
    if (picture.width() >= 2 * side)
        icon.addPixmap(TransparentHalf(picture, side, side), QIcon::Disabled);
    return icon;
}

SpeedButton::SpeedButton(const char *const picture[], QWidget *parent) : QToolButton(parent)
{
    setIcon(TwoImagePicture(picture));
    setIconSize(QSize(20, 20));
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::NoFocus);
}

}  // namespace vantrel
