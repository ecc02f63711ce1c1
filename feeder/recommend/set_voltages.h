#pragma once

#include <vector>

namespace vantrel::feeder {

// The set voltages a search tries: every multiple of 0.5 V above zero from
// the low limit to the high limit, both ends included.
//   114 to 126 -> 114, 114.5, ..., 126 (25)   114.2 to 115.9 -> 114.5, 115, 115.5
// Raises FeederError at "limits":
//   114.1 to 114.4 -> "no set voltage (a multiple of 0.5 V) lies between the limits"
//   -3 to 0.4      -> "no set voltage above zero (a multiple of 0.5 V) lies between the limits"
//   0 to 6000      -> "the search tries at most 10,001 set voltages (multiples of 0.5 V), and these limits
//                      hold more"
std::vector<double> SetVoltagesBetween(double low_V, double high_V);

}  // namespace vantrel::feeder
