/*
 * Turns a feeder's JSON text into a FeederInput, checking values as they are read and raising a
 * fault at the first one refused. ReadFields parses the text and then runs one reader after
 * another in a fixed order that later steps depend on: the regulator gives the frequency the
 * sections are read with, and the sections give the length the load centre is held to. Both public
 * functions share that path and differ only in the callable that supplies the sections. An
 * optional field that is absent takes its default from the input structs or from its reader.
 */
#include "feeder_reader.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "choice_names.h"
#include "field_path.h"
#include "input_fields.h"
#include "json_document.h"
#include "json_fields.h"
#include "number_text.h"
#include "section_reader.h"

namespace vantrel::feeder {

namespace {

// A load centre typed as the feeder's length may differ from the sum of the
// section lengths in the last bits; within this it is the end.
constexpr Extended LoadCentreEndTolerance = 1e-12L;
// Thirds typed to ten digits, 0.3333333333 three times, add up to 0.9999999999, which is 1e-10
// short and passes; 0.333 three times is 0.001 short and is refused.
constexpr Extended ZipSumTolerance = 1e-9L;

std::string ExpectedConnections()
{
    return QuotedChoices(ConnectionNames);
}

// Compared as numbers, so 60 and 60.0 are the same choice, and an absent field means 60 Hz. The
// function ends in RejectField and so relies on that call never returning.
LineFrequency ReadFrequency(const ObjectFields &regulator)
{
    if (!regulator.Has(fields::Frequency.key))
        return LineFrequency::Hz60;
    const Extended hertz = regulator.FiniteNumber(fields::Frequency.key);
    if (hertz == 60)
        return LineFrequency::Hz60;
    if (hertz == 50)
        return LineFrequency::Hz50;
    RejectField(regulator.PlaceOf(fields::Frequency.key), "must be 60 or 50");
}

// The compensator as a whole is optional and the caller tests for it; once it is there, both of
// its settings are required.
CompensatorInput ReadCompensator(const ObjectFields &regulator)
{
    const ObjectFields compensator(regulator.Required(fields::Compensator.key),
                                   regulator.PlaceOf(fields::Compensator.key),
                                   {fields::Resistance.key, fields::Reactance.key});
    const auto setting = [&compensator](std::string_view key) {
        // The range is checked before the value is narrowed, so the cast keeps the value as long
        // as DialLimit_V itself fits in 32 bits.
        return static_cast<std::int32_t>(
            WholeValue(compensator.Required(key), compensator.PlaceOf(key), -DialLimit_V, DialLimit_V));
    };
    CompensatorInput input;
    input.resistance_V = setting(fields::Resistance.key);
    input.reactance_V = setting(fields::Reactance.key);
    return input;
}

// The position in TapLawNames becomes the enumerator, so that table must keep the order of
// TapLawKind; a name moved within it would be read as another law without any error.
TapLawKind ReadTapLaw(const ObjectFields &regulator)
{
    const std::string &name = regulator.Text(fields::TapLaw.key);
    for (std::size_t i = 0; i < TapLawNames.size(); ++i)
        if (name == TapLawNames[i])
            return static_cast<TapLawKind>(i);
    RejectField(regulator.PlaceOf(fields::TapLaw.key),
                QuotedText(name) + " is not a tap law (expected " + QuotedChoices(TapLawNames) + ")");
}

// Steps, step percent, tap law and compensator keep the values of a default-built RegulatorInput
// where they are absent. The rule on steps times step percent is therefore checked even if only
// one of them is given, and the fault is placed at step percent if the input has it, otherwise at
// steps. A product of 16 x 0.625 = 10 passes that rule; 16 x 6.25 = 100 is refused, since the
// lowest tap would then give nothing.
RegulatorInput ReadRegulator(const FeederJson &value)
{
    const ObjectFields regulator(
        value, FieldPlace::Of(fields::Regulator.key),
        {fields::Connection.key, fields::CtPrimary.key, fields::VoltPrimary.key, fields::VoltSecondary.key,
         fields::Frequency.key, fields::SetVoltage.key, fields::Bandwidth.key, fields::SourceVoltage.key,
         fields::Steps.key, fields::StepPercent.key, fields::TapLaw.key, fields::Compensator.key});
    RegulatorInput input;
    const std::string &connection = regulator.Text(fields::Connection.key);
    const std::optional<SystemConnection> found = FindConnection(connection);
    if (!found)
        RejectField(regulator.PlaceOf(fields::Connection.key),
                    QuotedText(connection) + " is not a connection (expected " + ExpectedConnections() + ")");
    input.connection = *found;

    auto positive = [&regulator](std::string_view key) {
        const Extended number = regulator.Number(key);
        RequirePositive(number, regulator.PlaceOf(key));
        return number;
    };
    input.ctPrimary_A = positive(fields::CtPrimary.key);
    input.voltPrimary_V = positive(fields::VoltPrimary.key);
    input.voltSecondary_V = positive(fields::VoltSecondary.key);
    input.frequency = ReadFrequency(regulator);

    input.setVoltage_V = regulator.Double(fields::SetVoltage.key);
    RequirePositive(input.setVoltage_V, regulator.PlaceOf(fields::SetVoltage.key));
    // A bandwidth of 0 is accepted, while the set voltage and the source voltage must be above 0.
    input.bandwidth_V = regulator.Double(fields::Bandwidth.key);
    RequireNotNegative(input.bandwidth_V, regulator.PlaceOf(fields::Bandwidth.key));
    input.sourceVoltage_V = regulator.Double(fields::SourceVoltage.key);
    RequirePositive(input.sourceVoltage_V, regulator.PlaceOf(fields::SourceVoltage.key));

    if (regulator.Has(fields::Steps.key))
        input.steps =
            static_cast<int>(WholeValue(regulator.Required(fields::Steps.key),
                                        regulator.PlaceOf(fields::Steps.key), FewestSteps, MostSteps));
    if (regulator.Has(fields::StepPercent.key)) {
        // Beyond the range it is an infinity, which the rule below refuses.
        input.stepPercent = regulator.DoubleOrInfinity(fields::StepPercent.key);
        RequirePositive(input.stepPercent, regulator.PlaceOf(fields::StepPercent.key));
    }
    // The lowest tap must still give an output: a regulator cannot buck the
    // voltage to zero or beyond.
    if (!(input.stepPercent * input.steps < 100))
        RejectField(regulator.PlaceOf(regulator.Has(fields::StepPercent.key) ? fields::StepPercent.key
                                                                             : fields::Steps.key),
                    std::string(fields::Steps.key) + " x " + std::string(fields::StepPercent.key) +
                        " must stay below 100, so that the lowest tap still gives an output");
    if (regulator.Has(fields::TapLaw.key))
        input.tapLaw = ReadTapLaw(regulator);
    if (regulator.Has(fields::Compensator.key))
        input.compensator = ReadCompensator(regulator);
    return input;
}

// A power factor, lagging: greater than 0 and at most 1.
double PowerFactorValue(const FeederJson &value, const FieldPlace &place)
{
    // A number beyond the range of a double arrives as an infinity and fails the test below, so it
    // gets the same message as 1.2 would. The test is negated so that a value that compares false
    // with everything is refused too.
    const double powerFactor = DoubleOrInfinityValue(value, place);
    if (!(powerFactor > 0 && powerFactor <= 1))
        RejectField(place, "must be greater than 0 and at most 1");
    return powerFactor;
}

// One power factor, or a list of them.
std::vector<double> ReadPowerFactors(const ObjectFields &feeder)
{
    const FeederJson &value = feeder.Required(fields::PowerFactor.key);
    const FieldPlace place = feeder.PlaceOf(fields::PowerFactor.key);
    // A lone factor becomes a list of one, and its fault is placed at the field itself
    // ("power_factor"); a fault in a list is placed at the item ("power_factor[1]").
    if (!value.is_array())
        return {PowerFactorValue(value, place)};
    if (value.empty())
        RejectField(place, "must list at least one power factor");
    // The count is checked before the loop, so an overlong list is refused without reading its
    // items.
    if (value.size() > MostPowerFactors)
        RejectField(place, "at most " + std::to_string(MostPowerFactors) +
                               " power factors can be checked, there are " + std::to_string(value.size()));
    std::vector<double> powerFactors;
    for (std::size_t i = 0; i < value.size(); ++i)
        powerFactors.push_back(PowerFactorValue(value[i], place.Index(i)));
    return powerFactors;
}

// A level as a number, or as {"level": m, "power_factor": pf} at its own
// power factor (either field but the level may be left out).
double ReadLoadLevel(const FeederJson &value, const FieldPlace &place, std::optional<double> &powerFactor)
{
    // `powerFactor` is written only when the item is an object with a factor of its own. A plain
    // number leaves it untouched, so the caller must pass it in empty.
    if (!value.is_object()) {
        const double level = DoubleValue(value, place);
        RequireNotNegative(level, place);
        return level;
    }
    const ObjectFields item(value, place, {fields::Level.key, fields::PowerFactor.key});
    const double level = item.Double(fields::Level.key);
    RequireNotNegative(level, item.PlaceOf(fields::Level.key));
    if (const FeederJson *own = item.Find(fields::PowerFactor.key))
        powerFactor = PowerFactorValue(*own, item.PlaceOf(fields::PowerFactor.key));
    return level;
}

// An absent list leaves the defaults in `input` alone; a given one replaces them whole. Afterwards
// levelPowerFactors is either empty or as long as loadLevels, entry for entry: [0.5, {"level": 1,
// "power_factor": 0.9}] gives the levels 0.5 and 1 with the factors none and 0.9, while [0.5, 1]
// leaves levelPowerFactors empty.
void ReadLoadLevels(const ObjectFields &feeder, FeederInput &input)
{
    const FeederJson *list = feeder.Find(fields::LoadLevels.key);
    if (list == nullptr)
        return;
    const FieldPlace place = feeder.PlaceOf(fields::LoadLevels.key);
    ListValue(*list, place);
    if (list->empty())
        RejectField(place, "must list at least one load level");
    if (list->size() > MostLoadLevels)
        RejectField(place, "at most " + std::to_string(MostLoadLevels) +
                               " load levels can be checked, there are " + std::to_string(list->size()));
    // The loop below appends, so the default levels have to go first or they would be checked
    // along with the given ones.
    input.loadLevels.clear();
    input.levelPowerFactors.clear();
    bool someOwn = false;
    // Sized in advance, so that each item can fill its own entry by reference and a plain number
    // leaves an empty one in its place.
    std::vector<std::optional<double>> own(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        input.loadLevels.push_back(ReadLoadLevel((*list)[i], place.Index(i), own[i]));
        someOwn = someOwn || own[i].has_value();
    }
    if (someOwn)
        input.levelPowerFactors = std::move(own);
}

void ReadLimits(const ObjectFields &feeder, FeederInput &input)
{
    const FeederJson *list = feeder.Find(fields::Limits.key);
    if (list == nullptr)
        return;
    const FieldPlace place = feeder.PlaceOf(fields::Limits.key);
    if (!list->is_array() || list->size() != 2)
        RejectField(place, LimitsShape);
    input.lowLimit_V = DoubleValue((*list)[0], place.Index(0));
    input.highLimit_V = DoubleValue((*list)[1], place.Index(1));
    // Equal limits are refused as well as reversed ones: [114, 126] passes, [126, 126] does not.
    if (!(input.lowLimit_V < input.highLimit_V))
        RejectField(place, "the low limit must be below the high limit");
}

// {"zip": [z, i, p]}, the shape of a model of shares.
std::string ZipShape()
{
    return "{" + QuotedText(fields::Zip.key) + ": [z, i, p]}";
}

std::string ExpectedLoadModels()
{
    std::string list;
    for (const std::string_view name : LoadModelNames) list += QuotedText(name) + ", ";
    // Drops the ", " behind the last name. This needs at least one name in LoadModelNames, since
    // the size of an empty string less 2 would wrap round to a huge length.
    list.resize(list.size() - 2);
    return list + " or " + ZipShape();
}

// The place is built from the key alone instead of being handed in, which holds only while the
// load model is a field of the top level.
LoadModel ReadZip(const FeederJson &value)
{
    const ObjectFields model(value, FieldPlace::Of(fields::LoadLaw.key), {fields::Zip.key});
    const FieldPlace place = model.PlaceOf(fields::Zip.key);
    const FeederJson &shares = model.Required(fields::Zip.key);
    if (!shares.is_array() || shares.size() != 3)
        RejectField(place, "must be a list of three shares (constant impedance, current and power)");
    LoadModel zip{LoadModelKind::Zip, {}};
    Extended sum = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const FieldPlace itemPlace = place.Index(i);
        const Extended share = NumberValue(shares[i], itemPlace);
        RequireNotNegative(share, itemPlace);
        // The model keeps the share as a double, but the sum takes it before that rounding, so the
        // tolerance has to cover little more than the digits left out in the input.
        zip.shares[i] = static_cast<double>(share);
        sum += share;
    }
    // A share may itself be off in its last digit (1/3 as 0.3333333333), so
    // the sum is held to 1 within a billionth, not exactly.
    if (!(std::fabs(sum - 1) <= ZipSumTolerance))
        RejectField(place, "the shares must add up to 1");
    return zip;
}

// A name is looked up among the known models and an object is read as shares; any other type gets
// a message that names both forms. An absent field gives a default-built LoadModel.
LoadModel ReadLoadModel(const ObjectFields &feeder)
{
    const FeederJson *field = feeder.Find(fields::LoadLaw.key);
    if (field == nullptr)
        return LoadModel{};
    const FieldPlace place = feeder.PlaceOf(fields::LoadLaw.key);
    if (field->is_string()) {
        // get_ref throws for a value of another type, so it must stay behind the is_string test.
        // The reference points into the parsed document, with no copy made.
        const std::string &name = field->get_ref<const std::string &>();
        if (const std::optional<LoadModel> model = FindLoadModel(name))
            return *model;
        RejectField(place, QuotedText(name) + " is not a load model (expected " + ExpectedLoadModels() + ")");
    }
    if (!field->is_object())
        RejectField(place, "must be a name or " + ZipShape());
    return ReadZip(*field);
}

// The default comes from DefaultSpreadLumps here, not from what the input struct holds, because
// the caller assigns the result either way. A given count starts at 1, so 0 is refused.
int ReadSpreadLumps(const ObjectFields &feeder)
{
    if (!feeder.Has(fields::SpreadLumps.key))
        return DefaultSpreadLumps;
    return static_cast<int>(WholeValue(feeder.Required(fields::SpreadLumps.key),
                                       feeder.PlaceOf(fields::SpreadLumps.key), 1, MostSpreadLumps));
}

std::vector<SectionInput> ReadSections(const ObjectFields &feeder, LineFrequency frequency)
{
    const FieldPlace place = feeder.PlaceOf(fields::Sections.key);
    const FeederJson &list = ListValue(feeder.Required(fields::Sections.key), place);
    if (list.empty())
        RejectField(place, "must list at least one section");
    if (list.size() > MostSections)
        RejectField(place, "at most " + GroupedCount(MostSections) + " sections can be checked, there are " +
                               GroupedCount(list.size()));
    std::vector<SectionInput> sections;
    // The count has been checked above, so this asks for room for at most MostSections sections.
    sections.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        sections.push_back(ReadSection(list[i], place.Index(i), frequency));
    return sections;
}

// Returns none for the feeder's end, whether the field is absent or says so by its word, so a
// caller cannot tell the two apart. A number gives a distance that is never beyond the summed
// length of `sections`, which must therefore be complete.
std::optional<Extended> ReadLoadCentre(const ObjectFields &feeder, const std::vector<SectionInput> &sections)
{
    const FeederJson *field = feeder.Find(fields::LoadCentre.key);
    if (field == nullptr)
        return std::nullopt;
    const FieldPlace place = feeder.PlaceOf(fields::LoadCentre.key);
    if (field->is_string()) {
        const std::string &text = field->get_ref<const std::string &>();
        if (text == EndWord)
            return std::nullopt;
        RejectField(place, QuotedText(text) + " is not a load centre (expected " + QuotedText(EndWord) +
                               " or a distance in miles)");
    }
    if (!field->is_number())
        RejectField(place, "must be " + QuotedText(EndWord) + " or a distance in miles");
    const Extended miles = FiniteNumberValue(*field, place);
    RequireNotNegative(miles, place);
    // Summed from the regulator, as the engine walks the sections.
    Extended length = 0;
    for (const SectionInput &section : sections) length += section.length_mi;
    if (miles > length) {
        // The tolerance grows with the length. On a feeder of 3 mi it is 3e-12 mi, so a load
        // centre 1e-12 mi beyond the end passes, while 3.001 is refused.
        if (miles - length > LoadCentreEndTolerance * length)
            RejectField(place,
                        "lies beyond the feeder's end at " + FormatGeneral(length, PointSeparator) + " mi");
        // Gives back the summed length instead of the typed number, so that no later step meets a
        // distance past the end.
        return length;
    }
    // Only lengths that add up beyond the range leave room for this.
    if (miles > LargestNumber)
        RejectField(place, TooLargeNumber);
    return miles;
}

// One line of the report's heading: a string without line breaks or other
// control characters, which would break the report's lines.
std::string ReportText(const ObjectFields &report, std::string_view key)
{
    if (!report.Has(key))
        return {};
    const std::string &text = report.Text(key);
    // The cast matters for text beyond ASCII: where char is signed, bytes from 0x80 up are
    // negative and would count as below 0x20. With it "é" in UTF-8 (0xC3 0xA9) passes, while a tab
    // (0x09) is refused.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            RejectField(report.PlaceOf(key), "must be one line of text, without tabs or line breaks");
    return text;
}

// The heading and each of its lines are optional; whatever is absent is left as an empty string.
ReportHeading ReadReport(const ObjectFields &feeder)
{
    const FeederJson *field = feeder.Find(fields::Report.key);
    if (field == nullptr)
        return {};
    const ObjectFields report(*field, feeder.PlaceOf(fields::Report.key),
                              {fields::Title.key, fields::RegulatorName.key, fields::PreparedBy.key});
    ReportHeading heading;
    heading.title = ReportText(report, fields::Title.key);
    heading.regulator = ReportText(report, fields::RegulatorName.key);
    heading.preparedBy = ReportText(report, fields::PreparedBy.key);
    return heading;
}

// The feeder's fields in the order their messages take: the first field
// that fails names itself. `readSections` reads the sections once the
// fields before them are read.
template <typename SectionsReader>
FeederInput ReadFields(std::string_view jsonText, SectionsReader readSections)
{
    // Held here until the last reader is done, since the readers look at its values through
    // pointers and references.
    const FeederJson document = ParseJsonDocument(jsonText);
    const ObjectFields feeder(document, FieldPlace::Top(),
                              {fields::Regulator.key, fields::PowerFactor.key, fields::LoadLevels.key,
                               fields::Limits.key, fields::LoadCentre.key, fields::LoadLaw.key,
                               fields::SpreadLumps.key, fields::Sections.key, fields::Report.key});
    // The order of these calls decides which of several faults is reported, wherever the fields
    // stand in the text: with both a reversed pair of limits and a bad section, the limits are
    // named. A fault in the report heading shows only once everything else has passed.
    FeederInput input;
    input.regulator = ReadRegulator(feeder.Required(fields::Regulator.key));
    input.powerFactors = ReadPowerFactors(feeder);
    ReadLoadLevels(feeder, input);
    ReadLimits(feeder, input);
    input.loadModel = ReadLoadModel(feeder);
    input.spreadLumps = ReadSpreadLumps(feeder);
    input.sections = readSections(feeder, input.regulator.frequency);
    input.loadCentre_mi = ReadLoadCentre(feeder, input.sections);
    input.report = ReadReport(feeder);
    return input;
}

}  // namespace

FeederInput ReadFeeder(std::string_view jsonText)
{
    return ReadFields(jsonText, ReadSections);
}

FeederInput ReadFeederWithSections(std::string_view headJson, const SectionsSource &sections)
{
    // The lambda holds `sections` by reference, which works because ReadFields calls it before
    // returning and keeps no copy.
    return ReadFields(headJson, [&sections](const ObjectFields &feeder, LineFrequency frequency) {
        const FieldPlace place = feeder.PlaceOf(fields::Sections.key);
        // A field that is absent or not a list meets the same checks as in ReadSections. Only the
        // rule on an empty list is turned round: there it is refused, here it is required.
        if (!ListValue(feeder.Required(fields::Sections.key), place).empty())
            throw std::logic_error("ReadFeederWithSections: the head lists sections of its own");
        // A fault raised by the callback passes through unchanged, so the callback itself must
        // place it at the right item of the list. An empty std::function raises
        // std::bad_function_call here, after the fields before the sections have been read.
        return sections(frequency);
    });
}

}  // namespace vantrel::feeder
