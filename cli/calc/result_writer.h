#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "comp_settings.h"
#include "per_mile_texts.h"

namespace vantrel::cli {

inline constexpr std::array<std::string_view, 12> OutputColumnNames = {
    "resistance_setting", "reactance_setting", "resistance_mark", "reactance_mark",
    "spacing_step",       "r_per_mile",        "x_per_mile",      "factor",
    "resistance_volts",   "reactance_volts",   "detail",          "error"};

// Writes output rows, one per line ending in LF, appended to a buffer.
class ResultWriter {
public:
    virtual ~ResultWriter() = default;
    // The line before the first row, if the format has one.
    virtual void AppendHeader(std::string &out) const = 0;
    // A computed row, its numbers written as the window writes them, always
    // with "." as the decimal separator:
    //   the window's defaults -> 0, 0, "", "", 18, "0.0685", "0.449",
    //   "6.66666666666667", "0.0456666666666667", "0.299333333333333",
    //   "r = 0.069 ohms/mi; x = 0.449 ohms/mi; k = 6.67; d (cond. spacing) = 18"
    // A mark is ">" for a setting limited to +24, "<" for one limited to -24.
    // `perMile` keeps the texts of the per-mile values between rows.
    virtual void AppendResult(const CompSettings &settings, PerMileTexts &perMile, std::string &out) const = 0;
    // `shownMessage` is the error as the error box shows it (period rule
    // applied); every other column is empty.
    virtual void AppendError(std::string_view shownMessage, std::string &out) const = 0;
};

// CSV with the header row OutputColumnNames.
//   0,0,,,18,0.0685,0.449,6.66666666666667,...,r = 0.069 ohms/mi; ...,
//   ,,,,,,,,,,,Minimum current rating is 50A.
std::unique_ptr<ResultWriter> MakeCsvWriter();

// One JSON object per line, no header, keys in OutputColumnNames order.
// Settings and step are numbers, everything else a string. On an error row
// the three numbers are null and the other strings empty; on a good row
// "error" is "".
//   {"resistance_setting":0,"reactance_setting":0,"resistance_mark":"",...,"error":""}
//   {"resistance_setting":null,...,"detail":"","error":"Minimum current rating is 50A."}
std::unique_ptr<ResultWriter> MakeJsonWriter();

}  // namespace vantrel::cli
