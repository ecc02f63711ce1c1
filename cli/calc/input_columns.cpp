#include "input_columns.h"

#include <string>

#include "cli_errors.h"

namespace vantrel::cli {

namespace {
constexpr std::size_t NotFound = static_cast<std::size_t>(-1);
}

InputColumns::InputColumns(const std::vector<std::string_view> &header) : m_fieldCount(header.size())
{
    m_index.fill(NotFound);
    for (std::size_t field = 0; field < header.size(); ++field) {
        for (std::size_t column = 0; column < InputColumnCount; ++column) {
            if (header[field] != InputColumnNames[column])
                continue;
            // Two columns of one name leave no way to tell which one the
            // engineer meant.
            if (m_index[column] != NotFound)
                throw InputError("column '" + std::string(header[field]) + "' appears more than once");
            m_index[column] = field;
        }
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
}

}  // namespace vantrel::cli
