#pragma once

#include <string_view>

namespace vantrel {

// The mark the window shows before a compensator setting that was limited:
//   limited to +24 (above) -> ">"   limited to -24 (below) -> "<"   neither -> ""
std::string_view SettingMark(bool above, bool below);

}  // namespace vantrel
