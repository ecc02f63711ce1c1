#include "warnings.h"

namespace vantrel::feeder {

namespace {

// A load of exactly the CT's rating may come out a unit in the last place
// above it; a billionth is far below what any CT's accuracy tells apart.
constexpr double CtShareTolerance = 1e-9;

}  // namespace

std::vector<FeederWarning> WarningsOf(const FeederInput &input, const std::vector<LevelResult> &levels)
{
    std::vector<FeederWarning> warnings;
    const RegulatorInput &regulator = input.regulator;
    if (regulator.connection == SystemConnection::Wye)
        for (const SystemVoltage &system : CommonSystemVoltages)
            if (regulator.voltPrimary_V == system.lineToLine_V) {
                FeederWarning warning;
                warning.kind = WarningKind::WyeLineToLine;
                warning.lineToLine_V = system.lineToLine_V;
                warning.phaseToNeutral_V = system.phaseToNeutral_V;
                warnings.push_back(warning);
            }

    std::vector<std::size_t> above;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].ctShare > 1 + CtShareTolerance)
            above.push_back(i);
    if (!above.empty()) {
        FeederWarning warning;
        warning.kind = WarningKind::CtOverloaded;
        warning.level = above.front();
        for (const std::size_t i : above)
            if (levels[i].ctShare > levels[warning.level].ctShare)
                warning.level = i;
        warning.share = levels[warning.level].ctShare;
        for (const std::size_t i : above)
            if (i != warning.level)
                warning.alsoAbove.push_back(i);
        warnings.push_back(warning);
    }
    return warnings;
}

}  // namespace vantrel::feeder
