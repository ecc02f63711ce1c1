#include "fault_message.h"

#include <variant>

#include "field_path.h"

namespace vantrel::feeder {

namespace {

std::string FieldPlaceText(const FieldPlace &place)
{
    if (place.steps.empty())
        return "top level";
    std::string path;
    for (const PathStep &step : place.steps)
        path = step.index ? ItemPath(path, *step.index) : FieldPath(path, step.key);
    return path;
}

std::string TextPlaceText(const TextPlace &place)
{
    return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
}

std::string ScriptPlaceText(const ScriptPlace &place)
{
    std::string text = place.file;
    if (place.line > 0)
        text += ':' + std::to_string(place.line);
    if (!place.element.empty())
        text += ": " + place.element;
    return text;
}

}  // namespace

std::string PlaceText(const FaultPlace &place)
{
    if (const auto *field = std::get_if<FieldPlace>(&place))
        return FieldPlaceText(*field);
    if (const auto *text = std::get_if<TextPlace>(&place))
        return TextPlaceText(*text);
    return ScriptPlaceText(std::get<ScriptPlace>(place));
}

std::string FaultMessage(const FeederError &error)
{
    return PlaceText(error.Place()) + ": " + error.What();
}

}  // namespace vantrel::feeder
