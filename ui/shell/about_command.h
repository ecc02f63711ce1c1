#pragma once

namespace vantrel {

class TVantrelaboutForm;

// The About command: sets ProgramIcon's height, then its width, to the size
// its picture reports (32 x 32, not the designed 33 x 33), then shows the box
// modally and ignores the result.
void RunAboutCommand(TVantrelaboutForm &form);

}  // namespace vantrel
