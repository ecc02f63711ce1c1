#pragma once

#include <optional>
#include <string>
#include <vector>

#include "feeder_draft.h"

namespace vantrel::feeder {

// A network's study as the engineer edits it in the network window: every
// field as text, as feeder_draft.h writes a feeder's. StudyDraftJson
// writes it as the study file (docs/network-check.md, "The study file"),
// and the engine's own ReadStudyFile says what is wrong with it, naming
// the field by its path ("regulators.reg1.resistance: must be a whole
// number from -24 to 24").

// One bank's options, under "regulators" by the bank's name.
//   {"reg1", load centre "671", resistance "3"} -> "reg1": {"load_centre": "671", "resistance": 3}
struct BankDraft {
    std::string name;            // the key, as the study spells the bank
    DraftField loadCentre;       // text: a bus's name
    DraftField perUnitSettings;  // "true" or "false", written as JSON's; any other text as a string
    DraftField resistance_V;     // number, whole volts
    DraftField reactance_V;      // number, whole volts
    DraftField setVoltage_V;     // number
    DraftField bandwidth_V;      // number
    KeptFields kept;

    // Nothing of it is left: the window then takes the bank out.
    bool Empty() const
    {
        return loadCentre.Empty() && perUnitSettings.Empty() && resistance_V.Empty() && reactance_V.Empty() &&
               setVoltage_V.Empty() && bandwidth_V.Empty() && kept.empty();
    }
    friend bool operator==(const BankDraft &, const BankDraft &) = default;
};

struct StudyDraft {
    DraftField network;                                 // text: the script, from the study file's folder
    std::optional<std::vector<DraftField>> loadLevels;  // numbers; absent: [0.25, 0.5, 1.0]
    LimitsDraft limits;                                 // both empty: left out, [114, 126]
    DraftField voltages;                                // text: "loads" or "nodes"; empty: loads
    DraftField controls;                                // text: "free" or "fixed"; empty: free
    std::vector<BankDraft> banks;                       // "regulators", left out when empty
    KeptFields kept;
    friend bool operator==(const StudyDraft &, const StudyDraft &) = default;
};

}  // namespace vantrel::feeder
