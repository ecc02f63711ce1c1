#include "fault_look.h"

#include <QLabel>
#include <QWidget>

namespace vantrel::feeder_window {

namespace {

QColor Mix(const QColor &base, const QColor &towards, double share)
{
    return QColor::fromRgbF(float(base.redF() + (towards.redF() - base.redF()) * share),
                            float(base.greenF() + (towards.greenF() - base.greenF()) * share),
                            float(base.blueF() + (towards.blueF() - base.blueF()) * share));
}

bool IsDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

}  // namespace

QColor FaultTint(const QPalette &palette)
{
    return Mix(palette.color(QPalette::Base), QColor(0xe0, 0x1b, 0x24), IsDark(palette) ? 0.35 : 0.2);
}

QColor FaultTextColour(const QPalette &palette)
{
    return IsDark(palette) ? QColor(0xff, 0x7b, 0x63) : QColor(0xa5, 0x1d, 0x2d);
}

void MarkControl(QWidget *control, bool fault, const QString &message)
{
    if (!fault) {
        if (control->testAttribute(Qt::WA_SetPalette))
            control->setPalette(QPalette());
        control->setAccessibleDescription(QString());
        return;
    }
    QPalette palette = control->parentWidget() ? control->parentWidget()->palette() : control->palette();
    const QColor tint = FaultTint(palette);
    palette.setColor(QPalette::Base, tint);
    palette.setColor(QPalette::Button, tint);
    control->setPalette(palette);
    control->setAccessibleDescription(message);
}

QPalette GreyedPalette(const QPalette &palette)
{
    QPalette greyed = palette;
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText}) {
        const QColor grey = palette.color(QPalette::Disabled, role);
        greyed.setColor(QPalette::Active, role, grey);
        greyed.setColor(QPalette::Inactive, role, grey);
    }
    return greyed;
}

void StyleFaultLine(QLabel *label)
{
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, FaultTextColour(palette));
    label->setPalette(palette);
}

}  // namespace vantrel::feeder_window
