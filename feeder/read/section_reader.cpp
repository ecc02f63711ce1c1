#include "section_reader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "choice_names.h"
#include "field_path.h"
#include "json_fields.h"

namespace vantrel::feeder {

namespace {

constexpr int SpacingCount = 3;

std::string ExpectedConductors()
{
    std::string list;
    for (std::size_t i = 0; i < ConductorNames.size(); ++i) {
        if (i > 0)
            list += i + 1 == ConductorNames.size() ? " or " : ", ";
        list += QuotedText(ConductorNames[i]);
    }
    return list;
}

ConductorChoice ReadConductor(const ObjectFields &section, LineFrequency frequency, SectionInput &input)
{
    ConductorChoice choice;
    const std::string &typeText = section.Text("conductor");
    const std::optional<ConductorType> type = FindConductor(typeText);
    if (!type)
        RejectField(section.PlaceOf("conductor"),
                    QuotedText(typeText) + " is not a conductor (expected " + ExpectedConductors() + ")");
    choice.type = *type;

    const std::string &sizeText = section.Text("size");
    const std::optional<int> size = FindSize(choice.type, sizeText);
    if (!size)
        RejectField(section.PlaceOf("size"),
                    QuotedText(sizeText) + " is not a size of " + std::string(ConductorName(choice.type)));
    choice.sizeIndex = *size;

    const FieldPlace spacingsPlace = section.PlaceOf("spacings");
    const FeederJson &spacings = section.Required("spacings");
    if (!spacings.is_array() || spacings.size() != SpacingCount)
        RejectField(spacingsPlace, "must be a list of three spacings in inches (A to B, B to C, A to C)");
    for (std::size_t i = 0; i < SpacingCount; ++i) {
        const FieldPlace itemPlace = spacingsPlace.Index(i);
        const Extended inches = FiniteNumberValue(spacings[i], itemPlace);
        if (!(inches >= 1 && inches == std::floor(inches)))
            RejectField(itemPlace, "must be a positive whole number of inches");
        if (inches > std::numeric_limits<std::int32_t>::max())
            RejectField(itemPlace, "is too large a spacing (at most 2147483647 inches)");
        choice.spacings_in[i] = static_cast<std::int32_t>(inches);
    }

    const SpacingStepChoice step =
        SelectSpacingStep(choice.spacings_in[0], choice.spacings_in[1], choice.spacings_in[2]);
    choice.spacingStep_in = step.step;
    const ConductorConstants perMile =
        ConductorPerMile(choice.type, choice.sizeIndex, step.column, frequency);
    input.r_ohm_per_mi = perMile.resistance;
    input.x_ohm_per_mi = perMile.reactance;
    return choice;
}

LoadSpread ReadLoadSpread(const ObjectFields &section)
{
    if (!section.Has("load"))
        return LoadSpread::End;
    const std::string &text = section.Text("load");
    if (text == "end")
        return LoadSpread::End;
    if (text == "uniform")
        return LoadSpread::Uniform;
    RejectField(section.PlaceOf("load"),
                QuotedText(text) + " is not a load kind (expected \"end\" or \"uniform\")");
}

}  // namespace

SectionInput ReadSection(const FeederJson &value, const FieldPlace &place, LineFrequency frequency)
{
    const ObjectFields section(
        value, place,
        {"length", "conductor", "size", "spacings", "r_per_mile", "x_per_mile", "load_kva", "load"});
    SectionInput input;
    input.length_mi = section.Number("length");
    RequirePositive(input.length_mi, section.PlaceOf("length"));

    const bool givesConductor = section.Has("conductor") || section.Has("size") || section.Has("spacings");
    const bool givesImpedance = section.Has("r_per_mile") || section.Has("x_per_mile");
    if (givesConductor && givesImpedance)
        RejectField(place, "gives both a conductor and r_per_mile/x_per_mile (give one or the other)");
    if (!givesConductor && !givesImpedance)
        RejectField(place,
                    "gives neither a conductor (conductor, size, spacings) nor r_per_mile and x_per_mile");
    if (givesConductor) {
        input.conductor = ReadConductor(section, frequency, input);
    } else {
        input.r_ohm_per_mi = section.Number("r_per_mile");
        RequireNotNegative(input.r_ohm_per_mi, section.PlaceOf("r_per_mile"));
        input.x_ohm_per_mi = section.Number("x_per_mile");
        RequireNotNegative(input.x_ohm_per_mi, section.PlaceOf("x_per_mile"));
    }

    if (section.Has("load_kva")) {
        input.load_kva = section.Number("load_kva");
        RequireNotNegative(input.load_kva, section.PlaceOf("load_kva"));
    }
    input.load = ReadLoadSpread(section);
    return input;
}

}  // namespace vantrel::feeder
