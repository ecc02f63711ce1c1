/*
 * Words dial settings for display: SettingText prefixes the number with SettingMark's result, and
 * DialLimitNote explains those marks.
 */
#include "setting_mark.h"

namespace vantrel {

std::string_view SettingMark(bool above, bool below)
{
    // Above wins if both flags are set.
    if (above)
        return ">";
    if (below)
        return "<";
    return "";
}

std::string DialLimitNote()
{
    const std::string volts = std::to_string(DialLimit_V) + " V";
    return "> limited to +" + volts + ", < limited to -" + volts +
           ": the control cannot give the full compensation.";
}

std::string SettingText(std::int32_t setting, bool above, bool below)
{
    // The view is copied because operator+ joins strings, not string_views, before C++26.
    return std::string(SettingMark(above, below)) + std::to_string(setting) + " V";
}

}  // namespace vantrel
