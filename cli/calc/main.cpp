// vantrel-calc: the compensator settings for many regulators at once, from
// CSV rows to CSV or JSON lines. Exit status 0, 1 or 2 as RunStatus says.

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "cli_errors.h"
#include "program_front.h"
#include "row_loop.h"
#include "whole_file.h"

namespace {

const char *const Description =
    "Computes the line-drop compensator settings of step voltage regulators.\n"
    "Reads CSV with a header row from FILE, or from standard input when FILE\n"
    "is absent or \"-\", and writes one result per data row, in input order.\n";

// The column names are typed out by hand here, so a column added to InputColumnNames or
// OutputColumnNames needs adding here too.
const char *const Footer =
    "Input columns (any order, names exact):\n"
    "  spacing_ab, spacing_bc, spacing_ac   conductor spacings in inches\n"
    "  conductor    copper or acsr\n"
    "  size         as the window lists it, e.g. \"4/0 AWG\", \"1272.0 MCM\"\n"
    "  frequency    60 or 50\n"
    "  connection   single-phase, wye, delta-lag or delta-lead\n"
    "               (these four: letters in either case, e.g. \"ACSR\", \"8 awg\")\n"
    "  ct_primary, volt_primary, volt_secondary, line_length\n"
    "               as typed into the window, with \".\" as decimal point\n"
    "\n"
    "Output columns: resistance_setting, reactance_setting, resistance_mark,\n"
    "reactance_mark, spacing_step, r_per_mile, x_per_mile, factor,\n"
    "resistance_volts, reactance_volts, detail, error. They take the place\n"
    "of the first input column read; every other input column comes through\n"
    "unchanged, in input order: those in front of that place in front of\n"
    "the results, the rest after them (an ID in the first column stays first).\n"
    "\n"
    "Exit status: 0 every row computed; 1 some rows failed (each with its\n"
    "error, all rows still written); 2 usage error, or input that cannot be\n"
    "read (missing column, malformed CSV, unreadable file).";

}  // namespace

// Returns early when the command line settles the run, otherwise reads, computes and writes inside
// one try block. Every failure caught there is reported through front and ends in StatusBadInput.
int main(int argc, char **argv)
{
    const vantrel::cli::ProgramFront front("vantrel-calc");
    CLI::App app(Description, front.Name());
    bool raw = false;
    bool json = false;
    unsigned jobs = 1;
    std::string file = "-";
    app.add_flag("--raw", raw, "Skip the range checks: compute each row as the Calculate button does");
    app.add_flag("--json", json, "Write one JSON object per line instead of CSV");
    // The lower bound matters beyond the help text: ParallelRows lets 2 * jobs batches out at a
    // time, so zero would leave room for none, while 256 allows 512.
    app.add_option("--jobs", jobs,
                   "Compute rows on N threads while one more reads and writes; the output is the same, "
                   "in input order")
        ->type_name("N")
        ->check(CLI::Range(1u, 256u));
    // Without leading dashes the name makes this a positional argument.
    app.add_option("FILE", file, "CSV input; standard input when absent or \"-\"");
    app.footer(Footer);
    front.Configure(app);
    // An empty optional means go on. Nothing has been opened yet, so returning here leaves nothing
    // to close.
    if (const std::optional<int> status = front.Parse(app, argc, argv))
        return *status;

    // Only the exact text "-" selects standard input; a file of that name can still be given as
    // "./-".
    const bool fromStandardInput = file == "-";
    const std::string inputName = fromStandardInput ? std::string("standard input") : file;
    // Declared outside the try block so that the close below also runs after an exception; it
    // stays null if opening throws.
    std::FILE *input = nullptr;
    // Starts as the failure status, so the handlers only have to report.
    int status = vantrel::cli::StatusBadInput;
    try {
        input = fromStandardInput ? stdin : vantrel::cli::OpenForReading(file);
        const auto writer = json ? vantrel::cli::MakeJsonWriter() : vantrel::cli::MakeCsvWriter();
        vantrel::cli::FileSink sink(stdout);
        // The loop is handed the writer and the sink, so both are declared before it and destroyed
        // after it.
        vantrel::cli::RowLoop loop(raw ? vantrel::cli::RowChecks::None : vantrel::cli::RowChecks::Window,
                                   *writer, sink, jobs);
        vantrel::cli::FeedFile(input, loop);
        const vantrel::cli::RunStatus rowsStatus = loop.Finish();
        // The status says the results are out only once they are.
        sink.Flush();
        // Reached only if nothing above threw: when Flush fails, even a run whose rows all
        // computed keeps StatusBadInput.
        status = static_cast<int>(rowsStatus);
    } catch (const vantrel::cli::InputError &error) {
        // Only this handler names the input, since the other failures do not come from its
        // contents.
        front.Complain(inputName, error.what());
    } catch (const vantrel::cli::OutputError &error) {
        front.Complain("", error.what());
    } catch (const std::exception &error) {
        // Not a row's fault and not the input's: say so rather than crash.
        front.Complain("", std::string("internal error: ") + error.what());
    }
    // Standard input was not opened here, so it is left open.
    if (input != nullptr && !fromStandardInput)
        std::fclose(input);
    return status;
}
