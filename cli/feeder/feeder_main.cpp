// vantrel-feeder: the compensator settings for a whole feeder, and the
// voltages they hold from the first customer to the last at every load
// level. Exit status 0, 1 or 2 as the footer says.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "cli_errors.h"
#include "feeder_run.h"
#include "output_sink.h"
#include "program_front.h"

namespace {

const char *const Description =
    "Checks feeders: the line-drop compensator settings for each feeder's load\n"
    "centre, and, with those whole-volt settings and the regulator's taps, the\n"
    "voltage from the first customer to the last at every load level. With\n"
    "--recommend, also the whole-volt settings that keep every voltage furthest\n"
    "inside the limits wherever the control rests in its band. Also checks whole\n"
    "networks given as OpenDSS scripts, with every regulator on them.\n";

const char *const Footer =
    "Each FEEDER is a JSON file (\"-\" for standard input, at most once):\n"
    "  regulator     connection (single-phase, wye, delta-lag, delta-lead),\n"
    "                ct_primary, volt_primary, volt_secondary, set_voltage,\n"
    "                bandwidth, source_voltage; frequency (60), steps (16),\n"
    "                step_percent (0.625); compensator {resistance,\n"
    "                reactance}, whole volts on the control (none)\n"
    "  power_factor  of every load, lagging\n"
    "  load_levels   multipliers of every load ([0.25, 0.5, 1.0])\n"
    "  limits        [low, high] volts on the secondary base ([114, 126])\n"
    "  load_centre   \"end\" or miles from the regulator (\"end\")\n"
    "  sections      each with length (miles); conductor, size and spacings,\n"
    "                or r_per_mile and x_per_mile; load_kva; load: \"end\"\n"
    "                or \"uniform\" (\"end\")\n"
    "A NETWORK.dss is an OpenDSS script, solved as an unbalanced three-phase\n"
    "network: every regulator's set tap and resting range, and every load's\n"
    "voltage, at every load level. A STUDY.json names one as \"network\" (relative\n"
    "to the study file) with its load_levels, limits, voltages (\"loads\" or\n"
    "\"nodes\"), controls (\"free\" or \"fixed\") and regulators.\n"
    "See man vantrel-feeder for the whole format and the model.\n"
    "\n"
    "Exit status: 0 every feeder checked; 1 some could not be (each one named\n"
    "on standard error, the others still checked); 2 usage error, or output\n"
    "that could not be written.";

}  // namespace

int main(int argc, char **argv)
{
    const vantrel::cli::ProgramFront front("vantrel-feeder");
    CLI::App app(Description, front.Name());
    vantrel::cli::FeederRunOptions options;
    std::vector<std::string> files;
    app.add_flag("--json", options.json, "Write one JSON object per feeder instead of the report");
    // An empty name would quietly mean no file at all.
    const CLI::Validator named(
        [](std::string &value) {
            return value.empty() ? std::string("a file name is needed") : std::string();
        },
        "");
    app.add_option("--svg", options.svgPath,
                   "Draw the voltage profile into FILE (the recommended settings' with --recommend; "
                   "numbered for several feeders)")
        ->type_name("FILE")
        ->check(named);
    app.add_option("--map", options.mapPath,
                   "Draw a network from its bus coordinates into FILE, each line coloured by its lowest voltage "
                   "(numbered likewise)")
        ->type_name("FILE")
        ->check(named);
    app.add_option("--dss", options.dssPath,
                   "Write the feeder as an OpenDSS script into FILE (numbered likewise)")
        ->type_name("FILE")
        ->check(named);
    CLI::Option *recommend =
        app.add_flag("--recommend", options.recommend,
                     "Search every whole-volt R and X and every set voltage for the best settings");
    app.add_flag("--keep-set-voltage", options.keepSetVoltage,
                 "Search R and X only, at the regulator's set_voltage")
        ->needs(recommend);
    app.add_option("FEEDER", files, "Feeder JSON files, OpenDSS scripts (.dss) or study files; \"-\" is standard input")->required();
    app.callback([&files] {
        if (std::count(files.begin(), files.end(), "-") > 1)
            throw CLI::ValidationError("standard input (\"-\") can be read only once");
    });
    app.footer(Footer);
    front.Configure(app);
    if (const std::optional<int> status = front.Parse(app, argc, argv))
        return *status;
    vantrel::cli::ProgramFront::UseBinaryStandardStreams();

    try {
        vantrel::cli::FileSink sink(stdout);
        const int status = vantrel::cli::CheckFeeders(front, files, options, sink);
        // The status says the results are out only once they are.
        sink.Flush();
        return status;
    } catch (const vantrel::cli::OutputError &error) {
        front.Complain("", error.what());
    } catch (const std::exception &error) {
        front.Complain("", std::string("internal error: ") + error.what());
    }
    return vantrel::cli::StatusBadInput;
}
