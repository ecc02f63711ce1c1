/*
 * Finds the section the load centre falls in and adds up the sections' impedances as far as that
 * point, weighted by the current they carry, to form the compensator settings. PlaceLoadCentre
 * runs first; its section index ends the sum and its flag tells whether the last section counts
 * whole or in part. Errors raised by the calculator's steps are caught here and raised again as
 * faults in the feeder's input.
 */
#include "load_centre.h"

#include "floating_point.h"
#include "input_places.h"
#include "vantrel_error.h"

namespace vantrel::feeder {

namespace {

// The calculator's own steps raise the calculator's floating-point
// messages, which name no place; at this one boundary they become the
// feeder's faults, placed at the ratings or the sections.
Extended ScaleFactorOf(const RegulatorInput &regulator)
{
    try {
        return RatedScaleFactor(regulator.connection, regulator.ctPrimary_A, regulator.voltPrimary_V,
                                regulator.voltSecondary_V);
    } catch (const VantrelError &) {
        Reject(RegulatorPlace(), "the ratings give a scale factor beyond the range of numbers");
    }
}

// The section's effective length: the distance times the share of the
// regulator's current that flows over it on average.
Extended WeightOf(const SectionInput &section, const SectionLoads &loads, Extended total, bool whole,
                  Extended into)
{
    if (whole) {
        const Extended share =
            CheckedResult(SectionMeanLoad(section, loads.through_kva, loads.own_kva) / total);
        return CheckedResult(section.length_mi * share);
    }
    const Extended share = CheckedResult(MeanLoad(section, loads.through_kva, loads.own_kva, into) / total);
    return CheckedResult(into * share);
}

}  // namespace

LoadCentrePlace PlaceLoadCentre(const FeederInput &input)
{
    LoadCentrePlace place;
    // The feeder must have at least one section: with none, this index would wrap round to the
    // largest value.
    const std::size_t last = input.sections.size() - 1;
    if (!input.loadCentre_mi) {
        place.section = last;
        place.into_mi = input.sections[last].length_mi;
        return place;
    }
    const Extended centre = *input.loadCentre_mi;
    Extended start = 0;
    for (std::size_t i = 0; i <= last; ++i) {
        const Extended end = start + input.sections[i].length_mi;
        // A centre exactly on a boundary belongs to the next section: lengths 2 and 3 with the
        // centre at 2 give section 1, 0 miles in. The last section also takes a centre at or past
        // its end, held to its full length.
        if (centre >= end && i < last) {
            start = end;
            continue;
        }
        place.section = i;
        place.atSectionEnd = centre >= end;
        place.into_mi = place.atSectionEnd ? input.sections[i].length_mi : centre - start;
        return place;
    }
    return place;
}

CompSettings LoadCentreSettings(const FeederInput &input, const std::vector<SectionLoads> &loads,
                                const LoadCentrePlace &centre)
{
    // Formed outside the try block, so that a fault in the ratings keeps its own place and is not
    // renamed by the handler below.
    const Extended k = ScaleFactorOf(input.regulator);
    const Extended total = TotalLoad(loads);
    CompSettings settings;
    try {
        FloatingPointScope fp;
        Extended r = 0;
        Extended x = 0;
        for (std::size_t i = 0; i <= centre.section; ++i) {
            // Sections before the centre count whole; the centre's own section counts whole where
            // the centre is at its end.
            const bool whole = i < centre.section || centre.atSectionEnd;
            const Extended w = WeightOf(input.sections[i], loads[i], total, whole, centre.into_mi);
            const Extended scaledLength = CheckedResult(w * k);
            r = CheckedResult(r + CheckedResult(scaledLength * input.sections[i].r_ohm_per_mi));
            x = CheckedResult(x + CheckedResult(scaledLength * input.sections[i].x_ohm_per_mi));
        }
        fp.Check();
        SettleSettings(settings, input.regulator.connection, r, x);
    } catch (const VantrelError &) {
        Reject(SectionsPlace(),
               "the compensator settings are beyond the range of numbers (check the lengths, impedances and "
               "ratings)");
    }
    return settings;
}

}  // namespace vantrel::feeder
