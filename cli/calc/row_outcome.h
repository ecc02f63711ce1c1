#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input_columns.h"
#include "per_mile_texts.h"
#include "result_writer.h"
#include "row_calculation.h"

namespace vantrel::cli {

// One data row from fields to output, the one place where a row's error is
// caught: the computed settings, or the row's error as the error box shows
// it (the period rule applied), appended to `out` by `writer`. Returns
// whether the row was computed. The serial loop and every thread of the
// parallel one go through here, so a row comes out the same either way.
bool AppendRowOutcome(const std::vector<std::string_view> &fields, const InputColumns &columns,
                      RowChecks checks, const ResultWriter &writer, PerMileTexts &perMile, std::string &out);

}  // namespace vantrel::cli
