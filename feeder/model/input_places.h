#pragma once

#include <cstddef>

#include "feeder_error.h"
#include "input_fields.h"

namespace vantrel::feeder {

// The places in a feeder's input that the engine's own faults name, once
// its fields have been read: the regulator's ratings, the sections as a
// whole, the limits, and one load level by its index in load_levels.
//   LevelPlace(2) -> load_levels[2]
inline FieldPlace RegulatorPlace()
{
    return FieldPlace::Of(fields::Regulator.key);
}
inline FieldPlace SectionsPlace()
{
    return FieldPlace::Of(fields::Sections.key);
}
inline FieldPlace LimitsPlace()
{
    return FieldPlace::Of(fields::Limits.key);
}
inline FieldPlace LevelPlace(std::size_t level)
{
    return FieldPlace::Of(fields::LoadLevels.key).Index(level);
}

// Raises "load_levels[1]: the voltages at this level are beyond the range of
// numbers (check the loads, lengths and impedances)" at load level `level`.
[[noreturn]] inline void RejectLevel(std::size_t level)
{
    Reject(LevelPlace(level),
           "the voltages at this level are beyond the range of numbers (check the loads, lengths and "
           "impedances)");
}

}  // namespace vantrel::feeder
