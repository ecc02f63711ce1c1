#pragma once

#include <QString>

#include <cstdint>
#include <variant>

namespace vantrel {

// The five commands the program sends to its help viewer, with the numbers
// they have always had.
enum class HelpCommandId : std::uint32_t {
    Context = 1,        // show the topic of a context number; 0 is the contents topic
    Quit = 2,           // the program no longer needs the help file
    Contents = 3,       // show the contents topic
    HelpOnHelp = 4,     // show how to use the viewer
    PartialKey = 0x105  // open the keyword search with the given keyword
};

// A command's data: a number for every command but the keyword search, whose
// data is the keyword text. The menu sends an empty keyword, which opens the
// search with nothing typed. Holding the text itself, not an address, keeps a
// command safe to copy, record and compare.
//   Contents   -> HelpData{0u}
//   Context    -> HelpData{0u} (F1 while a menu is open)
//   PartialKey -> HelpData{QString()}
using HelpData = std::variant<std::uint32_t, QString>;

// The number of a command's data, 0 for a keyword.
inline std::uint32_t HelpNumber(const HelpData &data)
{
    const auto *number = std::get_if<std::uint32_t>(&data);
    return number ? *number : 0;
}

// The keyword of a command's data, empty for a number.
inline QString HelpKeyword(const HelpData &data)
{
    const auto *text = std::get_if<QString>(&data);
    return text ? *text : QString();
}

}  // namespace vantrel
