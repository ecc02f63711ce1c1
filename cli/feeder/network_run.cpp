#include "network_run.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "cli_errors.h"
#include "dss_script.h"
#include "feeder_svg_writer.h"
#include "input_file.h"
#include "json_document.h"
#include "network_json_writer.h"
#include "network_pictures.h"
#include "network_report_writer.h"
#include "network_settings.h"
#include "network_settings_report_writer.h"
#include "network_study.h"
#include "regulator_banks.h"
#include "study_reader.h"

namespace vantrel::cli {

namespace {

// The script's files from the file system, the first one already read.
class FileSystemScripts : public feeder::ScriptFiles {
public:
    FileSystemScripts(std::string first, std::string text)
        : m_first(std::move(first)), m_text(std::move(text))
    {
    }

    Text Read(const std::string &path) override
    {
        Text result;
        if (path == m_first && !m_used) {
            m_used = true;
            result.text = m_text;
            return result;
        }
        try {
            result.text = ReadInputIfThere(path);
            if (!result.text) {
                result.missing = true;
                result.error = std::string("cannot open: ") + std::strerror(ENOENT);
            }
        } catch (const InputError &error) {
            result.error = error.what();
        }
        return result;
    }

private:
    std::string m_first;
    std::string m_text;
    bool m_used = false;
};

}  // namespace

NetworkOutputs CheckNetwork(const std::string &file, const std::string &name, std::string text,
                            const FeederRunOptions &options)
{
    if (!options.dssPath.empty())
        throw InputError("--dss writes a feeder of sections as a script; a network is one already");
    feeder::StudyFile study;
    std::string script = file;
    std::optional<std::string> scriptText;
    if (feeder::IsScriptName(file)) {
        scriptText = std::move(text);
    } else {
        study = feeder::ReadStudyFile(feeder::ParseJsonDocument(text));
        script = feeder::ScriptPath(file == "-" ? std::string() : feeder::FolderOf(file), study.network);
    }
    FileSystemScripts files(scriptText ? script : std::string(),
                            scriptText ? std::move(*scriptText) : std::string());
    feeder::Network network = feeder::PrepareNetwork(feeder::ReadNetworkScript(script, files));
    // The study's options for each bank, checked against the network, and
    // its overrides of the settings in force for the check and the study
    // of the settings alike.
    const std::vector<feeder::BankPlan> plans =
        feeder::PlanBanks(network, feeder::LayOut(network), study.banks);
    feeder::ApplyBankOverrides(network, plans);
    feeder::SettingsRequest request;
    request.recommend = options.recommend;
    request.keepSetVoltage = options.keepSetVoltage;
    if (options.recommend && !options.recommendBank.empty()) {
        request.bank = feeder::FindBank(network, plans, options.recommendBank);
        if (!request.bank) {
            std::string names;
            for (const feeder::BankPlan &plan : plans) names += (names.empty() ? "" : ", ") + plan.bank.name;
            throw InputError("--recommend=" + options.recommendBank +
                             ": the network has no regulator bank of that name (" +
                             (plans.empty() ? std::string("it has no regulators") : "its banks: " + names) +
                             ")");
        }
    }
    if (!options.mapPath.empty() && network.input.busCoordinates.empty())
        throw InputError("--map needs the buses' coordinates, which the script does not give (BusCoords)");
    study.options.profiles = !options.svgPath.empty() || !options.mapPath.empty();
    const feeder::NetworkResult result = feeder::StudyNetwork(network, study.options);
    const feeder::NetworkSettings settings = feeder::StudySettings(network, study.options, plans, request);
    NetworkOutputs outputs;
    if (options.json) {
        feeder::AppendNetworkJson(outputs.text, result, &settings);
    } else {
        feeder::AppendNetworkReport(outputs.text, name, result);
        feeder::AppendBanksReport(outputs.text, result, settings);
    }
    if (!options.svgPath.empty() && options.recommend) {
        // The recommended settings' profile, each level's resting ranges shaded.
        feeder::NetworkStudyOptions checkOptions = study.options;
        checkOptions.restingProfiles = true;
        const feeder::NetworkResult recommended =
            feeder::StudyNetwork(feeder::WithRecommendedSettings(network, settings), checkOptions);
        outputs.svg =
            feeder::DrawingSvg(feeder::LayOutNetworkProfile(name + " (recommended settings)", recommended));
    } else if (!options.svgPath.empty()) {
        outputs.svg = feeder::DrawingSvg(feeder::LayOutNetworkProfile(name, result));
    }
    if (!options.mapPath.empty())
        outputs.map = feeder::DrawingSvg(feeder::LayOutNetworkMap(name, result));
    return outputs;
}

}  // namespace vantrel::cli
