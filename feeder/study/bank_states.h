#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <unordered_map>
#include <vector>

#include "network.h"
#include "network_layout.h"
#include "network_study_options.h"
#include "set_state.h"
#include "tap_states.h"
#include "zone_voltages.h"

namespace vantrel::feeder {

// What the study of a bank's settings keeps of each solved state: each
// control's PT voltage over its ratio and CT current, from which the relay
// voltage of any R and X follows without solving again (it is linear in
// them: one solution serves every setting that rests there), and each
// zone's lowest and highest checked voltage.
struct StateSummary {
    std::vector<Complex> windingOverPt_V;  // per control: V_w / ptratio
    std::vector<Complex> current_A;        // per control: I_w, into the winding at the CT
    std::vector<ZoneMarks> zones;          // per zone (NetworkLayout)
    std::vector<double> zoneMargins_V;     // per zone: min(lowest - low, high - highest); +inf where nothing
    // |V_relay| of every control under the settings of `generation`.
    std::vector<double> relays;
    std::uint64_t generation = 0;
};

// A state whose voltages do not settle: a setting that leads there cannot
// be held (the network cannot carry the load at those taps).
class UnsettledState : public std::exception {
public:
    const char *what() const noexcept override { return "the voltages at these taps do not settle"; }
};

// The states of a network by level and taps, each solved once (TapStates)
// and kept as its summary, read under the settings of a copy of the
// network's controls that the study changes candidate by candidate: the
// control rules (FindSetState, FindRestingRange) run on Controls() and
// these readings as they run in the check.
class BankStates : public TapReadings {
public:
    // Keeps copies of `network` and `layout`; `options` gives the levels,
    // the limits, which voltages count and whether the controls are fixed.
    BankStates(const Network &network, const NetworkLayout &layout, const NetworkStudyOptions &options);
    BankStates(const BankStates &) = delete;
    BankStates &operator=(const BankStates &) = delete;

    // The network whose controls' R, X, vreg and band the readings use.
    // After changing any of them, call SettingsChanged.
    Network &Controls() { return m_network; }
    const Network &Controls() const { return m_network; }
    void SettingsChanged() { ++m_generation; }
    const NetworkLayout &Layout() const { return m_layout; }
    const NetworkStudyOptions &Options() const { return m_options; }

    // The level the readings are at (an index into the study's levels).
    void SetLevel(std::size_t level) { m_level = level; }
    std::size_t Level() const { return m_level; }

    // |V_relay| of every control with each at its tap in `taps`, at the
    // level set, under the present settings. Raises UnsettledState.
    const std::vector<double> &Relays(const std::vector<int> &taps) override;
    const StateSummary &Summary(const std::vector<int> &taps);

    // Where every level's set state starts: the script's taps.
    const std::vector<int> &Start() const { return m_states.Home(); }
    TapStates &Solutions() { return m_states; }

    // Summaries kept, for the reports and benchmarks.
    std::size_t Kept() const { return m_kept; }

private:
    struct TapsHash {
        std::size_t operator()(const std::vector<int> &taps) const noexcept;
    };
    struct Slot {
        bool settled = false;
        StateSummary summary;
    };
    StateSummary &Find(const std::vector<int> &taps);

    Network m_network;
    NetworkLayout m_layout;
    NetworkStudyOptions m_options;
    TapStates m_states;
    std::vector<std::unordered_map<std::vector<int>, std::size_t, TapsHash>> m_index;  // per level
    std::deque<Slot> m_slots;
    std::size_t m_level = 0;
    std::uint64_t m_generation = 1;
    std::size_t m_kept = 0;
};

}  // namespace vantrel::feeder
