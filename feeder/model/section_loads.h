#pragma once

#include <vector>

#include "extended.h"
#include "feeder_input.h"

namespace vantrel::feeder {

// The load a section carries at load level 1, in kVA: its own, and all the
// load beyond it, which passes through it whole.
//   loads 1200 (uniform) and 300 (end) -> {through 300, own 1200}, {through 0, own 300}
struct SectionLoads {
    Extended through_kva = 0;
    Extended own_kva = 0;
};

// Every section's loads, from the far end back. Raises FeederError
//   no load anywhere        -> "sections: no section carries a load (load_kva), ..."
//   a sum beyond the range  -> "sections: the loads add up beyond the range of numbers"
std::vector<SectionLoads> LoadsOfSections(const std::vector<SectionInput> &sections);

// The whole feeder's load: what the first section carries.
inline Extended TotalLoad(const std::vector<SectionLoads> &loads)
{
    return loads.front().through_kva + loads.front().own_kva;
}

// The mean load, in kVA, that flows over the first `d` miles of a section:
// an end load passes the whole section, a uniform load thins out linearly
// along it.
//   end:     through + own
//   uniform: (through + own) - own x d / (2 length)
// Over the whole section it is formed so that nothing more is rounded than
// the formula needs:
//   end: through + own        uniform: through + own / 2
template <typename Real>
Real MeanLoad(const SectionInput &section, Real through, Real own, Real d)
{
    const Real passing = through + own;
    if (section.load == LoadSpread::End)
        return passing;
    return passing - own * d / (2 * static_cast<Real>(section.length_mi));
}

template <typename Real>
Real SectionMeanLoad(const SectionInput &section, Real through, Real own)
{
    if (section.load == LoadSpread::End)
        return through + own;
    return through + own / 2;
}

// Load-miles from a section's start to `d` miles into it, d x MeanLoad: the
// drop there is the per-mile impedance times the current per kVA times
// this. It grows with d, strictly while any current flows.
//   {through 300, own 1200, uniform, 2.5 mi}, d = 1 -> 1 x (1500 - 1200 x 1 / 5) = 1260
template <typename Real>
Real LoadMiles(const SectionInput &section, Real through, Real own, Real d)
{
    return d * MeanLoad(section, through, own, d);
}

// The same over the whole section: length x SectionMeanLoad.
//   {through 300, own 1200, uniform, 2.5 mi} -> 2.5 x 900 = 2250
template <typename Real>
Real SectionLoadMiles(const SectionInput &section, Real through, Real own)
{
    return static_cast<Real>(section.length_mi) * SectionMeanLoad(section, through, own);
}

// The inverse of LoadMiles: the distance into the section at which the
// load-miles reach `loadMiles` (0 .. SectionLoadMiles), in [0, length].
double DistanceAtLoadMiles(const SectionInput &section, double through, double own, double loadMiles);

}  // namespace vantrel::feeder
