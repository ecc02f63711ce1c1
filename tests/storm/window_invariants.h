#pragma once

#include <QStringList>

#include "calculation_witness.h"

namespace vantrel {
class TVantrelMainForm;
}

// What must hold in the window after every completed user action. Returns
// one line per thing that does not:
//  - the window is shown, no box or popup is left open, no button is drawn
//    pressed, every radio group has exactly one button selected;
//  - A always shows its selected item; B and C follow the arrangement:
//    "Single Phase"/"Symmetrical Triangular": B and C show A's text at A's
//    index, disabled with their labels; "Regular Flat Spacing": B shows A's
//    text at A's index, C twice A's value, disabled with their labels;
//    "Other": B, C and their labels enabled;
//  - the chosen conductor type's label and list enabled, the other pair
//    disabled; both lists show a selected item;
//  - the result labels show the starting blanks, per-mile values of a table
//    row (r and x at 60 or 50 Hz) or whole numbers from -24 to 24, exactly
//    as `expected` says, with at most one mark of each pair;
//  - the line length holds at most 5 characters.
//  - while the focus is outside a radio group, its selected button is the
//    group's only tab stop;
//  - the status line is empty, shows the hint of a shown field or menu item,
//    or (in the diagnostic mode) the last calculation's diagnostic line.
QStringList CheckWindowInvariants(vantrel::TVantrelMainForm &form, const ShownResults &expected,
                                  const QString &lastDiagnosticLine);
