#include "input_columns.h"

#include <algorithm>
#include <string>

#include "cli_errors.h"
#include "output_columns.h"

namespace vantrel::cli {

namespace {
constexpr std::size_t NotFound = static_cast<std::size_t>(-1);
}

InputColumns::InputColumns(const std::vector<std::string_view> &header) : m_fieldCount(header.size())
{
    m_index.fill(NotFound);
    std::size_t firstRead = NotFound;
    std::string outputName;  // the first carried column named as an output column
    for (std::size_t field = 0; field < header.size(); ++field) {
        const auto read = std::find(InputColumnNames.begin(), InputColumnNames.end(), header[field]);
        if (read == InputColumnNames.end()) {
            if (outputName.empty() && std::find(OutputColumnNames.begin(), OutputColumnNames.end(),
                                                header[field]) != OutputColumnNames.end())
                outputName = header[field];
            m_carried.push_back(field);
            m_carriedNames.emplace_back(header[field]);
            if (firstRead == NotFound)
                ++m_carriedBefore;
            continue;
        }
        const auto column = static_cast<std::size_t>(read - InputColumnNames.begin());
        // Two columns of one name leave no way to tell which one the
        // engineer meant.
        if (m_index[column] != NotFound)
            throw InputError("column '" + std::string(header[field]) + "' appears more than once");
        m_index[column] = field;
        if (firstRead == NotFound)
            firstRead = field;
    }
    std::string missing;
    for (std::size_t column = 0; column < InputColumnCount; ++column) {
        if (m_index[column] != NotFound)
            continue;
        missing += missing.empty() ? "" : ", ";
        missing += InputColumnNames[column];
    }
    if (!missing.empty())
        throw InputError(missing.find(',') == std::string::npos ? "missing column: " + missing
                                                                  : "missing columns: " + missing);
    // Two fields of one name in an output row: a reader of the output could
    // take the carried one for the result.
    if (!outputName.empty())
        throw InputError("column '" + outputName + "' has the name of an output column; rename it");
}

}  // namespace vantrel::cli
