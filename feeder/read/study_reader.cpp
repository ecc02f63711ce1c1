#include "study_reader.h"

#include <cmath>

#include "dss_lexer.h"
#include "field_path.h"

namespace vantrel::feeder {

namespace {

constexpr std::size_t MostLevels = 100;

[[noreturn]] void Fail(const FieldPlace &place, std::string what)
{
    throw FeederError(place, std::move(what));
}

double NumberAt(const FeederJson &value, const FieldPlace &place)
{
    if (!value.is_number())
        Fail(place, "must be a number");
    const double number = value.get<double>();
    if (!std::isfinite(number))
        Fail(place, "must be a finite number");
    return number;
}

const std::string &TextAt(const FeederJson &value, const FieldPlace &place)
{
    if (!value.is_string())
        Fail(place, "must be a string");
    return value.get_ref<const std::string &>();
}

}  // namespace

bool IsStudyFile(const FeederJson &document)
{
    return document.is_object() && document.contains("network") && !document.contains("sections") &&
           !document.contains("regulator");
}

StudyFile ReadStudyFile(const FeederJson &document)
{
    const FieldPlace top;
    if (!document.is_object())
        Fail(top, "must be an object");
    for (const auto &[key, value] : document.items())
        if (key != "network" && key != "load_levels" && key != "limits" && key != "voltages" && key != "controls" &&
            key != "regulators")
            Fail(top.Key(key), "unknown field");
    StudyFile study;
    const FieldPlace networkPlace = top.Key("network");
    study.network = TextAt(document.at("network"), networkPlace);
    if (study.network.empty())
        Fail(networkPlace, "must name the network's OpenDSS script");

    if (document.contains("load_levels")) {
        const FieldPlace place = top.Key("load_levels");
        const FeederJson &levels = document.at("load_levels");
        if (!levels.is_array())
            Fail(place, "must be a list");
        if (levels.empty() || levels.size() > MostLevels)
            Fail(place, "must list from 1 to " + std::to_string(MostLevels) + " load levels");
        study.options.loadLevels.clear();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const double level = NumberAt(levels[i], place.Index(i));
            if (level < 0)
                Fail(place.Index(i), "must not be negative");
            study.options.loadLevels.push_back(level);
        }
    }
    if (document.contains("limits")) {
        const FieldPlace place = top.Key("limits");
        const FeederJson &limits = document.at("limits");
        if (!limits.is_array() || limits.size() != 2)
            Fail(place, "must be [low, high], two numbers on the 120 V base");
        const double low = NumberAt(limits[0], place.Index(0));
        const double high = NumberAt(limits[1], place.Index(1));
        if (!(low > 0))
            Fail(place.Index(0), "must be greater than zero");
        if (!(high > low))
            Fail(place.Index(1), "must be above the low limit");
        study.options.low_V = low;
        study.options.high_V = high;
    }
    if (document.contains("voltages")) {
        const FieldPlace place = top.Key("voltages");
        const std::string &voltages = TextAt(document.at("voltages"), place);
        if (voltages != "loads" && voltages != "nodes")
            Fail(place, "must be \"loads\" or \"nodes\", not " + QuotedText(voltages));
        study.options.nodeVoltages = voltages == "nodes";
    }
    if (document.contains("controls")) {
        const FieldPlace place = top.Key("controls");
        const std::string &controls = TextAt(document.at("controls"), place);
        if (controls != "free" && controls != "fixed")
            Fail(place, "must be \"free\" or \"fixed\", not " + QuotedText(controls));
        study.options.fixedControls = controls == "fixed";
    }
    if (document.contains("regulators")) {
        const FieldPlace place = top.Key("regulators");
        const FeederJson &regulators = document.at("regulators");
        if (!regulators.is_object())
            Fail(place, "must be an object, each control's options by its name");
        for (const auto &[name, options] : regulators.items()) {
            const FieldPlace at = place.Key(name);
            if (!options.is_object())
                Fail(at, "must be an object (a control's options)");
            for (const auto &[key, value] : options.items())
                Fail(at.Key(key), "unknown field (a control's options come with the recommendation of its settings)");
            study.regulators.emplace(name, at);
        }
    }
    return study;
}

void CheckStudyRegulators(const StudyFile &study, const Network &network)
{
    for (const auto &[name, place] : study.regulators) {
        bool found = false;
        for (const NetworkControl &control : network.controls)
            if (LowerCase(network.input.regControls[control.input].name) == LowerCase(name))
                found = true;
        if (!found)
            Fail(place, "the network has no RegControl named " + QuotedText(name));
    }
}

}  // namespace vantrel::feeder
