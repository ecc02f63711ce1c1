#include "parallel_rows.h"

#include "row_outcome.h"

namespace vantrel::cli {

namespace {

// Large enough that handing a batch over costs little per row, small enough
// that the output starts soon and the batches out take a few hundred kilobytes.
constexpr std::size_t BatchRows = 128;
constexpr std::size_t BatchBytes = 8 * 1024;

}  // namespace

ParallelRows::ParallelRows(unsigned jobs, RowChecks checks, const InputColumns &columns,
                           const ResultWriter &writer)
    : m_checks(checks), m_columns(columns), m_writer(writer), m_mostOut(2 * std::size_t{jobs})
{
    m_workers.reserve(jobs);
    for (unsigned i = 0; i < jobs; ++i) m_workers.emplace_back([this] { Work(); });
}

ParallelRows::~ParallelRows()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_workWaiting.notify_all();
    for (std::thread &worker : m_workers) worker.join();
}

bool ParallelRows::Add(const std::vector<std::string_view> &fields)
{
    if (!m_gathering) {
        if (m_spare.empty()) {
            m_gathering = std::make_shared<Batch>();
            m_gathering->bytes.reserve(BatchBytes + 4096);
            m_gathering->fields.reserve(BatchRows * 16);
            m_gathering->fieldCounts.reserve(BatchRows);
            m_gathering->output.reserve(BatchRows * 512);  // a row is about 200 bytes in CSV, 400 in JSON
        } else {
            m_gathering = std::move(m_spare.back());
            m_spare.pop_back();
        }
    }
    Batch &batch = *m_gathering;
    const auto base = static_cast<std::uint32_t>(batch.bytes.size());
    // A row read straight from the input lies in one piece, its fields one
    // comma apart: it is copied in one go.
    bool onePiece = !fields.empty();
    for (std::size_t i = 1; i < fields.size() && onePiece; ++i)
        onePiece = fields[i].data() == fields[i - 1].data() + fields[i - 1].size() + 1;
    if (onePiece) {
        const char *const first = fields.front().data();
        batch.bytes.append(first, static_cast<std::size_t>(fields.back().data() + fields.back().size() - first));
        for (const std::string_view field : fields) {
            const auto start = base + static_cast<std::uint32_t>(field.data() - first);
            batch.fields.push_back({start, start + static_cast<std::uint32_t>(field.size())});
        }
    } else {
        for (const std::string_view field : fields) {
            const auto start = static_cast<std::uint32_t>(batch.bytes.size());
            batch.bytes += field;
            batch.fields.push_back({start, static_cast<std::uint32_t>(batch.bytes.size())});
        }
    }
    batch.fieldCounts.push_back(static_cast<std::uint32_t>(fields.size()));
    if (batch.fieldCounts.size() < BatchRows && batch.bytes.size() < BatchBytes)
        return false;
    Send();
    return true;
}

void ParallelRows::Send()
{
    std::shared_ptr<Batch> batch = std::move(m_gathering);
    // Zeros behind the last row give its fields their read-ahead.
    batch->bytes.append(FieldReadAhead, '\0');
    std::unique_lock lock(m_mutex);
    // Bounded: the caller collects the oldest before more go out.
    m_batchDone.wait(lock, [this] { return m_out.size() < m_mostOut || m_out.front()->done; });
    m_out.push_back(batch);
    m_waiting.push_back(batch);
    lock.unlock();
    m_workWaiting.notify_one();
}

void ParallelRows::Collect(std::string &out, bool everything)
{
    if (everything && m_gathering)
        Send();
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_out.empty())
            return;
        if (!m_out.front()->done) {
            if (!everything)
                return;
            m_batchDone.wait(lock, [this] { return m_out.front()->done; });
        }
        const std::shared_ptr<Batch> batch = m_out.front();
        m_out.pop_front();
        lock.unlock();
        m_batchDone.notify_all();  // room for one more out
        if (batch->fault)
            std::rethrow_exception(batch->fault);
        if (out.empty())
            out.swap(batch->output);  // the batch takes the empty buffer back for its next use
        else
            out += batch->output;
        m_failedRows += batch->failedRows;
        batch->bytes.clear();
        batch->fields.clear();
        batch->fieldCounts.clear();
        batch->output.clear();
        batch->failedRows = 0;
        batch->done = false;
        m_spare.push_back(batch);
        lock.lock();
    }
}

void ParallelRows::Work()
{
    PerMileTexts perMile;  // each worker keeps its own
    for (;;) {
        std::shared_ptr<Batch> batch;
        {
            std::unique_lock lock(m_mutex);
            m_workWaiting.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
            if (m_stopping)
                return;
            batch = m_waiting.front();
            m_waiting.pop_front();
        }
        try {
            Compute(*batch, perMile);
        } catch (...) {
            batch->fault = std::current_exception();
        }
        {
            const std::lock_guard lock(m_mutex);
            batch->done = true;
        }
        m_batchDone.notify_all();
    }
}

// What RowLoop does for one row on one thread, row after row.
void ParallelRows::Compute(Batch &batch, PerMileTexts &perMile) const
{
    std::vector<std::string_view> fields;
    std::size_t field = 0;
    for (const std::uint32_t count : batch.fieldCounts) {
        fields.clear();
        for (std::uint32_t i = 0; i < count; ++i, ++field) {
            const Batch::Field &span = batch.fields[field];
            fields.emplace_back(batch.bytes.data() + span.start, span.end - span.start);
        }
        if (!AppendRowOutcome(fields, m_columns, m_checks, m_writer, perMile, batch.output))
            ++batch.failedRows;
    }
}

}  // namespace vantrel::cli
