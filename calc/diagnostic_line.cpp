#include <cstring>
#include <string>

#include "comp_settings.h"
#include "decimal_digits.h"
#include "number_text.h"
#include "number_text_builder.h"

namespace vantrel {

namespace {

// The line's words, between its four numbers.
constexpr std::string_view BeforeR = "r = ";
constexpr std::string_view BeforeX = " ohms/mi; x = ";
constexpr std::string_view BeforeK = " ohms/mi; k = ";
constexpr std::string_view BeforeStep = "; d (cond. spacing) = ";

char *Put(char *at, std::string_view text)
{
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

static_assert(DiagnosticLineRoom >= BeforeR.size() + BeforeX.size() + BeforeK.size() + BeforeStep.size() +
                                        NumberTextBuilder::Room + IntegerRoom);

}  // namespace

char *WriteDiagnosticLine(char *at, std::string_view resPerMile, std::string_view reactPerMile,
                          const DecimalDigits &factor, std::int32_t spacingStep, char separator)
{
    at = Put(at, BeforeR);
    at = Put(at, resPerMile);
    at = Put(at, BeforeX);
    at = Put(at, reactPerMile);
    at = Put(at, BeforeK);
    at += WriteFixed(at, factor, 3, 2, separator);
    at = Put(at, BeforeStep);
    return at + WriteInteger(at, spacingStep);
}

// Any separator, one byte or more, as the window's locale has it.
std::string DiagnosticLine(const CompSettings &settings, std::string_view separator)
{
    std::string line;
    line.reserve(80 + NumberTextBuilder::Room);
    line += BeforeR;
    line += FormatFixed(settings.ResPerMile, 3, 3, separator);
    line += BeforeX;
    line += FormatFixed(settings.ReactPerMile, 3, 3, separator);
    line += BeforeK;
    line += FormatFixed(settings.Factor, 3, 2, separator);
    line += BeforeStep;
    line += FormatInteger(settings.SpacingStep);
    return line;
}

}  // namespace vantrel
