#include "application_setup.h"

#include "main_form.h"
#include "platform/application_hint.h"

namespace vantrel {

void PrepareApplication()
{
    InstallTooltipTiming();
}

TVantrelMainForm *CreateMainForm()
{
    VantrelMainForm = new TVantrelMainForm;
    VantrelMainForm->setAttribute(Qt::WA_DeleteOnClose);
    return VantrelMainForm;
}

}  // namespace vantrel
