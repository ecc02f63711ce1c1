#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "quoted_text.h"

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

}  // namespace vantrel::feeder
