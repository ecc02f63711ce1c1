/*
 * Tells a network study from a feeder's own JSON and reads the study's options. IsNetworkInput
 * goes by the file's name first and its text second, leaving the parsed document to IsStudyFile.
 * ReadStudyFile takes such a document and fills a StudyFile, handing each entry under the
 * regulators to ReadBankOptions. Options left out keep the defaults already in the StudyFile, and
 * the first fault ends the reading with a FeederError placed at the field.
 */
#include "study_reader.h"

#include <cmath>
#include <exception>

#include "input_fields.h"
#include "json_fields.h"
#include "quoted_text.h"
#include "setting_mark.h"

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

// `name` is the bank's key in the regulators object. The place is stored beside it, so the bank
// carries its position in the file after the JSON has been read.
BankOptions ReadBankOptions(const std::string &name, const FeederJson &object, const FieldPlace &place)
{
    const ObjectFields given(object, place,
                             {fields::BankLoadCentre.key, fields::PerUnitSettings.key, fields::Resistance.key,
                              fields::Reactance.key, fields::SetVoltage.key, fields::Bandwidth.key});
    BankOptions bank;
    bank.name = name;
    bank.place = place;
    if (const FeederJson *perUnit = given.Find(fields::PerUnitSettings.key)) {
        if (!perUnit->is_boolean())
            Fail(given.PlaceOf(fields::PerUnitSettings.key), "must be true or false");
        bank.perUnitSettings = perUnit->get<bool>();
    }
    if (given.Has(fields::BankLoadCentre.key)) {
        bank.loadCentre = given.Text(fields::BankLoadCentre.key);
        // An empty string passes as text, so it is refused separately: a load centre may be left
        // out, but one that is given must name something.
        if (bank.loadCentre->empty())
            Fail(given.PlaceOf(fields::BankLoadCentre.key), "must name a bus");
    }
    // The dial's whole volts, as a feeder's compensator gives them.
    const auto setting = [&given](std::string_view key) -> std::optional<double> {
        // An absent key gives no value, which stays distinct from a given 0, read as a setting of
        // 0 V. A fraction such as 2.5, or a number beyond DialLimit_V in either direction, is
        // refused.
        if (!given.Has(key))
            return std::nullopt;
        return static_cast<double>(
            WholeValue(given.Required(key), given.PlaceOf(key), -DialLimit_V, DialLimit_V));
    };
    bank.resistance_V = setting(fields::Resistance.key);
    bank.reactance_V = setting(fields::Reactance.key);
    const auto positive = [&given](std::string_view key) -> std::optional<double> {
        if (!given.Has(key))
            return std::nullopt;
        // The sign is judged on the double, after narrowing: 1e-400 has become 0 by then and is
        // refused like a written 0.
        const double value = given.Double(key);
        RequirePositive(value, given.PlaceOf(key));
        return value;
    };
    bank.setVoltage_V = positive(fields::SetVoltage.key);
    bank.bandwidth_V = positive(fields::Bandwidth.key);
    return bank;
}

}  // namespace

bool IsScriptName(std::string_view file)
{
    // Shorter names are turned away first, because size() - 4 would wrap round to a huge offset
    // and substr would throw.
    if (file.size() < 4)
        return false;
    std::string end(file.substr(file.size() - 4));
    // Folds ASCII capitals only, whatever the locale, so "FEEDER.DSS" counts as a script too.
    for (char &c : end)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return end == ".dss";
}

bool IsNetworkInput(std::string_view file, std::string_view text)
{
    if (IsScriptName(file))
        return true;
    // Only a text that names the field can be a study file; a feeder's
    // JSON is then left to the feeder's own reader and its messages.
    if (text.find("\"network\"") == std::string_view::npos)
        return false;
    // The quoted word may also be a value or a key deeper down, so the parsed document decides. A
    // text that does not parse counts as no study, and its fault is not raised from here.
    try {
        return IsStudyFile(ParseJsonDocument(text));
    } catch (const std::exception &) {
        return false;
    }
}

// A document that holds the sections or regulator key is taken for a feeder's, even when it has
// the network key as well.
bool IsStudyFile(const FeederJson &document)
{
    return document.is_object() && document.contains(fields::Network.key) &&
           !document.contains(fields::Sections.key) && !document.contains(fields::Regulator.key);
}

// Expects a document that IsStudyFile accepts, since the network key is fetched with at() and has
// to be there. The keys are checked before the values, so an unknown field is reported ahead of a
// bad value elsewhere.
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
        // The file's levels replace the default ones; without this they would be added after them.
        // Order and repeats are kept as written, and a level of 0 is allowed.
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
        // The shape is checked before the items are indexed. After that [114, 126] passes, while
        // [126, 114] and [120, 120] are both faulted at the second item, and neither limit is
        // stored until the pair has passed.
        if (!limits.is_array() || limits.size() != 2)
            Fail(place, std::string(StudyLimitsShape));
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
        // The word is known to be one of the two by now, so a comparison with one of them settles
        // the flag.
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
            Fail(place, std::string(RegulatorsShape));
        // FeederJson keeps its objects in a std::map, so the banks are appended in the sorted
        // order of their names, not in the order of the file. An empty object adds no banks.
        for (const auto &[name, options] : regulators.items())
            study.banks.push_back(ReadBankOptions(name, options, place.Key(name)));
    }
    return study;
}

}  // namespace vantrel::feeder
