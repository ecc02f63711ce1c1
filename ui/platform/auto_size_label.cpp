/*
 * Keeps a label as large as its text by resizing it to its size hint after SetCaption() or a font
 * change; calling setText() directly skips that step.
 */
#include "auto_size_label.h"

#include <QEvent>

namespace vantrel {

AutoSizeLabel::AutoSizeLabel(const QString &caption, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    SetCaption(caption);
}

void AutoSizeLabel::SetCaption(const QString &caption)
{
    setText(caption);
    resize(sizeHint());
}

void AutoSizeLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        resize(sizeHint());
}

}  // namespace vantrel
