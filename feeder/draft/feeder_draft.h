#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::feeder {

// A feeder as the engineer is typing it: every field as text, exactly what
// the feeder window shows. Nothing here is checked: DraftJson
// (draft_json.h) writes the draft as the feeder's JSON, and the engine's own
// ReadFeeder says what is wrong with it, naming the field by its path.
//
// A field's text is written as follows (DraftJson):
//   ""                            -> the key is left out (the engine's default, or "missing")
//   number field, "0.625"         -> 0.625, the JSON number token verbatim
//   number field, "abc", "+5"     -> "abc", "+5": a JSON string, so the engine says "must be a number"
//   text field, "wye", "1"        -> "wye", "1": always a JSON string
//   kept, "true", "[1]", "\"400\"" -> true, [1], "400": the file's own value, verbatim
// A kept value is one an opened file gave that no text of the field can
// stand for (true or [1] or the string "400" for a number; 7 or "" for a
// connection): it is written back unchanged, so the engine keeps reporting
// it. Typing into the field replaces it with plain text.
struct DraftField {
    std::string text;
    bool keptJson = false;  // `text` is a JSON value, written verbatim

    DraftField() = default;
    DraftField(std::string typed) : text(std::move(typed)) {}
    DraftField(const char *typed) : text(typed) {}
    static DraftField Kept(std::string json)
    {
        DraftField field(std::move(json));
        field.keptJson = true;
        return field;
    }

    bool Empty() const { return text.empty(); }
    friend bool operator==(const DraftField &, const DraftField &) = default;
};

// A field of an opened file that the draft has no place for (an unknown key,
// or a coming field in a shape the draft cannot hold), kept as the key and
// its value's JSON text and written back after the object's own fields.
struct KeptField {
    std::string key;
    std::string json;
    friend bool operator==(const KeptField &, const KeptField &) = default;
};
using KeptFields = std::vector<KeptField>;

// Settings already on a control, whole volts; written as
// "compensator": {"resistance": 3, "reactance": 6} when present.
struct CompensatorDraft {
    DraftField resistance_V;  // number
    DraftField reactance_V;   // number
    KeptFields kept;
    friend bool operator==(const CompensatorDraft &, const CompensatorDraft &) = default;
};

struct RegulatorDraft {
    DraftField connection;  // text: "single-phase", "wye", "delta-lag", "delta-lead"
    DraftField ctPrimary_A;
    DraftField voltPrimary_V;
    DraftField voltSecondary_V;
    DraftField frequency_Hz;  // empty: 60
    DraftField setVoltage_V;
    DraftField bandwidth_V;
    DraftField sourceVoltage_V;
    DraftField steps;        // empty: 16
    DraftField stepPercent;  // empty: 0.625
    DraftField tapLaw;       // text: "proportional" or "type-b"; empty: proportional
    std::optional<CompensatorDraft> compensator;
    KeptFields kept;
    friend bool operator==(const RegulatorDraft &, const RegulatorDraft &) = default;
};

// "limits": [low, high], left out when both are empty. One empty end is
// written as null, so the engine names it ("limits[0]: must be a number").
struct LimitsDraft {
    DraftField low_V;
    DraftField high_V;
    friend bool operator==(const LimitsDraft &, const LimitsDraft &) = default;
};

// "load_model": a name ("linear", "constant-current", "constant-power",
// "constant-impedance"), written as a JSON string when not empty, or, when
// `zip` is present, {"zip": [z, i, p]} (the name is then not written).
struct LoadModelDraft {
    DraftField name;                               // text
    std::optional<std::array<DraftField, 3>> zip;  // numbers; an empty share is written as null
    friend bool operator==(const LoadModelDraft &, const LoadModelDraft &) = default;
};

// One row of the sections table. A row gives a conductor from the tables
// (conductor, size, spacings) or its own impedance (r and x per mile); the
// draft holds both kinds of field, so that an opened file that gives both,
// or neither, is kept as it is and the engine says so.
struct SectionDraft {
    DraftField length_mi;
    DraftField conductor;                   // text: "copper" or "acsr"; empty for an own impedance
    DraftField size;                        // text, as the size lists spell it: "336.4 MCM"
    std::array<DraftField, 3> spacings_in;  // A to B, B to C, A to C; left out when all are empty,
                                            // an empty one among others is written as null
    DraftField r_ohm_per_mi;                // number, own impedance
    DraftField x_ohm_per_mi;                // number, own impedance
    DraftField load_kva;                    // empty: 0
    DraftField load;                        // text: "end" or "uniform"; empty: end
    KeptFields kept;
    friend bool operator==(const SectionDraft &, const SectionDraft &) = default;
};

// One item of "load_levels": its multiplier, written as a number (null when
// empty), or, with a power factor of its own, kept fields or `object`, as
// {"level": m, "power_factor": pf} (either left out when empty).
//   {"0.5"} -> 0.5     {"0.3", "0.95"} -> {"level": 0.3, "power_factor": 0.95}
struct LoadLevelDraft {
    DraftField level;        // number
    DraftField powerFactor;  // number; empty: the feeder's power factors
    KeptFields kept;
    bool object = false;  // written as an object whatever it holds (an opened file's {"level": 1})

    LoadLevelDraft() = default;
    LoadLevelDraft(DraftField multiplier) : level(std::move(multiplier)) {}
    LoadLevelDraft(std::string typed) : level(std::move(typed)) {}
    LoadLevelDraft(const char *typed) : level(typed) {}
    bool AsObject() const { return object || !powerFactor.Empty() || !kept.empty(); }
    friend bool operator==(const LoadLevelDraft &, const LoadLevelDraft &) = default;
};

// What heads the printed report; written as
// "report": {"title": ..., "regulator": ..., "prepared_by": ...} when
// present, each an empty text left out.
struct ReportDraft {
    DraftField title;       // text
    DraftField regulator;   // text
    DraftField preparedBy;  // text
    KeptFields kept;
    friend bool operator==(const ReportDraft &, const ReportDraft &) = default;
};

struct FeederDraft {
    RegulatorDraft regulator;  // always written, {} when empty
    // "power_factor": the number `powerFactor`, or, when `powerFactors` is
    // present, that list (an empty item is null) and `powerFactor` is not
    // written.
    DraftField powerFactor;
    std::optional<std::vector<DraftField>> powerFactors;
    std::optional<std::vector<LoadLevelDraft>> loadLevels;  // absent: [0.25, 0.5, 1.0]
    LimitsDraft limits;
    DraftField loadCentre_mi;            // "end", a distance, or empty (the end)
    LoadModelDraft loadModel;            // empty: linear
    DraftField spreadLumps;              // a number; empty: 20
    std::vector<SectionDraft> sections;  // always written, [] when empty
    std::optional<ReportDraft> report;   // absent: no heading
    KeptFields kept;
    friend bool operator==(const FeederDraft &, const FeederDraft &) = default;
};

}  // namespace vantrel::feeder
