// The module vantrel_print_dialogs: Qt's print dialogs, loaded by the
// program the first time it needs one.
#include <QtGlobal>

#include "print_dialogs.h"

extern "C" Q_DECL_EXPORT const vantrel::PrintDialogMaker *VantrelPrintDialogs()
{
    return &vantrel::QtPrintDialogs();
}
