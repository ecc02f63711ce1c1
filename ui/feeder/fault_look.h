#pragma once

#include <QColor>
#include <QPalette>

class QLabel;
class QWidget;

namespace vantrel::feeder_window {

// How the window marks what the engine refused: a control or cell tinted
// towards red (in light and dark colour schemes alike), and its message in
// a text colour that reads as a warning on the window's background.
QColor FaultTint(const QPalette &palette);
QColor FaultTextColour(const QPalette &palette);

// Gives a label that says what is wrong the fault text colour, plain text
// and word wrap: every fault and state line of the window looks alike.
void StyleFaultLine(QLabel *label);

// Tints a control's background (its Base and Button colours), or gives it
// back the window's colours; its accessible description carries the
// message while marked, so a screen reader says it with the control.
void MarkControl(QWidget *control, bool fault, const QString &message = {});

// The colours of results that are no longer current: the last good results
// stay readable, greyed, until the feeder can be checked again.
QPalette GreyedPalette(const QPalette &palette);

}  // namespace vantrel::feeder_window
