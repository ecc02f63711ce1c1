/*
 * Writes a checked network as one JSON object, appending members in a fixed order.
 * AppendNetworkJson writes the circuit, counts, notes and regulators, then calls AppendLevel for
 * each load level, and closes with the verdict and, if given, the banks' study. AppendCheckedJson
 * serves both the levels and the verdict. The result refers to buses, loads, controls and zones by
 * index, and these are turned into names while writing. Commas are written by hand between
 * members, so a new member must bring its own.
 */
#include "network_json_writer.h"

#include "json_members.h"
#include "network_settings_json_writer.h"
#include "text_escaping.h"

namespace vantrel::feeder {

namespace {

using json::Boolean;
using json::Key;
using json::Number;
using json::OptionalWhole;
using json::Text;
using json::Whole;

// The level's controls and zones run parallel to those of the result: entry c of one describes
// entry c of the other. The level must therefore come from this same result.
void AppendLevel(std::string &out, const NetworkResult &result, const LevelCheck &level)
{
    out += '{';
    Number(out, "level", level.level);
    out += ",\"controls\":[";
    for (std::size_t c = 0; c < level.controls.size(); ++c) {
        const ControlLevel &control = level.controls[c];
        // Index 0 opens the array without a comma; later entries put one before their brace.
        out += c ? ",{" : "{";
        Text(out, "name", result.controls[c].name);
        out += ',';
        Whole(out, "set_tap", control.setTap);
        out += ',';
        Number(out, "relay", control.relay_V);
        out += ',';
        Boolean(out, "in_band", control.inBand);
        out += ',';
        OptionalWhole(out, "resting_low", control.restingLow);
        out += ',';
        OptionalWhole(out, "resting_high", control.restingHigh);
        out += '}';
    }
    out += ']';
    // A level carries either nodes or loads, chosen by the same flag that sets the top-level
    // "voltages" member, so a reader can tell from that member which array to expect.
    if (result.nodeVoltages) {
        out += ",\"nodes\":[";
        for (std::size_t k = 0; k < level.nodes.size(); ++k) {
            const NodeVoltage &node = level.nodes[k];
            out += k ? ",{" : "{";
            Text(out, "bus", result.buses[node.bus].name);
            out += ',';
            Whole(out, "node", node.node);
            out += ',';
            Number(out, "kv_base", node.baseLn_kV);
            out += ',';
            Number(out, "volts", node.volts);
            out += ',';
            Number(out, "angle_deg", node.angle_deg);
            out += ',';
            Number(out, "per_unit", node.perUnit);
            out += ',';
            Number(out, "v120", node.v120);
            out += '}';
        }
        out += ']';
    } else {
        out += ",\"loads\":[";
        for (std::size_t k = 0; k < level.loads.size(); ++k) {
            const LoadVoltages &load = level.loads[k];
            // Two lookups are needed for the bus: the level's entry points at the described load,
            // and that load points at its bus.
            const ResultLoad &described = result.loads[load.load];
            out += k ? ",{" : "{";
            Text(out, "name", described.name);
            out += ',';
            Text(out, "bus", result.buses[described.bus].name);
            // Phases and voltages go out as two arrays matched by position, so their order must
            // not be changed in one alone. A phase is a string because it can name a pair, such as
            // "1-2".
            out += ",\"phases\":[";
            for (std::size_t p = 0; p < load.phases.size(); ++p) {
                if (p)
                    out += ',';
                AppendJsonString(out, load.phases[p]);
            }
            out += "],";
            Number(out, "kv", described.kv_kV);
            out += ",\"v120\":[";
            for (std::size_t p = 0; p < load.v120.size(); ++p) {
                if (p)
                    out += ',';
                AppendJsonNumber(out, load.v120[p]);
            }
            out += "]}";
        }
        out += ']';
    }
    out += ",\"lowest\":";
    AppendCheckedJson(out, result, level.lowest);
    out += ",\"highest\":";
    AppendCheckedJson(out, result, level.highest);
    out += ",\"zones\":[";
    // Zones can be skipped, so the index cannot tell whether a comma is due. If zone 0 is left
    // out, zone 1 must still open with a bare brace.
    bool first = true;
    for (std::size_t z = 0; z < level.zones.size(); ++z) {
        // A zone with no lowest voltage is dropped whole instead of being listed with nulls, so a
        // reader must match zones by name and not by position.
        if (!level.zones[z].lowest)
            continue;
        out += first ? "{" : ",{";
        first = false;
        Text(out, "name", result.zones[z].name);
        out += ",\"lowest\":";
        AppendCheckedJson(out, result, level.zones[z].lowest);
        out += ",\"highest\":";
        AppendCheckedJson(out, result, level.zones[z].highest);
        out += '}';
    }
    out += "],";
    Boolean(out, "within_limits", level.withinLimits);
    out += ',';
    Whole(out, "states", static_cast<long long>(level.states));
    // Whole takes a signed long long, hence the explicit conversion of the counts.
    out += ',';
    Whole(out, "solutions", static_cast<long long>(level.solutions));
    out += ',';
    Whole(out, "iterations", static_cast<long long>(level.iterations));
    out += '}';
}

}  // namespace

// The indices inside the voltage are looked up in this result, so both must belong together. An
// absent voltage still writes a value, which lets callers put the key down first without checking.
void AppendCheckedJson(std::string &out, const NetworkResult &result,
                       const std::optional<CheckedVoltage> &voltage)
{
    if (!voltage) {
        out += "null";
        return;
    }
    out += '{';
    Text(out, "bus", result.buses[voltage->bus].name);
    out += ',';
    Text(out, "phase", voltage->phase);
    out += ',';
    Key(out, "load");
    // This tests whether a load is present, not its index, so load 0 is still named.
    if (voltage->load)
        AppendJsonString(out, result.loads[*voltage->load].name);
    else
        out += "null";
    out += ',';
    Number(out, "kv_base", voltage->base_kV);
    out += ',';
    Number(out, "volts", voltage->volts);
    out += ',';
    Number(out, "v120", voltage->v120);
    out += ',';
    Key(out, "state");
    // A tap is meaningful only along with the control that was moved to it, so the two are written
    // together or replaced by a single null.
    if (voltage->setting.moved) {
        out += '{';
        Text(out, "control", result.controls[*voltage->setting.moved].name);
        out += ',';
        Whole(out, "tap", voltage->setting.tap);
        out += '}';
    } else {
        out += "null";
    }
    out += '}';
}

// Appends to whatever the string already holds and ends with a newline.
void AppendNetworkJson(std::string &out, const NetworkResult &result, const NetworkSettings *settings)
{
    out += '{';
    Text(out, "circuit", result.circuit);
    out += ',';
    Number(out, "frequency", result.frequency_Hz);
    // The limits are a pair without keys, so their order matters: low first, then high.
    out += ",\"limits\":[";
    AppendJsonNumber(out, result.low_V);
    out += ',';
    AppendJsonNumber(out, result.high_V);
    out += "],";
    Text(out, "voltages", result.nodeVoltages ? "nodes" : "loads");
    out += ',';
    Text(out, "controls", result.fixedControls ? "fixed" : "free");
    const NetworkCounts &counts = result.counts;
    out += ",\"read\":{";
    Whole(out, "buses", static_cast<long long>(counts.buses));
    out += ',';
    Whole(out, "nodes", static_cast<long long>(counts.nodes));
    out += ',';
    Whole(out, "lines", static_cast<long long>(counts.lines));
    out += ',';
    Whole(out, "switches", static_cast<long long>(counts.switches));
    out += ',';
    Whole(out, "transformers", static_cast<long long>(counts.transformers));
    out += ',';
    Whole(out, "regulators", static_cast<long long>(counts.regulators));
    out += ',';
    Whole(out, "loads", static_cast<long long>(counts.loads));
    out += ',';
    Whole(out, "capacitors", static_cast<long long>(counts.capacitors));
    out += "},\"notes\":[";
    for (std::size_t k = 0; k < result.notes.size(); ++k) {
        const ScriptNote &note = result.notes[k];
        out += k ? ",{" : "{";
        Text(out, "file", note.place.file);
        out += ',';
        Whole(out, "line", static_cast<long long>(note.place.line));
        out += ',';
        Text(out, "element", note.place.element);
        out += ',';
        Text(out, "text", note.text);
        out += '}';
    }
    out += "],\"regulators\":[";
    for (std::size_t c = 0; c < result.controls.size(); ++c) {
        const ResultControl &control = result.controls[c];
        out += c ? ",{" : "{";
        Text(out, "name", control.name);
        out += ',';
        Text(out, "transformer", control.transformer);
        out += ',';
        Text(out, "bus", result.buses[control.bus].name);
        out += ',';
        Text(out, "phases", control.phases);
        out += ',';
        Text(out, "zone", result.zones[control.zone].name);
        out += ',';
        Number(out, "vreg", control.vreg_V);
        out += ',';
        Number(out, "band", control.band_V);
        out += ',';
        Whole(out, "lowest_tap", control.lowestTap);
        out += ',';
        Whole(out, "highest_tap", control.highestTap);
        out += ',';
        // The distance belongs to the bus, so controls on one bus report the same miles.
        Number(out, "at_mi", result.buses[control.bus].distance_mi);
        out += '}';
    }
    out += "],\"levels\":[";
    for (std::size_t i = 0; i < result.levels.size(); ++i) {
        if (i)
            out += ',';
        AppendLevel(out, result, result.levels[i]);
    }
    out += "],\"verdict\":{";
    const NetworkVerdict &verdict = result.verdict;
    Boolean(out, "holds", verdict.holds);
    out += ',';
    Key(out, "level");
    // The verdict holds an index, but the load level's own value is written: with levels 0.25, 0.5
    // and 1, index 2 gives 1.
    if (verdict.level)
        AppendJsonNumber(out, result.levels[*verdict.level].level);
    else
        out += "null";
    out += ',';
    Key(out, "voltage");
    // This repeats the "v120" found inside "at" below, so the figure can be read without opening
    // that object; both are null when there is no voltage.
    if (verdict.at)
        AppendJsonNumber(out, verdict.at->v120);
    else
        out += "null";
    out += ',';
    Number(out, "limit", verdict.limit_V);
    out += ",\"at\":";
    AppendCheckedJson(out, result, verdict.at);
    out += '}';
    // Without a study the "banks" member is missing altogether, not null.
    if (settings != nullptr) {
        out += ',';
        AppendBanksJson(out, result, *settings);
    }
    out += "}\n";
}

}  // namespace vantrel::feeder
