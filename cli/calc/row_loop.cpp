#include "row_loop.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "cli_errors.h"
#include "row_outcome.h"

namespace vantrel::cli {

namespace {
// Large enough that writing costs little per row, small enough that a
// reader of the output sees results while a big input is still running.
constexpr std::size_t OutputBlockBytes = 64 * 1024;
constexpr std::size_t InputBlockBytes = 64 * 1024;
}  // namespace

RowLoop::RowLoop(RowChecks checks, const ResultWriter &writer, OutputSink &sink, unsigned jobs)
    : m_checks(checks), m_writer(writer), m_sink(sink), m_jobs(jobs), m_reader(*this)
{
}

RowLoop::~RowLoop() = default;

void RowLoop::Feed(std::string_view bytes)
{
    try {
        m_reader.Feed(bytes);
    } catch (const InputError &) {
        WritePending();
        throw;
    }
}

RunStatus RowLoop::Finish()
{
    try {
        m_reader.Finish();
    } catch (const InputError &) {
        WritePending();
        throw;
    }
    if (!m_columns)
        throw InputError("no header row: the input is empty");
    WritePending();
    if (m_parallel)
        m_failedRows = m_parallel->FailedRows();
    return m_failedRows == 0 ? RunStatus::AllRowsComputed : RunStatus::SomeRowsFailed;
}

// Every row before a malformed record goes out, however the output happens
// to be buffered, so that what a failed run leaves behind is predictable.
void RowLoop::WritePending()
{
    if (m_parallel)
        m_parallel->Collect(m_pending, true);
    m_sink.Write(m_pending);
    m_pending.clear();
}

void RowLoop::OnRecord(const std::vector<std::string_view> &fields)
{
    if (!m_columns) {
        InputColumns columns(fields);
        // A header the writer refuses leaves the loop without one.
        m_writer.AppendHeader(columns, m_pending);
        m_columns.emplace(std::move(columns));
        if (m_jobs > 1)
            m_parallel = std::make_unique<ParallelRows>(m_jobs, m_checks, *m_columns, m_writer);
        return;
    }
    ++m_rows;
    if (m_parallel) {
        if (m_parallel->Add(fields))
            m_parallel->Collect(m_pending, false);
        if (m_pending.size() >= OutputBlockBytes) {
            m_sink.Write(m_pending);
            m_pending.clear();
        }
        return;
    }
    if (!AppendRowOutcome(fields, *m_columns, m_checks, m_writer, m_perMileTexts, m_pending))
        ++m_failedRows;
    if (m_pending.size() >= OutputBlockBytes)
        WritePending();
}

void FeedFile(std::FILE *file, RowLoop &loop)
{
    std::vector<char> block(InputBlockBytes);
    for (;;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), file);
        if (got > 0)
            loop.Feed(std::string_view(block.data(), got));
        if (got < block.size()) {
            if (std::ferror(file))
                throw InputError(std::string("cannot read: ") + std::strerror(errno));
            return;
        }
    }
}

}  // namespace vantrel::cli
