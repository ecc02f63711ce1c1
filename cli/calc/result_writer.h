#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "comp_settings.h"
#include "input_columns.h"
#include "output_columns.h"
#include "per_mile_texts.h"

namespace vantrel::cli {

// Writes output rows, one per line ending in LF, appended to a buffer. A
// row's carried fields (CarriedFields) stand around its results as the
// header places them: those before the results' place, the results, then
// the others, each carried field exactly as read (CSV quoting only where
// the field needs it, as every output field; in JSON a string).
class ResultWriter {
public:
    virtual ~ResultWriter() = default;
    // The line before the first row, if the format has one. Raises
    // InputError where the header's carried columns cannot be written in
    // the format.
    virtual void AppendHeader(const InputColumns &columns, std::string &out) const = 0;
    // A computed row, its numbers written as the window writes them, always
    // with "." as the decimal separator:
    //   the window's defaults -> 0, 0, "", "", 18, "0.0685", "0.449",
    //   "6.66666666666667", "0.0456666666666667", "0.299333333333333",
    //   "r = 0.069 ohms/mi; x = 0.449 ohms/mi; k = 6.67; d (cond. spacing) = 18"
    // A mark is ">" for a setting limited to +24, "<" for one limited to -24.
    // `perMile` keeps the texts of the per-mile values between rows.
    void AppendResult(const CompSettings &settings, PerMileTexts &perMile, CarriedFields carried,
                      std::string &out) const
    {
        // Decided here, in line, so that the usual row's own writing has no
        // test of its own to pass.
        if (carried.None()) [[likely]]
            AppendPlainResult(settings, perMile, out);
        else
            AppendCarryingResult(settings, perMile, carried, out);
    }
    // `shownMessage` is the error as the error box shows it (period rule
    // applied); every other output column is empty, and the carried fields
    // are there as on a computed row.
    virtual void AppendError(std::string_view shownMessage, const CarriedFields &carried,
                             std::string &out) const = 0;

protected:
    // AppendResult for a row that carries nothing, and for one that does.
    virtual void AppendPlainResult(const CompSettings &settings, PerMileTexts &perMile,
                                   std::string &out) const = 0;
    virtual void AppendCarryingResult(const CompSettings &settings, PerMileTexts &perMile,
                                      CarriedFields carried, std::string &out) const = 0;
};

// CSV with the header row OutputColumnNames, the carried columns' names
// around it.
//   0,0,,,18,0.0685,0.449,6.66666666666667,...,r = 0.069 ohms/mi; ...,
//   ,,,,,,,,,,,Minimum current rating is 50A.
//   with "id" carried before and "notes" after:
//   id,resistance_setting,...,error,notes
//   R-17,0,0,,,18,...,"shady, by the creek"
std::unique_ptr<ResultWriter> MakeCsvWriter();

// One JSON object per line, no header, keys in OutputColumnNames order, the
// carried columns' names as keys around them in input order. Settings and
// step are numbers, everything else (carried fields too) a string. On an
// error row the three numbers are null and the other strings empty; on a
// good row "error" is "".
//   {"resistance_setting":0,"reactance_setting":0,"resistance_mark":"",...,"error":""}
//   {"resistance_setting":null,...,"detail":"","error":"Minimum current rating is 50A."}
//   {"id":"R-17","resistance_setting":0,...,"error":"","notes":"shady, by the creek"}
// A JSON object holds a key once: AppendHeader raises InputError for a
// carried column's name that appears more than once
//   "column 'notes' appears more than once; a JSON object holds it only once"
std::unique_ptr<ResultWriter> MakeJsonWriter();

}  // namespace vantrel::cli
