#include "application_style.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QWidget>

#include "deferred_icon.h"

namespace vantrel {

namespace {

constexpr int TooltipWakeUpMs = 500;
constexpr int TooltipShownMs = 2500;

class VantrelStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return TooltipWakeUpMs;
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        // Every menu bar makes this icon for the button that shows only when
        // its titles do not fit. Making it reads image files, and reading the
        // first makes Qt load every image format plugin installed; so it is
        // made when first shown, as it would have been made now: for the
        // layout direction of this moment.
        if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
            QStyleOption now;
            if (option)
                now = *option;
            else
                now.direction = QGuiApplication::layoutDirection();
            return DeferredIcon([style = QPointer<const QProxyStyle>(this), icon, now,
                                 widget = QPointer<const QWidget>(widget)] {
                return style ? style->QProxyStyle::standardIcon(icon, &now, widget) : QIcon();
            });
        }
        return QProxyStyle::standardIcon(icon, option, widget);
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

void InstallApplicationStyle()
{
    if (dynamic_cast<VantrelStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new VantrelStyle(QApplication::style()->name()));
    qApp->installEventFilter(new TooltipDuration(qApp));
}

}  // namespace vantrel
