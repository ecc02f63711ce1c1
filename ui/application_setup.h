#pragma once

namespace vantrel {

class TVantrelMainForm;

// What the application needs before its window is built: the tooltip
// timing of the design. Safe to call more than once.
void PrepareApplication();

// Builds the main window (its creation step included) as the one instance
// VantrelMainForm; the window is not shown yet.
TVantrelMainForm *CreateMainForm();

}  // namespace vantrel
