#pragma once

#include <string>

namespace vantrel::feeder::testing {

// Small networks, written for the tests of a bank's settings, each with one
// thing the search must get right. Every one is a whole OpenDSS script.

// An open-delta pair: units rega (phases 1-2) and regc (3-2) of bank "od",
// their common phase joined by a jumper, delta loads of three models beyond.
std::string OpenDeltaPair();

// One three-phase transformer moved as one by its control "creg" (PTphase
// 2), unbalanced wye loads beyond.
std::string GangedRegulator();

// Two banks in series: "b1" (three wye units at the source) feeding "b2"
// (three wye units two miles out), loads before and after the second.
std::string TwoBanksInSeries();

// A bank "tight" of three units with few taps (four each way of 0.625 %),
// below its source's nominal, that cannot reach its band at the heaviest
// level for most settings.
std::string FewTaps();

// Three wye units "w1", "w2", "w3" of bank "wye" on a line of mutually
// coupled phases with unbalanced loads of every model: the bank for
// per-unit settings, and for limits that nobody meets.
std::string ThreeWyeUnits();

}  // namespace vantrel::feeder::testing
