/*
 * Puts a fault's place and its sentence into one string. A script's place is built piece by piece,
 * each piece bringing its own ": ", while a field's path is built whole from its steps before the
 * sentence is added.
 */
#include "fault_text.h"

#include "field_path.h"

namespace vantrel::feeder {

std::string FaultText(const FeederError &error)
{
    if (const ScriptPlace *script = std::get_if<ScriptPlace>(&error.Place())) {
        std::string text;
        // The line number is shown only behind a file's name; without a file it is dropped, even
        // if it is above 0.
        if (!script->file.empty()) {
            text = script->file;
            if (script->line > 0)
                text += ":" + std::to_string(script->line);
            text += ": ";
        }
        if (!script->element.empty())
            text += script->element + ": ";
        return text + error.What();
    }
    const FieldPlace &field = std::get<FieldPlace>(error.Place());
    if (field.steps.empty())
        return error.What();
    std::string path;
    for (const PathStep &step : field.steps)
        path = step.index ? ItemPath(path, *step.index) : FieldPath(path, step.key);
    return path + ": " + error.What();
}

bool FaultNamesFile(const FeederError &error)
{
    const ScriptPlace *script = std::get_if<ScriptPlace>(&error.Place());
    return script != nullptr && !script->file.empty();
}

}  // namespace vantrel::feeder
