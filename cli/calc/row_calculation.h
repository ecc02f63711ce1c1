#pragma once

#include <string_view>
#include <vector>

#include "comp_settings.h"
#include "field_read_ahead.h"
#include "input_columns.h"

namespace vantrel::cli {

enum class RowChecks {
    // The window's range checks come first, in the window's order (current,
    // primary voltage, secondary voltage, line length); the first one that
    // fails is the row's error and nothing is corrected.
    Window,
    // No range checks: the row is computed exactly as the Calculate command
    // computes whatever the fields hold.
    None,
};

// One data row, computed. The row's fields are read through `columns`;
// the row must have exactly columns.FieldCount() fields. Raises VantrelError
// with the row's error, checked in this order:
//   a field count other than the header's -> "Row has 10 fields, the header has 11"
//   conductor, size, frequency, connection -> "Unknown size '3 AWG' for conductor copper"
//   (Window) current "49"                  -> "Minimum current rating is 50A."
//   (Window) primary voltage "7200.5"      -> "'7200.5' is not a valid integer value"
//   then the Calculate command's own failures in its reading order, such as
//   spacing "0" -> "Conductor spacing must be greater than zero."
// The message is the core's, before the error box's period rule.
// FieldReadAhead bytes must be readable from the start of every field, as
// the CSV reader delivers them.
CompSettings CalculateRow(const std::vector<std::string_view> &fields, const InputColumns &columns,
                          RowChecks checks);

// CalculateRow's general road, which reads each field as the window's
// Calculate command reads it, from any views. CalculateRow reads the usual
// row's fields once and at once, on a shorter road, and comes here for
// every other row; the two give the same settings, bit for bit, or the
// same error, which the tests compare.
CompSettings CalculateRowFieldByField(const std::vector<std::string_view> &fields,
                                      const InputColumns &columns, RowChecks checks);

}  // namespace vantrel::cli
