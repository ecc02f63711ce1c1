// A feeder of sections written as an OpenDSS script by --dss and read back
// as a network gives the feeder check's own power flow: every section end's
// voltage, the relay voltage and the set tap, at every load level, within
// 1 mV on the secondary base, for each load model, connection and frequency.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "exact_math.h"
#include "feeder_check.h"
#include "feeder_dss_writer.h"
#include "feeder_reader.h"
#include "network_fixture.h"
#include "nodal_solver.h"

namespace vantrel::feeder {
namespace {

// The connection and model go into the feeder's JSON as they stand, so they must be spelled as its
// reader expects.
struct RoundTripRow {
    const char *name;
    const char *connection;
    const char *model;
    int frequency;
};

std::string FeederJson(const RoundTripRow &row)
{
    // The rating is to neutral for single-phase and wye and between phases for the deltas: 12470 /
    // sqrt(3) is about 7200. The connection is wrapped in std::string because == on two char
    // pointers compares addresses.
    const std::string primary = std::string(row.connection) == "single-phase" || std::string(row.connection) == "wye"
                                    ? "7200"
                                    : "12470";
    return std::string("{\"regulator\": {\"connection\": \"") + row.connection +
           "\", \"ct_primary\": 200, \"volt_primary\": " + primary +
           ", \"volt_secondary\": 120, \"frequency\": " + std::to_string(row.frequency) +
           ", \"set_voltage\": 122, \"bandwidth\": 2, \"source_voltage\": 119.5},"
           "\"power_factor\": 0.88, \"load_levels\": [0.3, 1.0, 1.4], \"load_model\": \"" +
           row.model +
           "\", \"spread_lumps\": 4,"
           "\"sections\": ["
           "{\"length\": 1.5, \"r_per_mile\": 0.306, \"x_per_mile\": 0.627, \"load_kva\": 900, \"load\": \"uniform\"},"
           "{\"length\": 2.0, \"r_per_mile\": 0.592, \"x_per_mile\": 0.66, \"load_kva\": 500},"
           "{\"length\": 1.0, \"r_per_mile\": 1.12, \"x_per_mile\": 0.7, \"load_kva\": 300, \"load\": \"uniform\"}]}";
}

class DssRoundTripTest : public ::testing::TestWithParam<RoundTripRow> {};

TEST_P(DssRoundTripTest, TheScriptSolvesToTheFeedersOwnVoltages)
{
    const RoundTripRow &row = GetParam();
    const FeederInput input = ReadFeeder(FeederJson(row));
    CheckOptions checkOptions;
    // The section ends are compared with setProfile below, so the check has to keep its profiles.
    checkOptions.profiles = true;
    const FeederResult feeder = CheckFeeder(input, checkOptions);
    const std::string script = FeederDssScript("round-trip.json", input, feeder);

    const Network network = PrepareNetwork(testing::ReadScript(script));
    ASSERT_EQ(network.controls.size(), 1u);
    NetworkStudyOptions options;
    // The same levels in the same order, so that result.levels[i] and feeder.levels[i] belong to
    // the same load.
    options.loadLevels = input.loadLevels;
    const NetworkResult result = StudyNetwork(network, options);

    const std::string connection = row.connection;
    // Brings primary volts to the relay's base: 7200 / 120 = 60, or for the deltas 12470 / 120,
    // about 103.9.
    const double ratio = static_cast<double>(input.regulator.voltPrimary_V / input.regulator.voltSecondary_V);
    // The quantity the control measures, as the feeder check gives it: phase a
    // to neutral, V_ab for delta lag, V_cb for delta lead (nodes 1.3.2).
    const auto measured = [&](const std::vector<Complex> &v, const std::string &bus) {
        // The solution is one vector for the whole network; UnknownOf gives the place of a bus's
        // node in it.
        const auto at = [&](int node) { return v[testing::UnknownOf(network, bus, node)]; };
        // The complex voltages are subtracted before the magnitude is taken; a difference of
        // magnitudes would lose the angle between the phases and come out near 0.
        if (connection == "delta-lag")
            return Magnitude(at(1) - at(2)) / ratio;
        if (connection == "delta-lead")
            return Magnitude(at(3) - at(2)) / ratio;
        return Magnitude(at(1)) / ratio;
    };
    // One solver serves every level, so both the level and the tap are set again before each
    // Solve.
    NodalSolver solver(network);
    double worst = 0;
    for (std::size_t i = 0; i < input.loadLevels.size(); ++i) {
        const LevelResult &expected = feeder.levels[i];
        const ControlLevel &control = result.levels[i].controls[0];
        ASSERT_TRUE(expected.set.tap);
        EXPECT_EQ(control.setTap, *expected.set.tap) << "level " << expected.level;
        EXPECT_NEAR(control.relay_V, expected.set.relay_V, 0.001) << "level " << expected.level;
        worst = std::max(worst, std::fabs(control.relay_V - expected.set.relay_V));

        solver.SetLevel(input.loadLevels[i]);
        // The tap the study found is set here, so that the section ends are read in the state
        // whose relay voltage was just compared.
        solver.SetTaps({network.TapOf(network.controls[0], control.setTap)});
        std::vector<Complex> voltages;
        ASSERT_TRUE(solver.Solve(voltages).settled);
        for (std::size_t s = 0; s < feeder.sectionEnds_mi.size(); ++s) {
            const double end_mi = feeder.sectionEnds_mi[s];
            const ProfilePoint *point = nullptr;
            // Distances are doubles, so they are matched within 1e-9 mi and not with ==. The loop
            // has to take references: point keeps an address inside setProfile, and a copy would
            // be gone after its turn. If two points match, the last one wins.
            for (const ProfilePoint &candidate : expected.setProfile)
                if (std::fabs(candidate.at_mi - end_mi) < 1e-9)
                    point = &candidate;
            ASSERT_NE(point, nullptr) << "section " << s + 1;
            // Buses are numbered from 1, so the section at index 0 ends at bus s1.
            const double ours = measured(voltages, "s" + std::to_string(s + 1));
            EXPECT_NEAR(ours, point->voltage_V, 0.001) << "section " << s + 1 << " at level " << expected.level;
            worst = std::max(worst, std::fabs(ours - point->voltage_V));
        }
    }
    // Goes into the test report only; the 1 mV limit is held by the EXPECT_NEAR checks above.
    RecordProperty("worst_difference_V", testing::Figure(worst));
}

// Each of the four connections meets each of the three load models once. The frequencies are
// spread so that every connection and every model has a row at 50 Hz and one at 60.
INSTANTIATE_TEST_SUITE_P(
    Feeders, DssRoundTripTest,
    ::testing::Values(RoundTripRow{"single_phase_current", "single-phase", "constant-current", 60},
                      RoundTripRow{"single_phase_power", "single-phase", "constant-power", 60},
                      RoundTripRow{"single_phase_impedance", "single-phase", "constant-impedance", 50},
                      RoundTripRow{"wye_current", "wye", "constant-current", 60},
                      RoundTripRow{"wye_power", "wye", "constant-power", 50},
                      RoundTripRow{"wye_impedance", "wye", "constant-impedance", 60},
                      RoundTripRow{"delta_lag_current", "delta-lag", "constant-current", 50},
                      RoundTripRow{"delta_lag_power", "delta-lag", "constant-power", 60},
                      RoundTripRow{"delta_lag_impedance", "delta-lag", "constant-impedance", 60},
                      RoundTripRow{"delta_lead_current", "delta-lead", "constant-current", 60},
                      RoundTripRow{"delta_lead_power", "delta-lead", "constant-power", 60},
                      RoundTripRow{"delta_lead_impedance", "delta-lead", "constant-impedance", 50}),
    [](const ::testing::TestParamInfo<RoundTripRow> &row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vantrel::feeder
