/*
 * Turns a row's four selection texts into list values: each resolver searches its list and passes
 * an empty result to Unknown, which throws. ResolveSize needs the conductor resolved first.
 */
#include "row_choices.h"

#include <string>

#include "choice_names.h"
#include "vantrel_error.h"

namespace vantrel::cli {

namespace {

// Never returns, so callers may dereference their optional right after the check. `rest` brings
// its own leading separator, as in "; expected 60 or 50".
[[noreturn]] void Unknown(std::string_view column, std::string_view text, std::string_view rest)
{
    throw VantrelError("Unknown " + std::string(column) + " '" + std::string(text) + "'" + std::string(rest));
}

}  // namespace

ConductorType ResolveConductor(std::string_view text)
{
    const std::optional<ConductorType> conductor = FindConductor(text, LetterCase::Any);
    if (!conductor)
        Unknown("conductor", text, "; expected copper or acsr");
    return *conductor;
}

int ResolveSize(ConductorType conductor, std::string_view text)
{
    // The position counts within this conductor's list only; 6 means different entries for copper
    // and ACSR.
    const std::optional<int> position = FindSize(conductor, text, LetterCase::Any);
    if (!position)
        Unknown("size", text, std::string(" for conductor ") + std::string(ConductorName(conductor)));
    return *position;
}

LineFrequency ResolveFrequency(std::string_view text)
{
    const std::optional<LineFrequency> frequency = FindFrequency(text, LetterCase::Any);
    if (!frequency)
        Unknown("frequency", text, "; expected 60 or 50");
    return *frequency;
}

SystemConnection ResolveConnection(std::string_view text)
{
    const std::optional<SystemConnection> connection = FindConnection(text, LetterCase::Any);
    // The choices are spelled out by hand here, so a change to the list's names must be repeated
    // in this message.
    if (!connection)
        Unknown("connection", text, "; expected single-phase, wye, delta-lag or delta-lead");
    return *connection;
}

}  // namespace vantrel::cli
