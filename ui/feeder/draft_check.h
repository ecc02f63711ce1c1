#pragma once

#include <memory>
#include <string>

#include "draft_place.h"
#include "feeder_input.h"
#include "feeder_result.h"
#include "good_check_view.h"

namespace vantrel::feeder_window {

// A feeder the engine checked: its name as the writers head their outputs
// with, the input as ReadFeeder read it and the result with its profiles.
struct GoodCheck {
    std::string name;
    feeder::FeederInput input;
    feeder::FeederResult result;

    GoodCheckView View() const { return {name, input, result}; }
};

// What the last check of the draft found:
//   the draft checks           -> good: its results, current: true
//   the draft cannot be checked -> good: the last results that were (or
//       nothing since the feeder was opened), current: false, the engine's
//       message (as the command line says it), where it points, and the
//       fault in the window's words (FaultText), which the window shows:
//       "sections[1].size: \"4/0\" is not a size of acsr" -> SectionCell 1, Size,
//       "Row 2, Size: \"4/0\" is not a size of acsr"
struct DraftCheck {
    std::shared_ptr<const GoodCheck> good;
    bool current = false;
    std::string message;
    feeder::DraftPlace place;
    std::string text;
};

}  // namespace vantrel::feeder_window
