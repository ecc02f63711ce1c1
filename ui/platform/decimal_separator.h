#pragma once

#include <string>

namespace vantrel {

// The first character of the user's decimal symbol from the system's
// numeric settings, as UTF-8; "." when the system gives none.
//   LC_NUMERIC=de_DE.UTF-8 -> ","     LANG=en_US.UTF-8 -> "."     LANG=C -> "."
std::string UserDecimalSeparator();

}  // namespace vantrel
