#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// The control's R and X dials: whole volts from -DialLimit_V to
// +DialLimit_V. Every limit of a setting, every search over settings and
// every text that names the dial's ends takes them from here.
inline constexpr std::int32_t DialLimit_V = 24;

// The mark the window shows before a compensator setting that was limited:
//   limited to +24 (above) -> ">"   limited to -24 (below) -> "<"   neither -> ""
std::string_view SettingMark(bool above, bool below);

// What the marks say, in one sentence:
//   "> limited to +24 V, < limited to -24 V: the control cannot give the full compensation."
std::string DialLimitNote();

// A whole-volt setting with its mark and unit, as every view shows it:
//   (24, above) -> ">24 V"   (-3, neither) -> "-3 V"
std::string SettingText(std::int32_t setting, bool above, bool below);

}  // namespace vantrel
