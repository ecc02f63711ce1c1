#pragma once

#include <string>

namespace vantrel::feeder {

// A value written against a limit it is said to lie below or above: in the
// fewest decimals, `decimals` at least, whose figure lies on the value's
// own side of the limit, so that a text never calls a value below a limit
// that its printed figure equals or passes. A value equal to the limit has
// `decimals`.
//   (125.996, 126, 2) -> "125.996"   (126.75, 126, 2) -> "126.75"
//   (126.004, 126, 2) -> "126.004"   (126, 126, 2) -> "126.00"
//   (100.04, 100, 0) -> "100.04"     (185.3, 100, 0) -> "185"
std::string DecidingText(double value, double limit, int decimals);

}  // namespace vantrel::feeder
