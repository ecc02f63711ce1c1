#include "feeder_reader.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "choice_names.h"
#include "field_path.h"
#include "json_document.h"
#include "json_fields.h"
#include "number_text.h"
#include "section_reader.h"

namespace vantrel::feeder {

namespace {

constexpr std::size_t MaxLoadLevels = 100;
constexpr long long MinSteps = 1;
constexpr long long MaxSteps = 100;
// The control's R and X dials, as the calculator limits the settings.
constexpr long long MaxSetting_V = 24;

// A load centre typed as the feeder's length may differ from the sum of the
// section lengths in the last bits; within this it is the end.
constexpr Extended LoadCentreEndTolerance = 1e-12L;
constexpr Extended ZipSumTolerance = 1e-9L;

// 12345 -> "12,345": the way the limit itself is written.
std::string GroupedCount(std::size_t count)
{
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string ExpectedConnections()
{
    std::string list;
    for (std::size_t i = 0; i < ConnectionNames.size(); ++i) {
        if (i > 0)
            list += i + 1 == ConnectionNames.size() ? " or " : ", ";
        list += QuotedText(ConnectionNames[i]);
    }
    return list;
}

LineFrequency ReadFrequency(const ObjectFields &regulator)
{
    if (!regulator.Has("frequency"))
        return LineFrequency::Hz60;
    const Extended hertz = regulator.FiniteNumber("frequency");
    if (hertz == 60)
        return LineFrequency::Hz60;
    if (hertz == 50)
        return LineFrequency::Hz50;
    RejectField(regulator.PlaceOf("frequency"), "must be 60 or 50");
}

CompensatorInput ReadCompensator(const ObjectFields &regulator)
{
    const ObjectFields compensator(regulator.Required("compensator"), regulator.PlaceOf("compensator"),
                                   {"resistance", "reactance"});
    const auto setting = [&compensator](std::string_view key) {
        return static_cast<std::int32_t>(
            WholeValue(compensator.Required(key), compensator.PlaceOf(key), -MaxSetting_V, MaxSetting_V));
    };
    CompensatorInput input;
    input.resistance_V = setting("resistance");
    input.reactance_V = setting("reactance");
    return input;
}

RegulatorInput ReadRegulator(const FeederJson &value)
{
    const ObjectFields regulator(
        value, FieldPlace::Of("regulator"),
        {"connection", "ct_primary", "volt_primary", "volt_secondary", "frequency", "set_voltage",
         "bandwidth", "source_voltage", "steps", "step_percent", "compensator"});
    RegulatorInput input;
    const std::string &connection = regulator.Text("connection");
    const std::optional<SystemConnection> found = FindConnection(connection);
    if (!found)
        RejectField(regulator.PlaceOf("connection"),
                    QuotedText(connection) + " is not a connection (expected " + ExpectedConnections() + ")");
    input.connection = *found;

    auto positive = [&regulator](std::string_view key) {
        const Extended number = regulator.Number(key);
        RequirePositive(number, regulator.PlaceOf(key));
        return number;
    };
    input.ctPrimary_A = positive("ct_primary");
    input.voltPrimary_V = positive("volt_primary");
    input.voltSecondary_V = positive("volt_secondary");
    input.frequency = ReadFrequency(regulator);

    input.setVoltage_V = regulator.Double("set_voltage");
    RequirePositive(input.setVoltage_V, regulator.PlaceOf("set_voltage"));
    input.bandwidth_V = regulator.Double("bandwidth");
    RequireNotNegative(input.bandwidth_V, regulator.PlaceOf("bandwidth"));
    input.sourceVoltage_V = regulator.Double("source_voltage");
    RequirePositive(input.sourceVoltage_V, regulator.PlaceOf("source_voltage"));

    if (regulator.Has("steps"))
        input.steps = static_cast<int>(
            WholeValue(regulator.Required("steps"), regulator.PlaceOf("steps"), MinSteps, MaxSteps));
    if (regulator.Has("step_percent")) {
        // Beyond the range it is an infinity, which the rule below refuses.
        input.stepPercent = regulator.DoubleOrInfinity("step_percent");
        RequirePositive(input.stepPercent, regulator.PlaceOf("step_percent"));
    }
    // The lowest tap must still give an output: a regulator cannot buck the
    // voltage to zero or beyond.
    if (!(input.stepPercent * input.steps < 100))
        RejectField(regulator.PlaceOf(regulator.Has("step_percent") ? "step_percent" : "steps"),
                    "steps x step_percent must stay below 100, so that the lowest tap still gives an output");
    if (regulator.Has("compensator"))
        input.compensator = ReadCompensator(regulator);
    return input;
}

double ReadPowerFactor(const ObjectFields &feeder)
{
    const double powerFactor = feeder.DoubleOrInfinity("power_factor");
    if (!(powerFactor > 0 && powerFactor <= 1))
        RejectField(feeder.PlaceOf("power_factor"), "must be greater than 0 and at most 1");
    return powerFactor;
}

std::vector<double> ReadLoadLevels(const ObjectFields &feeder)
{
    std::vector<double> levels = {0.25, 0.5, 1.0};
    const FeederJson *list = feeder.Find("load_levels");
    if (list == nullptr)
        return levels;
    const FieldPlace place = feeder.PlaceOf("load_levels");
    ListValue(*list, place);
    if (list->empty())
        RejectField(place, "must list at least one load level");
    if (list->size() > MaxLoadLevels)
        RejectField(place, "at most " + std::to_string(MaxLoadLevels) +
                               " load levels can be checked, there are " + std::to_string(list->size()));
    levels.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const FieldPlace itemPlace = place.Index(i);
        const double level = DoubleValue((*list)[i], itemPlace);
        RequireNotNegative(level, itemPlace);
        levels.push_back(level);
    }
    return levels;
}

void ReadLimits(const ObjectFields &feeder, FeederInput &input)
{
    const FeederJson *list = feeder.Find("limits");
    if (list == nullptr)
        return;
    const FieldPlace place = feeder.PlaceOf("limits");
    if (!list->is_array() || list->size() != 2)
        RejectField(place, "must be a list of two numbers, the low and the high limit in volts");
    input.lowLimit_V = DoubleValue((*list)[0], place.Index(0));
    input.highLimit_V = DoubleValue((*list)[1], place.Index(1));
    if (!(input.lowLimit_V < input.highLimit_V))
        RejectField(place, "the low limit must be below the high limit");
}

std::string ExpectedLoadModels()
{
    std::string list;
    for (const std::string_view name : LoadModelNames)
        list += QuotedText(name) + (name == LoadModelNames.back() ? " " : ", ");
    return list + "or {\"zip\": [z, i, p]}";
}

LoadModel ReadZip(const FeederJson &value)
{
    const ObjectFields model(value, FieldPlace::Of("load_model"), {"zip"});
    const FieldPlace place = model.PlaceOf("zip");
    const FeederJson &shares = model.Required("zip");
    if (!shares.is_array() || shares.size() != 3)
        RejectField(place, "must be a list of three shares (constant impedance, current and power)");
    LoadModel zip{LoadModelKind::Zip, {}};
    Extended sum = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const FieldPlace itemPlace = place.Index(i);
        const Extended share = NumberValue(shares[i], itemPlace);
        RequireNotNegative(share, itemPlace);
        zip.shares[i] = static_cast<double>(share);
        sum += share;
    }
    // A share may itself be off in its last digit (1/3 as 0.3333333333), so
    // the sum is held to 1 within a billionth, not exactly.
    if (!(std::fabs(sum - 1) <= ZipSumTolerance))
        RejectField(place, "the shares must add up to 1");
    return zip;
}

LoadModel ReadLoadModel(const ObjectFields &feeder)
{
    const FeederJson *field = feeder.Find("load_model");
    if (field == nullptr)
        return LoadModel{};
    const FieldPlace place = feeder.PlaceOf("load_model");
    if (field->is_string()) {
        const std::string &name = field->get_ref<const std::string &>();
        if (const std::optional<LoadModel> model = FindLoadModel(name))
            return *model;
        RejectField(place, QuotedText(name) + " is not a load model (expected " + ExpectedLoadModels() + ")");
    }
    if (!field->is_object())
        RejectField(place, "must be a name or {\"zip\": [z, i, p]}");
    return ReadZip(*field);
}

int ReadSpreadLumps(const ObjectFields &feeder)
{
    if (!feeder.Has("spread_lumps"))
        return DefaultSpreadLumps;
    return static_cast<int>(
        WholeValue(feeder.Required("spread_lumps"), feeder.PlaceOf("spread_lumps"), 1, MostSpreadLumps));
}

std::vector<SectionInput> ReadSections(const ObjectFields &feeder, LineFrequency frequency)
{
    const FieldPlace place = feeder.PlaceOf("sections");
    const FeederJson &list = ListValue(feeder.Required("sections"), place);
    if (list.empty())
        RejectField(place, "must list at least one section");
    if (list.size() > MostSections)
        RejectField(place, "at most 10,000 sections can be checked, there are " + GroupedCount(list.size()));
    std::vector<SectionInput> sections;
    sections.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        sections.push_back(ReadSection(list[i], place.Index(i), frequency));
    return sections;
}

std::optional<Extended> ReadLoadCentre(const ObjectFields &feeder, const std::vector<SectionInput> &sections)
{
    const FeederJson *field = feeder.Find("load_centre");
    if (field == nullptr)
        return std::nullopt;
    const FieldPlace place = feeder.PlaceOf("load_centre");
    if (field->is_string()) {
        const std::string &text = field->get_ref<const std::string &>();
        if (text == "end")
            return std::nullopt;
        RejectField(place,
                    QuotedText(text) + " is not a load centre (expected \"end\" or a distance in miles)");
    }
    if (!field->is_number())
        RejectField(place, "must be \"end\" or a distance in miles");
    const Extended miles = FiniteNumberValue(*field, place);
    RequireNotNegative(miles, place);
    // Summed from the regulator, as the engine walks the sections.
    Extended length = 0;
    for (const SectionInput &section : sections) length += section.length_mi;
    if (miles > length) {
        if (miles - length > LoadCentreEndTolerance * length)
            RejectField(place,
                        "lies beyond the feeder's end at " + FormatGeneral(length, PointSeparator) + " mi");
        return length;
    }
    // Only lengths that add up beyond the range leave room for this.
    if (miles > LargestNumber)
        RejectField(place, TooLargeNumber);
    return miles;
}

// The feeder's fields in the order their messages take: the first field
// that fails names itself. `readSections` reads the sections once the
// fields before them are read.
template <typename SectionsReader>
FeederInput ReadFields(std::string_view jsonText, SectionsReader readSections)
{
    const FeederJson document = ParseJsonDocument(jsonText);
    const ObjectFields feeder(document, FieldPlace::Top(),
                              {"regulator", "power_factor", "load_levels", "limits", "load_centre",
                               "load_model", "spread_lumps", "sections"});
    FeederInput input;
    input.regulator = ReadRegulator(feeder.Required("regulator"));
    input.powerFactor = ReadPowerFactor(feeder);
    input.loadLevels = ReadLoadLevels(feeder);
    ReadLimits(feeder, input);
    input.loadModel = ReadLoadModel(feeder);
    input.spreadLumps = ReadSpreadLumps(feeder);
    input.sections = readSections(feeder, input.regulator.frequency);
    input.loadCentre_mi = ReadLoadCentre(feeder, input.sections);
    return input;
}

}  // namespace

FeederInput ReadFeeder(std::string_view jsonText)
{
    return ReadFields(jsonText, ReadSections);
}

FeederInput ReadFeederWithSections(std::string_view headJson, const SectionsSource &sections)
{
    return ReadFields(headJson, [&sections](const ObjectFields &feeder, LineFrequency frequency) {
        const FieldPlace place = feeder.PlaceOf("sections");
        if (!ListValue(feeder.Required("sections"), place).empty())
            throw std::logic_error("ReadFeederWithSections: the head lists sections of its own");
        return sections(frequency);
    });
}

}  // namespace vantrel::feeder
