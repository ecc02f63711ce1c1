#include "row_outcome.h"

#include "vantrel_error.h"

namespace vantrel::cli {

bool AppendRowOutcome(const std::vector<std::string_view> &fields, const InputColumns &columns,
                      RowChecks checks, const ResultWriter &writer, PerMileTexts &perMile, std::string &out)
{
    CompSettings settings;
    try {
        settings = CalculateRow(fields, columns, checks);
    } catch (const VantrelError &error) {
        writer.AppendError(WithErrorPeriod(error.Message()), CarriedFields(fields, columns), out);
        return false;
    }
    // Formed at the call, so that a row without carried fields costs only
    // the look at the header's carried columns.
    writer.AppendResult(settings, perMile, CarriedFields(fields, columns), out);
    return true;
}

}  // namespace vantrel::cli
