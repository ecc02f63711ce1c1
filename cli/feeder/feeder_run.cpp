/*
 * Checks the input files one after another and puts out each one's results before turning to the
 * next. CheckOne reads a file, takes it as a network or a feeder of sections, and returns its
 * outputs formed in memory; CheckFeeders then writes them. An exception from CheckOne costs only
 * that input: it is complained about, the status becomes StatusSomeFailed and the loop goes on.
 * Writing stands outside the try block, so an OutputError raised there leaves the loop and ends
 * the run.
 */
#include "feeder_run.h"

#include <exception>
#include <optional>
#include <utility>

#include "cli_errors.h"
#include "fault_message.h"
#include "feeder_check.h"
#include "feeder_dss_writer.h"
#include "feeder_json_writer.h"
#include "feeder_reader.h"
#include "feeder_report_writer.h"
#include "feeder_svg_writer.h"
#include "input_file.h"
#include "network_run.h"
#include "recommendation.h"
#include "recommendation_report_writer.h"
#include "study_reader.h"
#include "whole_file.h"

namespace vantrel::cli {

namespace {

// Everything one feeder puts out, formed before any of it is written so
// that a feeder is written whole or not at all.
struct FeederOutputs {
    std::string text;
    std::optional<std::string> svg;
    std::optional<std::string> dss;
    std::optional<std::string> map;
};

FeederOutputs CheckOne(const std::string &file, const std::string &name, const FeederRunOptions &options)
{
    std::string text = ReadInput(file);
    if (feeder::IsNetworkInput(file, text)) {
        NetworkOutputs network = CheckNetwork(file, name, std::move(text), options);
        // The empty third place is dss: a network hands back no script here.
        return {std::move(network.text), std::move(network.svg), std::nullopt, std::move(network.map)};
    }
    // This and the next refusal come before the JSON is parsed, so an option that does not fit is
    // reported even when the feeder is malformed.
    if (!options.mapPath.empty())
        throw InputError(
            "--map draws networks with bus coordinates (an OpenDSS script), not a feeder of sections");
    if (!options.recommendBank.empty())
        throw InputError(
            "--recommend=" + options.recommendBank +
            " names a network's regulator bank; a feeder of sections has one regulator (--recommend "
            "alone)");
    const feeder::FeederInput input = feeder::ReadFeeder(text);
    feeder::CheckOptions checkOptions;
    // Profiles are asked for only when a picture is to be drawn.
    checkOptions.profiles = !options.svgPath.empty();
    const feeder::FeederResult result = feeder::CheckFeeder(input, checkOptions);
    std::optional<feeder::Recommendation> recommendation;
    if (options.recommend) {
        feeder::RecommendOptions recommendOptions;
        recommendOptions.keepSetVoltage = options.keepSetVoltage;
        recommendOptions.profiles = !options.svgPath.empty();
        recommendation = feeder::RecommendSettings(input, recommendOptions);
    }

    FeederOutputs outputs;
    if (options.json) {
        // JSON takes the check and the recommendation in one call, with a null pointer when there
        // is none; the report appends the recommendation as a second part.
        feeder::AppendFeederJson(outputs.text, input, result, recommendation ? &*recommendation : nullptr);
    } else {
        feeder::AppendFeederReport(outputs.text, name, input, result);
        if (recommendation)
            feeder::AppendRecommendationReport(outputs.text, input, *recommendation);
    }
    if (!options.svgPath.empty())
        outputs.svg = recommendation ? feeder::RecommendedProfileSvg(name, input, result, *recommendation)
                                     : feeder::FeederProfileSvg(name, input, result);
    if (!options.dssPath.empty())
        outputs.dss = feeder::FeederDssScript(name, input, result);
    return outputs;
}

}  // namespace

int CheckFeeders(const ProgramFront &front, const std::vector<std::string> &files,
                 const FeederRunOptions &options, OutputSink &out)
{
    const bool several = files.size() > 1;
    int status = StatusAllDone;
    // Set only once a report is written, so a failed first feeder leaves no blank line at the top.
    bool reported = false;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string &file = files[i];
        const std::string name = file == "-" ? std::string("standard input") : file;
        std::optional<FeederOutputs> outputs;
        std::string failure;
        bool failureNamesFile = false;
        try {
            outputs = CheckOne(file, name, options);
        } catch (const feeder::FeederError &error) {
            failure = feeder::FaultMessage(error);
            failureNamesFile = feeder::FaultNamesFile(error);
        } catch (const InputError &error) {
            failure = error.what();
        } catch (const std::exception &error) {
            // Not the feeder's fault: say so, and go on with the others.
            failure = std::string("internal error: ") + error.what();
        }
        if (!outputs) {
            // A message that already names its file goes out without the name in front, so that it
            // does not appear twice.
            front.Complain(failureNamesFile ? "" : name, failure);
            if (options.json) {
                std::string line;
                // Passes file, not name: standard input stays "-" in the JSON but reads "standard
                // input" in the complaint.
                feeder::AppendFeederJsonError(line, file, failure);
                out.Write(line);
            }
            status = StatusSomeFailed;
            continue;
        }
        // The number is the place in the input, failed files included: if the second of three
        // fails, the pictures are out-1.svg and out-3.svg.
        if (outputs->svg)
            WriteWholeFile(several ? NumberedPath(options.svgPath, i + 1) : options.svgPath, *outputs->svg);
        if (outputs->dss)
            WriteWholeFile(several ? NumberedPath(options.dssPath, i + 1) : options.dssPath, *outputs->dss);
        if (outputs->map)
            WriteWholeFile(several ? NumberedPath(options.mapPath, i + 1) : options.mapPath, *outputs->map);
        // Reports of several feeders are set apart by a blank line.
        if (!options.json && reported)
            out.Write("\n");
        // The text goes out last, so when one of the files above cannot be written the run stops
        // before this feeder's report appears.
        out.Write(outputs->text);
        reported = true;
    }
    return status;
}

}  // namespace vantrel::cli
