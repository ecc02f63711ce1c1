// vantrel-calc's CSV reader and row loop on any bytes. The first byte picks
// the run: bit 0 --raw, bit 1 --json, bit 2 puts the usual header in front
// of the rest, bits 3-7 the size of the pieces the bytes are fed in.
//
// Properties:
// - the run ends with "all rows computed", "some rows failed" or an input
//   error, never another exception;
// - fed in pieces it gives exactly what it gives fed at once, and so it
//   does with two jobs computing the rows;
// - no row is lost: the output holds one row for every record after the
//   header, up to the point where malformed input stops the run;
// - each output row equals the row that record gives when it is computed
//   alone (the header and that record, written out afresh), and the status
//   says "some rows failed" exactly when one of them failed;
// - JSON output is valid UTF-8 with one object per line;
// - CSV output, read back, holds every carried field of every record as the
//   input had it, in its place around the results.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli_errors.h"
#include "csv_record_reader.h"
#include "fuzz_check.h"
#include "input_columns.h"
#include "output_sink.h"
#include "result_writer.h"
#include "row_calculation.h"
#include "row_loop.h"

namespace {

using vantrel::cli::RowChecks;
using vantrel::cli::RunStatus;
using vantrel::fuzz::Require;

constexpr std::string_view UsualHeader =
    "spacing_ab,spacing_bc,spacing_ac,conductor,size,frequency,connection,ct_primary,volt_primary,"
    "volt_secondary,line_length\n";

struct Run {
    std::string output;
    std::optional<RunStatus> status;  // empty when an input error ended the run
    std::string inputError;
};

Run RunRows(std::string_view csv, RowChecks checks, bool json, std::size_t piece, unsigned jobs = 1)
{
    const auto writer = json ? vantrel::cli::MakeJsonWriter() : vantrel::cli::MakeCsvWriter();
    vantrel::cli::StringSink sink;
    Run run;
    try {
        vantrel::cli::RowLoop loop(checks, *writer, sink, jobs);
        if (piece == 0) {
            loop.Feed(csv);
        } else {
            // Pieces of varying size, so that every kind of boundary comes up.
            std::size_t size = piece;
            while (!csv.empty()) {
                const std::size_t n = std::min(size, csv.size());
                loop.Feed(csv.substr(0, n));
                csv.remove_prefix(n);
                size = size % 7 + 1;
            }
        }
        run.status = loop.Finish();
    } catch (const vantrel::cli::InputError &error) {
        run.inputError = error.what();
    }
    run.output = sink.Text();
    return run;
}

class RecordCollector final : public vantrel::cli::RecordSink {
public:
    void OnRecord(const std::vector<std::string_view> &fields) override
    {
        // The read-ahead the reader promises, touched byte by byte so that
        // the address sanitizer checks the promise.
        for (const std::string_view field : fields)
            for (std::size_t i = 0; i < vantrel::cli::FieldReadAhead; ++i)
                touched += static_cast<unsigned char>(field.data()[i]);
        records.emplace_back(fields.begin(), fields.end());
    }
    std::vector<std::vector<std::string>> records;
    unsigned touched = 0;
};

// The records the reader delivers before it stops, if it does.
std::vector<std::vector<std::string>> ReadRecords(std::string_view csv)
{
    RecordCollector collector;
    vantrel::cli::CsvRecordReader reader(collector);
    try {
        reader.Feed(csv);
        reader.Finish();
    } catch (const vantrel::cli::InputError &) {
    }
    return std::move(collector.records);
}

std::string WriteRecord(const std::vector<std::string> &fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        line += '"';
        for (const char c : fields[i]) {
            if (c == '"')
                line += '"';
            line += c;
        }
        line += '"';
    }
    return line + "\r\n";
}

// The run on the header alone finishes: the columns are there, and the
// format can write the carried ones.
bool HeaderAccepted(const std::vector<std::string> &header, RowChecks checks, bool json)
{
    return RunRows(WriteRecord(header), checks, json, 0).status.has_value();
}

// Each output record read back holds the carried fields of its input
// record: those before the results first, the rest after the twelve output
// columns.
void RequireCarriedFields(const std::vector<std::vector<std::string>> &input, std::string_view output)
{
    const std::vector<std::string_view> header(input.front().begin(), input.front().end());
    const vantrel::cli::InputColumns columns(header);
    const std::vector<std::vector<std::string>> records = ReadRecords(output);
    Require(records.size() == input.size(), "output records do not match the input records");
    const std::size_t outputColumns = vantrel::cli::OutputColumnNames.size();
    for (std::size_t r = 0; r < input.size(); ++r) {
        const std::vector<std::string> &in = input[r];
        const std::vector<std::string> &out = records[r];
        Require(out.size() == columns.Carried().size() + outputColumns, "an output record of another width");
        for (std::size_t k = 0; k < columns.Carried().size(); ++k) {
            const std::size_t from = columns.Carried()[k];
            std::string expected = r == 0             ? std::string(columns.CarriedName(k))
                                   : from < in.size() ? in[from]
                                                      : std::string();
            const std::size_t at = k < columns.CarriedBefore() ? k : k + outputColumns;
            // Read back, the output loses a byte order mark at its very
            // start, as the input lost its own.
            if (r == 0 && at == 0 && expected.starts_with("\xEF\xBB\xBF") &&
                !out[at].starts_with("\xEF\xBB\xBF"))
                expected.erase(0, 3);
            Require(out[at] == expected, "a carried field that differs from the input's",
                    out[at] + " / " + expected);
        }
    }
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        std::uint32_t code = c;
        if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07u;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0Fu;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1Fu;
        } else if (c >= 0x80) {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t flags = data[0];
    const RowChecks checks = (flags & 1u) != 0 ? RowChecks::None : RowChecks::Window;
    const bool json = (flags & 2u) != 0;
    std::string csv = (flags & 4u) != 0 ? std::string(UsualHeader) : std::string();
    csv.append(reinterpret_cast<const char *>(data) + 1, size - 1);
    const std::size_t piece = (flags >> 3) + 1u;

    const Run whole = RunRows(csv, checks, json, 0);
    const Run pieces = RunRows(csv, checks, json, piece);
    Require(pieces.output == whole.output, "output depends on how the input is fed");
    Require(pieces.status == whole.status && pieces.inputError == whole.inputError,
            "outcome depends on how the input is fed", pieces.inputError + " / " + whole.inputError);
    const Run twoJobs = RunRows(csv, checks, json, piece, 2);
    Require(twoJobs.output == whole.output, "output depends on the number of jobs");
    Require(twoJobs.status == whole.status && twoJobs.inputError == whole.inputError,
            "outcome depends on the number of jobs", twoJobs.inputError + " / " + whole.inputError);
    if (whole.status)
        Require(*whole.status == RunStatus::AllRowsComputed || *whole.status == RunStatus::SomeRowsFailed,
                "a status other than 0 or 1 from a finished run");
    if (json)
        Require(IsUtf8(whole.output), "JSON output that is not UTF-8");

    const std::vector<std::vector<std::string>> records = ReadRecords(csv);
    if (records.empty() || !HeaderAccepted(records.front(), checks, json)) {
        Require(!whole.status, "a run without a usable header finished");
        Require(whole.output.empty(), "output from a run without a usable header");
        return 0;
    }

    const std::string header = WriteRecord(records.front());
    const Run headerOnly = RunRows(header, checks, json, 0);
    std::string expected = headerOnly.output;
    bool anyFailed = false;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const Run alone = RunRows(header + WriteRecord(records[i]), checks, json, 0);
        Require(alone.status.has_value(), "a single record, written out afresh, is not readable", alone.inputError);
        anyFailed = anyFailed || *alone.status == RunStatus::SomeRowsFailed;
        Require(alone.output.starts_with(headerOnly.output), "a row alone without the header line");
        const std::string_view row = std::string_view(alone.output).substr(headerOnly.output.size());
        Require(!row.empty() && row.back() == '\n', "a record alone gives no row");
        if (json)
            Require(std::count(row.begin(), row.end(), '\n') == 1, "a JSON row that is not one line");
        expected += row;
    }

    Require(whole.output == expected, "a lost row, or a row that differs from the same row computed alone",
            whole.output + "\n--- expected ---\n" + expected);
    if (whole.status)
        Require((*whole.status == RunStatus::SomeRowsFailed) == anyFailed, "the status does not match the rows");
    if (!json && whole.status)
        RequireCarriedFields(records, whole.output);
    return 0;
}
