#pragma once

namespace vantrel::feeder_window {

class FeederDocument;
class ListEditor;

// The feeder's short lists as the form edits them (ListEditor):
//   LoadLevelsEditor: "Load levels", each a row of its multiplier and its own
//     power factor (empty: the feeder's); while the feeder has no list of
//     its own the engine's defaults (0.25, 0.5, 1) are shown in italics, and
//     changing, adding or removing one gives it its own list, one undo step.
//   PowerFactorsEditor: "Power factors", the feeder's one power factor or
//     its list, one a row; the last cannot be removed.
// Each marks the item the last check's fault points at, the window's words
// for the fault its tooltip.
ListEditor *LoadLevelsEditor(FeederDocument &document);
ListEditor *PowerFactorsEditor(FeederDocument &document);

}  // namespace vantrel::feeder_window
