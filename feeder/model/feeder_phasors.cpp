#include "feeder_phasors.h"

#include <cmath>

namespace vantrel::feeder {

namespace {

const double Sqrt3 = std::sqrt(3.0);

struct ConnectionConstants {
    double wires;          // m
    double measuredScale;  // |measured voltage / V_an|
    double phaseDivisor;   // g: the load's kVA over volt_primary gives g line currents
    Phasor currentTurn;    // measured current, in the output's frame, per I_a
};

ConnectionConstants ConstantsOf(SystemConnection connection)
{
    // The output of delta lag is V_ab at 30 deg; I_a seen from there is at
    // -30 deg. Delta lead measures V_cb at 90 deg and I_c = I_a at 120 deg:
    // I_c seen from V_cb is at +30 deg.
    switch (connection) {
        case SystemConnection::SinglePhase:
            return {2, 1, 1, {1, 0}};
        case SystemConnection::Wye:
            return {1, 1, 3, {1, 0}};
        case SystemConnection::DeltaLag:
            return {1, Sqrt3, Sqrt3, {Sqrt3 / 2, -0.5}};
        case SystemConnection::DeltaLead:
            return {1, Sqrt3, Sqrt3, {Sqrt3 / 2, 0.5}};
    }
    return {1, 1, 3, {1, 0}};
}

}  // namespace

ControlFrame ControlFrameOf(const FeederInput &input)
{
    return ControlFrameOf(input, input.powerFactors.front());
}

ControlFrame ControlFrameOf(const FeederInput &input, double powerFactor)
{
    const RegulatorInput &regulator = input.regulator;
    const ConnectionConstants constants = ConstantsOf(regulator.connection);
    const double voltPrimary = static_cast<double>(regulator.voltPrimary_V);
    const double ratio = voltPrimary / static_cast<double>(regulator.voltSecondary_V);
    const double ampsPerKva = 1000 / (voltPrimary * constants.phaseDivisor);
    const double pf = powerFactor;
    // (1 - pf)(1 + pf) keeps the digits that 1 - pf^2 loses near pf = 1.
    const Phasor lag(pf, -std::sqrt((1 - pf) * (1 + pf)));

    ControlFrame frame;
    frame.lineDropPerOhmKva = constants.wires * constants.measuredScale * ampsPerKva / ratio * lag;
    frame.relayDropPerVoltKva =
        ampsPerKva / static_cast<double>(regulator.ctPrimary_A) * lag * constants.currentTurn;
    return frame;
}

}  // namespace vantrel::feeder
