#include "framed_group.h"

#include <QPainter>
#include <QStyle>

namespace vantrel {

namespace {
constexpr int CaptionLeft = 8;
}

FramedGroup::FramedGroup(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
    setFlat(false);
}

void FramedGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();

    // An etched line: a shadow line with a highlight just inside and below
    // it. Styles draw their own group frames with the caption above the
    // line, so the frame is drawn here.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));

    if (title().isEmpty())
        return;
    const QRect captionRect(CaptionLeft, 0, metrics.horizontalAdvance(title()), metrics.height());
    painter.fillRect(captionRect, palette().brush(QPalette::Window));
    style()->drawItemText(&painter, captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                          palette(), isEnabled(), title(), QPalette::WindowText);
}

}  // namespace vantrel
