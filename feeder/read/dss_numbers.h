#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::feeder {

// A number as OpenDSS reads one: the whole text as a decimal number, else
// as reverse-Polish arithmetic (numbers pushed; + - * / ^ combine the two
// on top, y op x; sqr sqrt inv ln exp log10 on the top one; sin cos tan
// asin acos atan in degrees; atan2 pi swap rollup rolldn), its value the
// top of the stack. Only finite results count.
//   "1e-4" -> 0.0001   "8 1000 /" -> 0.008   "0.00625 -1 * 1 +" -> 0.99375
//   "3 sqrt" -> 1.7320508075688772   "abc", "1 /", "1 0 /" -> none
std::optional<double> DssNumber(std::string_view text);

// A whole number: a number with no fraction, within the range of int.
//   "3" -> 3   "3.0" -> 3   "2.5", "1e20" -> none
std::optional<int> DssWhole(std::string_view text);

// Yes or no as OpenDSS reads them, by the first letter: y, t -> yes; n, f -> no.
//   "Yes" -> true   "false" -> false   "maybe", "" -> none
std::optional<bool> DssYesNo(std::string_view text);

// A symmetric matrix of `order` rows, rows separated by '|', each row the
// lower triangle (i + 1 numbers in row i) or the whole row (`order`
// numbers); every value is mirrored across the diagonal, so a later row
// overwrites what an earlier one put there, as OpenDSS reads them. The
// values row by row, or why not:
//   ("1 | 2 3", 2) -> {1, 2, 2, 3}
//   ("1 | 2 3", 3) -> error "has 2 rows where 3 are needed (one per phase)"
struct DssMatrix {
    std::vector<double> values;
    std::string error;
};
DssMatrix ParseDssMatrix(std::string_view text, int order);

}  // namespace vantrel::feeder
