#pragma once

#include <string>
#include <vector>

#include "extended.h"

namespace vantrel::feeder {

// Numbers as the feeder writers print them, always with "." as the decimal
// point and never with the C library's locale.

// A fixed number of decimals, rounded half up (away from zero) as judged on
// the shortest decimal form that reads back as the value, and no minus sign
// on a value that shows as zero:
//   (121.996, 2) -> "122.00"   (3.5, 3) -> "3.500"   (-0.001, 2) -> "0.00"
//   (122.425, 2) -> "122.43"   (0.125, 2) -> "0.13"  (-0.005, 2) -> "-0.01"
//   (-2.5, 1) -> "-2.5"   (1e20, 0) -> "100000000000000000000"
// Non-finite values (which no check lets through) -> "nan", "inf", "-inf";
// a value whose digits would run past 390 characters keeps its shortest
// exact form: (1e300, 200) -> "1e+300".
std::string FixedText(double value, int decimals);

// The largest number of that many decimals that is not above the value
// (as judged by FixedText, on the shortest decimal that reads back as it),
// for a bound the reader may rely on: "at least 0.62 V".
//   (0.625, 2) -> "0.62"   (0.62, 2) -> "0.62"   (0.6299, 2) -> "0.62"
//   (0.001, 2) -> "0.00"   (-0.001, 2) -> "-0.01"   (2, 2) -> "2.00"
std::string FixedTextAtMost(double value, int decimals);

// An input number as the user would have typed it: up to 15 significant
// digits, trailing zeros dropped (the calculator's general format):
//   7620 -> "7620"   0.306 -> "0.306"   0.625 -> "0.625"   1e-7 -> "1E-7"
std::string InputText(Extended value);
std::string InputText(double value);

// A tap position with its sign: 4 -> "+4", -3 -> "-3", 0 -> "0".
std::string TapText(int tap);

// Taps low to high as a reader scans them: runs of three or more as "a to
// b", others one by one.
//   {3, 4, 5} -> "+3 to +5"   {3, 5} -> "+3, +5"   {-1, 0, 1, 3} -> "-1 to +1, +3"   {2} -> "+2"
std::string TapsText(const std::vector<int> &taps);

}  // namespace vantrel::feeder
