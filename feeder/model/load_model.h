#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::feeder {

// How each load's current follows the voltage at its own place. "linear"
// is the model the check has always had: every current fixed at its size at
// the nominal voltage and at its angle to the regulator's output. Every
// other model makes the check a radial power flow (sweep_solver.h).
enum class LoadModelKind {
    Linear,
    ConstantCurrent,
    ConstantPower,
    ConstantImpedance,
    Zip,
};

struct LoadModel {
    LoadModelKind kind = LoadModelKind::Linear;
    // Shares of constant impedance, current and power (z, i, p), each >= 0,
    // adding up to 1 within 1e-9: {0, 1, 0}, {0, 0, 1} and {1, 0, 0} for
    // the three named models, as given for zip; unused by linear.
    std::array<double, 3> shares = {0, 0, 0};

    bool FollowsVoltage() const { return kind != LoadModelKind::Linear; }
    friend bool operator==(const LoadModel &, const LoadModel &) = default;
};

// A uniform load is this many equal lumps unless spread_lumps says otherwise.
inline constexpr int DefaultSpreadLumps = 20;
inline constexpr int MostSpreadLumps = 1000;

// The named models as the input spells them, in the order of LoadModelKind
// (zip has no name of its own: it is written {"zip": [z, i, p]}).
inline constexpr std::array<std::string_view, 4> LoadModelNames = {"linear", "constant-current",
                                                                   "constant-power", "constant-impedance"};

// A named model with its shares:
//   "constant-power" -> {ConstantPower, {0, 0, 1}}   "linear" -> {Linear, {0, 0, 0}}
//   "zip", "Linear", " linear" -> none (the names are matched exactly)
std::optional<LoadModel> FindLoadModel(std::string_view name);

// The model as a report names it:
//   constant power -> "constant power"   linear -> "linear"
//   zip {0.2, 0.3, 0.5} -> "ZIP (0.2 constant impedance, 0.3 constant current, 0.5 constant power)"
std::string LoadModelText(const LoadModel &model);

// What the report and the picture say of the loads beyond their power
// factor: nothing for the linear model, else the model and, where some
// load is spread along its section, the lump count.
//   constant power, 20, spread -> "load model constant power, each spread load in 20 lumps"
//   constant current, 1, spread -> "load model constant current, each spread load in 1 lump"
//   constant impedance, 20, none spread -> "load model constant impedance"
//   linear -> ""
std::string LoadModelCaption(const LoadModel &model, int spreadLumps, bool someLoadSpread);

}  // namespace vantrel::feeder
