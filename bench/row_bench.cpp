#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "output_sink.h"
#include "result_writer.h"
#include "row_loop.h"

// A whole row, read to written: CSV bytes in, result bytes out, through the
// row loop that vantrel-calc runs, without the files around it; the time is
// per row. Two inputs: varied rows as a utility keeps them (the figure that
// counts), and the worked examples over and over, which keep every cache and
// every branch predictor of the machine warm. Two more show what a
// spreadsheet's habits cost on the varied rows: a regulator ID in front and
// a note behind, carried through (Carried), and the names spelled in
// another case, "Copper", "ACSR", "mcm", "Wye" (OtherCase).

namespace {

using namespace vantrel::cli;
__extension__ typedef unsigned __int128 Wide;

constexpr std::string_view Header =
    "spacing_ab,spacing_bc,spacing_ac,conductor,size,frequency,connection,ct_primary,volt_primary,"
    "volt_secondary,line_length\n";
constexpr std::string_view CarriedHeader =
    "regulator_id,spacing_ab,spacing_bc,spacing_ac,conductor,size,frequency,connection,ct_primary,"
    "volt_primary,volt_secondary,line_length,notes\n";

enum class Input { Varied, Worked, Carried, OtherCase };
constexpr std::string_view WorkedExamples[] = {
    "18,18,18,copper,1000 MCM,60,single-phase,200,7200,120,0.100\n",
    "36,36,36,copper,4/0 AWG,60,wye,600,7620,120,3\n",
    "60,60,60,acsr,1272.0 MCM,60,delta-lag,400,13200,120,5\n",
    "18,18,18,copper,8 AWG,60,delta-lead,300,7200,120,0.5\n",
    "18,18,18,copper,1000 MCM,50,single-phase,200,7200,120,2\n",
    "30,30,30,copper,2 AWG,60,wye,1000,7200,120,8\n",
    "60,60,60,acsr,1272.0 MCM,60,delta-lag,600,7200,120,10\n",
    "18,18,36,copper,500 MCM,60,wye,400,7620,120,4\n",
    "42,42,84,acsr,795.0 MCM,60,single-phase,200,7200,120,1.5\n",
    "18,24,24,copper,1000 MCM,60,wye,600,7200,120,2\n",
};

// 10,000 rows drawn as bench/make_rows.py draws them (its own generator, so
// not the same rows): every k, R and X new, spacings 12 to 120 inches, every
// size of both materials, both frequencies, all four connections, ratings
// within the window's ranges, 0.1 to 20 miles with one to three decimals.
std::string VariedRows(int count, Input input = Input::Varied)
{
    constexpr std::array<std::string_view, 17> Copper = {
        "1000 MCM", "750 MCM", "600 MCM", "500 MCM", "400 MCM", "350 MCM", "300 MCM", "250 MCM", "4/0 AWG",
        "3/0 AWG",  "2/0 AWG", "1/0 AWG", "1 AWG",   "2 AWG",   "4 AWG",   "6 AWG",   "8 AWG"};
    constexpr std::array<std::string_view, 15> Acsr = {"1272.0 MCM", "954.0 MCM", "795.0 MCM", "556.5 MCM",
                                                       "477.0 MCM",  "397.5 MCM", "336.4 MCM", "266.8 MCM",
                                                       "4/0 AWG",    "3/0 AWG",   "2/0 AWG",   "1/0 AWG",
                                                       "2 AWG",      "4 AWG",     "6 AWG"};
    constexpr std::array<std::string_view, 4> Connections = {"single-phase", "wye", "delta-lag",
                                                             "delta-lead"};
    // The engine's output is fixed by the standard for every seed; the range
    // is taken by a multiplication, not by a distribution that may differ
    // between libraries.
    std::mt19937_64 engine(1);
    auto between = [&engine](std::uint64_t low, std::uint64_t high) {
        const auto span = static_cast<Wide>(high - low + 1);
        return low + static_cast<std::uint64_t>((span * engine()) >> 64);
    };
    constexpr std::array<std::string_view, 4> OtherCaseConnections = {"Single-Phase", "Wye", "Delta-Lag",
                                                                      "Delta-Lead"};
    const bool otherCase = input == Input::OtherCase;
    std::string rows;
    for (int i = 0; i < count; ++i) {
        // Every third ID quoted, as some programs write every text.
        if (input == Input::Carried)
            rows += (i % 3 == 0 ? "\"R-" : "R-") + std::to_string(10000 + i) + (i % 3 == 0 ? "\"," : ",");
        for (int spacing = 0; spacing < 3; ++spacing) rows += std::to_string(between(12, 120)) + ',';
        const std::uint64_t conductor = between(0, Copper.size() + Acsr.size() - 1);
        if (otherCase)
            rows += conductor < Copper.size() ? "Copper," : "ACSR,";
        else
            rows += conductor < Copper.size() ? "copper," : "acsr,";
        std::string size(conductor < Copper.size() ? Copper[conductor] : Acsr[conductor - Copper.size()]);
        if (otherCase && size.ends_with(" MCM"))
            size.replace(size.size() - 3, 3, "mcm");
        rows += size;
        rows += between(0, 1) == 0 ? ",60," : ",50,";
        rows += (otherCase ? OtherCaseConnections : Connections)[between(0, 3)];
        rows += ',' + std::to_string(between(50, 1665)) + ',' + std::to_string(between(2500, 19900)) + ',' +
                std::to_string(between(106, 134)) + ',';
        const std::uint64_t decimals = between(1, 3);
        const std::uint64_t scale = decimals == 1 ? 10 : decimals == 2 ? 100 : 1000;
        const std::uint64_t miles = between(scale / 10, 20 * scale);
        const std::string fraction = std::to_string(scale + miles % scale);  // with the leading 1 of scale
        rows += std::to_string(miles / scale) + '.' + fraction.substr(1);
        if (input == Input::Carried)
            rows += i % 4 == 0 ? ",\"by the substation, pole " + std::to_string(i) + "\"" : ",checked";
        rows += '\n';
    }
    return rows;
}

std::string WorkedExampleRows(int count)
{
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += WorkedExamples[static_cast<std::size_t>(i) % std::size(WorkedExamples)];
    return rows;
}

// Counts what it is given and keeps nothing, as a fast pipe would.
class DiscardingSink final : public OutputSink {
public:
    void Write(std::string_view bytes) override { m_bytes += bytes.size(); }
    std::size_t Bytes() const { return m_bytes; }

private:
    std::size_t m_bytes = 0;
};

void RowsReadToWritten(benchmark::State &state, Input input, RowChecks checks, bool json)
{
    constexpr int Rows = 10'000;  // bench/side_by_side.sh divides by it
    const std::string rows = input == Input::Worked ? WorkedExampleRows(Rows) : VariedRows(Rows, input);
    const auto writer = json ? MakeJsonWriter() : MakeCsvWriter();
    DiscardingSink sink;
    for (auto _ : state) {
        RowLoop loop(checks, *writer, sink);
        loop.Feed(input == Input::Carried ? CarriedHeader : Header);
        // In blocks as vantrel-calc reads its input.
        for (std::size_t at = 0; at < rows.size(); at += 64 * 1024)
            loop.Feed(std::string_view(rows).substr(at, 64 * 1024));
        // A failed row would be timed on the error path instead.
        if (loop.Finish() != RunStatus::AllRowsComputed) {
            state.SkipWithError("a row failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * Rows);
    state.counters["ns/row"] = benchmark::Counter(static_cast<double>(state.iterations()) * Rows,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                  benchmark::Counter::kIs1000);
}

}  // namespace

BENCHMARK_CAPTURE(RowsReadToWritten, Default, Input::Varied, RowChecks::Window, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RowsReadToWritten, Raw, Input::Varied, RowChecks::None, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RowsReadToWritten, Json, Input::Varied, RowChecks::Window, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RowsReadToWritten, Carried, Input::Carried, RowChecks::Window, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RowsReadToWritten, CarriedJson, Input::Carried, RowChecks::Window, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RowsReadToWritten, OtherCase, Input::OtherCase, RowChecks::Window, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RowsReadToWritten, WorkedDefault, Input::Worked, RowChecks::Window, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RowsReadToWritten, WorkedRaw, Input::Worked, RowChecks::None, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RowsReadToWritten, WorkedJson, Input::Worked, RowChecks::Window, true)
    ->Unit(benchmark::kMillisecond);
