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
        writer.AppendError(WithErrorPeriod(error.Message()), out);
        return false;
    }
    writer.AppendResult(settings, perMile, out);
    return true;
}

}  // namespace vantrel::cli
