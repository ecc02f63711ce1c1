/*
 * Builds the help text on the input's fields, one wrapped entry for each field of the top level.
 * InputFieldsHelp takes names and descriptions from the field table, choices from the name tables
 * and numbers from a default-built FeederInput, so a changed limit or step count shows here
 * without an edit. Each entry's text is put together first and then handed to AppendField, which
 * does the padding and wrapping.
 */
#include "input_help.h"

#include <string_view>
#include <vector>

#include "choice_names.h"
#include "feeder_input.h"
#include "input_fields.h"
#include "load_model.h"
#include "number_text.h"

namespace vantrel::feeder {

namespace {

// The key's column, and the width of what follows it.
constexpr std::size_t KeyColumn = 14;
// With the indent of 2 and the key's column a line comes to at most 2 + 14 + 54 = 70 characters,
// unless a single word is wider than TextWidth.
constexpr std::size_t TextWidth = 54;

std::string Key(const InputField &field)
{
    return std::string(field.key);
}

std::string Quoted(std::string_view text)
{
    // Escapes nothing, so the text must hold no quotes or backslashes of its own.
    return "\"" + std::string(text) + "\"";
}

// A default as the input would give it: 1 as 1.0 in a list of fractions.
std::string DefaultNumber(double value)
{
    // 1 becomes "1.0" and 0.5 stays as it is. A text with an exponent is left alone, since ".0"
    // behind the exponent would not be a number.
    std::string text = FormatGeneral(value, PointSeparator);
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

// The text wrapped into lines of TextWidth at its spaces, the first after
// the key and the rest under it.
void AppendField(std::string &out, std::string_view key, const std::string &text)
{
    std::string line = "  " + std::string(key);
    // Pads the key, but would also cut a longer one: a key needs at most 13 characters to keep a
    // space before the text, and a fifteenth would be lost.
    line.resize(2 + KeyColumn, ' ');
    std::size_t used = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view word(text.data() + at, end - at);
        // With 50 characters used, a word of 3 makes 50 + 1 + 3 = 54 and stays, while a word of 4
        // makes 55 and starts a new line. The test on `used` keeps an overlong first word from
        // leaving an empty line before it.
        if (used > 0 && used + 1 + word.size() > TextWidth) {
            out += line + "\n";
            line = std::string(2 + KeyColumn, ' ');
            used = 0;
        }
        if (used > 0) {
            line += ' ';
            ++used;
        }
        line += word;
        used += word.size();
        // Steps over the space; after the last word this lies past the end of the text, which ends
        // the loop.
        at = end + 1;
    }
    // The loop writes a line only when the next one begins, so the last is written here; an empty
    // text still gives the key's line.
    out += line + "\n";
}

std::string TapLawChoices()
{
    std::string choices;
    for (const std::string_view name : TapLawNames) choices += (choices.empty() ? "" : " or ") + std::string(name);
    return choices;
}

}  // namespace

std::string InputFieldsHelp()
{
    using namespace fields;
    const FeederInput defaults;
    const RegulatorInput &regulator = defaults.regulator;

    std::string connections;
    for (std::size_t i = 0; i < ConnectionNames.size(); ++i)
        connections += (i == 0 ? "" : ", ") + std::string(ConnectionNames[i]);
    // The enumerators serve as indexes, so FrequencyNames and TapLawNames must keep the order of
    // their enums. Brackets hold a default, except behind the connection, where they list the
    // choices.
    const std::string regulatorText =
        Key(Connection) + " (" + connections + "), " + Key(CtPrimary) + ", " + Key(VoltPrimary) + ", " +
        Key(VoltSecondary) + ", " + Key(SetVoltage) + ", " + Key(Bandwidth) + ", " + Key(SourceVoltage) +
        "; " + Key(Frequency) + " (" +
        std::string(FrequencyNames[static_cast<std::size_t>(regulator.frequency)]) + "), " + Key(Steps) +
        " (" + std::to_string(regulator.steps) + "), " + Key(StepPercent) + " (" +
        FormatGeneral(regulator.stepPercent, PointSeparator) + "), " + Key(TapLaw) + ": " +
        TapLawChoices() + " (" + std::string(TapLawNames[static_cast<std::size_t>(regulator.tapLaw)]) +
        "); " + Key(Compensator) + " {" +
        Key(Resistance) + ", " + Key(Reactance) + "}, " + std::string(Compensator.help) + " (none)";

    std::string levels;
    for (const double level : defaults.loadLevels)
        levels += (levels.empty() ? "" : ", ") + DefaultNumber(level);

    std::string models;
    for (const std::string_view name : LoadModelNames) models += std::string(name) + ", ";
    // The first name is shown as the default, so it must stay the model that a default-built
    // LoadModel stands for, which is what ReadLoadModel returns for an absent field.
    const std::string loadModelText = std::string(LoadLaw.help) + ": " + models.substr(0, models.size() - 2) +
                                      " or {" + Quoted(Zip.key) + ": [z, i, p]} (" +
                                      std::string(LoadModelNames[0]) + ")";

    const std::string sectionsText = "each with " + Key(Length) + " (" + std::string(Length.help) + "); " +
                                     Key(Conductor) + ", " + Key(Size) + " and " + Key(Spacings) + ", or " +
                                     Key(RPerMile) + " and " + Key(XPerMile) + "; " + Key(LoadKva) + "; " +
                                     Key(Load) + ": " + Quoted(EndWord) + " or " + Quoted(UniformWord) +
                                     " (" + Quoted(EndWord) + ")";

    std::string out;
    // The entries are listed by hand, so a field added to ReadFields needs a call of its own here.
    AppendField(out, Regulator.key, regulatorText);
    AppendField(out, PowerFactor.key, std::string(PowerFactor.help));
    AppendField(out, LoadLevels.key, std::string(LoadLevels.help) + " ([" + levels + "])");
    AppendField(out, Limits.key,
                std::string(Limits.help) + " ([" + FormatGeneral(defaults.lowLimit_V, PointSeparator) + ", " +
                    FormatGeneral(defaults.highLimit_V, PointSeparator) + "])");
    AppendField(out, LoadCentre.key, std::string(LoadCentre.help) + " (" + Quoted(EndWord) + ")");
    AppendField(out, LoadLaw.key, loadModelText);
    AppendField(out, SpreadLumps.key,
                std::string(SpreadLumps.help) + " (" + std::to_string(defaults.spreadLumps) + ")");
    AppendField(out, Sections.key, sectionsText);
    AppendField(out, Report.key,
                std::string(Report.help) + ": {" + Key(Title) + ", " + Key(RegulatorName) + ", " +
                    Key(PreparedBy) + "}, one line each (none)");
    return out;
}

}  // namespace vantrel::feeder
