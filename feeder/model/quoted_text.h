#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantrel::feeder {

// Texts of the engineer's quoted in a message, wherever the engine finds
// what is wrong with them.

// A text of the user's, quoted for a message as a JSON string would be:
//   4/0 -> "4/0"    say "hi" -> "say \"hi\""    a<TAB>b -> "a\tb"
// Texts longer than 60 characters are cut there and end in "...".
std::string QuotedText(std::string_view text);

// Names a field may take, quoted and joined as a message lists them:
//   {"end", "uniform"}               -> "\"end\" or \"uniform\""
//   {"copper", "acsr", "aluminium"}  -> "\"copper\", \"acsr\" or \"aluminium\""
std::string QuotedChoices(std::span<const std::string_view> names);

}  // namespace vantrel::feeder
