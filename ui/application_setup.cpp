#include "application_setup.h"

#include "main_form.h"
#include "platform/application_style.h"

namespace vantrel {

void PrepareApplication()
{
    InstallApplicationStyle();
}

TVantrelMainForm *CreateMainForm()
{
    VantrelMainForm = new TVantrelMainForm;
    VantrelMainForm->setAttribute(Qt::WA_DeleteOnClose);
    return VantrelMainForm;
}

}  // namespace vantrel
