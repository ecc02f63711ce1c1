#include "profile_readout.h"

#include <algorithm>
#include <cmath>

#include "feeder_number_text.h"

namespace vantrel::feeder_window {

using feeder::ProfilePoint;

std::optional<double> ProfileVoltageAt(const std::vector<ProfilePoint> &profile, double at_mi)
{
    if (profile.empty() || !std::isfinite(at_mi) || at_mi < profile.front().at_mi ||
        at_mi > profile.back().at_mi)
        return std::nullopt;
    // The first point beyond `at_mi`; the one before it is at or before it.
    const auto after =
        std::upper_bound(profile.begin(), profile.end(), at_mi,
                         [](double miles, const ProfilePoint &point) { return miles < point.at_mi; });
    const ProfilePoint &before = *(after - 1);
    if (before.at_mi == at_mi || after == profile.end())
        return std::isfinite(before.voltage_V) ? std::optional<double>(before.voltage_V) : std::nullopt;
    if (!std::isfinite(before.voltage_V) || !std::isfinite(after->voltage_V))
        return std::nullopt;
    const double share = (at_mi - before.at_mi) / (after->at_mi - before.at_mi);
    return before.voltage_V + share * (after->voltage_V - before.voltage_V);
}

ProfileReadout ReadProfile(const feeder::FeederResult &result, double at_mi)
{
    ProfileReadout readout;
    readout.at_mi = at_mi;
    readout.volts_V.reserve(result.levels.size());
    for (const feeder::LevelResult &level : result.levels)
        readout.volts_V.push_back(ProfileVoltageAt(level.setProfile, at_mi));
    return readout;
}

std::vector<std::string> ReadoutLines(const feeder::FeederResult &result, const ProfileReadout &readout)
{
    std::vector<std::string> lines;
    lines.push_back(feeder::FixedText(readout.at_mi, 3) + " mi");
    for (std::size_t i = 0; i < result.levels.size() && i < readout.volts_V.size(); ++i) {
        const std::optional<double> &volts = readout.volts_V[i];
        lines.push_back(feeder::InputText(result.levels[i].multiplier) + ": " +
                        (volts ? feeder::FixedText(*volts, 2) + " V" : std::string("no profile")));
    }
    return lines;
}

}  // namespace vantrel::feeder_window
