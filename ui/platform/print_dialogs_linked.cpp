/*
 * Answers PrintDialogs() with the linked-in maker, so no module is loaded.
 */
#include "print_dialogs.h"

namespace vantrel {

const PrintDialogMaker &PrintDialogs()
{
    return QtPrintDialogs();
}

}  // namespace vantrel
