#include "choice_names.h"

#include <stdexcept>

namespace vantrel {

namespace {

constexpr std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The names as they are compared, trimmed once, when the program is built.
template <std::size_t N>
constexpr std::array<std::string_view, N> TrimmedNames(const std::array<std::string_view, N> &names)
{
    std::array<std::string_view, N> trimmed{};
    for (std::size_t i = 0; i < N; ++i) trimmed[i] = TrimBlanks(names[i]);
    return trimmed;
}

constexpr auto TrimmedConductorNames = TrimmedNames(ConductorNames);
constexpr auto TrimmedCopperSizeNames = TrimmedNames(CopperSizeNames);
constexpr auto TrimmedAcsrSizeNames = TrimmedNames(AcsrSizeNames);
constexpr auto TrimmedFrequencyNames = TrimmedNames(FrequencyNames);
constexpr auto TrimmedConnectionNames = TrimmedNames(ConnectionNames);

constexpr char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool SameInAnyCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

bool SameName(std::string_view listed, std::string_view text, LetterCase letters)
{
    return letters == LetterCase::Exact ? listed == text : SameInAnyCase(listed, text);
}

// No two names of a list may be the same but for case: a text in any case
// then finds at most one of them.
template <std::size_t N>
constexpr bool ApartInAnyCase(const std::array<std::string_view, N> &names)
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t k = i + 1; k < N; ++k)
            if (SameInAnyCase(names[i], names[k]))
                return false;
    return true;
}
static_assert(ApartInAnyCase(TrimmedConductorNames) && ApartInAnyCase(TrimmedCopperSizeNames) &&
                  ApartInAnyCase(TrimmedAcsrSizeNames) && ApartInAnyCase(TrimmedFrequencyNames) &&
                  ApartInAnyCase(TrimmedConnectionNames),
              "every list's names differ in more than case");

template <std::size_t N>
std::optional<int> PositionIn(const std::array<std::string_view, N> &trimmedNames, std::string_view text,
                              LetterCase letters)
{
    const std::string_view trimmed = TrimBlanks(text);
    for (std::size_t i = 0; i < N; ++i)
        if (SameName(trimmedNames[i], trimmed, letters))
            return static_cast<int>(i);
    return std::nullopt;
}

template <typename Enum, std::size_t N>
std::optional<Enum> EnumIn(const std::array<std::string_view, N> &names, std::string_view text,
                           LetterCase letters)
{
    if (const std::optional<int> position = PositionIn(names, text, letters))
        return static_cast<Enum>(*position);
    return std::nullopt;
}

}  // namespace

std::optional<ConductorType> FindConductor(std::string_view text, LetterCase letters)
{
    return EnumIn<ConductorType>(TrimmedConductorNames, text, letters);
}

std::optional<int> FindSize(ConductorType conductor, std::string_view text, LetterCase letters)
{
    return conductor == ConductorType::Copper ? PositionIn(TrimmedCopperSizeNames, text, letters)
                                              : PositionIn(TrimmedAcsrSizeNames, text, letters);
}

std::optional<LineFrequency> FindFrequency(std::string_view text, LetterCase letters)
{
    return EnumIn<LineFrequency>(TrimmedFrequencyNames, text, letters);
}

std::optional<SystemConnection> FindConnection(std::string_view text, LetterCase letters)
{
    return EnumIn<SystemConnection>(TrimmedConnectionNames, text, letters);
}

std::string_view ConductorName(ConductorType conductor)
{
    return ConductorNames.at(static_cast<std::size_t>(conductor));
}

std::string_view SizeName(ConductorType conductor, int sizeIndex)
{
    if (sizeIndex < 0 || sizeIndex >= SizeCount(conductor))
        throw std::invalid_argument("conductor size index outside its list");
    const std::size_t row = static_cast<std::size_t>(sizeIndex);
    return TrimBlanks(conductor == ConductorType::Copper ? CopperSizeNames[row] : AcsrSizeNames[row]);
}

std::string_view ConnectionName(SystemConnection connection)
{
    return ConnectionNames.at(static_cast<std::size_t>(connection));
}

}  // namespace vantrel
