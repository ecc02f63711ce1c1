#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv_record_reader.h"
#include "input_columns.h"
#include "output_sink.h"
#include "parallel_rows.h"
#include "per_mile_texts.h"
#include "result_writer.h"
#include "row_calculation.h"

namespace vantrel::cli {

// The process exit statuses.
enum class RunStatus {
    AllRowsComputed = 0,
    SomeRowsFailed = 1,  // every row was still written, each failed row with its error
    BadInput = 2,        // usage error, unreadable or malformed input, unwritable output
};

// The calculator over a stream of CSV bytes: the first record is the
// header, every further record gives one output row, in input order. A
// row's VantrelError becomes that row's error column (with the error box's
// period rule) and never stops the rows after it.
//   header + 2 good rows              -> header + 2 results, AllRowsComputed
//   header + good row + "49" current  -> header + result + error row, SomeRowsFailed
//   header only                       -> header only, AllRowsComputed
//   empty input                       -> InputError "no header row: the input is empty"
// Input that cannot be worked through (InputError) ends the run from Feed
// or Finish, after every row before it has gone to the sink.
// With jobs above 1, that many threads compute the rows while this one reads
// and writes; the output, the statuses and the errors are the same as with
// one, row for row and in input order.
class RowLoop final : private RecordSink {
public:
    RowLoop(RowChecks checks, const ResultWriter &writer, OutputSink &sink, unsigned jobs = 1);
    ~RowLoop() override;

    void Feed(std::string_view bytes);
    // Ends the input and writes out what is still gathered.
    RunStatus Finish();

    std::uint64_t RowCount() const { return m_rows; }
    std::uint64_t FailedRowCount() const { return m_failedRows; }

private:
    void OnRecord(const std::vector<std::string_view> &fields) override;
    void WritePending();

    RowChecks m_checks;
    const ResultWriter &m_writer;
    OutputSink &m_sink;
    unsigned m_jobs;
    CsvRecordReader m_reader;
    std::optional<InputColumns> m_columns;
    std::string m_pending;  // output gathered for the sink
    PerMileTexts m_perMileTexts;
    std::unique_ptr<ParallelRows> m_parallel;  // with more than one job, once the header is read
    std::uint64_t m_rows = 0;
    std::uint64_t m_failedRows = 0;
};

// Feeds the whole of `file` to the loop, in blocks. Raises InputError
// "cannot read: Is a directory" and the like when reading fails.
void FeedFile(std::FILE *file, RowLoop &loop);

}  // namespace vantrel::cli
