#include "row_choices.h"

#include <array>
#include <string>

#include "conductor_tables.h"
#include "vantrel_error.h"

namespace vantrel::cli {

namespace {

std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

[[noreturn]] void Unknown(std::string_view column, std::string_view text, std::string_view rest)
{
    throw VantrelError("Unknown " + std::string(column) + " '" + std::string(text) + "'" + std::string(rest));
}

constexpr std::array<std::string_view, 2> ConductorNames = {"copper", "acsr"};
constexpr std::array<std::string_view, 2> FrequencyNames = {"60", "50"};
constexpr std::array<std::string_view, 4> ConnectionNames = {"single-phase", "wye", "delta-lag", "delta-lead"};

// Position of `text` in `names`, or -1. The positions are the enumerations'
// values, which are the window's item positions.
template <std::size_t N>
int PositionIn(const std::array<std::string_view, N> &names, std::string_view text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (TrimBlanks(names[i]) == text)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

ConductorType ResolveConductor(std::string_view text)
{
    const int position = PositionIn(ConductorNames, TrimBlanks(text));
    if (position < 0)
        Unknown("conductor", text, "; expected copper or acsr");
    return static_cast<ConductorType>(position);
}

int ResolveSize(ConductorType conductor, std::string_view text)
{
    const std::string_view trimmed = TrimBlanks(text);
    const int position = conductor == ConductorType::Copper ? PositionIn(CopperSizeNames, trimmed)
                                                            : PositionIn(AcsrSizeNames, trimmed);
    if (position < 0)
        Unknown("size", text,
                std::string(" for conductor ") + std::string(ConductorNames[static_cast<std::size_t>(conductor)]));
    return position;
}

LineFrequency ResolveFrequency(std::string_view text)
{
    const int position = PositionIn(FrequencyNames, TrimBlanks(text));
    if (position < 0)
        Unknown("frequency", text, "; expected 60 or 50");
    return static_cast<LineFrequency>(position);
}

SystemConnection ResolveConnection(std::string_view text)
{
    const int position = PositionIn(ConnectionNames, TrimBlanks(text));
    if (position < 0)
        Unknown("connection", text, "; expected single-phase, wye, delta-lag or delta-lead");
    return static_cast<SystemConnection>(position);
}

}  // namespace vantrel::cli
