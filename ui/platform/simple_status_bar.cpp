/*
 * Shows one label across the status bar and hands left double-clicks to OnDblClick.
 */
#include "simple_status_bar.h"

#include <QLabel>
#include <QMouseEvent>

namespace vantrel {

SimpleStatusBar::SimpleStatusBar(QWidget *parent) : QStatusBar(parent), m_text(new QLabel(this))
{
    m_text->setTextFormat(Qt::PlainText);
    m_text->setIndent(2);
    addWidget(m_text, 1);
    setSizeGripEnabled(true);
}

QString SimpleStatusBar::SimpleText() const
{
    return m_text->text();
}

void SimpleStatusBar::SetSimpleText(const QString &text)
{
    m_text->setText(text);
}

void SimpleStatusBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    // With OnDblClick unset the click runs nothing; the base class gets the event either way.
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick();
    QStatusBar::mouseDoubleClickEvent(event);
}

}  // namespace vantrel
