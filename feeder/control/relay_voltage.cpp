#include "relay_voltage.h"

#include <cmath>

#include "exact_math.h"

namespace vantrel::feeder {

namespace {

// A reading this close to the band's edge rests on it: well above the
// solutions' own noise (1e-9 of the base through the PT ratio), far below
// a volt's thousandth.
constexpr double BandSlack_V = 1e-9;

}  // namespace

RelayReading ReadRelay(const Network &network, const NetworkControl &control, const std::vector<Complex> &voltages,
                       const std::vector<Complex> &transformerCurrents)
{
    return ReadRelay(network, control, voltages, transformerCurrents[control.ct]);
}

RelayReading ReadRelay(const Network &network, const NetworkControl &control,
                       const std::vector<Complex> &voltages, Complex ctCurrent_A)
{
    const RegControlInput &input = network.input.regControls[control.input];
    const std::vector<std::size_t> &unknowns = network.transformers[control.transformer].unknowns;
    const auto voltageOf = [&](std::size_t conductor) {
        return unknowns[conductor] == Ground ? Complex(0, 0) : voltages[unknowns[conductor]];
    };
    RelayReading reading;
    reading.winding_V = voltageOf(control.ptFrom) - voltageOf(control.ptTo);
    reading.current_A = ctCurrent_A;
    reading.relay_V = RelayPhasor(reading.winding_V / input.ptRatio, reading.current_A, input.r_V, input.x_V,
                                  input.ctPrimary_A);
    reading.relaySize_V = Magnitude(reading.relay_V);
    return reading;
}

bool InBand(const RegControlInput &control, double relaySize_V)
{
    return std::fabs(relaySize_V - control.vreg_V) <= control.band_V / 2 + BandSlack_V;
}

}  // namespace vantrel::feeder
