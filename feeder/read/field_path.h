#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace vantrel::feeder {

// Paths that name a place in the feeder's JSON in messages, as a reader of
// the file would write them:
//   FieldPath("", "regulator")            -> "regulator"
//   FieldPath("regulator", "ct_primary")  -> "regulator.ct_primary"
//   FieldPath("regulator", "colour 2")    -> "regulator[\"colour 2\"]"
//   ItemPath("sections", 1)               -> "sections[1]"
// A key that is not a plain name (letters, digits, '_', not starting with a
// digit) is written quoted in brackets, so that no key can pass for a path.
std::string FieldPath(std::string_view parent, std::string_view key);
std::string ItemPath(std::string_view parent, std::size_t index);

// A text of the user's, quoted for a message as a JSON string would be:
//   4/0 -> "4/0"    say "hi" -> "say \"hi\""    a<TAB>b -> "a\tb"
// Texts longer than 60 characters are cut there and end in "...".
std::string QuotedText(std::string_view text);

// Names a field may take, quoted and joined as a message lists them:
//   {"end", "uniform"}               -> "\"end\" or \"uniform\""
//   {"copper", "acsr", "aluminium"}  -> "\"copper\", \"acsr\" or \"aluminium\""
std::string QuotedChoices(std::span<const std::string_view> names);

}  // namespace vantrel::feeder
