/*
 * Picks the limit mark; `above` wins if both are set.
 */
#include "setting_mark.h"

namespace vantrel {

std::string_view SettingMark(bool above, bool below)
{
    if (above)
        return ">";
    if (below)
        return "<";
    return "";
}

}  // namespace vantrel
