/*
 * Reads one section of a feeder into a SectionInput. ReadSection has the object's keys checked,
 * reads the length, then decides from the keys present where the impedance comes from:
 * ReadConductor looks it up by conductor, size and spacings, or the two per-mile fields are taken
 * as written. Exactly one of these sources must be used. The load's size and spread are read last,
 * and the first fault ends the reading.
 */
#include "section_reader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "choice_names.h"
#include "field_path.h"
#include "input_fields.h"
#include "json_fields.h"

namespace vantrel::feeder {

namespace {

constexpr int SpacingCount = 3;

std::string ExpectedConductors()
{
    return QuotedChoices(ConductorNames);
}

// Returns the choice and, as a second result, writes the table's resistance and reactance into
// `input`. The type is settled before the size because a size is looked up within its type, and
// the constants come last because they need the column that the spacings select.
ConductorChoice ReadConductor(const ObjectFields &section, LineFrequency frequency, SectionInput &input)
{
    ConductorChoice choice;
    const std::string &typeText = section.Text(fields::Conductor.key);
    const std::optional<ConductorType> type = FindConductor(typeText);
    if (!type)
        RejectField(section.PlaceOf(fields::Conductor.key),
                    QuotedText(typeText) + " is not a conductor (expected " + ExpectedConductors() + ")");
    choice.type = *type;

    const std::string &sizeText = section.Text(fields::Size.key);
    const std::optional<int> size = FindSize(choice.type, sizeText);
    if (!size)
        RejectField(section.PlaceOf(fields::Size.key),
                    QuotedText(sizeText) + " is not a size of " + std::string(ConductorName(choice.type)));
    choice.sizeIndex = *size;

    const FieldPlace spacingsPlace = section.PlaceOf(fields::Spacings.key);
    const FeederJson &spacings = section.Required(fields::Spacings.key);
    // The count is checked here, so the loop below can index all three items and fill the choice
    // completely.
    if (!spacings.is_array() || spacings.size() != SpacingCount)
        RejectField(spacingsPlace, SpacingsShape);
    for (std::size_t i = 0; i < SpacingCount; ++i) {
        const FieldPlace itemPlace = spacingsPlace.Index(i);
        const Extended inches = FiniteNumberValue(spacings[i], itemPlace);
        if (!(inches >= 1 && inches == std::floor(inches)))
            RejectField(itemPlace, "must be a positive whole number of inches");
        // The limit is tested before the cast, which a larger value would not fit: 3000000000 is
        // whole and positive but beyond the 32-bit range.
        if (inches > std::numeric_limits<std::int32_t>::max())
            RejectField(itemPlace, "is too large a spacing (at most 2147483647 inches)");
        choice.spacings_in[i] = static_cast<std::int32_t>(inches);
    }

    // Spacings of 30, 30 and 60 have a geometric mean of 37.8 in, which selects the 36 in step;
    // its column then picks the constants for the line frequency.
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
    // A section that says nothing of its load's spread has the load at its end.
    if (!section.Has(fields::Load.key))
        return LoadSpread::End;
    const std::string &text = section.Text(fields::Load.key);
    if (text == EndWord)
        return LoadSpread::End;
    if (text == UniformWord)
        return LoadSpread::Uniform;
    RejectField(section.PlaceOf(fields::Load.key), QuotedText(text) + " is not a load kind (expected " +
                                                       QuotedText(EndWord) + " or " +
                                                       QuotedText(UniformWord) + ")");
}

}  // namespace

SectionInput ReadSection(const FeederJson &value, const FieldPlace &place, LineFrequency frequency)
{
    const ObjectFields section(
        value, place,
        {fields::Length.key, fields::Conductor.key, fields::Size.key, fields::Spacings.key,
         fields::RPerMile.key, fields::XPerMile.key, fields::LoadKva.key, fields::Load.key});
    SectionInput input;
    input.length_mi = section.Number(fields::Length.key);
    RequirePositive(input.length_mi, section.PlaceOf(fields::Length.key));

    // One of the three keys is enough to choose the tables, so a section with only a size goes on
    // to ReadConductor and is told that its conductor is missing, not that it gives no impedance.
    const bool givesConductor = section.Has(fields::Conductor.key) || section.Has(fields::Size.key) ||
                                section.Has(fields::Spacings.key);
    const std::string r(fields::RPerMile.key);
    const std::string x(fields::XPerMile.key);
    const bool givesImpedance = section.Has(fields::RPerMile.key) || section.Has(fields::XPerMile.key);
    if (givesConductor && givesImpedance)
        RejectField(place, "gives both a conductor and " + r + "/" + x + " (give one or the other)");
    if (!givesConductor && !givesImpedance)
        RejectField(place, "gives neither a conductor (" + std::string(fields::Conductor.key) + ", " +
                               std::string(fields::Size.key) + ", " + std::string(fields::Spacings.key) +
                               ") nor " + r + " and " + x);
    if (givesConductor) {
        input.conductor = ReadConductor(section, frequency, input);
    } else {
        // Both fields are required once either is present, so a section with one of them is told
        // that the other is missing. Zero is accepted for each.
        input.r_ohm_per_mi = section.Number(fields::RPerMile.key);
        RequireNotNegative(input.r_ohm_per_mi, section.PlaceOf(fields::RPerMile.key));
        input.x_ohm_per_mi = section.Number(fields::XPerMile.key);
        RequireNotNegative(input.x_ohm_per_mi, section.PlaceOf(fields::XPerMile.key));
    }

    // Without this key the load keeps SectionInput's own default; the spread is still read and
    // checked below.
    if (section.Has(fields::LoadKva.key)) {
        input.load_kva = section.Number(fields::LoadKva.key);
        RequireNotNegative(input.load_kva, section.PlaceOf(fields::LoadKva.key));
    }
    input.load = ReadLoadSpread(section);
    return input;
}

}  // namespace vantrel::feeder
