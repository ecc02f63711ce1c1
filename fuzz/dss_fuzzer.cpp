// The network engine on any bytes taken as an OpenDSS script and the files
// it redirects to: read, built, and, when small, studied and written.
//
// The input is the script "main.dss"; a line "@@ NAME" starts another file
// of that name ("@@ lib/codes.dss"), which Redirect and Compile can reach.
//
// Properties:
// - reading ends with the network's records or a FeederError whose text
//   names its place ("FILE:LINE: ..." or "FILE: ..."), never another
//   exception: no crash, no unbounded allocation (the limits below cap
//   bytes, elements, matrices and phases, Redirect depth 64);
// - a fault of reading is placed in a file the input holds or names, at a
//   line the file has;
// - building the network ends likewise (a fault of the whole network may
//   name no file), and every bus base it keeps is finite and not negative;
// - a small network's study (two load levels, free controls) ends with a
//   result or a fault placed at a load level: every control's set tap lies
//   within its taps, its resting range holds its set tap and exists
//   exactly when it is in band; every voltage is finite and not negative;
//   the extremes bound the others and within_limits says what they say;
// - the study of its banks' settings (their margins, without a search)
//   ends with a result or a fault placed at a field, and every margin is a
//   number or an infinity, never NaN;
// - the report, the JSON (which reads back as JSON) and both pictures are
//   written without fault.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "dss_script.h"
#include "fault_message.h"
#include "feeder_svg_writer.h"
#include "fuzz_check.h"
#include "json_document.h"
#include "network_json_writer.h"
#include "network_layout.h"
#include "network_pictures.h"
#include "network_report_writer.h"
#include "network_settings.h"
#include "network_settings_report_writer.h"
#include "network_study.h"

namespace {

using namespace vantrel::feeder;
using vantrel::fuzz::Require;

// The files of one input, by name.
class InputFiles : public ScriptFiles {
public:
    explicit InputFiles(std::string_view input)
    {
        std::string name = "main.dss";
        std::string text;
        std::size_t start = 0;
        while (start <= input.size()) {
            const std::size_t end = input.find('\n', start);
            const std::string_view line =
                input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (line.substr(0, 3) == "@@ ") {
                m_files[name] = text;
                name = std::string(line.substr(3));
                text.clear();
            } else {
                text.append(line);
                if (end != std::string_view::npos)
                    text.push_back('\n');
            }
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
        m_files[name] = text;
    }

    Text Read(const std::string &path) override
    {
        Text result;
        const auto found = m_files.find(path);
        if (found == m_files.end()) {
            result.missing = true;
            result.error = "cannot open: No such file or directory";
        } else {
            result.text = found->second;
        }
        return result;
    }

    // The lines of a file, or none when the input does not hold it.
    std::optional<std::size_t> LinesOf(const std::string &path) const
    {
        const auto found = m_files.find(path);
        if (found == m_files.end())
            return std::nullopt;
        std::size_t lines = 1;
        for (const char c : found->second) lines += c == '\n' ? 1 : 0;
        return lines;
    }

private:
    std::map<std::string, std::string> m_files;
};

void RequirePlaced(const FeederError &error, const InputFiles &files, bool reading)
{
    const std::string text = FaultMessage(error);
    Require(!error.What().empty(), "a fault that says nothing", text);
    const auto *place = std::get_if<ScriptPlace>(&error.Place());
    Require(place != nullptr, "a script's fault placed at a JSON field", text);
    if (reading)
        Require(!place->file.empty(), "a fault of reading naming no file", text);
    if (!place->file.empty()) {
        if (const std::optional<std::size_t> lines = files.LinesOf(place->file))
            Require(place->line <= *lines, "a fault placed beyond its file's lines", text);
    }
}

void RequireVoltage(const CheckedVoltage &voltage, const NetworkResult &result)
{
    Require(std::isfinite(voltage.v120) && voltage.v120 >= 0, "a checked voltage not finite");
    Require(std::isfinite(voltage.volts) && voltage.volts >= 0, "a checked voltage's volts not finite");
    Require(voltage.bus < result.buses.size(), "a checked voltage off the network");
    if (voltage.setting.moved)
        Require(*voltage.setting.moved < result.controls.size(), "a voltage's state names no control");
}

void CheckResult(const NetworkResult &result, const NetworkStudyOptions &options)
{
    Require(result.levels.size() == options.loadLevels.size(), "a level lost");
    for (const LevelCheck &level : result.levels) {
        Require(level.controls.size() == result.controls.size(), "a control lost");
        for (std::size_t c = 0; c < level.controls.size(); ++c) {
            const ControlLevel &control = level.controls[c];
            const ResultControl &about = result.controls[c];
            Require(control.setTap >= about.lowestTap && control.setTap <= about.highestTap, "a tap beyond the taps");
            Require(std::isfinite(control.relay_V), "a relay voltage not finite");
            Require(control.restingLow.has_value() == control.inBand &&
                        control.restingHigh.has_value() == control.inBand,
                    "a resting range and the band disagree");
            if (control.restingLow)
                Require(*control.restingLow <= control.setTap && control.setTap <= *control.restingHigh &&
                            *control.restingLow >= about.lowestTap && *control.restingHigh <= about.highestTap,
                        "a resting range without its set tap");
        }
        for (const double v : level.nodeV120) Require(std::isfinite(v) && v >= 0, "a node voltage not finite");
        for (const LoadVoltages &load : level.loads)
            for (const double v : load.v120) Require(std::isfinite(v) && v >= 0, "a load voltage not finite");
        Require(level.lowest.has_value() == level.highest.has_value(), "one extreme without the other");
        if (level.lowest) {
            RequireVoltage(*level.lowest, result);
            RequireVoltage(*level.highest, result);
            Require(level.lowest->v120 <= level.highest->v120, "lowest above highest");
            for (const LoadVoltages &load : level.loads)
                for (const double v : load.v120)
                    Require(v >= level.lowest->v120 && v <= level.highest->v120, "a load voltage beyond the extremes");
            Require(level.withinLimits == (level.lowest->v120 >= result.low_V && level.highest->v120 <= result.high_V),
                    "within_limits disagrees with the extremes");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    InputFiles files(input);
    ScriptLimits limits;
    limits.mostBytes = 1u << 20;
    limits.mostElements = 400;
    limits.mostMatrixEntries = 1u << 14;

    NetworkInput records;
    try {
        records = ReadNetworkScript("main.dss", files, limits);
    } catch (const FeederError &error) {
        RequirePlaced(error, files, true);
        return 0;
    }
    Network network;
    try {
        network = PrepareNetwork(std::move(records));
    } catch (const FeederError &error) {
        // A fault of the network as a whole ("the network has no source")
        // has no file of its own: the front end names the script.
        RequirePlaced(error, files, false);
        return 0;
    }
    for (const NetworkBus &bus : network.buses)
        Require(std::isfinite(bus.baseLn_kV) && bus.baseLn_kV >= 0, "a bus base not finite");

    // Only a small network is studied: the study's cost grows with the
    // controls' taps, and the reader is what takes the bytes.
    if (network.Unknowns() > 60 || network.controls.size() > 4)
        return 0;
    NetworkStudyOptions options;
    options.loadLevels = {0.5, 1.0};
    options.profiles = true;
    options.nodeVoltages = size % 2 == 1;
    NetworkResult result;
    try {
        result = StudyNetwork(network, options);
    } catch (const FeederError &error) {
        Require(std::holds_alternative<FieldPlace>(error.Place()), "a study fault not placed at a level",
                FaultMessage(error));
        return 0;
    }
    CheckResult(result, options);
    NetworkSettings settings;
    try {
        settings = StudySettings(network, options, PlanBanks(network, LayOut(network), {}), {});
    } catch (const FeederError &error) {
        Require(std::holds_alternative<FieldPlace>(error.Place()), "a settings fault not placed at a field",
                FaultMessage(error));
        return 0;
    }
    for (const BankStudy &bank : settings.banks) {
        Require(!std::isnan(bank.checked.margin_V), "a bank's margin is not a number");
        Require(bank.checked.levels.size() == options.loadLevels.size(),
                "a bank's levels are not the study's");
    }
    std::string text;
    AppendNetworkReport(text, "main.dss", result);
    AppendBanksReport(text, result, settings);
    std::string json;
    AppendNetworkJson(json, result, &settings);
    try {
        ParseJsonDocument(json);
    } catch (const std::exception &error) {
        vantrel::fuzz::Broken("the JSON does not read back", error.what());
    }
    Require(!DrawingSvg(LayOutNetworkProfile("main.dss", result)).empty(), "no profile");
    if (HasCoordinates(result))
        Require(!DrawingSvg(LayOutNetworkMap("main.dss", result)).empty(), "no map");
    return 0;
}
