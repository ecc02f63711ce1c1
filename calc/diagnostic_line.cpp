#include <string>

#include "comp_settings.h"
#include "number_text.h"

namespace vantrel {

std::string DiagnosticLine(const CompSettings &settings, std::string_view separator)
{
    std::string line;
    line.reserve(80);
    line += "r = ";
    line += FormatFixed(settings.ResPerMile, 3, 3, separator);
    line += " ohms/mi; ";
    line += "x = ";
    line += FormatFixed(settings.ReactPerMile, 3, 3, separator);
    line += " ohms/mi; ";
    line += "k = ";
    line += FormatFixed(settings.Factor, 3, 2, separator);
    line += "; ";
    line += "d (cond. spacing) = ";
    line += FormatInteger(settings.SpacingStep);
    return line;
}

}  // namespace vantrel
