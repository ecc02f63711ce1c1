// vantrel-feeder: the compensator settings for a whole feeder, and the
// voltages they hold from the first customer to the last at every load
// level. Exit status 0, 1 or 2 as the footer says.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli_errors.h"
#include "feeder_run.h"
#include "input_fields.h"
#include "input_help.h"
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

// Builds the text that --help prints after the options. Key names come from the fields constants,
// so a renamed key changes here too; quoted values such as "loads" and "free" are typed out and
// need changing by hand.
std::string Footer()
{
    using namespace vantrel::feeder;
    const auto key = [](const InputField &field) { return std::string(field.key); };
    return "Each FEEDER is a JSON file (\"-\" for standard input, at most once):\n" + InputFieldsHelp() +
           "A NETWORK.dss is an OpenDSS script, solved as an unbalanced three-phase\n"
           "network: every regulator's set tap and resting range, and every load's\n"
           "voltage, at every load level. A STUDY.json names one as \"" +
           key(fields::Network) +
           "\" (relative\n"
           "to the study file) with its " +
           key(fields::LoadLevels) + ", " + key(fields::Limits) + ", " + key(fields::Voltages) +
           " (\"loads\" or\n"
           "\"nodes\"), " +
           key(fields::Controls) + " (\"free\" or \"fixed\") and " + key(fields::Regulators) +
           ": by each regulator\n"
           "bank's name, its " +
           key(fields::BankLoadCentre) + " (a bus), " + key(fields::PerUnitSettings) + ", and " +
           key(fields::Resistance) + ",\n" + key(fields::Reactance) + ", " + key(fields::SetVoltage) +
           " and " + key(fields::Bandwidth) +
           " in place of its controls'. Each bank's\n"
           "load-centre settings and the margin of its settings follow the check;\n"
           "--recommend searches every bank's in turn, --recommend=BANK one bank's.\n"
           "See man vantrel-feeder for the whole format and the model.\n"
           "\n"
           "Exit status: 0 every feeder checked; 1 some could not be (each one named\n"
           "on standard error, the others still checked); 2 usage error, or output\n"
           "that could not be written.";
}

// The help names --recommend as it is typed: CLI11 would show its empty
// default, "--recommend{}", which no one types.
class FeederFormatter : public CLI::Formatter {
public:
    // Changes only how the name is shown in the help; parsing still goes by the form the flag was
    // declared with.
    std::string make_option_name(const CLI::Option *option, bool positional) const override
    {
        std::string name = CLI::Formatter::make_option_name(option, positional);
        // Erasing two characters turns "--recommend{}" into "--recommend"; a name without braces
        // is returned as CLI11 formed it.
        const std::size_t braces = name.find("{}");
        if (braces != std::string::npos)
            name.erase(braces, 2);
        return name;
    }
};

}  // namespace

// Declares the options, lets ProgramFront parse them and hands the filled values to CheckFeeders.
// An exception that gets past CheckFeeders is reported by the handlers below, and the run then
// ends with StatusBadInput.
int main(int argc, char **argv)
{
    const vantrel::cli::ProgramFront front("vantrel-feeder");
    CLI::App app(Description, front.Name());
    // CLI11 keeps references to these members and to files and fills them during Parse, so they
    // must stay in place until then.
    vantrel::cli::FeederRunOptions options;
    std::vector<std::string> files;
    app.add_flag("--json", options.json, "Write one JSON object per feeder instead of the report");
    // An empty name would quietly mean no file at all.
    const CLI::Validator named(
        [](std::string &value) {
            // CLI11 takes a returned text as the error and an empty one as acceptance.
            return value.empty() ? std::string("a file name is needed") : std::string();
        },
        "");
    app.add_option("--svg", options.svgPath,
                   "Draw the voltage profile into FILE (the recommended settings' with --recommend; "
                   "numbered for several feeders)")
        ->type_name("FILE")
        ->check(named);
    // CheckOne refuses this option for a feeder of sections. That is a failure of the one input,
    // with status 1, and not a usage error, so the other files are still checked.
    app.add_option(
           "--map", options.mapPath,
           "Draw a network from its bus coordinates into FILE, each line coloured by its lowest voltage "
           "(numbered likewise)")
        ->type_name("FILE")
        ->check(named);
    app.add_option("--dss", options.dssPath,
                   "Write the feeder as an OpenDSS script into FILE (numbered likewise)")
        ->type_name("FILE")
        ->check(named);
    // A flag, so that "--recommend FEEDER.json" keeps naming the file; a
    // network's one bank is named with "=".
    CLI::Option *recommend =
        app.add_flag(
               "--recommend{}", options.recommendBank,
               "Search every whole-volt R and X and every set voltage for the best settings (a network: "
               "every regulator bank in turn from the source outwards, or with --recommend=BANK that bank)")
            ->option_text("[=BANK]");
    // Without --recommend this is a usage error, since the search it narrows would not run.
    app.add_flag(
           "--keep-set-voltage", options.keepSetVoltage,
           "Search R and X only, at the regulator's " + std::string(vantrel::feeder::fields::SetVoltage.key))
        ->needs(recommend);
    // The order given here is the order of checking and sets the numbers in the output file names.
    app.add_option("FEEDER", files,
                   "Feeder JSON files, OpenDSS scripts (.dss) or study files; \"-\" is standard input")
        ->required();
    // Runs inside app.parse, once files is filled. ValidationError is a ParseError, so Parse
    // treats it as a usage error: "- a.json" passes, "- a.json -" ends with status 2.
    app.callback([&files] {
        if (std::count(files.begin(), files.end(), "-") > 1)
            throw CLI::ValidationError("standard input (\"-\") can be read only once");
    });
    app.footer(Footer());
    app.formatter(std::make_shared<FeederFormatter>());
    front.Configure(app);
    // Tests whether there is a status, not its value: --help gives 0 and still ends the run here.
    if (const std::optional<int> status = front.Parse(app, argc, argv))
        return *status;
    // Taken from the count because a bare --recommend leaves recommendBank empty, just as leaving
    // the flag out does; "--recommend=T1" fills it with "T1".
    options.recommend = recommend->count() > 0;

    try {
        vantrel::cli::FileSink sink(stdout);
        // May be 1 for a failed feeder, yet a failing Flush still makes the run end with 2.
        const int status = vantrel::cli::CheckFeeders(front, files, options, sink);
        // The status says the results are out only once they are.
        sink.Flush();
        return status;
    } catch (const vantrel::cli::OutputError &error) {
        // OutputError is a std::exception too, so its handler must stand first, or a full disk
        // would be reported as an internal error.
        front.Complain("", error.what());
    } catch (const std::exception &error) {
        front.Complain("", std::string("internal error: ") + error.what());
    }
    return vantrel::cli::StatusBadInput;
}
