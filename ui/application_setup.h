#pragma once

namespace vantrel {

class TVantrelMainForm;

// What the application needs before its window is built: the style with
// the design's tooltip timing and drop-down lists. Safe to call more than once.
void PrepareApplication();

// Builds the main window (its creation step included) as the one instance
// VantrelMainForm; the window is not shown yet.
TVantrelMainForm *CreateMainForm();

}  // namespace vantrel
