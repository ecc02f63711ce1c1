#pragma once

#include <QString>

class QWidget;

namespace vantrel {

// The warning box of the field checks: modal, centred on the screen, titled
// "Warning", the warning icon, the message exactly as given (no period
// added, never read as markup) and one "OK" button that is both the default
// and the cancel button, so Enter and Escape close it too. Returns once the
// user has closed it.
//   MessageDlg(form, "Minimum current rating is 50A.")
void MessageDlg(QWidget *owner, const QString &message);

}  // namespace vantrel
