#pragma once

#include <string>

#include "network_result.h"
#include "network_settings.h"

namespace vantrel::feeder {

// The study of a network's banks' settings, after its report
// (AppendNetworkReport): per bank, its units and whether they share their
// settings; the load-centre settings (each unit's Z_eq, R and X before
// rounding and in whole volts with their marks, and the units' mean), or
// why there are none; the settings on the controls and their margin in
// plain words; and with a recommendation, the recommended settings, what
// was searched, the table per level and unit (set tap, relay, in band,
// resting taps, lowest and highest voltage in the zone), the margin and
// where it binds, and the margin of the settings on the control beside it.
// Volts with 2 decimals; a margin the voltages keep is rounded down, so
// that "at least" holds.
//   "Bank reg1 (reg1, reg2, reg3): the units share their settings"
//   "  Load-centre settings (the units' mean): R 9 V (8.71 V before rounding), X >24 V (26.85 V ...)"
//   "  Margin: every voltage checked in the bank's zone stays at least 0.23 V inside 114 V to 126 V ..."
void AppendBanksReport(std::string &out, const NetworkResult &result, const NetworkSettings &settings);

// One bank's part of it, from its heading line on ("Bank reg1 (reg1, reg2, reg3): ..."), as the
// window shows a bank's recommendation.
void AppendBankReport(std::string &out, const NetworkResult &result, const BankStudy &study);

}  // namespace vantrel::feeder
