/*
 * Passes result bytes to a C stream and turns a short write or failed flush into OutputError.
 */
#include "output_sink.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "cli_errors.h"

namespace vantrel::cli {

void FileSink::Write(std::string_view bytes)
{
    if (bytes.empty())
        return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
        throw OutputError(std::string("cannot write the results: ") + std::strerror(errno));
}

void FileSink::Flush()
{
    // ferror catches an earlier failed write even when nothing is left to flush.
    if (std::fflush(m_file) != 0 || std::ferror(m_file))
        throw OutputError(std::string("cannot write the results: ") + std::strerror(errno));
}

}  // namespace vantrel::cli
