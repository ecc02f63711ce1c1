#include "section_loads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "input_fields.h"
#include "input_places.h"

namespace vantrel::feeder {

std::vector<SectionLoads> LoadsOfSections(const std::vector<SectionInput> &sections)
{
    std::vector<SectionLoads> loads(sections.size());
    // Sums of loads, each finite and not negative, can only overflow to an
    // infinity: the sum says so itself.
    Extended beyond = 0;
    for (std::size_t i = sections.size(); i-- > 0;) {
        loads[i].through_kva = beyond;
        loads[i].own_kva = sections[i].load_kva;
        beyond += sections[i].load_kva;
        if (!std::isfinite(beyond))
            Reject(SectionsPlace(), "the loads add up beyond the range of numbers");
    }
    if (!(TotalLoad(loads) > 0))
        Reject(SectionsPlace(), "no section carries a load (" + std::string(fields::LoadKva.key) +
                                    "), so there is no load centre to set the compensator for");
    return loads;
}

double DistanceAtLoadMiles(const SectionInput &section, double through, double own, double loadMiles)
{
    const double length = static_cast<double>(section.length_mi);
    const double passing = through + own;
    if (!(passing > 0))
        return 0;
    double d = 0;
    if (section.load == LoadSpread::End || own == 0) {
        d = loadMiles / passing;
    } else {
        // own/(2 length) d^2 - passing d + loadMiles = 0, the smaller root,
        // written without the cancellation of passing - sqrt(...).
        const double quarterDiscriminant = passing * passing - 2 * own * loadMiles / length;
        d = 2 * loadMiles / (passing + std::sqrt(std::max(quarterDiscriminant, 0.0)));
    }
    return std::clamp(d, 0.0, length);
}

}  // namespace vantrel::feeder
