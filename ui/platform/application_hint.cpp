#include "application_hint.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace vantrel {

namespace {

constexpr int TooltipWakeUpMs = 500;
constexpr int TooltipShownMs = 2500;

class TooltipTimingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return TooltipWakeUpMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Qt keeps a tooltip up for seconds, longer for longer texts; the design
// shows it for a fixed time.
class TooltipDuration : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->toolTip().isEmpty())
            return false;  // Qt looks further up the parents, as a hint would
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), TooltipShownMs);
        return true;
    }
};

}  // namespace

HintParts SplitHint(const QString &hint)
{
    const auto bar = hint.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {hint, hint};
    return {hint.left(bar), hint.mid(bar + 1)};
}

void SetControlHint(QWidget *control, const QString &hint)
{
    const HintParts parts = SplitHint(hint);
    control->setToolTip(parts.shortPart);
    control->setStatusTip(parts.longPart);
}

void SetItemHint(QAction *item, const QString &hint)
{
    item->setStatusTip(SplitHint(hint).longPart);
}

void ApplicationHint::Set(const QString &hint)
{
    if (hint == m_hint)
        return;
    m_hint = hint;
    if (OnHint)
        OnHint();
}

void InstallTooltipTiming()
{
    if (dynamic_cast<TooltipTimingStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new TooltipTimingStyle(QApplication::style()->name()));
    qApp->installEventFilter(new TooltipDuration(qApp));
}

}  // namespace vantrel
