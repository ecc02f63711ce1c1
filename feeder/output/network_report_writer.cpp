/*
 * Turns a finished NetworkResult into plain text: a full report appended to the caller's string,
 * and single verdict sentences for the network or for one load level. The report runs from what
 * was read, through the regulators and a block for each load level, to the network's verdict. The
 * result is only read, and its parts refer to one another by index (a control to its bus and zone,
 * a level's rows to the result's controls and zones) with no bounds check here, so those indices
 * must already agree. Tables and verdicts name a voltage's place through the same
 * CheckedPlaceText, so the wording matches throughout.
 */
#include "network_report_writer.h"

#include <cstddef>

#include "feeder_number_text.h"
#include "text_table.h"

namespace vantrel::feeder {

namespace {

// Voltages from the check get two decimals, while limits and settings go through InputText.
// Rounding affects only the text: with a low limit of 114 V, 113.996 V prints as 114.00 V and
// still counts as below.
std::string Volts(double value)
{
    return FixedText(value, 2);
}

// Both word forms are passed in because plurals such as "buses" and "switches" are not formed by
// adding an s. Zero takes the plural: "0 lines".
std::string Count(std::size_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Keeps the result's order, the same order in which the level blocks follow; no levels give an
// empty text.
std::string Levels(const NetworkResult &result)
{
    std::string text;
    for (std::size_t i = 0; i < result.levels.size(); ++i)
        text += (i > 0 ? ", " : "") + InputText(result.levels[i].level);
    return text;
}

std::string PlaceOfNote(const ScriptPlace &place)
{
    std::string text = place.file;
    if (place.line > 0)
        text += ":" + std::to_string(place.line);
    if (!place.element.empty())
        text += ": " + place.element;
    return text;
}

void AppendRead(std::string &out, std::string_view name, const NetworkResult &result)
{
    const NetworkCounts &counts = result.counts;
    out += "Network: ";
    out += name;
    out += " (circuit " + result.circuit + ", " + InputText(result.frequency_Hz) + " Hz)\n\n";
    TextTable facts({{"", TextTable::Align::Left}, {"", TextTable::Align::Left}});
    std::string lines = Count(counts.lines, "line", "lines");
    if (counts.switches > 0)
        lines += " (" + Count(counts.switches, "switch", "switches") + ")";
    facts.AddRow({"Read", Count(counts.buses, "bus", "buses") + " (" + Count(counts.nodes, "node", "nodes") + "), " +
                              lines + ", " + Count(counts.transformers, "transformer", "transformers") + " (" +
                              Count(counts.regulators, "regulator", "regulators") + "), " +
                              Count(counts.loads, "load", "loads") + ", " +
                              Count(counts.capacitors, "capacitor", "capacitors")});
    facts.AddRow({"Load levels", Levels(result)});
    facts.AddRow({"Limits", InputText(result.low_V) + " V to " + InputText(result.high_V) + " V on the 120 V base"});
    // Tells the reader which base the voltages below are measured on, since node voltages and load
    // voltages are not taken on the same one.
    facts.AddRow({"Voltages", result.nodeVoltages ? "every node of every bus, on its bus's base"
                                                  : "each load's at its terminals, on its own kV"});
    // The same flag later changes the tap column's heading, puts a dash for the resting taps and
    // alters the verdicts' wording, so these need to stay in step.
    facts.AddRow({"Controls", result.fixedControls
                                  ? "fixed: every transformer at the tap the script gives it"
                                  : "free: the set state, and each control anywhere in its resting range"});
    facts.AppendTo(out, "");
    if (result.unknownLengths)
        out += "Some lines give no unit of length (nor do their codes): their lengths count as miles in distances.\n";
    if (!result.basesCalculated)
        out += "The script asks for no CalcVoltageBases: the bus bases are worked out as it would.\n";
    if (!result.notes.empty()) {
        out += "\nLines of the script noted:\n";
        for (const ScriptNote &note : result.notes) out += "  " + PlaceOfNote(note.place) + ": " + note.text + "\n";
    }
    out += '\n';
}

// A network without controls gets one line in place of a table with headings only.
void AppendRegulators(std::string &out, const NetworkResult &result)
{
    if (result.controls.empty()) {
        out += "Regulators: none\n\n";
        return;
    }
    out += "Regulators\n";
    TextTable table({{"Control", TextTable::Align::Left},
                     {"Transformer", TextTable::Align::Left},
                     {"Bus", TextTable::Align::Left},
                     {"Phases", TextTable::Align::Left},
                     {"Zone", TextTable::Align::Left},
                     {"vreg V", TextTable::Align::Right},
                     {"Band V", TextTable::Align::Right},
                     {"Taps", TextTable::Align::Left},
                     {"At mi", TextTable::Align::Right}});
    // Bus and zone are looked up through the control's indices. A locked control shows that it is
    // locked where the others show their tap range.
    for (const ResultControl &control : result.controls)
        table.AddRow({control.name, control.transformer, result.buses[control.bus].name, control.phases,
                      result.zones[control.zone].name, InputText(control.vreg_V), InputText(control.band_V),
                      control.locked ? "locked (maxtapchange=0)"
                                     : TapText(control.lowestTap) + " to " + TapText(control.highestTap),
                      FixedText(result.buses[control.bus].distance_mi, 3)});
    table.AppendTo(out, "  ");
    out += '\n';
}

// The order of the tests matters: fixed controls have no resting range to report, and an empty
// restingLow must be caught before it is dereferenced. restingHigh is not tested, so it must be
// set whenever restingLow is. A range of one tap prints that tap once; 5 and 7 print as both taps
// joined by "to".
std::string RestingText(const ControlLevel &control, bool fixed)
{
    if (fixed)
        return "-";
    if (!control.restingLow)
        return "none (out of band)";
    if (*control.restingLow == *control.restingHigh)
        return TapText(*control.restingLow);
    return TapText(*control.restingLow) + " to " + TapText(*control.restingHigh);
}

std::string Extreme(const std::optional<CheckedVoltage> &voltage)
{
    return voltage ? Volts(voltage->v120) : "-";
}

// Left blank when there is no voltage, as the dash from Extreme in the column before already says
// so.
std::string ExtremePlace(const NetworkResult &result, const std::optional<CheckedVoltage> &voltage)
{
    return voltage ? CheckedPlaceText(result, *voltage) : "";
}

void AppendLevel(std::string &out, const NetworkResult &result, const LevelCheck &level)
{
    out += "Load level " + InputText(level.level) + "\n";
    if (!level.controls.empty()) {
        TextTable controls({{"Control", TextTable::Align::Left},
                            {"Phases", TextTable::Align::Left},
                            {result.fixedControls ? "Tap" : "Set tap", TextTable::Align::Right},
                            {"Relay V", TextTable::Align::Right},
                            {"In band", TextTable::Align::Left},
                            {"Resting taps", TextTable::Align::Left}});
        // level.controls runs parallel to result.controls: entry c here takes its name and phases
        // from entry c there.
        for (std::size_t c = 0; c < level.controls.size(); ++c) {
            const ControlLevel &control = level.controls[c];
            controls.AddRow({result.controls[c].name, result.controls[c].phases, TapText(control.setTap),
                             Volts(control.relay_V), control.inBand ? "yes" : "no",
                             RestingText(control, result.fixedControls)});
        }
        controls.AppendTo(out, "  ");
    }
    TextTable zones({{"Zone", TextTable::Align::Left},
                     {"Lowest V", TextTable::Align::Right},
                     {"at", TextTable::Align::Left},
                     {"Highest V", TextTable::Align::Right},
                     {"at", TextTable::Align::Left}});
    for (std::size_t z = 0; z < level.zones.size(); ++z) {
        const ZoneExtremes &zone = level.zones[z];
        // A zone with nothing checked gets no row; z still advances, so later zones keep their own
        // names.
        if (!zone.lowest)
            continue;
        zones.AddRow({result.zones[z].name, Extreme(zone.lowest), ExtremePlace(result, zone.lowest),
                      Extreme(zone.highest), ExtremePlace(result, zone.highest)});
    }
    // Added even when nothing was checked, in which case it shows dashes and blank places.
    zones.AddRow({"all", Extreme(level.lowest), ExtremePlace(result, level.lowest),
                  Extreme(level.highest), ExtremePlace(result, level.highest)});
    zones.AppendTo(out, "  ");
    // The answer is the flag stored in the level, not worked out again from the rounded figures
    // above.
    out += "  Within limits: " + std::string(level.withinLimits ? "yes" : "no") + " (" +
           Count(level.checked, "voltage", "voltages") + " in " + Count(level.states, "state", "states") + ")\n\n";
}

}  // namespace

// Names the load and its node when the voltage belongs to a load, otherwise the node alone. The
// control and its tap are added only if the setting names a moved one. Both are tested for
// presence, not value, so index 0 is a valid load or control.
std::string CheckedPlaceText(const NetworkResult &result, const CheckedVoltage &voltage)
{
    const std::string node = result.buses[voltage.bus].name + "." + voltage.phase;
    std::string text = voltage.load ? result.loads[*voltage.load].name + " at " + node : node;
    if (voltage.setting.moved)
        text += " (" + result.controls[*voltage.setting.moved].name + " at " + TapText(voltage.setting.tap) + ")";
    return text;
}

std::string NetworkVerdictText(const NetworkResult &result)
{
    const NetworkVerdict &verdict = result.verdict;
    const std::string limits = InputText(result.low_V) + " V to " + InputText(result.high_V) + " V";
    // Must come before anything else is read from the verdict: the lines below dereference both at
    // and level, so level has to be set whenever at is.
    if (!verdict.at)
        return "Verdict: nothing to check (the network has no " + std::string(result.nodeVoltages ? "nodes" : "loads") +
               ").";
    const std::string level = "at load level " + InputText(result.levels[*verdict.level].level);
    const std::string where = CheckedPlaceText(result, *verdict.at);
    if (verdict.holds)
        return "Verdict: every voltage checked lies within " + limits + " at every load level" +
               (result.fixedControls ? "" : ", wherever each control rests") + "; nearest a limit, " + level +
               ", " + Volts(verdict.at->v120) + " V at " + where + ".";
    // lowLimit and limit_V are read only on this failing path. A voltage of 113.2 against a low
    // limit of 114 reads "113.20 V at ... is below 114 V".
    return "Verdict: not every voltage holds: " + level + ", " + Volts(verdict.at->v120) + " V at " + where +
           " is " + (verdict.lowLimit ? "below " : "above ") + InputText(verdict.limit_V) + " V.";
}

// Gives one level's verdict as a sentence without a line break. The index must be less than the
// number of levels, as it is not checked.
std::string NetworkLevelVerdictText(const NetworkResult &result, std::size_t index)
{
    const LevelCheck &level = result.levels[index];
    const std::string head = "Load level " + InputText(level.level) + ": ";
    if (!level.lowest || !level.highest)
        return head + "nothing checked.";
    const std::string limits = InputText(result.low_V) + " V to " + InputText(result.high_V) + " V";
    const auto at = [&result](const CheckedVoltage &voltage) {
        return Volts(voltage.v120) + " V at " + CheckedPlaceText(result, voltage);
    };
    // Strict comparisons on the unrounded values: a voltage exactly on a limit is within it.
    const bool low = level.lowest->v120 < result.low_V;
    const bool high = level.highest->v120 > result.high_V;
    // The second condition ensures that the failing sentence below has at least one voltage
    // outside the limits to name.
    if (level.withinLimits || (!low && !high))
        return head + "within " + limits +
               (result.fixedControls ? " at the script's taps" : " wherever the controls rest") + "; lowest " +
               at(*level.lowest) + ", highest " + at(*level.highest) + ".";
    // Voltages outside the limits come first, then whichever extreme is still unnamed, so both
    // appear exactly once. With limits of 114 and 126, a lowest of 113.2 and a highest of 125.5
    // give "113.20 V at ... is below 114 V; highest 125.50 V at ...".
    std::string text = head + "not within " + limits + ": ";
    if (low)
        text += at(*level.lowest) + " is below " + InputText(result.low_V) + " V";
    if (low && high)
        text += " and ";
    if (high)
        text += at(*level.highest) + " is above " + InputText(result.high_V) + " V";
    if (!low)
        text += "; lowest " + at(*level.lowest);
    if (!high)
        text += "; highest " + at(*level.highest);
    return text + ".";
}

// Appends without clearing, so text already in out stays in front of the report.
void AppendNetworkReport(std::string &out, std::string_view name, const NetworkResult &result)
{
    AppendRead(out, name, result);
    AppendRegulators(out, result);
    for (const LevelCheck &level : result.levels) AppendLevel(out, result, level);
    out += NetworkVerdictText(result) + "\n";
}

}  // namespace vantrel::feeder
