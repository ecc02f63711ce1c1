#pragma once

#include <vector>

#include "feeder_input.h"

namespace vantrel::feeder {

// How a network is studied: what a study file gives, or its defaults.
struct NetworkStudyOptions {
    std::vector<double> loadLevels = DefaultLoadLevels();  // multipliers of every load
    double low_V = DefaultLowLimit_V;                      // on the 120 V base
    double high_V = DefaultHighLimit_V;
    bool nodeVoltages = false;   // "nodes": every node on its bus's base; else every load's
    bool fixedControls = false;  // "fixed": every transformer at the script's tap
    bool profiles = false;       // every node's voltage at the set state, for the pictures
    bool restingProfiles = false;  // with profiles: each node's lowest and highest over every state checked
};

}  // namespace vantrel::feeder
