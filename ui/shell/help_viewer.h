#pragma once

#include <QString>

#include "help_command.h"

class QWidget;

namespace vantrel {

// Whatever shows the help file. The program's own help window implements it;
// tests substitute a recorder.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;

    // Carries out one command for a help file named as the program names it
    // ("Vantrel.hlp", no directory). owner is the window the viewer belongs
    // to, or none. Returns false when the command could not be served; the
    // program ignores the answer.
    virtual bool Execute(QWidget *owner, const QString &helpFile, HelpCommandId command,
                         const HelpData &data) = 0;
};

}  // namespace vantrel
