/*
 * Turns a fault's place, one of three kinds held in a variant, into text and joins it with the
 * fault's sentence. FaultMessage asks PlaceText for the place, and PlaceText hands each kind to a
 * formatter of its own, so the wording of a place stays apart from the rule for the colon.
 */
#include "fault_message.h"

#include <variant>

#include "field_path.h"

namespace vantrel::feeder {

namespace {

std::string FieldPlaceText(const FieldPlace &place)
{
    if (place.steps.empty())
        return "top level";
    // Each step extends the path built so far, so the steps must run from the outermost inwards:
    // "sections", "sections[1]", "sections[1].size".
    std::string path;
    for (const PathStep &step : place.steps)
        path = step.index ? ItemPath(path, *step.index) : FieldPath(path, step.key);
    return path;
}

std::string TextPlaceText(const TextPlace &place)
{
    return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
}

// The file (and line) and the element, each left out where the fault has
// none: a fault of the network as a whole names neither.
std::string ScriptPlaceText(const ScriptPlace &place)
{
    std::string text = place.file;
    if (!place.file.empty() && place.line > 0)
        text += ':' + std::to_string(place.line);
    if (!place.element.empty())
        text += (text.empty() ? "" : ": ") + place.element;
    return text;
}

}  // namespace

std::string PlaceText(const FaultPlace &place)
{
    if (const auto *field = std::get_if<FieldPlace>(&place))
        return FieldPlaceText(*field);
    if (const auto *text = std::get_if<TextPlace>(&place))
        return TextPlaceText(*text);
    // std::get throws for any kind but this one, so a new kind of place needs its own branch
    // above.
    return ScriptPlaceText(std::get<ScriptPlace>(place));
}

std::string FaultMessage(const FeederError &error)
{
    const std::string place = PlaceText(error.Place());
    return place.empty() ? error.What() : place + ": " + error.What();
}

bool FaultNamesFile(const FeederError &error)
{
    const ScriptPlace *script = std::get_if<ScriptPlace>(&error.Place());
    return script != nullptr && !script->file.empty();
}

}  // namespace vantrel::feeder
