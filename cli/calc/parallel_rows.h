#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "input_columns.h"
#include "result_writer.h"
#include "row_calculation.h"

namespace vantrel::cli {

// Data rows computed by worker threads, in batches, and handed back in input
// order: each row's text is exactly what the row loop writes for it on one
// thread (result, or error with the error box's period rule).
//   Add(row 1) ... Add(row 5000); Collect(out, true) -> out holds rows 1..5000 in order
// At most two batches per worker are out at a time, so memory stays bounded
// whatever the input's size: Add waits when that many are out.
// An exception other than a row's VantrelError (an internal fault) is
// raised from Collect when its batch's turn comes; the workers stop when the
// object goes.
class ParallelRows {
public:
    ParallelRows(unsigned jobs, RowChecks checks, const InputColumns &columns, const ResultWriter &writer);
    ~ParallelRows();
    ParallelRows(const ParallelRows &) = delete;
    ParallelRows &operator=(const ParallelRows &) = delete;

    // Copies one data row's fields into the batch being gathered; true when
    // that filled the batch and sent it to the workers.
    bool Add(const std::vector<std::string_view> &fields);
    // Appends the texts of the finished batches at the front to `out`, in
    // order. With `everything`, first sends the batch being gathered and
    // waits for all.
    void Collect(std::string &out, bool everything);
    // Rows that failed among those collected so far.
    std::uint64_t FailedRows() const { return m_failedRows; }

private:
    struct Batch {
        struct Field {
            std::uint32_t start, end;  // in bytes
        };
        std::string bytes;                        // the rows' texts
        std::vector<Field> fields;                // of every row, one after another
        std::vector<std::uint32_t> fieldCounts;   // fields of each row
        std::string output;
        std::uint64_t failedRows = 0;
        std::exception_ptr fault;
        bool done = false;
    };

    void Send();
    void Work();
    void Compute(Batch &batch, PerMileTexts &perMile) const;

    const RowChecks m_checks;
    const InputColumns &m_columns;
    const ResultWriter &m_writer;
    const std::size_t m_mostOut;

    std::shared_ptr<Batch> m_gathering;
    std::vector<std::shared_ptr<Batch>> m_spare;  // collected batches, their buffers kept for reuse
    std::mutex m_mutex;
    std::condition_variable m_workWaiting;  // a batch to compute, or stop
    std::condition_variable m_batchDone;
    std::deque<std::shared_ptr<Batch>> m_out;      // in input order, done or not
    std::deque<std::shared_ptr<Batch>> m_waiting;  // not yet taken by a worker
    bool m_stopping = false;
    std::uint64_t m_failedRows = 0;
    std::vector<std::thread> m_workers;
};

}  // namespace vantrel::cli
