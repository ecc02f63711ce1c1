#include "study_reader.h"

#include <cmath>

#include "dss_lexer.h"
#include "field_path.h"
#include "input_fields.h"

namespace vantrel::feeder {

namespace {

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
    return document.is_object() && document.contains(fields::Network.key) &&
           !document.contains(fields::Sections.key) && !document.contains(fields::Regulator.key);
}

StudyFile ReadStudyFile(const FeederJson &document)
{
    const FieldPlace top;
    if (!document.is_object())
        Fail(top, "must be an object");
    for (const auto &[key, value] : document.items())
        if (key != fields::Network.key && key != fields::LoadLevels.key && key != fields::Limits.key &&
            key != fields::Voltages.key && key != fields::Controls.key && key != fields::Regulators.key)
            Fail(top.Key(key), "unknown field");
    StudyFile study;
    const FieldPlace networkPlace = top.Key(fields::Network.key);
    study.network = TextAt(document.at(fields::Network.key), networkPlace);
    if (study.network.empty())
        Fail(networkPlace, "must name the network's OpenDSS script");

    if (document.contains(fields::LoadLevels.key)) {
        const FieldPlace place = top.Key(fields::LoadLevels.key);
        const FeederJson &levels = document.at(fields::LoadLevels.key);
        if (!levels.is_array())
            Fail(place, "must be a list");
        if (levels.empty() || levels.size() > MostLoadLevels)
            Fail(place, "must list from 1 to " + std::to_string(MostLoadLevels) + " load levels");
        study.options.loadLevels.clear();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const double level = NumberAt(levels[i], place.Index(i));
            if (level < 0)
                Fail(place.Index(i), "must not be negative");
            study.options.loadLevels.push_back(level);
        }
    }
    if (document.contains(fields::Limits.key)) {
        const FieldPlace place = top.Key(fields::Limits.key);
        const FeederJson &limits = document.at(fields::Limits.key);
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
    if (document.contains(fields::Voltages.key)) {
        const FieldPlace place = top.Key(fields::Voltages.key);
        const std::string &voltages = TextAt(document.at(fields::Voltages.key), place);
        if (voltages != LoadsWord && voltages != NodesWord)
            Fail(place, "must be " + QuotedText(LoadsWord) + " or " + QuotedText(NodesWord) + ", not " +
                            QuotedText(voltages));
        study.options.nodeVoltages = voltages == NodesWord;
    }
    if (document.contains(fields::Controls.key)) {
        const FieldPlace place = top.Key(fields::Controls.key);
        const std::string &controls = TextAt(document.at(fields::Controls.key), place);
        if (controls != FreeWord && controls != FixedWord)
            Fail(place, "must be " + QuotedText(FreeWord) + " or " + QuotedText(FixedWord) + ", not " +
                            QuotedText(controls));
        study.options.fixedControls = controls == FixedWord;
    }
    if (document.contains(fields::Regulators.key)) {
        const FieldPlace place = top.Key(fields::Regulators.key);
        const FeederJson &regulators = document.at(fields::Regulators.key);
        if (!regulators.is_object())
            Fail(place, "must be an object, each control's options by its name");
        for (const auto &[name, options] : regulators.items()) {
            const FieldPlace at = place.Key(name);
            if (!options.is_object())
                Fail(at, "must be an object (a control's options)");
            for (const auto &[key, value] : options.items())
                Fail(at.Key(key),
                     "unknown field (a control's options come with the recommendation of its settings)");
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
