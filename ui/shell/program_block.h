#pragma once

namespace vantrel {

class HelpViewer;

// The whole program, run inside an existing QApplication:
//   1. the program's identity (icon, version) and the window's tooltip timing;
//   2. help file "Vantrel.hlp"; 3. title "Vantrel";
//   4. the main window VantrelMainForm (built first, so the main form);
//   5. the About box VantrelaboutForm, built hidden; the Help menu wired;
//   6. the event loop until the main window closes;
//   7. both forms destroyed, the help viewer told to let go of the file.
// Returns the exit status: 0, or 1 when a form could not be built (after an
// "Application Error" box; the event loop then never starts).
int VantrelProgram(HelpViewer &helpViewer);

}  // namespace vantrel
