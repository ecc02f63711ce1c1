#pragma once

#include <cstddef>

namespace vantrel::cli {

// The bytes readable from the start of every field the CSV reader delivers
// (the field's own and whatever follows it), so that a short field can be
// loaded in one piece of fixed size and then cut to its length, with no
// branch on the length.
inline constexpr std::size_t FieldReadAhead = 16;

}  // namespace vantrel::cli
