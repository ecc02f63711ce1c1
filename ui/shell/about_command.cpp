/*
 * Fits the About box's icon to its picture, height before width, each time the box is opened.
 */
#include "about_command.h"

#include "about_form.h"
#include "image_box.h"

namespace vantrel {

void RunAboutCommand(TVantrelaboutForm &form)
{
    ImageBox &icon = *form.ProgramIcon;
    icon.resize(icon.width(), icon.Picture().Height());
    icon.resize(icon.Picture().Width(), icon.height());
    form.ShowModal();
}

}  // namespace vantrel
