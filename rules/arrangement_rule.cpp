#include "arrangement_rule.h"

#include <cstdint>
#include <string>

#include "number_text.h"

namespace vantrel {

namespace {

enum class SpacingState { AllEqual, Flat, Free, Untouched };

SpacingState StateFor(int arrangementIndex)
{
    // Every index below the flat arrangement counts as "all equal", so a
    // group without a selection behaves like single phase.
    if (arrangementIndex < static_cast<int>(ConductorArrangement::RegularFlatSpacing))
        return SpacingState::AllEqual;
    if (arrangementIndex == static_cast<int>(ConductorArrangement::RegularFlatSpacing))
        return SpacingState::Flat;
    if (arrangementIndex == static_cast<int>(ConductorArrangement::Other))
        return SpacingState::Free;
    return SpacingState::Untouched;
}

// A's text read and converted twice and the two values added: A always shows
// one of its items, so the conversion cannot fail, and the sum is formed
// wide enough that no text could overflow it.
std::string DoubledA(const SpacingBox &a)
{
    const std::int64_t first = ParseInteger(a.Text());
    const std::int64_t second = ParseInteger(a.Text());
    return FormatInteger(first + second);
}

void SetFourEnabled(const SpacingControls &controls, bool enabled)
{
    controls.b.SetEnabled(enabled);
    controls.c.SetEnabled(enabled);
    controls.bLabel.SetEnabled(enabled);
    controls.cLabel.SetEnabled(enabled);
}

}  // namespace

void ApplyArrangementOnClick(const SpacingControls &controls)
{
    switch (StateFor(controls.arrangement.ItemIndex())) {
        case SpacingState::AllEqual:
            controls.b.SelectIndex(controls.a.ItemIndex());
            controls.c.SelectIndex(controls.a.ItemIndex());
            controls.b.SetText(controls.a.Text());
            controls.c.SetText(controls.a.Text());
            SetFourEnabled(controls, false);
            break;
        case SpacingState::Flat:
            controls.b.SelectIndex(controls.a.ItemIndex());
            controls.b.SetText(controls.a.Text());
            controls.c.SetText(DoubledA(controls.a));
            SetFourEnabled(controls, false);
            break;
        case SpacingState::Free:
            SetFourEnabled(controls, true);
            break;
        case SpacingState::Untouched:
            break;
    }
}

void ApplyArrangementOnExit(const SpacingControls &controls)
{
    switch (StateFor(controls.arrangement.ItemIndex())) {
        case SpacingState::AllEqual:
            controls.b.SelectIndex(controls.a.ItemIndex());
            controls.c.SelectIndex(controls.a.ItemIndex());
            SetFourEnabled(controls, false);
            break;
        case SpacingState::Flat:
            controls.b.SelectIndex(controls.a.ItemIndex());
            controls.c.SetText(DoubledA(controls.a));
            SetFourEnabled(controls, false);
            break;
        case SpacingState::Free:
            SetFourEnabled(controls, true);
            break;
        case SpacingState::Untouched:
            break;
    }
}

}  // namespace vantrel
